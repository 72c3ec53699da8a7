#pragma once

#include <JovFactory/JovTextureWrapperBase.h>

namespace JovEntities
{
class JovShapeFoldable;

// Several images laid over the flat layout of a shape.
class JovTextureWrapperMulti : public JovTextureWrapperBase
{
public:
    // Recomputes the extent over the items.
    virtual void ComputeMinMaxItems() = 0;
    virtual void InitializeMaxDimensions(const JovShapeFoldable* shape) = 0;
};
} // namespace JovEntities
