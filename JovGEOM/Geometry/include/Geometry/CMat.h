#pragma once

#include <Framework/CObject.h>
#include <Geometry/BoundedLabel.h>

// A labelled 4x4 matrix of doubles, row by row (element (r, c) at index 4r + c).
class CMat : public CObject
{
public:
    CMat() = default;
    explicit CMat(const char* label);
    explicit CMat(const double values[16]);
    CMat(const double values[16], const char* label);
    CMat(const CMat& other) = default;
    ~CMat() override = default;

    // Copies the elements only; the label stays.
    CMat& operator=(const CMat& other);

    const double* GetValues() const { return m_m; }
    const char* GetLabel() const { return m_label.Get(); }

private:
    double m_m[16] = {};
    BoundedLabel m_label;
};
