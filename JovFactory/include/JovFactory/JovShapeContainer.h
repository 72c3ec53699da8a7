#pragma once

#include <JovFactory/JovShape.h>

namespace JovEntities
{
// Base of the shapes made of other shapes: fixes the fold status at which the foldable shapes
// inside it are shown. So far only the fixed folding percentage the strategies read.
class JovShapeContainer : public JovShape
{
public:
    JovShapeContainer(const unsigned int& id, JovFactoryBase* factory);

    void SetFixedFoldingPercentage(const bool& useFixed, const double& percentage);
    const bool& IsUsingFixedFoldPercentage() const { return _useFixedFoldPercentage; }
    const double& GetFixedFoldingPercentage() const { return _fixedFoldPercentage; }

private:
    bool _useFixedFoldPercentage = true;
    double _fixedFoldPercentage = 1.0;
};
} // namespace JovEntities
