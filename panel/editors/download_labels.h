// The check boxes for what a tab may load and do, which a link's sheet and the options both show.
#pragma once

#include "kit/form_page.h"
#include "store/download_flags.h"

inline constexpr FlagLabel<Download> kMultimediaLabels[3] = {
    {Download::Images, u"画像のダウンロード"},
    {Download::Sounds, u"サウンドの再生"},
    {Download::Videos, u"ビデオの再生"},
};

inline constexpr FlagLabel<Download> kSecurityLabels[4] = {
    {Download::NoScripts, u"スクリプトの実行を禁止"},
    {Download::NoJava, u"JAVAの実行を禁止"},
    {Download::NoActiveXDownload, u"ActiveXのダウンロードを禁止"},
    {Download::NoActiveXRun, u"ActiveXの実行を禁止"},
};
