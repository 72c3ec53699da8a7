#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovAssembly;
class JovFoldingStrategy;
class JovSolid;
} // namespace JovEntities

namespace JovTools
{
// Base of the visitors that gather the solids of a scene, each placed by the folding strategy
// and then by the visitor's transformation, for drawing or projecting the scene.
class JovVisitorDrawing2D : public JovEntities::JovFactoryVisitorConst
{
public:
    // The strategy is not owned.
    JovVisitorDrawing2D(const JovEntities::JovFoldingStrategy* strategy, const Aff_transformation_3& T);

    // Solids live in the assemblies: each solid of the assembly goes through Process.
    bool ProcessAssembly(const JovEntities::JovAssembly* assembly) override;
    void Finish() override;

protected:
    // The entity as a solid with a shape, and its placement under the strategy followed by the
    // visitor's transformation; null for anything else.
    const JovEntities::JovSolid* PlacedSolid(const JovEntities::JovEntity* entity,
                                             Aff_transformation_3& placement) const;

    const JovEntities::JovFoldingStrategy* _pStrategy;
    Aff_transformation_3 _transformation;
};
} // namespace JovTools
