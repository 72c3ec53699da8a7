#pragma once

#include <JovFactory/JovTextureWrapperBase.h>
#include <JovFactory/JovTextureWrapperFactory.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

namespace TestSupport
{
// Texture wrappers without pixels, for tests that need wrappers but no imaging layer.
class StubMultiWrapper : public JovEntities::JovTextureWrapperMulti
{
public:
    unsigned int* GetPixelBuffer() const override { return nullptr; }
    unsigned char* GetPixelBufferBGRA() const override { return nullptr; }
    unsigned char* GetPixelBufferRGB(int&, int&, int&) const override { return nullptr; }
};

class StubSingleWrapper : public JovEntities::JovTextureWrapperSingle
{
public:
    unsigned int* GetPixelBuffer() const override { return nullptr; }
    unsigned char* GetPixelBufferBGRA() const override { return nullptr; }
    unsigned char* GetPixelBufferRGB(int&, int&, int&) const override { return nullptr; }
};

class StubTextureWrapperFactory : public JovEntities::JovTextureWrapperFactory
{
public:
    JovEntities::JovTextureWrapperMulti* GetInstanceFlat() const override { return new StubMultiWrapper(); }
    JovEntities::JovTextureWrapperSingle* GetInstanceSingle() const override { return new StubSingleWrapper(); }
};

// Installs the stub factory (the process owns it) for the life of the object.
struct StubTextureWrapperScope
{
    StubTextureWrapperScope() { JovEntities::JovTextureWrapperBase::SetInstanceFactory(new StubTextureWrapperFactory()); }
    ~StubTextureWrapperScope() { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }
};
} // namespace TestSupport
