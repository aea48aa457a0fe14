#include "kit/look.h"

#include "kit/dialog_frames.h"
#include "kit/flat_style.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTranslator>
#include <QTreeView>

namespace {

constexpr int kFontPoints = 9;

// The CJK families come in a variant for each region, so the Japanese one is asked for by name.
QFont InterfaceFont()
{
    QFont font;
#ifdef Q_OS_WIN
    font.setFamilies({"Yu Gothic UI", "Meiryo UI"});
#else
    font.setFamilies({"Noto Sans CJK JP", "Noto Sans JP", "IPAPGothic"});
#endif
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(kFontPoints);
    return font;
}

// Qt asks for the file dialog's type name of a folder in a context that its Japanese catalog lacks.
class FileTypeTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* text, const char*, int) const override
    {
        const bool isFolder = qstrcmp(context, "QAbstractFileIconProvider") == 0 && qstrcmp(text, "Folder") == 0;
        return isFolder ? "フォルダ" : QString();
    }
};

constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// Qt's file dialog writes sizes and dates in the system's locale, which the environment chooses before any of our code
// runs. These columns follow the default locale instead, as all else does.
class LocalizedFileColumns : public QStyledItemDelegate {
public:
    explicit LocalizedFileColumns(QTreeView& view) : QStyledItemDelegate(&view)
    {
        // Room for the longest date, which the system's format would not have needed.
        const QString longest = QLocale().toString(QDateTime({2000, 12, 28}, {23, 59}), QLocale::ShortFormat);
        const int margins = 2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + view.fontMetrics().height();
        view.header()->resizeSection(kDateColumn, view.fontMetrics().horizontalAdvance(longest) + margins);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
        if (!files)
            return;
        if (index.column() == kSizeColumn && !files->isDir(index))
            option->text = QLocale().formattedDataSize(files->size(index));
        else if (index.column() == kDateColumn)
            option->text = QLocale().toString(files->lastModified(index), QLocale::ShortFormat);
    }
};

class FileDialogLocalizer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QFileDialog*>(object)) {
            auto* details = object->findChild<QTreeView*>("treeView");
            if (details && !dynamic_cast<LocalizedFileColumns*>(details->itemDelegate()))
                details->setItemDelegate(new LocalizedFileColumns(*details));
        }
        return false;
    }
};

void InstallTranslations(QApplication& application)
{
    QApplication::installTranslator(new FileTypeTranslator(&application));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalog : {"qtbase_ja", "qtwebengine_ja"}) {
        auto* translator = new QTranslator(&application);
        if (translator->load(catalog, folder))
            QApplication::installTranslator(translator);
    }
}

}  // namespace

void ApplyLook(QApplication& application)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    InstallTranslations(application);
    application.installEventFilter(new FileDialogLocalizer(&application));

    auto* style = new FlatStyle;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QToolTip::setPalette(style->standardPalette());
    QApplication::setFont(InterfaceFont());
    FrameAllDialogs(application);
}
