#include <Output/CEG.h>

#include <Geometry/Matrix4.h>

#include <algorithm>

CEG::CEG()
{
    Mat4Identity(m_view);
}

void CEG::SetViewMatrix(const double matrix[16])
{
    std::copy(matrix, matrix + 16, m_view);
}

void CEG::TransformPoint3D(float& x, float& y, float& z) const
{
    double p[3] = {x, y, z};
    Mat4TransformPoint(m_view, p);
    x = static_cast<float>(p[0]);
    y = static_cast<float>(p[1]);
    z = static_cast<float>(p[2]);
}
