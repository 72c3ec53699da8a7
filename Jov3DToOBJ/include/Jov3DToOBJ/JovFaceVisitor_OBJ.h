#pragma once

#include <JovTools/JovFaceVisitorExporter.h>

namespace JovEntities
{
class JovSolid;
}

namespace OBJ
{
// A foldable solid as up to five meshes per face, with one material (and texture) per side.
class JovFaceVisitor_OBJ : public JovTools::JovFaceVisitorExporter
{
public:
    JovFaceVisitor_OBJ(const JovEntities::JovSolid* solid, JovEntities::JovLogListener* listener);

    void Initialize(const JovEntities::JovShapeFoldable* shape) override;
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                     const Aff_transformation_3& T) override;
    void Finish() override {}
    bool IsThicknessAware() const override { return true; }
    const JovTools::JovGenericExporter* GetExporter() const override;

    // "mtl_" + the shape's name + "_" + the side's text.
    std::string GetMaterialName(const CGAL::eSide& side) const;

private:
    const JovEntities::JovSolid* _pSolid;
};
} // namespace OBJ
