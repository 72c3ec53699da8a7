#pragma once

#include <JovFactory/JovTextureWrapperFactory.h>

// Makes the Qt-backed texture wrappers; installed process-wide with
// JovEntities::JovTextureWrapperBase::SetInstanceFactory.
class JovTextureWrapperFactoryGdiplus : public JovEntities::JovTextureWrapperFactory
{
public:
    JovTextureWrapperFactoryGdiplus() = default;
    ~JovTextureWrapperFactoryGdiplus() override;

    // New wrappers owned by the caller; the single one has no image.
    JovEntities::JovTextureWrapperMulti* GetInstanceFlat() const override;
    JovEntities::JovTextureWrapperSingle* GetInstanceSingle() const override;
};
