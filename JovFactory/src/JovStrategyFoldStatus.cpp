#include <JovFactory/JovStrategyFoldStatus.h>

#include <JovFactory/JovFold.h>

namespace JovEntities
{
double JovStrategyFoldStatus::GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool&) const
{
    double x = _foldStatus;
    ContainerFoldStatus(entity, x);
    return fold->GetInterpAngle(x);
}

JovPosition JovStrategyFoldStatus::GetPosition(const JovEntity3D*) const { return JovPosition::NULL_POSITION; }
} // namespace JovEntities
