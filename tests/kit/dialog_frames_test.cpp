/*
 * Puts a short label into a small dialog under a caption far longer than its content and checks
 * that the dialog still comes out wide enough for the caption. The same dialog is built with a
 * fixed column, a fixed grid or a sizable column. It is then measured after being shown, after its
 * content changes and after its title changes.
 */
#include "kit/dialog_frames.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kLongCaption = "とても長いキャプションを持つ小さなダイアログ";

enum class Kind { FixedColumn, FixedGrid, Sizable };

struct Dialog : QDialog {
    explicit Dialog(Kind kind)
    {
        if (kind == Kind::FixedGrid) {
            auto* grid = new QGridLayout(this);
            grid->addWidget(label, 0, 0);
            grid->addWidget(new QLabel("秒"), 0, 1);
            grid->setSizeConstraint(QLayout::SetFixedSize);
        } else {
            auto* column = new QVBoxLayout(this);
            column->addWidget(label);
            if (kind == Kind::FixedColumn)
                column->setSizeConstraint(QLayout::SetFixedSize);
        }
        // Asked for, and taken away again.
        setWindowFlag(Qt::WindowMinMaxButtonsHint);
    }

    bool ShowsCaption() const { return width() >= CaptionWidth(windowTitle(), font()); }

    // Created before the constructor's body runs, so either layout can take it; the layout hands
    // it to the dialog as a child.
    QLabel* label = new QLabel("短い");
};

}  // namespace

class DialogFramesTest : public QObject {
    Q_OBJECT

private slots:
    void DialogsAreAsWideAsTheirCaption_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("fixed column") << Kind::FixedColumn;
        QTest::newRow("fixed grid") << Kind::FixedGrid;
        QTest::newRow("sizable") << Kind::Sizable;
    }

    void DialogsAreAsWideAsTheirCaption()
    {
        QFETCH(Kind, kind);
        Dialog dialog(kind);
        dialog.setWindowTitle(kLongCaption);
        dialog.show();
        QVERIFY(dialog.ShowsCaption());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        const int height = dialog.height();

        // A change of the content lays the dialog out again, and leaves it wide.
        dialog.label->setText("少し長くなった");
        // Setting the text only posts a new layout, so the label is polled first; a width measured
        // sooner would still be the old one.
        QTRY_VERIFY(dialog.label->width() >= dialog.label->sizeHint().width());
        QVERIFY(dialog.ShowsCaption());
        QCOMPARE(dialog.height(), height);

        // Measured without polling: a shown dialog has to grow within the call that sets its
        // title.
        dialog.setWindowTitle(kLongCaption + kLongCaption);
        QVERIFY(dialog.ShowsCaption());
    }

    void AWideDialogKeepsItsWidth()
    {
        Dialog dialog(Kind::FixedColumn);
        // The content asks for 100 pixels more than the caption, so the layout's own hint must
        // stand with nothing added.
        dialog.label->setMinimumWidth(CaptionWidth(kLongCaption, dialog.font()) + 100);
        dialog.setWindowTitle(kLongCaption);
        dialog.show();
        QCOMPARE(dialog.width(), dialog.layout()->totalSizeHint().width());
    }
};

QUILLMERE_WIDGET_TEST_MAIN(DialogFramesTest)
#include "dialog_frames_test.moc"
