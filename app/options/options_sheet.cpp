#include "app/options/options_sheet.h"

#include "app/options/favorites_page.h"
#include "app/options/general_page.h"
#include "app/options/gesture_page.h"
#include "app/options/list_pages.h"
#include "app/options/menu_page.h"
#include "app/options/page_mouse_page.h"
#include "app/options/sort_page.h"
#include "app/options/tab_defaults_page.h"
#include "app/options/tab_mouse_page.h"
#include "app/options/tab_opening_page.h"
#include "app/options/tab_view_page.h"
#include "res/string_table.h"

namespace {

// In lines of text.
constexpr int kPageWidth = 28;
constexpr int kPageHeight = 29;

template <typename Page>
PropertyPage* Make(const OptionsContext& context)
{
    return new Page(context);
}

constexpr struct {
    QStringView caption;
    PropertyPage* (*make)(const OptionsContext&);
} kPages[] = {
    {u"タブ初期値", Make<CPropertyPage2>},         {u"タブ操作", Make<CPropertyPageTab2>},
    {u"タブ追加", Make<CPropertyPageTab>},         {u"タブ表示", Make<CPropertyPageTabView>},
    {u"ブラウザ操作", Make<CPropertyPageBrowser>}, {u"ソート", Make<CPropertyPage1>},
    {u"メニュー", Make<CPropertyPageMenu>},        {u"タイトル抑止", Make<CPropertyPageCloseTitle>},
    {u"URL抑止", Make<CPropertyPageCloseURL>},     {u"スタートアップ", Make<CPropertyPageStartupURL>},
    {u"お気に入り", Make<CPropertyPageFavorate>},  {u"マウスジェスチャ", Make<CPropertyPageGesture>},
    {u"その他", Make<CPropertyPageGeneral>},
};

}  // namespace

OptionsSheet::OptionsSheet(const OptionsContext& context, QWidget* parent)
    : PropertySheet(Text(StringId::OptionsTitle), parent, Navigation::SideList)
{
    ReservePageSize(kPageWidth, kPageHeight);
    for (const auto& page : kPages)
        AddPage(page.caption.toString(), [make = page.make, context] { return make(context); });
}
