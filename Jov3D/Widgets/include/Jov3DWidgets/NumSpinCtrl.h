#pragma once

#include <QAbstractSpinBox>
#include <QString>

// A spin control that steps a decimal value shown in its edit. The arrows move an integer
// position over 0..range (at most 32767 steps between minimum and maximum); the value is read
// back from the edit's text, so typing and stepping mix. Wrapping (setWrapping) sends a step
// past one bound to the other.
class CNumSpinCtrl : public QAbstractSpinBox
{
public:
    static constexpr int kMaxRange = 32767;

    explicit CNumSpinCtrl(QWidget* parent = nullptr);

    // A step of 0 changes nothing beyond the stored values.
    void SetRange(double minimum, double maximum, double step);
    // The edit's text as a number (0.0 when it is none).
    double GetPos() const;
    void SetPos(double value);
    void SetValue(double value);
    QString FormatValue(double value) const;
    // One arrow step: delta of +1 or -1 per click.
    void OnDeltaPos(int delta);

    void SetPrecision(int precision) { m_precision = precision; }
    void SetFormatString(const QString& format) { m_format = format; }
    void SetTrimTrailingZeros(bool trim) { m_trimZeros = trim; }
    void SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }

    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    double GetStep() const { return m_step; }
    int GetIntRange() const { return m_range; }
    int GetIntPosition() const { return m_position; }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    int m_range = 100;
    int m_position = 0;
    int m_precision = -1;
    QString m_format;
    bool m_trimZeros = true;
    char m_decimalSeparator;
};
