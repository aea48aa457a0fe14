// The detailed extraction, from a served page into the extracted links.
#include "tests/support/document_fixture.h"
#include "tests/support/page_server.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/window_fixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTreeView>

namespace {

// Works the detailed extraction sheet on one served page and checks the rows it lists, what it
// copies and what it files. The window and the page are set up once and shared, and so is the tree
// of extracted links. The tests therefore depend on their order: the first expects that tree to be
// still empty, and the last resets it before filling it again. Inside the sheet, the titles of the
// rows are joined by spaces and compared after a change of the conditions.
QString Titles(const QWidget& dialog)
{
    const QAbstractItemModel& rows = *dialog.findChild<QTreeView*>()->model();
    QStringList titles;
    for (int row = 0; row < rows.rowCount(); ++row)
        titles << rows.index(row, 0).data().toString();
    return titles.join(' ');
}

// Inserting over the selection replaces the old text, and an empty text clears the field.
void Type(const QWidget& dialog, const QString& label, const QString& text)
{
    auto& edit = ControlOf<QLineEdit>(dialog, label);
    edit.selectAll();
    edit.insert(text);
}

}  // namespace

// A macro and not a function, so that a failure is reported at the line of the comparison and
// leaves the step at once. It waits because the rows may follow a change with a delay.
#define COMPARE_ROWS(dialog, expected) QTRY_COMPARE_WITH_TIMEOUT(Titles(dialog), expected, WindowFixture::kPatience)

class LinkExtractionTest : public QObject {
    Q_OBJECT

    PageServer m_server;
    WindowFixture m_window;

    void Extract(const ModalOperator::Step& work)
    {
        const ModalOperator user({work});
        QVERIFY(m_window.Send(Command::ExtractDetailed));
        QVERIFY(user.IsDone());
    }

    LinkTree& Extracted() { return m_window.Doc().GetLinkExtractTree(); }

private slots:
    void initTestCase()
    {
        m_server.ServeImage("/logo.png");
        QVERIFY(m_window.Start(m_server.Serve("/docs/", R"(<title>Docs</title>
            <p id=intro><a href=one.html>one</a> <a href=two.pdf>two</a></p>
            <a href=/three.html>三つ目</a> <img src=/logo.png>)")));
        QTRY_VERIFY_WITH_TIMEOUT(m_window.Page().HasState(TabState::Complete), WindowFixture::kPatience);
    }

    void theConditionsNarrowTheListAndCancelFilesNothing()
    {
        // The selection has to exist before the sheet opens, for the condition near the end that
        // keeps to the selected part.
        m_window.Page().Evaluate("getSelection().selectAllChildren(document.getElementById('intro'))");
        Extract([this](QWidget& dialog) {
            COMPARE_ROWS(dialog, "one two 三つ目");
            Type(dialog, "抽出URL", "*.html;*.png");
            COMPARE_ROWS(dialog, "one 三つ目");
            ClickButton(dialog, "イメージを抽出");
            COMPARE_ROWS(dialog, "one 三つ目 " + m_server.Url("/logo.png"));
            // The image has no title and is listed under its address, so "http*" drops the image
            // and "三*" drops 三つ目.
            Type(dialog, "非抽出タイトル", "http*;三*");
            COMPARE_ROWS(dialog, "one");
            Type(dialog, "非抽出タイトル", "");
            Type(dialog, "抽出タイトル", "");
            COMPARE_ROWS(dialog, "");
            Type(dialog, "抽出タイトル", "*");

            // This button shuts out what lies in the page's own folder, so one goes while the two
            // entries at the server's root stay. Its counterpart below lists that folder instead,
            // which brings back two.pdf although "*.html;*.png" had left it out.
            ClickButton(dialog, "U&RL", 1);
            COMPARE_ROWS(dialog, "三つ目 " + m_server.Url("/logo.png"));
            Type(dialog, "非抽出URL", "");
            ClickButton(dialog, "&URL");
            COMPARE_ROWS(dialog, "one two");

            Type(dialog, "抽出URL", "*");
            ClickButton(dialog, "選択範囲内のみを対象にする");
            COMPARE_ROWS(dialog, "one two");
            ClickButton(dialog, "中止");
        });
        QCOMPARE(Outline(Extracted()), "");
    }

    void onlyCheckedRowsAreCopiedAndFiled()
    {
        Extract([this](QWidget& dialog) {
            COMPARE_ROWS(dialog, "one two 三つ目");
            auto* list = dialog.findChild<QTreeView*>();
            // Row 1 is "two". The click makes it current and Space then takes its check mark away.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(1, 1)).center());
            QTest::keyClick(list, Qt::Key_Space);
            ClickButton(dialog, "コピー");
            QCOMPARE(QApplication::clipboard()->text(),
                     m_server.Url("/docs/one.html") + '\n' + m_server.Url("/three.html") + '\n');
            ClickButton(dialog, "抽出");
        });
        QCOMPARE(Outline(Extracted()), "Docs(one 三つ目)");
    }

    void confirmingWaitsForThePagesAnswer()
    {
        Extracted().Reset();
        Extracted().InsertItem({ItemType::Folder, "earlier"}, kRootId, kInsertLast);
        // Confirms straight after changing the conditions, without waiting for the rows. The sheet
        // may stay open until the answer is there, and what is filed must follow the new
        // conditions: the image and none of the links.
        Extract([](QWidget& dialog) {
            ClickButton(dialog, "リンクを抽出");
            ClickButton(dialog, "イメージを抽出");
            ClickButton(dialog, "抽出");
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), WindowFixture::kPatience);
        });
        QCOMPARE(Outline(Extracted()), "Docs(" + m_server.Url("/logo.png") + ") earlier");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(LinkExtractionTest)
#include "link_extraction_test.moc"
