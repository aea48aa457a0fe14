/*
 * Drives a shown link bar with mouse clicks and checks which buttons it has, what they open and
 * whether the document counts as modified. The bar shares its document with the views fixture,
 * whose fake tab host records each opened address until TakeOpened empties the list. Each test
 * adds items to the bar's folder first and calls UpdateAllViewsAndNotify before it looks at the
 * buttons or clicks them.
 */
#include "panel/link_bar.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "views_fixture.h"

namespace {

struct LinkBarFixture : ViewsFixture {
    LinkBarFixture()
    {
        bar.InitButtons();
        bar.resize(600, bar.sizeHint().height());
        bar.show();
    }

    void Click(int button)
    {
        const QPoint point = bar.ButtonRect(bar.ShownButtons().at(button)).center();
        // The click goes to the window, not the widget. The button's own coordinates fit because
        // the bar is a top-level window here, and it must have been shown to have a handle.
        QTest::mouseClick(bar.windowHandle(), Qt::LeftButton, {}, point);
        QCoreApplication::sendPostedEvents();
    }

    // The bar needs the route when it is built, yet the route leads back to the bar. The lambda
    // therefore captures this and looks up the bar only when it is called.
    CommandRoute route{[this](Command) { return std::vector{&bar.Commands()}; }};
    CLinkBar bar{*doc, icons, route};
};

}  // namespace

class LinkBarTest : public QObject {
    Q_OBJECT

private slots:
    void HoldsAPlaceholderOrAtMostAThousandButtons()
    {
        LinkBarFixture f;
        QCOMPARE(f.bar.ShownButtons(), std::vector{Command::LinkBarPlaceholder});
        f.Click(0);
        QCOMPARE(f.TakeOpened(), "");

        // This adds 1001 links, titled 0 to 1000. The bar stops at 1000 buttons, so the last one
        // reads 999 and link 1000 gets none.
        for (int n = 0; n <= 1000; ++n)
            f.AddLink(kLinkBarFolderId, QString::number(n));
        f.doc->UpdateAllViewsAndNotify();
        QCOMPARE(f.bar.ShownButtons().size(), 1000u);
        QCOMPARE(f.bar.GetButtonText(f.bar.ShownButtons().back()), "999");
    }

    void ButtonsOpenLinksAndGroups()
    {
        LinkBarFixture f;
        const ItemId link = f.AddLink(kLinkBarFolderId, "p");
        const ItemId group = f.Add(kLinkBarFolderId, ItemType::LinkGroup, "group");
        f.AddLink(group, "q");
        f.AddLink(group, "r");
        f.doc->UpdateAllViewsAndNotify();

        f.Click(0);
        f.Click(1);
        f.doc->Settings().general |= General::NewTabFromLinkBar;
        f.Click(0);
        QCOMPARE(f.TakeOpened(), "http://p +http://q +http://r +http://p");
        QCOMPARE(f.store.Find(link)->GetVisitCount(), 2);
        // A visit from the bar leaves nothing to be saved.
        QVERIFY(!f.doc->File().IsModified());
    }

    void FolderDropsDownItsContents()
    {
        LinkBarFixture f;
        const ItemId folder = f.Add(kLinkBarFolderId, ItemType::Folder, "folder");
        f.AddLink(f.Add(folder, ItemType::LinkGroup, "group"), "hidden");
        const ItemId deep = f.AddLink(f.Add(folder, ItemType::Folder, "sub"), "deep");
        f.AddLink(folder, "last");
        f.doc->UpdateAllViewsAndNotify();

        // The group is listed by name and its link "hidden" is not. The first click only has the
        // menu's texts compared, the second goes through "sub" to "deep".
        const ModalOperator user(
            {[](QWidget& menu) { QCOMPARE(MenuTexts(static_cast<QMenu&>(menu)).join(' '), "group sub last"); },
             ChooseFromMenu({"sub", "deep"})});
        f.Click(0);
        QVERIFY(!f.doc->File().IsModified());
        f.Click(0);
        QVERIFY(user.IsDone());
        QCOMPARE(f.TakeOpened(), "http://deep");
        QCOMPARE(f.store.Find(deep)->GetVisitCount(), 1);
        QVERIFY(f.doc->File().IsModified());
    }
};

QUILLMERE_WIDGET_TEST_MAIN(LinkBarTest)
#include "link_bar_test.moc"
