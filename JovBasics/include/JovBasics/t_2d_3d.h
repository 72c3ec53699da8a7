#pragma once

#include <JovBasics/JovKernel.h>

namespace JovBasics
{
// From the flat design, which lies in the plane z = 0, into space.
class t_2d_3d
{
public:
    static Point_3 convert(const Point_2& p);
    static Vector_3 convert(const Vector_2& v);
    static Point_3 convert(const Point_2& p, const double& z);
    static Triangle_3 convert(const Triangle_2& t);
    static Triangle_3 convert(const Triangle_2& t, const double& z);
    static Segment_3 convert(const Segment_2& s);
};
} // namespace JovBasics
