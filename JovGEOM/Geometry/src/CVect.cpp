/*
 * Holds a labelled vector as an origin and an end point. Assignment copies both points with their
 * labels, but leaves the vector's own label as it was.
 */
#include <Geometry/CVect.h>

namespace
{
void CopyWithLabel(CPT& target, const CPT& source)
{
    target = source;
    // Needed because assigning a CPT leaves the target's label unchanged.
    target.SetLabel(source.GetLabel());
}
} // namespace

CVect::CVect(const char* label) : m_label(label) {}

CVect::CVect(const CPT& origin, const CPT& end) : m_origin(origin), m_end(end) {}

CVect::CVect(const CPT& origin, const CPT& end, const char* label) : m_origin(origin), m_end(end), m_label(label) {}

CVect& CVect::operator=(const CVect& other)
{
    Set(other.m_origin, other.m_end);
    return *this;
}

void CVect::SetOrigin(const CPT& origin) { CopyWithLabel(m_origin, origin); }

void CVect::SetEnd(const CPT& end) { CopyWithLabel(m_end, end); }

void CVect::Set(const CPT& origin, const CPT& end)
{
    SetOrigin(origin);
    SetEnd(end);
}
