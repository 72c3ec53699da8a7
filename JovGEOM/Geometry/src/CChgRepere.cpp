/*
 * Converts points between world coordinates and a local frame given by an origin and three axes.
 * The constructor builds the frame's matrix and its inverse once, and both conversions refuse to
 * run unless that succeeded.
 */
#include <Geometry/CChgRepere.h>

#include <Geometry/Matrix4.h>

#include <cmath>

CChgRepere::CChgRepere(const double origin[3], const double u[3], const double v[3], const double w[3],
                       const char* label)
    : m_label(label), m_hasLabel(label != nullptr)
{
    double product[3];
    // The products themselves are not used; a zero return rejects the pair. m_degenerate is
    // cleared at the very end, so an early return never marks the frame usable.
    if (CrossProduct3(u, v, product) == 0 || CrossProduct3(u, w, product) == 0 || CrossProduct3(w, v, product) == 0)
        return;

    Mat4Identity(m_toWorld);
    Mat4Identity(m_toLocal);
    const double* axes[3] = {u, v, w};
    for (int i = 0; i < 3; ++i)
    {
        m_origin[i] = origin[i];
        // The axes become the columns of a row-major 4 by 4 matrix, so local (1, 0, 0) maps to
        // origin + u.
        for (int j = 0; j < 3; ++j)
            m_toWorld[4 * i + j] = axes[j][i];
    }

    const auto a = [this](int r, int c) { return m_toWorld[4 * r + c]; };
    const double det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
                       a(1, 0) * (a(0, 1) * a(2, 2) - a(0, 2) * a(2, 1)) +
                       a(2, 0) * (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1));
    // Catches three axes in one plane, which the pair tests miss: (1,0,0), (0,1,0) and (1,1,0)
    // give 0. The limit is absolute, so three perpendicular axes of length 1e-4 are rejected too.
    if (std::fabs(det) < 1e-9)
        return;

    // Inverse as the adjugate (transposed cofactors) over the determinant.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            // Taking the indexes cyclically builds the cofactor signs in, so no separate sign
            // factor is needed.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3;
            const int c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            m_toLocal[4 * r + c] = (a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1)) / det;
        }
    m_degenerate = 0;
}

// Returns 1 on success, or 0 with world untouched. The two arrays must be distinct, as local is
// still read after world[0] is written; the same holds for ToLocal.
int32_t CChgRepere::ToWorld(const double local[3], double world[3]) const
{
    if (m_degenerate != 0)
        return 0;
    for (int i = 0; i < 3; ++i)
    {
        double sum = m_origin[i];
        for (int j = 0; j < 3; ++j)
            sum += m_toWorld[4 * i + j] * local[j];
        world[i] = sum;
    }
    return 1;
}

int32_t CChgRepere::ToLocal(const double world[3], double local[3]) const
{
    if (m_degenerate != 0)
        return 0;
    for (int i = 0; i < 3; ++i)
    {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j)
            sum += m_toLocal[4 * i + j] * (world[j] - m_origin[j]);
        local[i] = sum;
    }
    return 1;
}
