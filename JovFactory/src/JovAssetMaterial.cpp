/*
 * Combines a material with a fixed number of texture layers, any of which may be empty, and flags
 * for texture use and mirroring. The textures handed in become the property of this object. Where
 * a single texture is asked for, the first filled layer stands for all.
 */
#include <JovFactory/JovAssetMaterial.h>

#include <JovFactory/JovTextureWrapperSingle.h>

namespace JovEntities
{
JovAssetMaterial::JovAssetMaterial() : _useTextures(true), _xMirrored(false), _yMirrored(false) {}

// textures is null or an array of TEXTURE_LAYERS pointers, each of which may be null.
JovAssetMaterial::JovAssetMaterial(const JovMaterial& material, const JovTextureWrapperSingle* const* textures,
                                   const bool& useTextures, const bool& xMirrored, const bool& yMirrored)
    : _material(material), _useTextures(useTextures), _xMirrored(xMirrored), _yMirrored(yMirrored)
{
    if (textures != nullptr)
        for (int layer = 0; layer < TEXTURE_LAYERS; ++layer)
            _textures[layer].reset(textures[layer]);
}

JovAssetMaterial::~JovAssetMaterial() = default;

// The caller owns the result. Copies go to the same layer numbers, so gaps between layers are
// kept.
JovAssetMaterial* JovAssetMaterial::Clone(JovFactory* document) const
{
    auto* clone = new JovAssetMaterial(_material, nullptr, _useTextures, _xMirrored, _yMirrored);
    for (int layer = 0; layer < TEXTURE_LAYERS; ++layer)
    {
        if (!_textures[layer])
            continue;
        // Held as the base type until the cast succeeds; a copy of another type is deleted here
        // and its layer stays empty.
        std::unique_ptr<JovTextureWrapperBase> copy(_textures[layer]->Clone(document));
        if (auto* single = dynamic_cast<JovTextureWrapperSingle*>(copy.get()))
        {
            // Given up before the clone takes it, so that it has one owner.
            copy.release();
            clone->_textures[layer].reset(single);
        }
    }
    return clone;
}

bool JovAssetMaterial::HasAtLeastOneTexture() const { return GetFirstTextureIndex() >= 0; }

// With layers 1 and 2 filled this gives 1; with none, -1.
int32_t JovAssetMaterial::GetFirstTextureIndex() const
{
    for (int layer = 0; layer < TEXTURE_LAYERS; ++layer)
        if (_textures[layer])
            return layer;
    return -1;
}

const JovTextureWrapperSingle* JovAssetMaterial::GetTextureWrapper() const
{
    const int32_t first = GetFirstTextureIndex();
    return first < 0 ? nullptr : _textures[first].get();
}

// A layer out of range gives null, as an empty one does.
const JovTextureWrapperSingle* JovAssetMaterial::GetTexture(const int& layer) const
{
    return layer >= 0 && layer < TEXTURE_LAYERS ? _textures[layer].get() : nullptr;
}

bool JovAssetMaterial::HasTexture(const int& layer) const { return GetTexture(layer) != nullptr; }

// The old textures are let go first, so the new one must not be one this material already holds.
void JovAssetMaterial::ReplaceTextures(const JovTextureWrapperSingle* texture)
{
    for (auto& layer : _textures)
        layer.reset();
    _textures[0].reset(texture);
}

void JovAssetMaterial::SetTextureInversed(const bool& x, const bool& y)
{
    _xMirrored = x;
    _yMirrored = y;
}
} // namespace JovEntities
