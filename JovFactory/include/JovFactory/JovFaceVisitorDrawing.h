#pragma once

#include <JovFactory/JovFaceVisitor.h>

#include <vector>

namespace JovEntities
{
// Base of the visitors that gather geometry of the folded board.
class JovFaceVisitorDrawing : public JovFaceVisitor
{
public:
    using JovFaceVisitor::JovFaceVisitor;

    virtual std::vector<Segment_2> GetSegments() const = 0;

    // T applied to (p.x, p.y, z).
    static Point_3 Point_2ToPoint_3(const Point_2& p, const double& z, const Aff_transformation_3& T);
    static Point_3 Point_2ToPoint_3(const Point_2& p, const Aff_transformation_3& T);
    // z dropped.
    static Point_2 Point_3ToPoint_2(const Point_3& p);
};
} // namespace JovEntities
