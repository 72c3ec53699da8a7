#pragma once

#include <JovTools/JovFaceVisitorExporter.h>

namespace JovEntities
{
class JovSolid;
}

namespace STL
{
// A foldable solid as one named STL solid: the sides, edge bands and fold bands of every face.
class JovFaceVisitor_STL : public JovTools::JovFaceVisitorExporter
{
public:
    JovFaceVisitor_STL(const JovEntities::JovSolid* solid, JovEntities::JovLogListener* listener);

    void Initialize(const JovEntities::JovShapeFoldable* shape) override;
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                     const Aff_transformation_3& T) override;
    void Finish() override;
    bool IsThicknessAware() const override { return true; }
    const JovTools::JovGenericExporter* GetExporter() const override;

private:
    const JovEntities::JovSolid* _pSolid;
};
} // namespace STL
