/*
 * Lets a whole assembly act as a shape, so that a solid can be an instance of it. It has no
 * geometry of its own: name, drawing and box are taken from the assembly. The fold status of the
 * parent solid is used as the time of a temporary animation, which poses the assembly before it is
 * drawn or measured. The assembly pointer may be null, and the methods that use it handle that
 * case.
 */
#include <JovFactory/JovShapeAssembly.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <JovBasics/BboxHelpers.h>

namespace JovEntities
{
JovShapeAssembly::JovShapeAssembly(const unsigned int& id, JovFactoryBase* factory, JovAssembly* assembly)
    : JovShape(id, factory), _pAssembly(assembly), _cachedFoldStatus(-1.0)
{
}

JovShapeAssembly& JovShapeAssembly::operator=(const JovShapeAssembly& other)
{
    JovShape::operator=(other);
    // The copy refers to the same assembly; the assembly itself is not duplicated.
    _pAssembly = other._pAssembly;
    _cachedFoldStatus = other._cachedFoldStatus;
    return *this;
}

// This shape cannot be cloned on its own, so callers must be ready for null.
JovEntity* JovShapeAssembly::Clone(JovFactory*) const { return nullptr; }
JovEntity::enuCode JovShapeAssembly::GetCode() const { return CODE_SHAPE_ASSEMBLY; }
bool JovShapeAssembly::IsFoldable() const { return true; }

const std::string& JovShapeAssembly::GetName() const
{
    // A static string keeps the returned reference valid when there is no assembly.
    static const std::string none;
    return _pAssembly == nullptr ? none : _pAssembly->GetName();
}

bool JovShapeAssembly::IsReferringToAssemblyDownward(const JovAssembly* assembly) const
{
    if (_pAssembly == nullptr)
        return false;
    // Covers the direct reference first, then lets the assembly answer for what it contains.
    return _pAssembly == assembly || _pAssembly->IsReferringToAssemblyDownward(assembly);
}

// Anything but a solid under a strategy gets 1.0; a null parent ends there too, since dynamic_cast
// of null gives null.
double JovShapeAssembly::FoldStatusUnder(const JovFoldingStrategy* strategy, const JovEntity3D* parent)
{
    const auto* solid = dynamic_cast<const JovSolid*>(parent);
    if (solid == nullptr || strategy == nullptr)
        return 1.0;
    return strategy->GetPosition(solid).GetFoldStatus();
}

void JovShapeAssembly::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                            const JovEntity3D* parent) const
{
    if (parent == nullptr || _pAssembly == nullptr)
        return;
    const Aff_transformation_3 M = T * GetOffsetTransformation();
    // A parent that is a type is not handed on as a solid, though its fold status was still asked
    // for with the original parent.
    const JovEntity3D* solid = parent->IsType() ? nullptr : parent;
    JovStrategyAnimationAssembly animation(_pAssembly);
    // The time must be set before the assembly reads positions from the animation, which lives
    // only for this call.
    animation.SetTime(FoldStatusUnder(strategy, parent));
    _pAssembly->Draw(renderer, &animation, M, solid);
}

std::vector<Triangle_3> JovShapeAssembly::GetTriangles(const JovFoldingStrategy*, const Aff_transformation_3&) const
{
    return {};
}

Bbox_3 JovShapeAssembly::Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                              const JovEntity3D* parent) const
{
    if (_pAssembly == nullptr)
    {
        Bbox_3 empty;
        JovBasics::BboxHelpers::Initialize(empty);
        return empty;
    }
    // The box follows the fold status as well as the placement.
    const double foldStatus = FoldStatusUnder(strategy, parent);
    // The box key holds only T, so a changed fold status has to drop the box by hand. If two
    // solids share this shape at fold status 0.0 and 0.5, asking for them in turn recomputes the
    // box each time.
    if (foldStatus != _cachedFoldStatus)
        ResetBoxCache();
    _cachedFoldStatus = foldStatus;
    // Capturing by reference works because CachedBbox runs the callback before it returns.
    return CachedBbox(T, [&]() {
        JovStrategyAnimationAssembly animation(_pAssembly);
        animation.SetTime(foldStatus);
        return _pAssembly->Bbox(&animation, T * GetOffsetTransformation(), parent);
    });
}

Point_3 JovShapeAssembly::GetPointCoord(const JovEntity3D*, const JovFoldingStrategy*, const Point_3&,
                                        const JovPointAdditionalData&) const
{
    return CGAL::ORIGIN;
}

void JovShapeAssembly::EvaluateDrawingPoints(const JovFoldingStrategy*) const {}
} // namespace JovEntities
