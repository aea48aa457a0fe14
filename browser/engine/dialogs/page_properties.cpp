/*
 * Asks a script in the page to describe its document and, once the answer arrives, shows it in a
 * modal form together with the title, address and connection that the view knows.
 */
#include "browser/engine/dialogs/page_properties.h"

#include "browser/engine/dialogs/dialog_tools.h"
#include "browser/engine/html_view_ex.h"
#include "browser/engine/page_scripts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kAddressWidth = 340;

// By SecureLock.
constexpr const char* kConnections[] = {"暗号化されていません", "一部が暗号化されていません", "暗号化されています"};

QDialog* MakeDialog(CHtmlViewEx& view, const QVariantMap& facts)
{
    auto* dialog = new QDialog(&view);
    dialog->setWindowTitle("プロパティ");
    auto* form = new QFormLayout(dialog);
    form->setSizeConstraint(QLayout::SetFixedSize);
    // An empty value reads "不明", so callers pass an empty string for what is not known.
    const auto addRow = [form](const QString& name, const QString& value) {
        QLabel* label = MakePlainLabel(value.isEmpty() ? "不明" : Abridged(value));
        label->setWordWrap(false);
        form->addRow(name, label);
    };

    // A read-only field rather than a label, so that the whole address can be selected and copied.
    // With the cursor at 0 a long one shows its beginning.
    auto* address = new QLineEdit(view.GetLocationURL());
    address->setReadOnly(true);
    address->setCursorPosition(0);
    address->setMinimumWidth(kAddressWidth);
    // A missing or unreadable fact becomes 0, which counts as unknown below.
    const qint64 size = facts["size"].toLongLong();
    const qint64 modified = facts["modified"].toLongLong();

    addRow("タイトル:", view.GetLocationName());
    form->addRow("アドレス(&A):", address);
    addRow("種類:", facts["type"].toString());
    addRow("エンコード:", facts["encoding"].toString());
    // The texts must stay in the order of the enumeration's values, 0 to 2.
    addRow("接続:", kConnections[int(view.GetSecureLock())]);
    addRow("サイズ:", size > 0 ? QLocale().toString(size) + " バイト" : QString());
    addRow("更新日時:",
           modified > 0 ? QDateTime::fromMSecsSinceEpoch(modified).toString("yyyy/MM/dd HH:mm") : QString());
    form->addRow(MakeButtons(*dialog, QDialogButtonBox::Ok));
    return dialog;
}

}  // namespace

void ShowPageProperties(CHtmlViewEx& view)
{
    // The answer comes later, so `view` must still exist then.
    view.Evaluate(PageOperation("describePage"),
                  [&view](const QVariant& facts) { ShowModal(MakeDialog(view, facts.toMap())); });
}
