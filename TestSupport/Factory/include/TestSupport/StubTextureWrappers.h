#pragma once

#include <JovFactory/JovTextureWrapperBase.h>
#include <JovFactory/JovTextureWrapperFactory.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

namespace TestSupport
{
// Wrappers without pixels: the pixel buffers belong to the imaging layer.
class StubMulti : public JovEntities::JovTextureWrapperMulti
{
public:
    unsigned int* GetPixelBuffer() const override { return nullptr; }
    unsigned char* GetPixelBufferBGRA() const override { return nullptr; }
    unsigned char* GetPixelBufferRGB(int&, int&, int&) const override { return nullptr; }
};

class StubSingle : public JovEntities::JovTextureWrapperSingle
{
public:
    unsigned int* GetPixelBuffer() const override { return nullptr; }
    unsigned char* GetPixelBufferBGRA() const override { return nullptr; }
    unsigned char* GetPixelBufferRGB(int&, int&, int&) const override { return nullptr; }
};

class StubWrapperFactory : public JovEntities::JovTextureWrapperFactory
{
public:
    JovEntities::JovTextureWrapperMulti* GetInstanceFlat() const override { return new StubMulti(); }
    JovEntities::JovTextureWrapperSingle* GetInstanceSingle() const override { return new StubSingle(); }
};

// Installs a stub wrapper factory (the process owns it) for the life of the object.
struct WrapperFactoryScope
{
    WrapperFactoryScope() { JovEntities::JovTextureWrapperBase::SetInstanceFactory(new StubWrapperFactory()); }
    ~WrapperFactoryScope() { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }
};

} // namespace TestSupport
