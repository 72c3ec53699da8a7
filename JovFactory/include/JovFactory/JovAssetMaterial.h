#pragma once

#include <JovFactory/JovMaterial.h>

#include <array>
#include <cstdint>
#include <memory>

namespace JovEntities
{
class JovFactory;
class JovTextureWrapperSingle;

// One material of an imported asset: colours, up to four single-image textures (owned), and
// whether the textures are drawn and mirrored.
class JovAssetMaterial
{
public:
    static const int TEXTURE_LAYERS = 4;

    JovAssetMaterial();
    // Takes ownership of the four textures (any may be null); textures may be null.
    JovAssetMaterial(const JovMaterial& material, const JovTextureWrapperSingle* const* textures,
                     const bool& useTextures, const bool& xMirrored, const bool& yMirrored);
    JovAssetMaterial(const JovAssetMaterial&) = delete;
    JovAssetMaterial& operator=(const JovAssetMaterial&) = delete;
    virtual ~JovAssetMaterial();

    // Textures cloned into document; a clone that is not a single-image texture leaves its
    // layer empty.
    JovAssetMaterial* Clone(JovFactory* document) const;

    const JovMaterial& GetMaterial() const { return _material; }
    void SetMaterial(const JovMaterial& material) { _material = material; }
    bool HasAtLeastOneTexture() const;
    int32_t GetFirstTextureIndex() const;
    // The first texture from layer 0 up, or null.
    const JovTextureWrapperSingle* GetTextureWrapper() const;
    const JovTextureWrapperSingle* GetTexture(const int& layer) const;
    bool HasTexture(const int& layer) const;
    // Deletes the four textures and keeps texture (owned) in layer 0.
    void ReplaceTextures(const JovTextureWrapperSingle* texture);

    const bool& UseTextures() const { return _useTextures; }
    void SetUseTextures(const bool& use) { _useTextures = use; }
    const bool& HasTextureXInversed() const { return _xMirrored; }
    const bool& HasTextureYInversed() const { return _yMirrored; }
    void SetTextureInversed(const bool& x, const bool& y);

private:
    JovMaterial _material;
    std::array<std::unique_ptr<const JovTextureWrapperSingle>, TEXTURE_LAYERS> _textures;
    bool _useTextures;
    bool _xMirrored;
    bool _yMirrored;
};
} // namespace JovEntities
