#pragma once

#include <Geometry/CPT.h>

// A 3D vector given by its origin and end points.
class CVect : public CObject
{
public:
    CVect() = default;
    explicit CVect(const char* label);
    CVect(const CPT& origin, const CPT& end);
    CVect(const CPT& origin, const CPT& end, const char* label);
    ~CVect() override = default;

    // Copies both points with their labels; the vector's own label stays.
    CVect& operator=(const CVect& other);

    const CPT& GetOrigin() const { return m_origin; }
    const CPT& GetEnd() const { return m_end; }
    // These copy the point's coordinates and its label.
    void SetOrigin(const CPT& origin);
    void SetEnd(const CPT& end);
    void Set(const CPT& origin, const CPT& end);
    const char* GetLabel() const { return m_label.Get(); }

private:
    CPT m_origin;
    CPT m_end;
    BoundedLabel m_label;
};
