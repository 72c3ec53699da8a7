#include <JovFactory/JovFoldingStrategy.h>

#include <JovFactory/JovEntity3D.h>
#include <JovFactory/JovShapeContainer.h>

namespace JovEntities
{
Aff_transformation_3 JovFoldingStrategy::GetTransformation(const JovEntity3D* entity) const
{
    return GetPosition(entity).ToTransformation();
}

bool JovFoldingStrategy::ContainerFoldStatus(const JovEntity3D* entity, double& status)
{
    if (entity == nullptr || !entity->IsType())
        return false;
    // Only containers pass themselves to a walk; any other shape shows the last step.
    const auto* container = dynamic_cast<const JovShapeContainer*>(entity);
    status =
        container != nullptr && container->IsUsingFixedFoldPercentage() ? container->GetFixedFoldingPercentage() : 1.0;
    return true;
}
} // namespace JovEntities
