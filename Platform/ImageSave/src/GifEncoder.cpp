/*
 * Turns an image into the bytes of a single-frame GIF held in a string. EncodeGif marks the
 * transparent pixels, then takes the image's exact colours when they fit the palette and otherwise
 * has giflib choose one, to which the pixels are dithered. The resulting palette indices go
 * through giflib, whose output callback appends to the caller's string. The mask, the palette and
 * the index of the transparent entry must agree across these steps, since opaque pixels index the
 * palette and transparent ones the entry just after it. On failure the string is left empty.
 */
#include "GifEncoder.h"

#include <QImage>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace ImageSave
{
namespace
{
// The channels are int rather than bytes because Dither also keeps errors in this type, and those
// can be negative or above 255.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// A pixel at most this opaque is written as the transparent entry.
constexpr int kTransparentBelow = 128;
// GIF's image size fields are 16 bits wide.
constexpr int kMaxSide = 65535;

int Squared(int v) { return v * v; }

// The nearest palette entry of a colour, remembered per 6-bit cell: the dithered colours spread
// over few cells, and 256 comparisons for every pixel of a large texture would be most of the time.
class NearestEntry
{
public:
    // The palette is held by reference, so it must outlive this object and stay unchanged while
    // lookups go on, or remembered answers would no longer fit. The cache has 2^18 cells, 6 bits
    // for each of three channels, and -1 marks a cell not yet worked out.
    explicit NearestEntry(const std::vector<Rgb>& palette) : _palette(palette), _cache(std::size_t(1) << 18, -1) {}

    // Channels must lie in 0 to 255, as they form the cache index directly. The palette search
    // runs only on the first visit to a cell; later colours in that cell get the same answer.
    int operator()(int r, int g, int b)
    {
        // For (200, 100, 50) the shifted channels are 50, 25 and 12, so the cell is 50 * 4096 + 25
        // * 64 + 12 = 206412, and its centre below is (202, 102, 50).
        const std::size_t cell = (static_cast<std::size_t>(r >> 2) << 12) | (static_cast<std::size_t>(g >> 2) << 6) |
                                 static_cast<std::size_t>(b >> 2);
        int& cached = _cache[cell];
        if (cached < 0)
        {
            // The cell's centre stands for all its colours.
            const int cr = (r & ~3) + 2;
            const int cg = (g & ~3) + 2;
            const int cb = (b & ~3) + 2;
            int best = 0;
            int bestDistance = std::numeric_limits<int>::max();
            for (std::size_t i = 0; i < _palette.size(); ++i)
            {
                const int d = Squared(_palette[i].r - cr) + Squared(_palette[i].g - cg) + Squared(_palette[i].b - cb);
                // On a tie the lower index stays, so the result depends only on the palette order.
                if (d < bestDistance)
                {
                    bestDistance = d;
                    best = static_cast<int>(i);
                }
            }
            cached = best;
        }
        return cached;
    }

private:
    const std::vector<Rgb>& _palette;
    std::vector<int> _cache;
};

// The exact colours when there are few enough, else none.
std::vector<Rgb> ExactPalette(const QImage& image, const std::vector<bool>& transparent, int maxColours)
{
    // Only used to tell whether a colour is new; the palette itself keeps the colours in the order
    // they are first met.
    std::unordered_map<QRgb, int> seen;
    std::vector<Rgb> palette;
    for (int y = 0; y < image.height(); ++y)
    {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            if (transparent[static_cast<std::size_t>(y) * image.width() + x])
                continue;
            // The alpha byte is dropped because GIF colours have none; otherwise one colour at two
            // opacities would take two entries.
            const QRgb colour = row[x] & 0xffffffu;
            if (seen.emplace(colour, static_cast<int>(palette.size())).second)
            {
                // Gives up at the first colour beyond the limit, so an image with many colours is
                // usually not read to the end. An image without opaque pixels also returns an
                // empty palette.
                if (static_cast<int>(palette.size()) == maxColours)
                    return {};
                palette.push_back({qRed(colour), qGreen(colour), qBlue(colour)});
            }
        }
    }
    return palette;
}

// giflib's median cut over the opaque pixels, then each entry moved to the mean of the pixels
// nearest to it: the cut works on 5 bits a channel, and this gives back the lost precision.
std::vector<Rgb> MedianCutPalette(const QImage& image, const std::vector<bool>& transparent, int maxColours)
{
    std::vector<GifByteType> red;
    std::vector<GifByteType> green;
    std::vector<GifByteType> blue;
    for (int y = 0; y < image.height(); ++y)
    {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (!transparent[static_cast<std::size_t>(y) * image.width() + x])
            {
                // giflib wants each channel in its own array; leaving out the transparent pixels
                // keeps their hidden colours from taking palette entries.
                red.push_back(static_cast<GifByteType>(qRed(row[x])));
                green.push_back(static_cast<GifByteType>(qGreen(row[x])));
                blue.push_back(static_cast<GifByteType>(qBlue(row[x])));
            }
    }
    if (red.empty())
        return {};
    std::vector<GifByteType> indices(red.size());
    std::array<GifColorType, 256> map{};
    int size = maxColours;
    // The pixels are passed as one row, since their positions play no part in choosing colours.
    // The size goes in as the limit and comes back as the number of entries made.
    if (GifQuantizeBuffer(static_cast<unsigned int>(red.size()), 1, &size, red.data(), green.data(), blue.data(),
                          indices.data(), map.data()) != GIF_OK ||
        size <= 0)
        return {};
    std::vector<Rgb> palette(static_cast<std::size_t>(size));
    // Red, green and blue totals and the pixel count. They are 64-bit because a large image
    // exceeds 32 bits: 20 million pixels of value 255 already sum to 5.1 billion.
    std::vector<std::array<std::int64_t, 4>> sums(palette.size(), {0, 0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {map[i].Red, map[i].Green, map[i].Blue};
    // Looks up against the palette as giflib cut it; the entries are moved only after this loop is
    // done, which keeps the remembered answers valid.
    NearestEntry nearest(palette);
    for (std::size_t i = 0; i < red.size(); ++i)
    {
        auto& sum = sums[static_cast<std::size_t>(nearest(red[i], green[i], blue[i]))];
        sum[0] += red[i];
        sum[1] += green[i];
        sum[2] += blue[i];
        sum[3] += 1;
    }
    // Adding half the count rounds to the nearest value: a sum of 301 over 2 pixels gives (301 +
    // 1) / 2 = 151. An entry that drew no pixels keeps its colour, which also avoids a division by
    // zero.
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (sums[i][3] > 0)
            palette[i] = {static_cast<int>((sums[i][0] + sums[i][3] / 2) / sums[i][3]),
                          static_cast<int>((sums[i][1] + sums[i][3] / 2) / sums[i][3]),
                          static_cast<int>((sums[i][2] + sums[i][3] / 2) / sums[i][3])};
    return palette;
}

// Floyd-Steinberg: each pixel takes its nearest entry and passes 7/16, 3/16, 5/16 and 1/16 of
// what that missed to the pixels right, below left, below and below right.
std::vector<GifByteType> Dither(const QImage& image, const std::vector<bool>& transparent,
                                const std::vector<Rgb>& palette, int transparentIndex)
{
    const int width = image.width();
    std::vector<GifByteType> out(static_cast<std::size_t>(width) * image.height());
    // Errors in sixteenths, one row ahead; two guard columns spare the edge tests.
    std::vector<Rgb> current(static_cast<std::size_t>(width) + 2);
    // Slot x + 1 belongs to pixel x in both rows. Slot 0 takes what the first pixel sends to the
    // left, and slot width + 1 what the last one sends to the right; neither is read back.
    std::vector<Rgb> next(static_cast<std::size_t>(width) + 2);
    NearestEntry nearest(palette);
    for (int y = 0; y < image.height(); ++y)
    {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // After the swap this buffer still holds the errors of a finished row, which must not be
        // added again.
        std::fill(next.begin(), next.end(), Rgb{});
        for (int x = 0; x < width; ++x)
        {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (transparent[at])
            {
                // A transparent pixel passes nothing on, and the error that had been carried to it
                // is dropped, so colours do not leak across a hole.
                out[at] = static_cast<GifByteType>(transparentIndex);
                continue;
            }
            const Rgb& carried = current[static_cast<std::size_t>(x) + 1];
            // The clamp keeps the channel in the range NearestEntry needs. A red of 100 with 35
            // sixteenths carried becomes 100 + 2 = 102.
            const int r = std::clamp(qRed(row[x]) + carried.r / 16, 0, 255);
            const int g = std::clamp(qGreen(row[x]) + carried.g / 16, 0, 255);
            const int b = std::clamp(qBlue(row[x]) + carried.b / 16, 0, 255);
            const int index = nearest(r, g, b);
            out[at] = static_cast<GifByteType>(index);
            // Measured from the corrected colour, not the original pixel, so an error not yet made
            // good travels on. If 102 gets an entry with 96, the miss is 6.
            const Rgb miss{r - palette[static_cast<std::size_t>(index)].r,
                           g - palette[static_cast<std::size_t>(index)].g,
                           b - palette[static_cast<std::size_t>(index)].b};
            // The products stay undivided, in sixteenths: a miss of 6 sends 42 to the right
            // neighbour. Dividing only when a pixel is read lets small shares from several
            // neighbours add up first.
            auto spread = [&](Rgb& to, int weight) {
                to.r += miss.r * weight;
                to.g += miss.g * weight;
                to.b += miss.b * weight;
            };
            spread(current[static_cast<std::size_t>(x) + 2], 7);
            spread(next[static_cast<std::size_t>(x)], 3);
            spread(next[static_cast<std::size_t>(x) + 1], 5);
            spread(next[static_cast<std::size_t>(x) + 2], 1);
        }
        // The errors gathered for the row below become the current ones without copying.
        std::swap(current, next);
    }
    return out;
}

// giflib calls this for each piece of output, with UserData being the string given to EGifOpen.
// Returning the full count tells it that the write succeeded.
int AppendToBuffer(GifFileType* gif, const GifByteType* bytes, int count)
{
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return count;
}
} // namespace

// Returns false with an empty string when the image is null or too large, or when giflib fails.
// Whatever the string held before is discarded in every case.
bool EncodeGif(const QImage& source, std::string& encoded)
{
    encoded.clear();
    if (source.isNull() || source.width() > kMaxSide || source.height() > kMaxSide)
        return false;
    // Gives one 32-bit value per pixel with colours not multiplied by alpha, which lets the rows
    // be read as QRgb throughout.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const std::size_t count = static_cast<std::size_t>(image.width()) * image.height();
    std::vector<bool> transparent(count, false);
    bool anyTransparent = false;
    // The source is asked, not the converted image, whose format always has an alpha channel.
    if (source.hasAlphaChannel())
        for (int y = 0; y < image.height(); ++y)
        {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(row[x]) < kTransparentBelow)
                    transparent[static_cast<std::size_t>(y) * image.width() + x] = anyTransparent = true;
        }
    // One entry is kept for the transparent pixels when there are any.
    const int maxColours = anyTransparent ? 255 : 256;
    std::vector<Rgb> palette = ExactPalette(image, transparent, maxColours);
    // An empty palette means either too many colours or no opaque pixel. The second case comes
    // back empty from MedianCutPalette as well and ends with the single black entry.
    const bool exact = !palette.empty();
    if (!exact)
        palette = MedianCutPalette(image, transparent, maxColours);
    if (palette.empty())
        palette.push_back({0, 0, 0}); // every pixel transparent
    // The transparent entry follows the last colour: with 10 colours it is index 10. Since colours
    // are then limited to 255, it is at most 255 and fits a byte.
    const int transparentIndex = anyTransparent ? static_cast<int>(palette.size()) : -1;
    std::vector<GifByteType> pixels;
    if (exact)
    {
        // The keys are masked as in ExactPalette, so at() finds every opaque pixel's colour.
        std::unordered_map<QRgb, int> index;
        for (std::size_t i = 0; i < palette.size(); ++i)
            index.emplace(qRgb(palette[i].r, palette[i].g, palette[i].b) & 0xffffffu, static_cast<int>(i));
        pixels.resize(count);
        for (int y = 0; y < image.height(); ++y)
        {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
            {
                const std::size_t at = static_cast<std::size_t>(y) * image.width() + x;
                pixels[at] =
                    static_cast<GifByteType>(transparent[at] ? transparentIndex : index.at(row[x] & 0xffffffu));
            }
        }
    }
    else
        pixels = Dither(image, transparent, palette, transparentIndex);

    const int entries = static_cast<int>(palette.size()) + (anyTransparent ? 1 : 0);
    // A GIF colour table holds a power of two, at least 2: five colours and a transparent entry
    // make 6, which needs 3 bits and a table of 8.
    ColorMapObject* map = GifMakeMapObject(1 << std::max(1, GifBitSize(entries)), nullptr);
    if (map == nullptr)
        return false;
    for (std::size_t i = 0; i < palette.size(); ++i)
        map->Colors[i] = {static_cast<GifByteType>(palette[i].r), static_cast<GifByteType>(palette[i].g),
                          static_cast<GifByteType>(palette[i].b)};
    int error = 0;
    // From here on giflib writes into the caller's string, which therefore must stay alive until
    // the file is closed.
    GifFileType* gif = EGifOpen(&encoded, AppendToBuffer, &error);
    if (gif == nullptr)
    {
        // The map belongs to this function, so each way out after its creation has to free it.
        GifFreeMapObject(map);
        return false;
    }
    bool ok = true;
    // Transparency needs the newer GIF version. This has to be settled before the screen
    // description, which writes the version at the start of the file.
    EGifSetGifVersion(gif, anyTransparent);
    ok = EGifPutScreenDesc(gif, image.width(), image.height(), map->BitsPerPixel, 0, map) == GIF_OK;
    // The control block applies to the image that follows it, so it must be written before the
    // image description.
    if (ok && anyTransparent)
    {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = transparentIndex;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    // No local colour map is given, so the image uses the one stored with the screen description.
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    // The rows go out from top to bottom without interlacing, and the first failure stops the
    // loop.
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * image.width(), image.width()) == GIF_OK;
    // Closing writes the trailer and frees the handle whatever went before.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    // Bytes may have been appended before the failure; clearing them keeps a caller from taking a
    // partial GIF for a result.
    if (!ok)
        encoded.clear();
    return ok;
}
} // namespace ImageSave
