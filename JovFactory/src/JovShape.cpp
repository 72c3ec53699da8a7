/*
 * Provides what shape types share: a material, an offset placement, a remembered bounding box and
 * drawing through display caches. Raising the modified flag is the central step, as it drops both
 * the display cache and the remembered box; code that changes geometry or offset relies on it.
 * Draw places the shape by its offset before the cached drawing runs, and deleting a shape carries
 * over to the entities that depend on it.
 */
#include <JovFactory/JovShape.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovSolid.h>

#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovPosition.h>

#include <JovBasics/BboxHelpers.h>

#include <sstream>
#include <stdexcept>

namespace JovEntities
{
using JovBasics::BboxHelpers;

JovShape::JovShape(const unsigned int& id, JovFactoryBase* factory) : JovEntity3D(id, factory)
{
    BboxHelpers::Initialize(_cachedBox);
}

JovShape::~JovShape() { ClearCache(); }

JovShape& JovShape::operator=(const JovShape& other)
{
    JovEntity3D::operator=(other);
    JovCacheOptimized::operator=(other);
    _material = other._material;
    _offsetPosition = other._offsetPosition;
    _updateCount = other._updateCount;
    // Box and key travel together with the offset copied above, since a box is meaningful only for
    // the transformation and offset it was computed with.
    _boxKey = other._boxKey;
    _boxKeySet = other._boxKeySet;
    _cachedBox = other._cachedBox;
    return *this;
}

bool JovShape::Is2D() const { return false; }
bool JovShape::Is3D() const { return false; }
bool JovShape::IsType() const { return true; }
bool JovShape::IsNamed() const { return true; }
JovShape* JovShape::asShape() { return this; }

void JovShape::SetModified(const bool& modified) const
{
    JovEntity3D::SetModified(modified);
    // Lowering the flag leaves caches and counter untouched, so a draw or box query can mark the
    // shape as up to date without losing what it has just computed.
    if (modified)
    {
        ClearCache();
        // The flag may be cleared again (by drawing) before the next box query.
        ResetBoxCache();
        ++_updateCount;
    }
}

bool JovShape::IsFoldable() const { return false; }

void JovShape::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                    const JovEntity3D* parent) const
{
    // The placement goes to the renderer rather than into the cached drawing, so one cache serves
    // every T. The pop must match the push, or whatever is drawn next would inherit this
    // placement.
    renderer->PushTransformation(T * GetOffsetTransformation());
    DrawOptimized(renderer, parent, renderer->GetDrawingMode(), false);
    renderer->PopTransformation();
    // T is passed without the offset because the box query applies the offset itself.
    DrawDecorations(renderer, strategy, T, parent);
}

void JovShape::DrawDecorations(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                               const JovEntity3D* parent) const
{
    // Under a parent that is itself a type, the shape is a part of a larger one and gets no
    // trihedron or box of its own.
    if (parent != nullptr && parent->IsType())
        return;
    if (renderer->IsTrihedronShown())
        renderer->DrawTrihedron(BboxHelpers::Max(Bbox(strategy, T, parent)));
    if (renderer->IsBoundingBoxShown())
        renderer->DrawBoundingBox3D(255, Bbox(strategy, T, parent), true);
}

Vector_3 JovShape::GetViewingOffset() const { return Vector_3(0.0, 0.0, 0.0); }

bool JovShape::GetRayIntersection(const JovEntity3D*, const Aff_transformation_3&, const JovFoldingStrategy*,
                                  const int&, const JovBasics::JovRay&, JovBasics::JovContactPoint&,
                                  JovBasics::JovContactPoint&) const
{
    // The default reports no hit and leaves both contact points as the caller passed them.
    return false;
}

bool JovShape::IsReferringToAssemblyDownward(const JovAssembly*) const { return false; }

// The three display modes have no default: a shape that does not override them throws when one is
// called.
void JovShape::DrawSolid(JovGraphics*, const JovEntity3D*) const { throw std::logic_error("Not implemented!"); }
void JovShape::DrawWireframe(JovGraphics*, const JovEntity3D*) const { throw std::logic_error("Not implemented!"); }
void JovShape::DrawFlat(JovGraphics*, const JovEntity3D*) const { throw std::logic_error("Not implemented!"); }

void JovShape::SetMaterial(const JovMaterial& material)
{
    _material = material;
    SetModified(true);
}

const JovPositionBase& JovShape::SetPositionOffset(const JovPositionBase& position)
{
    _offsetPosition.Point() = position.Point();
    _offsetPosition.Quaternion() = position.Quaternion();
    SetModified(true);
    return _offsetPosition;
}

const JovPositionBase& JovShape::SetPositionOffset(const enuOffset& mode, const JovFoldingStrategy* strategy)
{
    // The old offset must go before the box is measured, otherwise the new reference would be
    // relative to an already shifted shape. Raising the flag then discards the box remembered for
    // the old offset.
    _offsetPosition.Reset();
    SetModified(true);
    const Bbox_3 box = Bbox(strategy, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    Point_3 reference = CGAL::ORIGIN;
    switch (mode)
    {
    case OFFSET_ORIGIN:
    case OFFSET_ORIGIN_2:
        break;
    case OFFSET_MIN:
        reference = Point_3(box.xmin(), box.ymin(), box.zmin());
        break;
    // A box from (0, 0, 0) to (10, 4, 2) gives the reference (5, 2, 1); the bottom centre would be
    // (5, 2, 0).
    case OFFSET_CENTER:
        reference =
            Point_3((box.xmin() + box.xmax()) / 2, (box.ymin() + box.ymax()) / 2, (box.zmin() + box.zmax()) / 2);
        break;
    case OFFSET_BOTTOM_CENTER:
        reference = Point_3((box.xmin() + box.xmax()) / 2, (box.ymin() + box.ymax()) / 2, box.zmin());
        break;
    // By now the old offset has been reset, so an invalid mode throws and leaves the shape with
    // the zero offset.
    default:
    {
        std::ostringstream text;
        text << "Exception in JovShape::SetPositionOffset() : File " << __FILE__ << " ( Line : " << __LINE__
             << " ) : invalid offset type." << std::endl;
        throw std::invalid_argument(text.str());
    }
    }
    _offsetPosition = JovPositionBase(reference, Vector_3(0.0, 0.0, 0.0));
    // Needed a second time: the query above may have remembered a box computed with the zero
    // offset.
    SetModified(true);
    return _offsetPosition;
}

// The point enters negated: an unrotated offset of (5, 2, 1) gives a shift by (-5, -2, -1), which
// brings that point of the shape to the origin.
Aff_transformation_3 JovShape::GetOffsetTransformation() const
{
    const Point_3& p = _offsetPosition.Point();
    const _3dmath::unitquaternion rotation(-static_cast<const _3dmath::quaternion&>(_offsetPosition.Quaternion()));
    const JovPosition position(Point_3(-p.x(), -p.y(), -p.z()), rotation, JovPosition::VISIBLE, 0.0);
    return position.ToTransformation();
}

// Flattens the upper three rows, so entry (1, 3) lands in slot 7. Keys are compared exactly, and
// the slightest change in T counts as a different placement.
JovShape::BoxKey JovShape::KeyOf(const Aff_transformation_3& T)
{
    BoxKey key;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            key[static_cast<std::size_t>(4 * i + j)] = T.m(i, j);
    return key;
}

// Remembers one box for one transformation, so alternating between two placements recomputes every
// time. The key knows nothing but T: anything else that affects the box must raise the modified
// flag or call ResetBoxCache.
Bbox_3 JovShape::CachedBbox(const Aff_transformation_3& T, const std::function<Bbox_3()>& compute) const
{
    const BoxKey key = KeyOf(T);
    if (_boxKeySet && key == _boxKey && !IsModified() && BboxHelpers::IsValid(_cachedBox))
        return _cachedBox;
    // The callback may lower the modified flag, as the asset shape's does, which lets the next
    // query use the remembered box.
    const Bbox_3 box = compute();
    // An invalid box, such as that of an empty shape, is returned but not remembered.
    if (BboxHelpers::IsValid(box))
    {
        _boxKey = key;
        _boxKeySet = true;
        _cachedBox = box;
    }
    else
        ResetBoxCache();
    return box;
}

void JovShape::ResetBoxCache() const
{
    _boxKeySet = false;
    BboxHelpers::Initialize(_cachedBox);
}
void JovShape::SetName(const std::string& name)
{
    // A shape made without a name (an assembly shape, a clone of one) keeps the blank name.
    if (_pFactory == nullptr || (name.empty() && GetName().empty()))
    {
        JovEntity3D::SetName(name);
        return;
    }
    // The validator may suggest a different name, so callers that need the final one must read it
    // back.
    JovEntity3D::SetName(JovNameValidator(_pFactory, this).GetSuggestedShapeName(name));
}

void JovShape::SetDeleted(JovFactoryBase* factory, const bool& deleted)
{
    // The cast yields null for another kind of factory; solids are then only detached from this
    // shape, without an assembly lookup.
    auto* document = dynamic_cast<JovFactory*>(factory);
    // Both passes work on the dependents present when they start: removals change the list.
    const std::vector<JovEntity3D*> first = _dependents.Items();
    // The first pass takes solids out of their assembly and detaches them, so the second pass
    // deals with the dependents that remain and hands them the same deleted state.
    for (JovEntity3D* dependent : first)
    {
        JovSolid* solid = dependent->asSolid();
        if (solid == nullptr)
            continue;
        JovAssembly* assembly = document ? document->GetAssemblyById(solid->GetAssemblyId()) : nullptr;
        if (assembly != nullptr)
            assembly->RemoveSolid(solid);
        RemoveChild(solid);
    }
    // The shape's own state changes between the passes, after its solids are detached and before
    // the other dependents follow.
    JovEntity::SetDeleted(factory, deleted);
    const std::vector<JovEntity3D*> second = _dependents.Items();
    for (JovEntity3D* dependent : second)
    {
        dependent->SetDeleted(factory, deleted);
        RemoveChild(dependent);
    }
}
} // namespace JovEntities
