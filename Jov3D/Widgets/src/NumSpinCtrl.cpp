/*
 * Steps a decimal number in a spin box between two bounds. The text of the line edit holds the
 * value, which GetPos reads back; m_position is a whole-number image of it from 0 to m_range.
 * SetValue writes just the text and SetPos just the position, so a step, which comes in through
 * stepBy, calls both.
 */
#include <Jov3DWidgets/NumSpinCtrl.h>

#include <Jov3D/NumberText.h>

#include <QLineEdit>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
constexpr double kRelativeTolerance = 1e-9;

// How far a value may pass a bound before it counts as beyond it.
double Tolerance(double value, double bound)
{
    // The larger of 1e-9 and a billionth of the value's size: near 1000 it allows 1e-6, near 0
    // still 1e-9.
    return std::max(kRelativeTolerance, std::fabs(kRelativeTolerance * std::max(value, bound)));
}

std::string PrintDouble(const char* format, double value)
{
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    if (length < 0)
        return {};
    // snprintf returns the length it wanted, which may exceed the buffer, so the length is cut to
    // what was written.
    return std::string(buffer, std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
}

// Trailing zeros, then a trailing separator, go when the text holds a separator.
void TrimZeros(std::string& text, char separator)
{
    if (text.find(separator) == std::string::npos)
        return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == separator)
        text.pop_back();
}
} // namespace

CNumSpinCtrl::CNumSpinCtrl(QWidget* parent) : QAbstractSpinBox(parent)
{
    const char* point = std::localeconv()->decimal_point;
    m_decimalSeparator = point && *point ? *point : '.';
    SetRange(m_minimum, m_maximum, m_step);
}

void CNumSpinCtrl::SetRange(double minimum, double maximum, double step)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    if (step == 0.0)
        return;
    const double steps = std::fabs((maximum - minimum) / step);
    // Compared as a double first, as a quotient too large for int must not be cast. From 0 to 100
    // in steps of 0.5 the range is 200.
    m_range = steps >= kMaxRange ? kMaxRange : static_cast<int>(steps);
    m_position = std::clamp(m_position, 0, m_range);
    SetPos(GetPos());
}

double CNumSpinCtrl::GetPos() const { return NumberText::LeadingNumber(lineEdit()->text()); }

void CNumSpinCtrl::SetPos(double value)
{
    // Equal bounds would divide by zero below.
    if (m_maximum == m_minimum)
        return;
    if (value < m_minimum)
        m_position = 0;
    else if (value > m_maximum)
        m_position = m_range;
    else
        m_position = static_cast<int>((value - m_minimum) / (m_maximum - m_minimum) * m_range + 0.5);
}

void CNumSpinCtrl::SetValue(double value)
{
    const QString text = m_format.isEmpty() ? FormatValue(value)
                                            : QString::fromStdString(PrintDouble(m_format.toUtf8().constData(), value));
    lineEdit()->setText(text);
}

QString CNumSpinCtrl::FormatValue(double value) const
{
    if (m_precision == -1)
        return QString::fromStdString(PrintDouble("%g", value));
    // %g decides the style: 1500000 prints with an exponent, so precision 3 gives 1.500e+06,
    // trimmed to 1.5e+06.
    const bool exponent = PrintDouble("%g", value).find('e') != std::string::npos;
    const std::string format = "%." + std::to_string(m_precision) + (exponent ? "e" : "f");
    std::string text = PrintDouble(format.c_str(), value);
    if (!m_trimZeros)
        return QString::fromStdString(text);
    if (exponent)
    {
        const size_t e = text.find('e');
        // The power is set aside, since its own zeros, as in e+10, must stay.
        std::string mantissa = text.substr(0, e);
        const std::string power = text.substr(e);
        if (text.find(m_decimalSeparator) != std::string::npos)
            TrimZeros(mantissa, m_decimalSeparator);
        text = mantissa + power;
    }
    else
        TrimZeros(text, m_decimalSeparator);
    return QString::fromStdString(text);
}

void CNumSpinCtrl::OnDeltaPos(int delta)
{
    // The sum may pass a bound by rounding alone: 0.2 + 0.1 exceeds 0.3 by about 5e-17, which must
    // not make a wrapping box jump to the other end.
    double value = GetPos() + delta * m_step;
    if (delta < 0)
    {
        if (m_minimum - value > Tolerance(value, m_minimum))
            value = wrapping() ? m_maximum : m_minimum;
    }
    else if (value - m_maximum > Tolerance(value, m_maximum))
        value = wrapping() ? m_minimum : m_maximum;
    SetValue(value);
    SetPos(value);
}

void CNumSpinCtrl::stepBy(int steps) { OnDeltaPos(steps); }
