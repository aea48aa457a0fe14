// The check boxes for what a tab may load and do, which a link's sheet and the options both show. `Flag` is ItemFlag
// or Download: the two are stored apart, but name these bits alike.
#pragma once

#include "kit/form_page.h"

template <typename Flag>
inline constexpr FlagLabel<Flag> kMultimediaLabels[3] = {
    {Flag::Images, u"画像のダウンロード"},
    {Flag::Sounds, u"サウンドの再生"},
    {Flag::Videos, u"ビデオの再生"},
};

template <typename Flag>
inline constexpr FlagLabel<Flag> kSecurityLabels[4] = {
    {Flag::NoScripts, u"スクリプトの実行を禁止"},
    {Flag::NoJava, u"JAVAの実行を禁止"},
    {Flag::NoActiveXDownload, u"ActiveXのダウンロードを禁止"},
    {Flag::NoActiveXRun, u"ActiveXの実行を禁止"},
};
