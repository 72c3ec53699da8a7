/*
 * Supplies the Qt-backed texture wrappers, a new object for each call. JovFactoryHelpers::LoadFile
 * installs this factory when the program has not set one itself.
 */
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovMFCUtilities/JovTextureWrapperMultiGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperSingleGdiplus.h>

JovTextureWrapperFactoryGdiplus::~JovTextureWrapperFactoryGdiplus() = default;

JovEntities::JovTextureWrapperMulti* JovTextureWrapperFactoryGdiplus::GetInstanceFlat() const
{
    return new JovTextureWrapperMultiGdiplus();
}

JovEntities::JovTextureWrapperSingle* JovTextureWrapperFactoryGdiplus::GetInstanceSingle() const
{
    return new JovTextureWrapperSingleGdiplus();
}
