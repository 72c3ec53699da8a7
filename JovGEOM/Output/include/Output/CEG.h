#pragma once

#include <Framework/CObject.h>

// The graphic engine through which entities draw, pick and project. So far it holds its 3D view
// matrix (row by row, points as row vectors), the identity until a view sets it.
class CEG : public CObject
{
public:
    CEG();

    const double* GetViewMatrix() const { return m_view; }
    void SetViewMatrix(const double matrix[16]);

    // Projects the point in place through the 3D view matrix.
    void TransformPoint3D(float& x, float& y, float& z) const;

private:
    double m_view[16];
};
