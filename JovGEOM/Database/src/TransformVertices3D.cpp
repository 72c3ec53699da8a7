/*
 * Moves each node of a list in place by a 4x4 matrix whose translation sits in elements 12 to 14,
 * computing in double and narrowing to float on storing.
 */
#include <Database/TransformVertices3D.h>

#include <Database/CListNoeud.h>

int32_t TransformVertices3D(const double* matrix, CListNoeud* nodes)
{
    if (!matrix || !nodes)
        return 1;
    const double* m = matrix;
    for (int32_t i = 1; i <= nodes->GetCount(); ++i)
    {
        // The list counts from 1.
        CNoeud& node = (*nodes)[i];
        const double x = node.GetX();
        const double y = node.GetY();
        const double z = node.GetZ();
        double out[3];
        for (int c = 0; c < 3; ++c)
            out[c] = m[12 + c] + m[c] * x + m[4 + c] * y + m[8 + c] * z;
        node.SetXYZ(static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2]));
    }
    return 1;
}
