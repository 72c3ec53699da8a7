/*
 * Validates and copies an image once into a shared, read-only buffer that copies of the texture
 * then refer to.
 */
#include <PDF3D/PDF3DTexture.h>

#include <stdexcept>

PDF3DTexture::PDF3DTexture(uint32_t width, uint32_t height, const unsigned char* pixels, int components,
                           int compressionKind, double quality, int compressed)
    : m_width(width), m_height(height), m_components(components), m_compressionKind(compressionKind),
      m_quality(quality), m_compressed(compressed)
{
    if (components < 1 || components > 4)
        throw std::invalid_argument("PDF3DTexture: components must be 1 to 4");
    // Casting the first factor makes the whole product run in size_t. A zero width or height gives
    // 0, and then null pixels are accepted.
    const std::size_t size = static_cast<std::size_t>(width) * height * static_cast<std::size_t>(components);
    if (size != 0 && pixels == nullptr)
        throw std::invalid_argument("PDF3DTexture: no pixels for a texture of non-zero size");
    m_pixels = std::make_shared<const std::vector<unsigned char>>(pixels, pixels + size);
}

const std::vector<unsigned char>& PDF3DTexture::GetPixels() const
{
    // A default-made texture has no buffer; the static empty vector gives it a reference that
    // stays valid.
    static const std::vector<unsigned char> none;
    return m_pixels ? *m_pixels : none;
}
