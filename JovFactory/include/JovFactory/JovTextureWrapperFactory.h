#pragma once

namespace JovEntities
{
class JovTextureWrapperMulti;
class JovTextureWrapperSingle;

// Creates the wrappers of the host's image layer; the caller owns what it returns.
class JovTextureWrapperFactory
{
public:
    virtual ~JovTextureWrapperFactory() = default;
    virtual JovTextureWrapperMulti* GetInstanceFlat() = 0;
    virtual JovTextureWrapperSingle* GetInstanceSingle() = 0;
};
} // namespace JovEntities
