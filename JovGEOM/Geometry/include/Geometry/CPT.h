/*
 * Couples three float coordinates with a bounded text label and lets the two change separately:
 * Set takes no label, and SetLabel leaves the coordinates alone.
 */
#pragma once

#include <Framework/CObject.h>
#include <Geometry/BoundedLabel.h>

// A labelled 3D point of three floats.
class CPT : public CObject
{
public:
    CPT() = default;
    explicit CPT(const char* label);
    CPT(float x, float y, float z);
    CPT(float x, float y, float z, const char* label);
    // Unlike assignment, copy construction takes the label too, so a copied point and an assigned
    // one can differ in label.
    CPT(const CPT& other) = default;
    ~CPT() override = default;

    // Copies the coordinates only; the label stays.
    CPT& operator=(const CPT& other);

    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZ() const { return m_z; }
    void Set(float x, float y, float z);
    const char* GetLabel() const { return m_label.Get(); }
    void SetLabel(const char* label) { m_label.Set(label); }

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    BoundedLabel m_label;
};
