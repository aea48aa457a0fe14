/*
 * Reads the typed text as a number only when asked. Parse does the conversion, Refusal turns a
 * failure or a number out of range into a message, and Validate shows that message and leads the
 * user back to the edit. Empty text does not parse and is refused as well.
 */
#include "kit/number_edit.h"

#include "kit/widget_message_boxes.h"

NumberEdit::NumberEdit(Sign sign, QWidget* parent) : QLineEdit(parent), m_sign(sign)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhPreferNumbers);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void NumberEdit::SetValue(qint64 value)
{
    // Stored first, since setText emits textChanged at once and a receiver may ask for Value.
    m_lastSet = value;
    setText(QString::number(value));
}

QString NumberEdit::Refusal() const
{
    const std::optional<qint64> number = Parse();
    if (!number)
        return Text(m_sign == Sign::Signed ? StringId::EnterInteger : StringId::EnterPositiveInteger);
    // Both ends of the range are allowed.
    if (m_range && (*number < m_range->first || *number > m_range->second))
        return Text(StringId::EnterIntegerInRange).arg(m_range->first).arg(m_range->second);
    return {};
}

bool NumberEdit::Validate()
{
    const QString refusal = Refusal();
    if (refusal.isEmpty() || !isEnabled())
        return true;
    WidgetMessageBoxes(window()).Show({refusal});
    setFocus();
    selectAll();
    return false;
}

QSize NumberEdit::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("000000000")), QLineEdit::sizeHint().height()};
}

std::optional<qint64> NumberEdit::Parse() const
{
    // An input method that was left on types full-width digits.
    const QString digits = text().normalized(QString::NormalizationForm_KC);
    bool ok = false;
    // The conversion sets the limits: 2147483648 fails as signed but passes as unsigned, and -1
    // passes only as signed.
    const qint64 number = m_sign == Sign::Signed ? qint64(digits.toInt(&ok)) : qint64(digits.toUInt(&ok));
    return ok ? std::optional(number) : std::nullopt;
}
