/*
 * Repeats one inner shape over a three-dimensional grid without storing the copies: drawing,
 * triangles, box and lookup by index each work out a copy's translation from its indices i, j and
 * k. The shape's own offset transformation is applied on top of that translation, and then the
 * caller's T where there is one. The inner shape is held by pointer and knows the repetition as a
 * child, a link that SetInnerShape makes and LeaveInnerShape undoes. A zero count or a missing
 * inner shape makes IsValid false, and then nothing is drawn, no triangles are returned and the
 * box stays as initialized.
 */
#include <JovFactory/JovShapeRepetition.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGraphics.h>

#include <JovBasics/BboxHelpers.h>

#include <Journal/CGlobalLog.h>

#include <memory>
#include <stdexcept>

namespace JovEntities
{
using JovBasics::BboxHelpers;

namespace
{
const char* const kInvalidArguments = "Invalid arguments!";
const char* const kInvalidDirection = "JovShapeRepetition : invalid direction index";
const char* const kSelfRepeated = "JovShapeRepetition cannot be used as self repeated shape!";

// Wraps v as a transformation so that it can be chained with the others by multiplication.
Aff_transformation_3 Translation(const Vector_3& v) { return Aff_transformation_3(CGAL::TRANSLATION, v); }
} // namespace

// Starts with 2 x 2 x 2 = 8 copies at zero spacing, but stays invalid until SetInnerShape supplies
// a shape.
JovShapeRepetition::JovShapeRepetition(const unsigned int& id, JovFactoryBase* factory)
    : JovShapeContainer(id, factory), _counts{2, 2, 2}, _offsetDirection(2), _spacing(0, 0, 0), _offset(0, 0, 0),
      _pInnerShape(nullptr)
{
}

JovEntity* JovShapeRepetition::Clone(JovFactory* target) const
{
    // The unique_ptr frees the half-built clone if the inner shape cannot be cloned; the caller
    // takes ownership only through release.
    auto clone = std::make_unique<JovShapeRepetition>(target->GetNewTypeId(), target);
    CopyContainerInto(*clone);
    if (_pInnerShape != nullptr)
    {
        const JovShape* inner = CloneOrShare(target, _pInnerShape);
        if (inner == nullptr)
            return nullptr;
        // Going through SetInnerShape, instead of copying the pointer, also registers the clone as
        // a child of its inner shape.
        clone->SetInnerShape(inner);
    }
    for (int axis = 0; axis < 3; ++axis)
        clone->_counts[axis] = _counts[axis];
    clone->_spacing = _spacing;
    clone->_offsetDirection = _offsetDirection;
    clone->_offset = _offset;
    clone->SetFixedFoldingPercentage(IsUsingFixedFoldPercentage(), GetFixedFoldingPercentage());
    return clone.release();
}

JovEntity::enuCode JovShapeRepetition::GetCode() const { return CODE_SHAPE_REPETITION; }

void JovShapeRepetition::LeaveInnerShape() const
{
    if (_pInnerShape != nullptr)
        _pInnerShape->RemoveChild(const_cast<JovShapeRepetition*>(this));
}

void JovShapeRepetition::SetDeleted(JovFactoryBase* factory, const bool& deleted)
{
    LeaveInnerShape();
    JovShape::SetDeleted(factory, deleted);
}

Vector_3 JovShapeRepetition::GridTranslation(const unsigned int& i, const unsigned int& j, const unsigned int& k) const
{
    return Vector_3(i * _spacing.x(), j * _spacing.y(), k * _spacing.z());
}

// Adds to the grid translation a shift along one axis that grows with the indices of the other
// two. With spacing (10, 10, 10), offset (1, 2, 0) and direction 2, copy (1, 2, 0) moves from (10,
// 20, 0) to (10, 20, 5), as 1 * 1 + 2 * 2 = 5. The offset component of the shifted axis itself is
// not read.
Vector_3 JovShapeRepetition::StaggeredTranslation(const unsigned int& i, const unsigned int& j,
                                                  const unsigned int& k) const
{
    const Vector_3 grid = GridTranslation(i, j, k);
    switch (_offsetDirection)
    {
    case 0:
        return grid + Vector_3(j * _offset.y() + k * _offset.z(), 0, 0);
    case 1:
        return grid + Vector_3(0, i * _offset.x() + k * _offset.z(), 0);
    case 2:
        return grid + Vector_3(0, 0, i * _offset.x() + j * _offset.y());
    default:
        return grid;
    }
}

void JovShapeRepetition::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                              const JovEntity3D* parent) const
{
    if (!IsValid())
        return;
    // Products apply from right to left: a copy is first moved to its grid place, then by the
    // offset transformation, then by T.
    const Aff_transformation_3 M = T * GetOffsetTransformation();
    for (unsigned int i = 0; i < _counts[0]; ++i)
        for (unsigned int j = 0; j < _counts[1]; ++j)
            for (unsigned int k = 0; k < _counts[2]; ++k)
                _pInnerShape->Draw(renderer, strategy, M * Translation(StaggeredTranslation(i, j, k)), this);
    // Trihedron and box belong to the outermost shape only. The copies above were given this as
    // parent, so a repetition nested inside this one stops here.
    if (parent != nullptr)
        return;
    // Bbox gets T and not M because it multiplies by the offset transformation itself; M would
    // apply it twice.
    if (renderer->IsTrihedronShown())
        renderer->DrawTrihedron(BboxHelpers::Max(Bbox(strategy, T, nullptr)));
    if (renderer->IsBoundingBoxShown())
        renderer->DrawBoundingBox3D(255, Bbox(strategy, T, nullptr), true);
}

std::vector<Triangle_3> JovShapeRepetition::GetTriangles(const JovFoldingStrategy* strategy,
                                                         const Aff_transformation_3& T) const
{
    std::vector<Triangle_3> triangles;
    if (!IsValid())
        return triangles;
    const Aff_transformation_3 M = T * GetOffsetTransformation();
    for (unsigned int i = 0; i < _counts[0]; ++i)
        for (unsigned int j = 0; j < _counts[1]; ++j)
            for (unsigned int k = 0; k < _counts[2]; ++k)
            {
                const std::vector<Triangle_3> copy =
                    _pInnerShape->GetTriangles(strategy, M * Translation(GridTranslation(i, j, k)));
                triangles.insert(triangles.end(), copy.begin(), copy.end());
            }
    return triangles;
}

Bbox_3 JovShapeRepetition::Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                                const JovEntity3D*) const
{
    if (!IsValid())
    {
        Bbox_3 empty;
        BboxHelpers::Initialize(empty);
        return empty;
    }
    return CachedBbox(T, [&]() {
        const Aff_transformation_3 M = T * GetOffsetTransformation();
        Bbox_3 box;
        BboxHelpers::Initialize(box);
        // The outermost copies are enough, since the ones between them are shifted along the same
        // straight lines and cannot widen the box. A count of 5 gives the indices 0 and 4; a count
        // of 1 gives 0 twice, which only joins the same box again. The IsValid test above must
        // stay ahead of this, because a zero count minus one would wrap to the largest unsigned
        // value.
        for (unsigned int i : {0u, _counts[0] - 1})
            for (unsigned int j : {0u, _counts[1] - 1})
                for (unsigned int k : {0u, _counts[2] - 1})
                    box = box + _pInnerShape->Bbox(strategy, M * Translation(GridTranslation(i, j, k)), this);
        JOV_LOG(nsCLog::INFO, "JovEntities::JovShapeRepetition::Bbox", "Bbox recomputed!");
        return box;
    });
}

bool JovShapeRepetition::IsReferringToAssemblyDownward(const JovAssembly* assembly) const
{
    return _pInnerShape != nullptr && _pInnerShape->IsReferringToAssemblyDownward(assembly);
}

unsigned int JovShapeRepetition::GetNumberOfEquivalentShapes() const { return _counts[0] * _counts[1] * _counts[2]; }

// Splits a flat index into grid indices, with k running fastest and i slowest. For counts 2, 3, 4
// a plane holds 12 copies, so index 17 gives i = 1, j = 5 / 4 = 1 and k = 17 - 4 * 4 = 1. The
// range test also prevents a division by zero, since with any zero count the total is zero and
// every index is rejected.
void JovShapeRepetition::GetEquivalentShapeByIndex(const unsigned int& index, const JovShape*& shape,
                                                   JovPosition& position) const
{
    if (index >= GetNumberOfEquivalentShapes())
        throw std::out_of_range("Index out of range");
    shape = _pInnerShape;
    const unsigned int plane = _counts[1] * _counts[2];
    const unsigned int i = index / plane;
    const unsigned int j = (index - i * plane) / _counts[2];
    const unsigned int k = index - (_counts[1] * i + j) * _counts[2];
    const Point_3 point = GetOffsetTransformation()(CGAL::ORIGIN + GridTranslation(i, j, k));
    position = JovPosition(point, Vector_3(0, 0, 0), JovPosition::VISIBLE, 0.0);
}

void JovShapeRepetition::EvaluateDrawingPoints(const JovFoldingStrategy*) const {}

bool JovShapeRepetition::IsValid() const
{
    return _counts[0] != 0 && _counts[1] != 0 && _counts[2] != 0 && _pInnerShape != nullptr;
}

// The reference points into _counts, so a later SetNumberInDirection shows through it. A negative
// argument arrives as a huge unsigned value and fails the same test.
const unsigned int& JovShapeRepetition::GetNumberInDirection(const unsigned int& direction) const
{
    if (direction > 2)
        throw std::out_of_range(kInvalidArguments);
    return _counts[direction];
}

// Zero is accepted as a count and makes the repetition invalid until it is raised again.
void JovShapeRepetition::SetNumberInDirection(const unsigned int& direction, const unsigned int& count)
{
    if (direction > 2)
        throw std::out_of_range(kInvalidArguments);
    _counts[direction] = count;
    SetModified(true);
}

void JovShapeRepetition::GetNumbersInDirections(unsigned int counts[3]) const
{
    for (int axis = 0; axis < 3; ++axis)
        counts[axis] = _counts[axis];
}

unsigned int JovShapeRepetition::GetNumberOfRepetitionInDirection(const int& direction) const
{
    if (direction < 0 || direction > 2)
        throw std::out_of_range(kInvalidDirection);
    return _counts[direction];
}

double JovShapeRepetition::GetSpacingInDirection(const int& direction) const
{
    if (direction < 0 || direction > 2)
        throw std::out_of_range(kInvalidDirection);
    return direction == 0 ? _spacing.x() : direction == 1 ? _spacing.y() : _spacing.z();
}

void JovShapeRepetition::SetSpacing(const Vector_3& spacing)
{
    _spacing = spacing;
    SetModified(true);
}

// The direction is not checked here. A value outside 0 to 2, including a negative one that the
// cast makes huge, reaches the default case of StaggeredTranslation and leaves the plain grid.
void JovShapeRepetition::SetOffset(const int& direction, const Vector_3& offset)
{
    _offsetDirection = static_cast<unsigned int>(direction);
    _offset = offset;
    SetModified(true);
}

// The check comes first, so a refused shape leaves the present inner shape and its child link
// untouched. The old shape has to be left before _pInnerShape is overwritten, as LeaveInnerShape
// reads that pointer. Null is allowed and just detaches.
void JovShapeRepetition::SetInnerShape(const JovShape* shape)
{
    if (shape != nullptr && !CanContain(shape))
        throw std::invalid_argument(kSelfRepeated);
    LeaveInnerShape();
    if (shape != nullptr)
        shape->AddChild(this);
    _pInnerShape = shape;
    SetModified(true);
}
} // namespace JovEntities
