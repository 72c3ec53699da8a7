#pragma once

namespace JovEntities
{
class JovFactory;
class JovShape;
class JovTextureWrapperFactory;

// A picture laid over one side of a shape. The shape is its parent (not owned); whoever holds the
// wrapper deletes it.
class JovTextureWrapperBase
{
public:
    enum enuTextureType : int
    {
        TEXTURE_NONE = 0,
        TEXTURE_FILL = 1,
        TEXTURE_REPEAT = 2
    };

    virtual ~JovTextureWrapperBase() = default;

    // The process-wide creator of wrappers (not owned); null until the host installs one.
    static void SetInstanceFactory(JovTextureWrapperFactory* factory);
    static JovTextureWrapperFactory* GetInstanceFactory();

    // A copy registered in document, owned by the caller.
    virtual JovTextureWrapperBase* Clone(JovFactory* document) const = 0;

    void SetParent(JovShape* parent) { _pParent = parent; }
    JovShape* GetParent() const { return _pParent; }
    const enuTextureType& GetTextureType() const { return _textureType; }
    void SetTextureType(const enuTextureType& type) { _textureType = type; }

protected:
    JovShape* _pParent = nullptr;
    enuTextureType _textureType = TEXTURE_NONE;
};
} // namespace JovEntities
