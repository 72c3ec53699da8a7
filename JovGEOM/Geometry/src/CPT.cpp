/*
 * Holds a labelled 3D point. Assignment goes through Set and copies just the coordinates, so the
 * target keeps its label.
 */
#include <Geometry/CPT.h>

CPT::CPT(const char* label) : m_label(label) {}

CPT::CPT(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {}

CPT::CPT(float x, float y, float z, const char* label) : m_x(x), m_y(y), m_z(z), m_label(label) {}

CPT& CPT::operator=(const CPT& other)
{
    Set(other.m_x, other.m_y, other.m_z);
    return *this;
}

void CPT::Set(float x, float y, float z)
{
    m_x = x;
    m_y = y;
    m_z = z;
}
