#include "FaceWalkHelpers.h"

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>

namespace JovEntities
{
JovFold* FaceWalkHelpers::Joining(const JovShapeFoldable& shape, const JovFace* face, const JovFace* from)
{
    if (face == nullptr || from == nullptr)
        return nullptr;
    JovFold* first = face->GetFoldToFace(from);
    if (first == nullptr)
        return nullptr;
    std::size_t joins = 0;
    for (const JovFold* fold : face->GetFolds())
        joins += fold->GetOtherFace(face) == from;
    // Several folds join the pair: the shape's order decides.
    return joins == 1 ? first : shape.GetFoldFromFaces(face, from);
}

double FaceWalkHelpers::ExteriorHeight(const JovShapeFoldable& shape)
{
    return (1.0 - shape.GetFoldRelativePosition()) * shape.GetThickness();
}

double FaceWalkHelpers::InteriorHeight(const JovShapeFoldable& shape)
{
    return -shape.GetFoldRelativePosition() * shape.GetThickness();
}

Triangle_3 FaceWalkHelpers::Place(const Point_2& a, const Point_2& b, const Point_2& c, const double& z,
                                  const Aff_transformation_3& T)
{
    return Triangle_3(T(Point_3(a.x(), a.y(), z)), T(Point_3(b.x(), b.y(), z)), T(Point_3(c.x(), c.y(), z)));
}
} // namespace JovEntities
