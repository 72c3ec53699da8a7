#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <string>
#include <vector>

// One control point of a NURBS curve as its property page lists it: number, x, y and weight.
class CControlPointItem : public CObject
{
public:
    CControlPointItem() = default;
    CControlPointItem(int32_t index, double x, double y, double weight)
        : m_index(index), m_x(x), m_y(y), m_weight(weight)
    {
    }
    CControlPointItem(const CControlPointItem&) = default;
    CControlPointItem& operator=(const CControlPointItem&) = default;

    void SetProperties(int32_t index, double x, double y, double weight)
    {
        m_index = index;
        m_x = x;
        m_y = y;
        m_weight = weight;
    }
    void SetCoord(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    void SetIndex(int32_t index) { m_index = index; }
    void SetWeight(double weight) { m_weight = weight; }

    const int32_t& GetIndex() const { return m_index; }
    const double& GetX() const { return m_x; }
    const double& GetY() const { return m_y; }
    const double& GetWeight() const { return m_weight; }

private:
    int32_t m_index = 0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_weight = 0.0;
};

using CControlPointArray = std::vector<CControlPointItem>;

// The number column's text, right-aligned in three characters ("%3d").
std::string ControlPointIndexText(int32_t index);
// A value's text, with three decimals ("%.3lf").
std::string ControlPointValueText(double value);
// The value of a cell that shows text. exact, when given, is the value the cell was filled
// with: while the text is still the one written for it, that value comes back whole, so that
// showing the points and reading them back rounds none. Otherwise the leading number of the
// text; false (value 0) when the text does not start with a finite number.
bool ReadControlPointCell(const std::string& text, const double* exact, double& value);
