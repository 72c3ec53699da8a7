#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace JovEntities
{
class JovFactory;
class JovGraphics;
class JovShape;
class JovTextureWrapperFactory;
class JovTITexture;

// A picture laid over one side of a shape: its mode, its parent shape (not owned), the texture
// name each renderer gave it and a cache object a renderer may attach (owned). Concrete wrappers
// of the imaging layer produce the pixels; they are made by the process-wide factory. Wrappers
// are not copied; Clone is the only way to duplicate one.
class JovTextureWrapperBase
{
public:
    enum enuTextureType : int
    {
        TEXTURE_NONE = 0,
        TEXTURE_FILL = 1,
        TEXTURE_REPEAT = 2
    };

    JovTextureWrapperBase(const JovTextureWrapperBase&) = delete;
    JovTextureWrapperBase& operator=(const JovTextureWrapperBase&) = delete;
    virtual ~JovTextureWrapperBase();

    // A copy in target's image store, without parent, owned by the caller.
    virtual JovTextureWrapperBase* Clone(JovFactory* target) const = 0;
    virtual unsigned int GetPixelWidth() const = 0;
    virtual unsigned int GetPixelHeight() const = 0;
    virtual void SetParent(JovShape* shape);
    // The picture changed: drops the renderer data (ClearTextures) and marks the parent modified.
    virtual void SetModified();
    virtual unsigned int* GetPixelBuffer() const = 0;
    virtual unsigned char* GetPixelBufferBGRA() const = 0;
    virtual unsigned char* GetPixelBufferRGB(int& width, int& height, int& bytesPerPixel) const = 0;
    virtual JovTITexture* GetCachedTITexture() const;
    // Takes ownership; an object set before is destroyed.
    virtual void SetCachedTITexture(JovTITexture* texture) const;
    // Destroys the cached object. Concrete wrappers also delete their renderer textures.
    virtual void ClearTextures();
    virtual void SetTextureType(const enuTextureType& type);
    virtual bool Write(const std::string& path, const long& quality, const bool& flag1, const bool& flag2) const = 0;

    // Installs the process-wide factory (owned); the one installed before is deleted unless it
    // is the same. Null uninstalls.
    static void SetInstanceFactory(JovTextureWrapperFactory* factory);
    static bool HasInstanceFactory() { return _instanceFactory != nullptr; }
    // The number of live single and multi wrappers.
    static const unsigned int& GetCount();

    JovShape* GetParent() const { return _pParent; }
    const enuTextureType& GetTextureType() const { return _textureType; }
    void SetTextureId(const JovGraphics* renderer, const unsigned int& id) const;
    bool FindTextureId(const JovGraphics* renderer, unsigned int& id) const;
    // Takes the renderer's texture names out of every live wrapper and returns them, so that a
    // renderer going away deletes them in its own context and no wrapper keeps a dangling key.
    static std::vector<unsigned int> TakeTextureIds(const JovGraphics* renderer);

    // Without regard to letter case; anything else is TEXTURE_NONE.
    static enuTextureType StringToTextureType(const std::string& text);
    static std::string TextureTypeToString(const enuTextureType& type);

    // Renderer textures alive: raised by the renderer that creates one, lowered by the concrete
    // wrapper that deletes it.
    static unsigned int _textureCounter;

protected:
    JovTextureWrapperBase();
    static const JovTextureWrapperFactory& InstalledFactory();

    mutable std::unique_ptr<JovTITexture> _pCachedTexture;
    enuTextureType _textureType;
    mutable std::map<const JovGraphics*, unsigned int> _textureIds;
    JovShape* _pParent;

    static std::unique_ptr<JovTextureWrapperFactory> _instanceFactory;
    static unsigned int _instanceCounter;
    static std::set<const JovTextureWrapperBase*> _liveWrappers;
};
} // namespace JovEntities
