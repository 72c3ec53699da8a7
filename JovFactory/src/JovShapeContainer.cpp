#include <JovFactory/JovShapeContainer.h>

namespace JovEntities
{
JovShapeContainer::JovShapeContainer(const unsigned int& id, JovFactoryBase* factory) : JovShape(id, factory) {}

void JovShapeContainer::SetFixedFoldingPercentage(const bool& useFixed, const double& percentage)
{
    _useFixedFoldPercentage = useFixed;
    _fixedFoldPercentage = percentage;
}
} // namespace JovEntities
