#pragma once

namespace JovEntities
{
class JovTextureWrapperMulti;
class JovTextureWrapperSingle;

// Creates the concrete wrappers of the host's imaging layer; the caller owns what it returns.
// Installed once per process (JovTextureWrapperBase::SetInstanceFactory), which owns it.
class JovTextureWrapperFactory
{
public:
    virtual ~JovTextureWrapperFactory() = default;
    virtual JovTextureWrapperMulti* GetInstanceFlat() const = 0;
    virtual JovTextureWrapperSingle* GetInstanceSingle() const = 0;
};
} // namespace JovEntities
