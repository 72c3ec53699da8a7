/*
 * Converts between flat face coordinates and space: going up, a point is given a height and then
 * transformed; going down, z is simply dropped and no transformation is undone.
 */
#include <JovFactory/JovFaceVisitorDrawing.h>

namespace JovEntities
{
Point_3 JovFaceVisitorDrawing::Point_2ToPoint_3(const Point_2& p, const double& z, const Aff_transformation_3& T)
{
    return T(Point_3(p.x(), p.y(), z));
}

Point_3 JovFaceVisitorDrawing::Point_2ToPoint_3(const Point_2& p, const Aff_transformation_3& T)
{
    return Point_2ToPoint_3(p, 0.0, T);
}

Point_2 JovFaceVisitorDrawing::Point_3ToPoint_2(const Point_3& p) { return Point_2(p.x(), p.y()); }
} // namespace JovEntities
