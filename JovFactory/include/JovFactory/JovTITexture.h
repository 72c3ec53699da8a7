#pragma once

namespace JovEntities
{
// Per-texture data a renderer attaches to a wrapper; the wrapper owns it.
class JovTITexture
{
public:
    JovTITexture() = default;
    JovTITexture(const JovTITexture&) = delete;
    JovTITexture& operator=(const JovTITexture&) = delete;
    virtual ~JovTITexture() = default;
};
} // namespace JovEntities
