#pragma once

#include <JovFactory/JovShape.h>

namespace JovEntities
{
class JovAssembly;

// A shape that stands for a whole assembly of the same document (a sub-assembly), so that
// another assembly can place it. It shows the assembly at the fold status of the solid that
// places it, or at the end of its animation inside a container. The assembly is not owned.
class JovShapeAssembly : public JovShape
{
public:
    JovShapeAssembly(const unsigned int& id, JovFactoryBase* factory, JovAssembly* assembly = nullptr);
    JovShapeAssembly& operator=(const JovShapeAssembly& other);

    // Null: an assembly shape is never cloned (containers holding one share it).
    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    // The assembly's name; empty once the assembly is gone.
    const std::string& GetName() const override;
    bool IsFoldable() const override;

    JovAssembly* GetAssembly() { return _pAssembly; }
    const JovAssembly* GetAssembly() const { return _pAssembly; }
    // Null when the assembly is destroyed, so the flagged shape never reaches it again.
    void SetAssembly(JovAssembly* assembly) { _pAssembly = assembly; }

    // True for the wrapped assembly and for every assembly it places, at any depth.
    bool IsReferringToAssemblyDownward(const JovAssembly* assembly) const override;
    using JovShape::Draw;
    // Under a solid: the assembly at the solid's fold status; under a shape (a container): at
    // the end of its animation; without a parent: nothing.
    void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
              const JovEntity3D* parent) const override;
    std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy,
                                         const Aff_transformation_3& T) const override;
    // The assembly's box at the fold status it is drawn at (the end of its animation when the
    // parent is not a solid); the empty box once the assembly is gone.
    Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                const JovEntity3D* parent) const override;
    Point_3 GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy, const Point_3& point,
                          const JovPointAdditionalData& data) const override;

    // The entity's own evaluation stays callable beside the one for a folding strategy.
    using JovShape::EvaluateDrawingPoints;
    virtual void EvaluateDrawingPoints(const JovFoldingStrategy* strategy) const;

private:
    // The fold status the assembly is shown at under parent.
    static double FoldStatusUnder(const JovFoldingStrategy* strategy, const JovEntity3D* parent);

    JovAssembly* _pAssembly;
    mutable double _cachedFoldStatus;
};
} // namespace JovEntities
