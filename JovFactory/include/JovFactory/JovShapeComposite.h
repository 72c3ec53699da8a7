#pragma once

#include <JovFactory/JovShapeCompositeItem.h>
#include <JovFactory/JovShapeContainer.h>

#include <vector>

namespace JovEntities
{
// Several shapes of the document, each placed by its own position (a pallet of boxes, a display
// made of several blanks). The composite is a dependent of each inner shape, so their changes
// and their deletion reach it.
class JovShapeComposite : public JovShapeContainer
{
public:
    JovShapeComposite(const unsigned int& id, JovFactoryBase* factory);
    // A copy would hold the items without being a dependent of their shapes.
    JovShapeComposite(const JovShapeComposite&) = delete;
    JovShapeComposite& operator=(const JovShapeComposite&) = delete;

    // Inner shapes are cloned through target; an inner assembly shape is shared when it belongs
    // to target. Null (and nothing of the composite left in target) when an inner shape can be
    // neither cloned nor shared.
    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    // Leaves the inner shapes' dependents first.
    void SetDeleted(JovFactoryBase* factory, const bool& deleted) override;

    using JovShape::Draw;
    void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
              const JovEntity3D* parent) const override;
    std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy,
                                         const Aff_transformation_3& T) const override;
    Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                const JovEntity3D* parent) const override;
    // True when an inner shape shows that assembly, so that an assembly never comes to place
    // itself through a composite.
    bool IsReferringToAssemblyDownward(const JovAssembly* assembly) const override;

    unsigned int GetNumberOfEquivalentShapes() const override;
    // Throws "Out of range" for an index at or above the item count.
    void GetEquivalentShapeByIndex(const unsigned int& index, const JovShape*& shape,
                                   JovPosition& position) const override;

    // The entity's own evaluation stays callable beside the one for a folding strategy.
    using JovShapeContainer::EvaluateDrawingPoints;
    virtual void EvaluateDrawingPoints(const JovFoldingStrategy* strategy) const;
    virtual bool IsValid() const;

    // A shape that would make the composite part of its own drawing throws
    // "JovShapeComposite cannot be used as self composing shape!" and nothing is added.
    void AddNewItem(const JovShape* shape, const JovPosition& position);
    unsigned int GetNoItems() const;
    JovShapeCompositeItem GetItem(const unsigned int& index) const;

private:
    void LeaveInnerShapes() const;

    std::vector<JovShapeCompositeItem> _items;
};
} // namespace JovEntities
