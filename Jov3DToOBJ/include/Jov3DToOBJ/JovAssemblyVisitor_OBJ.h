#pragma once

#include <JovTools/JovVisitorExporter.h>

namespace OBJ
{
// Places each solid of the assembly and hands it to the face or asset-node visitor by its
// shape's kind; revolutions, extrusions, repetitions and the other kinds write nothing.
class JovAssemblyVisitor_OBJ : public JovTools::JovVisitorExporter
{
public:
    explicit JovAssemblyVisitor_OBJ(JovEntities::JovLogListener* listener);

    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension*) override {}
    bool IsFreezed() const override;
    unsigned int FreezedStep() const override;

    bool ProcessFoldableSolid(const JovEntities::JovSolid* solid, const Aff_transformation_3& T);
    bool ProcessAssetSolid(const JovEntities::JovSolid* solid, const Aff_transformation_3& T);
    bool ProcessTessellatedSolid(const JovEntities::JovSolid* solid, const Aff_transformation_3& T);
};
} // namespace OBJ
