/*
 * Assembles a shape from other shapes, which it holds by pointer together with a position for
 * each. AddNewItem is the way in: it asks the container base whether the shape is allowed,
 * registers the composite as a child of that shape and stores the item. Drawing, triangles and
 * boxes are then collected by passing the call on to the inner shapes with a combined placement.
 * The child links have to be undone when the composite is deleted or a clone is given up.
 */
#include <JovFactory/JovShapeComposite.h>

#include <JovFactory/JovFactory.h>

#include <JovBasics/BboxHelpers.h>

#include <memory>
#include <stdexcept>

namespace JovEntities
{
using JovBasics::BboxHelpers;

namespace
{
const char* const kSelfComposing = "JovShapeComposite cannot be used as self composing shape!";
} // namespace

JovShapeComposite::JovShapeComposite(const unsigned int& id, JovFactoryBase* factory) : JovShapeContainer(id, factory)
{
}

// Copies the inner shapes into the target too, or shares them when they already live there; gives
// nullptr when one can be neither copied nor shared.
JovEntity* JovShapeComposite::Clone(JovFactory* target) const
{
    auto clone = std::make_unique<JovShapeComposite>(target->GetNewTypeId(), target);
    CopyContainerInto(*clone);
    for (const JovShapeCompositeItem& item : _items)
    {
        const JovShape* inner = CloneOrShare(target, item.GetShape());
        if (inner == nullptr)
        {
            // Shapes added so far list this clone as a child; leaving them before unique_ptr frees
            // it keeps them from pointing at a dead object.
            clone->LeaveInnerShapes();
            return nullptr;
        }
        clone->AddNewItem(inner, item.GetPosition());
    }
    // CopyContainerInto does not carry the folding percentage, so it is set here.
    clone->SetFixedFoldingPercentage(IsUsingFixedFoldPercentage(), GetFixedFoldingPercentage());
    return clone.release();
}

JovEntity::enuCode JovShapeComposite::GetCode() const { return CODE_SHAPE_COMPOSITE; }

void JovShapeComposite::LeaveInnerShapes() const
{
    for (const JovShapeCompositeItem& item : _items)
        if (item.GetShape() != nullptr)
            item.GetShape()->RemoveChild(const_cast<JovShapeComposite*>(this));
}

void JovShapeComposite::SetDeleted(JovFactoryBase* factory, const bool& deleted)
{
    LeaveInnerShapes();
    JovShape::SetDeleted(factory, deleted);
}

void JovShapeComposite::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                             const JovEntity3D*) const
{
    // The item position applies first, then the offset, then T: with shifts of 1, 10 and 100 along
    // x, an inner origin lands at x = 111.
    const Aff_transformation_3 M = T * GetOffsetTransformation();
    for (const JovShapeCompositeItem& item : _items)
        item.GetShape()->Draw(renderer, strategy, M * item.GetPosition().ToTransformation(), this);
}

std::vector<Triangle_3> JovShapeComposite::GetTriangles(const JovFoldingStrategy* strategy,
                                                        const Aff_transformation_3& T) const
{
    const Aff_transformation_3 M = T * GetOffsetTransformation();
    std::vector<Triangle_3> triangles;
    for (const JovShapeCompositeItem& item : _items)
    {
        const std::vector<Triangle_3> inner =
            item.GetShape()->GetTriangles(strategy, M * item.GetPosition().ToTransformation());
        triangles.insert(triangles.end(), inner.begin(), inner.end());
    }
    return triangles;
}

Bbox_3 JovShapeComposite::Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                               const JovEntity3D*) const
{
    // The lambda captures strategy and T by reference, so it must run within this call.
    return CachedBbox(T, [&]() {
        const Aff_transformation_3 M = T * GetOffsetTransformation();
        Bbox_3 box;
        BboxHelpers::Initialize(box);
        for (const JovShapeCompositeItem& item : _items)
            box = box + item.GetShape()->Bbox(strategy, M * item.GetPosition().ToTransformation(), this);
        return box;
    });
}

bool JovShapeComposite::IsReferringToAssemblyDownward(const JovAssembly* assembly) const
{
    for (const JovShapeCompositeItem& item : _items)
        if (item.GetShape()->IsReferringToAssemblyDownward(assembly))
            return true;
    return false;
}

unsigned int JovShapeComposite::GetNumberOfEquivalentShapes() const { return GetNoItems(); }

void JovShapeComposite::GetEquivalentShapeByIndex(const unsigned int& index, const JovShape*& shape,
                                                  JovPosition& position) const
{
    if (index >= _items.size())
        throw std::out_of_range("Out of range");
    shape = _items[index].GetShape();
    position = _items[index].GetPosition();
}

void JovShapeComposite::EvaluateDrawingPoints(const JovFoldingStrategy*) const {}

bool JovShapeComposite::IsValid() const { return !_items.empty(); }

void JovShapeComposite::AddNewItem(const JovShape* shape, const JovPosition& position)
{
    // The check comes before both changes, so a refused shape, null included, leaves no half-made
    // link.
    if (!CanContain(shape))
        throw std::invalid_argument(kSelfComposing);
    shape->AddChild(this);
    _items.emplace_back(shape, position);
}

unsigned int JovShapeComposite::GetNoItems() const { return static_cast<unsigned int>(_items.size()); }

JovShapeCompositeItem JovShapeComposite::GetItem(const unsigned int& index) const { return _items.at(index); }
} // namespace JovEntities
