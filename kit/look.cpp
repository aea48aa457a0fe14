#include "kit/look.h"

#include "kit/dialog_frames.h"
#include "kit/flat_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QToolTip>
#include <QTranslator>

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

    auto* style = new FlatStyle;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    QToolTip::setPalette(style->standardPalette());
    QApplication::setFont(InterfaceFont());
    FrameAllDialogs(application);
}
