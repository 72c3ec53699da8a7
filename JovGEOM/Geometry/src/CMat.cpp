/*
 * Stores sixteen matrix values with a label. Assignment copies the values and leaves the target's
 * own label alone.
 */
#include <Geometry/CMat.h>

#include <algorithm>

CMat::CMat(const char* label) : m_label(label) {}

CMat::CMat(const double values[16]) { std::copy(values, values + 16, m_m); }

CMat::CMat(const double values[16], const char* label) : CMat(values) { m_label.Set(label); }

CMat& CMat::operator=(const CMat& other)
{
    std::copy(other.m_m, other.m_m + 16, m_m);
    return *this;
}
