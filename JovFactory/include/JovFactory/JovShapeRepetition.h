#pragma once

#include <JovFactory/JovShapeContainer.h>

#include <vector>

namespace JovEntities
{
// One inner shape of the document shown on a regular grid: a count and a spacing per axis of
// the repetition's frame (0 X, 1 Y, 2 Z), and a stagger that shifts copies along one axis by
// the indices along the two others, as boxes stacked on a pallet. Copy (i, j, k) has the index
// i (Y count Z count) + j (Z count) + k. The repetition is a dependent of its inner shape.
class JovShapeRepetition : public JovShapeContainer
{
public:
    JovShapeRepetition(const unsigned int& id, JovFactoryBase* factory);
    JovShapeRepetition(const JovShapeRepetition&) = delete;
    JovShapeRepetition& operator=(const JovShapeRepetition&) = delete;

    // The inner shape is cloned through target, or shared when it cannot be cloned (an assembly
    // shape) and belongs to target; null when it can be neither. The material is not copied.
    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    // Leaves the inner shape's dependents first.
    void SetDeleted(JovFactoryBase* factory, const bool& deleted) override;

    using JovShape::Draw;
    // Nothing when not valid. Copies are drawn with the stagger.
    void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
              const JovEntity3D* parent) const override;
    // The copies on the grid without the stagger; none when not valid.
    std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy,
                                         const Aff_transformation_3& T) const override;
    // The box of the eight corner copies on the grid without the stagger; the empty box when
    // not valid.
    Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                const JovEntity3D* parent) const override;
    // Through the inner shape, so that an assembly never comes to place itself through a
    // repetition.
    bool IsReferringToAssemblyDownward(const JovAssembly* assembly) const override;

    unsigned int GetNumberOfEquivalentShapes() const override;
    // The inner shape at the offset applied to the grid point (no stagger, no rotation);
    // "Index out of range" at or above the number of copies.
    void GetEquivalentShapeByIndex(const unsigned int& index, const JovShape*& shape,
                                   JovPosition& position) const override;

    // The entity's own evaluation stays callable beside the one for a folding strategy.
    using JovShapeContainer::EvaluateDrawingPoints;
    virtual void EvaluateDrawingPoints(const JovFoldingStrategy* strategy) const;
    // Three non-zero counts and an inner shape.
    virtual bool IsValid() const;

    // Directions above 2 throw "Invalid arguments!". Counts do not mark the shape modified.
    const unsigned int& GetNumberInDirection(const unsigned int& direction) const;
    void SetNumberInDirection(const unsigned int& direction, const unsigned int& count);
    void GetNumbersInDirections(unsigned int counts[3]) const;
    // Directions outside 0 to 2 throw "JovShapeRepetition : invalid direction index".
    unsigned int GetNumberOfRepetitionInDirection(const int& direction) const;
    double GetSpacingInDirection(const int& direction) const;

    void SetSpacing(const Vector_3& spacing);
    const Vector_3& GetSpacing() const { return _spacing; }
    void SetOffset(const int& direction, const Vector_3& offset);
    const unsigned int& GetOffsetDir() const { return _offsetDirection; }
    const Vector_3& GetOffset() const { return _offset; }

    // A shape that would make the repetition part of its own drawing throws "JovShapeRepetition
    // cannot be used as self repeated shape!" and nothing changes; null leaves the repetition
    // without one.
    void SetInnerShape(const JovShape* shape);
    const JovShape* GetInnerShape() const { return _pInnerShape; }

    // The translation of copy (i, j, k) on the grid, and with the stagger.
    Vector_3 GridTranslation(const unsigned int& i, const unsigned int& j, const unsigned int& k) const;
    Vector_3 StaggeredTranslation(const unsigned int& i, const unsigned int& j, const unsigned int& k) const;

private:
    void LeaveInnerShape() const;

    unsigned int _counts[3];
    unsigned int _offsetDirection;
    Vector_3 _spacing;
    Vector_3 _offset;
    const JovShape* _pInnerShape;
};
} // namespace JovEntities
