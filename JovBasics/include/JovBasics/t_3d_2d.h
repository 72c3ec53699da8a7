#pragma once

#include <JovBasics/JovKernel.h>

namespace JovBasics
{
// From space onto the flat design: z is dropped.
class t_3d_2d
{
public:
    static Point_2 convert(const Point_3& p);
    static Vector_2 convert(const Vector_3& v);
};
} // namespace JovBasics
