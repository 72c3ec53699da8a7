#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovVisitorChangeAssemblyReference.h>

namespace JovEntities
{
JovVisitorChangeAssemblyReference::JovVisitorChangeAssemblyReference(const Aff_transformation_3& transformation)
    : _transformation(transformation)
{
}

void JovVisitorChangeAssemblyReference::Initialize(JovFactoryBase*) {}

bool JovVisitorChangeAssemblyReference::Process(JovEntity* entity)
{
    if (auto* solid = dynamic_cast<JovSolid*>(entity))
        solid->ApplyTransformationAllSteps(_transformation);
    return true;
}

bool JovVisitorChangeAssemblyReference::ProcessAssembly(JovAssembly* assembly)
{
    for (JovSolid* solid : assembly->GetSolids())
        solid->ApplyTransformationAllSteps(_transformation);
    return true;
}

void JovVisitorChangeAssemblyReference::Finish() {}
} // namespace JovEntities
