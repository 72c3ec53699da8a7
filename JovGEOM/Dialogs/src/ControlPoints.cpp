/*
 * Writes control point numbers and values as cell texts and reads the values back without losing
 * the precision that the cell does not show.
 */
#include <Dialogs/ControlPoints.h>

#include <Framework/NumberText.h>

#include <cmath>
#include <cstdio>

std::string ControlPointIndexText(int32_t index)
{
    char text[16];
    std::snprintf(text, sizeof text, "%3d", static_cast<int>(index));
    return text;
}

std::string ControlPointValueText(double value)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.3lf", value);
    return text;
}

bool ReadControlPointCell(const std::string& text, const double* exact, double& value)
{
    // An untouched cell gives back the exact value: 1.23456 is shown as "1.235" but returns as
    // 1.23456.
    if (exact != nullptr && text == ControlPointValueText(*exact))
    {
        value = *exact;
        return true;
    }
    if (!ReadLeadingNumber(text, value) || !std::isfinite(value))
    {
        value = 0.0;
        return false;
    }
    return true;
}
