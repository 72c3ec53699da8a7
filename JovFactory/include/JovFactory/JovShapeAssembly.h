#pragma once

#include <JovFactory/JovShape.h>

namespace JovEntities
{
class JovAssembly;

// The shape that stands for an assembly in the entity list, so that another assembly can place
// it. So far only what the factory and the assemblies need: the wrapped assembly (not owned),
// its name, the downward reference test, and drawing and bounding through the assembly.
class JovShapeAssembly : public JovShape
{
public:
    JovShapeAssembly(const unsigned int& id, JovFactoryBase* factory);

    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    // The assembly's name; empty once the assembly is gone.
    const std::string& GetName() const override;

    JovAssembly* GetAssembly() const { return _pAssembly; }
    // Null when the assembly is destroyed, so the flagged shape never reaches it again.
    void SetAssembly(JovAssembly* assembly) { _pAssembly = assembly; }

    bool IsReferringToAssemblyDownward(const JovAssembly* assembly) const override;
    void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
              const JovEntity3D* parent) const override;
    std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy,
                                         const Aff_transformation_3& T) const override;
    Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                const JovEntity3D* parent) const override;
    Point_3 GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy, const Point_3& point,
                          const JovPointAdditionalData& data) const override;

private:
    JovAssembly* _pAssembly;
};
} // namespace JovEntities
