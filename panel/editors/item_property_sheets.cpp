#include "panel/editors/item_property_sheets.h"

#include "kit/widget_message_boxes.h"
#include "panel/editors/basic_pages.h"
#include "panel/editors/details_page.h"
#include "panel/editors/link_tab_page.h"
#include "panel/editors/proxy_page.h"

bool ItemPropertySheets::Run(ItemSheetKind kind, const QString& caption, LinkItem& item,
                             const LinkTreeSnapshot& addresses)
{
    const QString basic = "基本";
    const QString details = "詳細";

    PropertySheet sheet(caption, CurrentDialogParent());
    switch (kind) {
    case ItemSheetKind::Root:
        sheet.ReservePageSize(25, 10);
        sheet.AddPage(basic, [&] { return new CGroupEditDlg1(item); });
        break;
    case ItemSheetKind::Folder:
        sheet.ReservePageSize(25, 17);
        sheet.AddPage(basic, [&] { return new CGroupEditDlg1(item); });
        sheet.AddPage(details, [&] { return new CGroupEditDlg2(item, m_icons); });
        break;
    case ItemSheetKind::Link:
        sheet.ReservePageSize(28, 20);
        sheet.AddPage(basic, [&] { return new CLinkEditDlg1(item, &addresses); });
        sheet.AddPage(details, [&] { return new CLinkEditDlg2(item, m_icons); });
        sheet.AddPage("タブ初期値", [&] { return new CLinkEditPage3(item); });
        break;
    case ItemSheetKind::Proxy:
        sheet.ReservePageSize(28, 23);
        sheet.AddPage(basic, [&] { return new CProxyEditPage1(item); });
        sheet.AddPage(details, [&] { return new CProxyEditPage2(item, m_icons); });
        break;
    }
    return sheet.exec() == QDialog::Accepted;
}
