// Qt's own file dialog, which writes sizes and dates in the system's locale unless we step in.
#include "tests/support/test_files.h"
#include "tests/support/wait_until.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// What a row's cell shows, as its delegate writes it.
struct CellText : QStyledItemDelegate {
    // initStyleOption is protected. Naming it through this derived struct is allowed and yields a
    // pointer to the base's member, which can then be called on the view's own delegate and still
    // reaches that delegate's override. The delegate must be a QStyledItemDelegate.
    static QString Of(QAbstractItemView& view, const QModelIndex& index)
    {
        QStyleOptionViewItem option;
        auto* delegate = qobject_cast<QStyledItemDelegate*>(view.itemDelegateForIndex(index));
        (delegate->*(&CellText::initStyleOption))(&option, index);
        return option.text;
    }
};

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void SizesAndDatesAreJapaneseWhateverTheSystemsLocale()
    {
        QTemporaryDir folder;
        const QString path = PutFile(folder.filePath("memo.txt"), QByteArray(10, 'x'));
        const QDateTime time(QDate(2001, 2, 3), QTime(4, 5));
        QFile file(path);
        // setFileTime needs an open file, and ReadWrite keeps the ten bytes where WriteOnly would
        // cut the file to nothing.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();

        QFileDialog dialog(nullptr, "開く", folder.path());
        // A native dialog would have no Qt tree view to look into.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* details = dialog.findChild<QTreeView*>("treeView");
        QVERIFY(details);
        const auto* files = qobject_cast<QFileSystemModel*>(details->model());
        QVERIFY(files);
        // The model reads the folder on another thread, so the row and its size turn up some time
        // after show().
        EVENTUALLY(files->index(path).isValid() && files->size(files->index(path)) == 10);

        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        const QModelIndex row = files->index(path);
        // QFileSystemModel has the size in column 1 and the date of change in column 3.
        QCOMPARE(CellText::Of(*details, row.siblingAtColumn(1)), japanese.formattedDataSize(10));
        QCOMPARE(CellText::Of(*details, row.siblingAtColumn(3)), japanese.toString(time, QLocale::ShortFormat));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
