/*
 * Builds the two dialogs out of the kit's fields and buttons. Each constructor makes its content
 * and ends with LayOut, which adds the button row and gives the parentless widgets their owner.
 * The caller reads the result after the dialog was accepted.
 */
#include "browser/page_dialogs.h"

#include "browser/address_completion.h"
#include "kit/file_chooser.h"
#include "kit/layouts.h"
#include "kit/number_edit.h"
#include "store/link_item.h"

#include <QRegularExpressionValidator>

namespace {

constexpr int kLocationCharacters = 64;

void LayOut(QDialog& dialog, QLayout* content, const QString& confirmText)
{
    QPushButton* const confirm = Button(confirmText, &dialog, &QDialog::accept);
    dialog.setLayout(Column({content, Row({Stretch(), confirm, Button("中止", &dialog, &QDialog::reject)})}));
    // The dialog keeps the size its content asks for and cannot be resized by hand.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    confirm->setDefault(true);
}

}  // namespace

CAutoRefreshDlg::CAutoRefreshDlg(QWidget* parent)
    : QDialog(parent), m_seconds(new NumberEdit(NumberEdit::Sign::Unsigned))
{
    setWindowTitle("自動更新タイマー");
    m_seconds->setAlignment(Qt::AlignRight);
    // Lets nothing but digits be typed; the range is a matter for Validate().
    m_seconds->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_seconds));
    m_seconds->SetRange(0, kSecondsPerDay);
    m_seconds->SetValue(0);
    LayOut(*this, Fields({{"更新間隔", m_seconds, "秒"}}), "セット");
}

int CAutoRefreshDlg::GetSeconds() const
{
    return int(m_seconds->Value());
}

// The confirm button is tied to the virtual QDialog::accept, so it arrives here, and a value that
// fails keeps the dialog open.
void CAutoRefreshDlg::accept()
{
    if (m_seconds->Validate())
        QDialog::accept();
}

COpenLocationDlg::COpenLocationDlg(const LinkTreeSnapshot& history, QWidget* parent)
    : QDialog(parent), m_location(new QLineEdit)
{
    setWindowTitle("ファイルを開く");
    m_location->setAccessibleName("ファイル名またはアドレス");
    // Measured in the dialog's own font, so the box grows with it.
    m_location->setMinimumWidth(kLocationCharacters * fontMetrics().horizontalAdvance(u'x'));
    EnableAutoComplete(m_location, &history);
    LayOut(*this, Row({m_location, Button("参照", this, &COpenLocationDlg::Browse)}), "開く");
}

QString COpenLocationDlg::GetLocation() const
{
    return m_location->text();
}

void COpenLocationDlg::Browse()
{
    // A cancelled choice leaves the typed text as it was.
    if (const auto path = ChooseFileToOpen(this, {" (*.*)", "*", {}}))
        m_location->setText(*path);
    m_location->setFocus();
}
