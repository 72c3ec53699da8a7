#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// An image attached to models: width x height pixels of `components` bytes each, in the order
// blue, green, red, alpha for 4 components, rows top to bottom. Copies share the pixels, so a
// texture cached once and attached to many models costs its image once.
class PDF3DTexture
{
public:
    // An empty texture: no pixels.
    PDF3DTexture() = default;
    // Copies width x height x components bytes from pixels; the compression values are kept as
    // given for the writer. Throws std::invalid_argument when pixels is null while the size is
    // not zero, or when components is not 1 to 4.
    PDF3DTexture(uint32_t width, uint32_t height, const unsigned char* pixels, int components, int compressionKind,
                 double quality, int compressed);

    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    int GetComponents() const { return m_components; }
    int GetCompressionKind() const { return m_compressionKind; }
    double GetQuality() const { return m_quality; }
    int GetCompressed() const { return m_compressed; }
    // width x height x components bytes; empty for an empty texture.
    const std::vector<unsigned char>& GetPixels() const;
    // Whether both share one image (copies of one texture).
    bool SharesPixelsWith(const PDF3DTexture& other) const { return m_pixels && m_pixels == other.m_pixels; }

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int m_components = 4;
    int m_compressionKind = 0;
    double m_quality = 0.0;
    int m_compressed = 0;
    std::shared_ptr<const std::vector<unsigned char>> m_pixels;
};
