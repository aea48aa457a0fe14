// An edit for a 32-bit whole number. Anything can be typed; the text is checked when its dialog is confirmed.
#pragma once

#include <QLineEdit>

#include <optional>

class NumberEdit : public QLineEdit {
    Q_OBJECT

public:
    enum class Sign { Signed, Unsigned };

    explicit NumberEdit(Sign sign = Sign::Signed, QWidget* parent = nullptr);

    // Numbers outside the range are refused.
    void SetRange(qint64 minimum, qint64 maximum) { m_range = {minimum, maximum}; }

    void SetValue(qint64 value);
    // The number typed or, while the text is refused, the one last set.
    qint64 Value() const { return Refusal().isEmpty() ? *Parse() : m_lastSet; }

    // Why the text is refused; empty when it is not. A disabled edit cannot be corrected, so Validate passes it.
    QString Refusal() const;
    // When the text is refused: tells the user why, selects the text for correction and answers false.
    bool Validate();

    QSize sizeHint() const override;

private:
    std::optional<qint64> Parse() const;

    Sign m_sign;
    std::optional<std::pair<qint64, qint64>> m_range;
    qint64 m_lastSet = 0;
};
