#pragma once

#include <JovFactory/JovFactoryVisitor.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
// Moves every step position of every solid of the design by a transformation. Solids live in
// the assemblies, so the walk reaches them through each assembly.
class JovVisitorChangeAssemblyReference : public JovFactoryVisitor
{
public:
    explicit JovVisitorChangeAssemblyReference(const Aff_transformation_3& transformation);

    void Initialize(JovFactoryBase* factory) override;
    bool Process(JovEntity* entity) override;
    bool ProcessAssembly(JovAssembly* assembly) override;
    void Finish() override;

private:
    Aff_transformation_3 _transformation;
};
} // namespace JovEntities
