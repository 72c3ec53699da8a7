/*
 * Turns the bytes of a WMF or EMF into a picture: the header picks the kind, one of two libraries
 * writes an SVG document, and Qt draws that into an image. Read does this in the calling process.
 * The refusal functions check size and header, then run Read in another process and turn its
 * outcome into a reason, empty when it succeeded. Decode joins the two: it reads here only after
 * an empty reason, and hands over the picture only when that second read succeeds as well.
 */
#include <MetafilePicture/MetafilePicture.h>

#include <DataPaths/DataPaths.h>
#include <Journal/CGlobalLog.h>
#include <ProgramStart/GuardedCall.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace MetafilePicture
{
namespace
{
// The SVG of even a large drawing is a few megabytes; more is a file made to exhaust us.
constexpr std::size_t kMaxSvgBytes = std::size_t(64) << 20;

// The four bytes at the offset, lowest first: D7 CD C6 9A gives 0x9AC6CDD7. Nothing is checked
// here, so the caller must know that at + 4 bytes exist.
uint32_t Le32(std::string_view bytes, std::size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

uint16_t Le16(std::string_view bytes, std::size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Each step runs only while ok holds, but the closing calls at the end run either way. svg is
// assigned only on success.
bool WmfToSvg(std::string_view bytes, std::string& svg)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    // Records the library does not know are skipped, as a viewer does; only damage stops it.
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL, &options) != wmf_E_None)
    {
        // A failed creation can still leave an api behind, which has to be released here because
        // nothing below runs.
        if (api != nullptr)
            wmf_api_destroy(api);
        return false;
    }
    // libwmf reads from the buffer only, whatever its signature says.
    std::string copy(bytes);
    bool ok =
        wmf_mem_open(api, reinterpret_cast<unsigned char*>(copy.data()), static_cast<long>(copy.size())) == wmf_E_None;
    wmfD_Rect box{};
    unsigned int width = 0;
    unsigned int height = 0;
    // The scan fills the bounding box, which the device and the playing below both take, so it
    // must come first.
    ok = ok && wmf_scan(api, 0, &box) == wmf_E_None;
    ok = ok && wmf_display_size(api, &width, &height, 72, 72) == wmf_E_None && width > 0 && height > 0;
    if (ok)
    {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->Description = const_cast<char*>("picture");
        device->bbox = box;
        device->width = width;
        device->height = height;
        ok = device->out != nullptr && wmf_play(api, 0, &box) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        // Destroying the stream is what hands over the text written to it. It is done after a
        // failed play too, so that the text can be freed below.
        if (device->out != nullptr)
            wmf_stream_destroy(api, device->out, &text, &length);
        ok = ok && text != nullptr && length > 0 && length <= kMaxSvgBytes;
        if (ok)
        {
            svg.assign(text, length);
            // libwmf's SVG device gives every fill half opacity, whatever the brush: a metafile's
            // solid brush covers what is below it.
            static constexpr std::string_view kHalfOpacity = "fill-opacity:0.5; ";
            // The search resumes at the place of the erased text, since what followed has moved
            // there. Without the property SVG's default applies, which is full opacity.
            for (std::size_t at = svg.find(kHalfOpacity); at != std::string::npos; at = svg.find(kHalfOpacity, at))
                svg.erase(at, kHalfOpacity.size());
        }
        // The text comes from the api's own allocator, so it has to be freed before the api is
        // destroyed.
        if (text != nullptr)
            wmf_free(api, text);
    }
    wmf_mem_close(api);
    wmf_api_destroy(api);
    return ok;
}

bool EmfToSvg(std::string_view bytes, std::string& svg)
{
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    // Asks for the enclosing svg element as well, without which the output would be no document
    // for the renderer.
    options.svgDelimiter = true;
    options.emfplus = true;
    std::string copy(bytes);
    char* text = nullptr;
    std::size_t length = 0;
    const int done = emf2svg(copy.data(), copy.size(), &text, &length, &options);
    const bool ok = done != 0 && text != nullptr && length > 0 && length <= kMaxSvgBytes;
    if (ok)
        svg.assign(text, length);
    // The library allocates the text with malloc. It is freed whether or not it was accepted, and
    // free takes a null pointer.
    std::free(text);
    return ok;
}

// The picture of an SVG document at its own size, the longer side at most kMaxSide.
bool Render(const std::string& svg, QImage& picture)
{
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    if (!renderer.isValid())
        return false;
    QSizeF size = renderer.viewBoxF().size();
    // Written as a negated comparison so that NaN fails it too. An unusable view box falls back to
    // the renderer's default size, which is tested again below.
    if (!(size.width() > 0 && size.height() > 0) || !std::isfinite(size.width()) || !std::isfinite(size.height()))
        size = renderer.defaultSize();
    if (!(size.width() > 0 && size.height() > 0))
        return false;
    // Only ever shrinks: 4096 x 1024 gets the scale 0.5 and becomes 2048 x 512, while 300 x 200
    // keeps the scale 1.
    const double scale = std::min(1.0, kMaxSide / std::max(size.width(), size.height()));
    // A very thin drawing keeps at least one pixel: 10000 x 1 is scaled by 0.2048, and its height
    // would otherwise round to 0.
    const QSize pixels(std::max(1, static_cast<int>(std::lround(size.width() * scale))),
                       std::max(1, static_cast<int>(std::lround(size.height() * scale))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    // A new QImage has uninitialised pixels, which would show wherever the metafile draws nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    // The painter must let go of the image before it is moved out.
    painter.end();
    picture = std::move(image);
    return true;
}

// The limits only fill in the texts: 512 << 20 bytes is shown as 512 MB. Success gives the empty
// string, which callers take as accepted.
std::string RefusalOf(ProgramStart::GuardedResult result, const Limits& limits)
{
    switch (result)
    {
    case ProgramStart::GuardedResult::Crashed:
        return "the metafile reader crashed on it";
    case ProgramStart::GuardedResult::TimedOut:
        return "the metafile reader did not finish within " + std::to_string(limits.seconds) + " s";
    case ProgramStart::GuardedResult::TooLarge:
        return "the metafile reader needs more than " + std::to_string(limits.memoryBytes >> 20) + " MB for it";
    case ProgramStart::GuardedResult::NotRun:
        return "no process could be made to read it";
    case ProgramStart::GuardedResult::Failed:
        return "it is not a metafile the readers take";
    case ProgramStart::GuardedResult::Succeeded:
        break;
    }
    return std::string();
}

// Beside the program in the build tree, under libexec/jov once installed.
constexpr const char* kReaderProgram = "MetafileReader/MetafileReader";

// The whole read, drawing included, as the process does it afterwards, in a copy of this process.
ProgramStart::GuardedResult ForkedRead(std::string_view bytes, const Limits& limits)
{
    // The trial picture stays in the copy; only the outcome comes back, which is why an accepted
    // input is read again by the caller.
    return ProgramStart::RunGuarded(
        [&] {
            QImage trial;
            return Read(bytes, trial);
        },
        limits.seconds, limits.memoryBytes);
}

// The same in the reader program, a fresh process; without one, in a copy of this process as
// before, so that no picture is lost for it (said once in the log).
ProgramStart::GuardedResult HelperRead(std::string_view bytes, const Limits& limits)
{
    const std::string reader = ReaderProgram();
    if (!reader.empty())
    {
        const ProgramStart::GuardedResult result =
            ProgramStart::RunGuardedProgram(reader, {std::to_string(limits.memoryBytes)}, bytes, limits.seconds);
        // Any other result is final: a crash or timeout in the reader program is a refusal and is
        // not tried again in a forked copy.
        if (result != ProgramStart::GuardedResult::NotRun)
            return result;
    }
    static std::atomic<bool> said{false};
    // The exchange lets exactly one caller see false, even when several threads arrive together.
    if (!said.exchange(true))
        JOV_LOG(nsCLog::WARNING, "MetafilePicture::RefusedByGuardedRead",
                reader.empty() ? std::string("The metafile reader \"") + kReaderProgram +
                                     "\" was not found beside the program nor under libexec/jov: metafiles are read "
                                     "in a copy of the program"
                               : "The metafile reader \"" + reader +
                                     "\" could not be started: metafiles are read in a copy of the program");
    return ForkedRead(bytes, limits);
}

enum class Guard
{
    Helper,
    Fork
};

// The cheap checks come first, so no process is started for bytes that are too large or have no
// known header. Exactly kMaxBytes still passes.
std::string Refused(std::string_view bytes, const Limits& limits, Guard guard)
{
    if (bytes.size() > kMaxBytes)
        return "it is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
    if (KindOf(bytes) == Kind::None)
        return "it is not a metafile";
    return RefusalOf(guard == Guard::Helper ? HelperRead(bytes, limits) : ForkedRead(bytes, limits), limits);
}
} // namespace

// In each condition the size test stands first, so that the reads after it stay inside the bytes.
Kind KindOf(std::string_view bytes)
{
    if (bytes.size() >= 22 && Le32(bytes, 0) == 0x9AC6CDD7u)
        return Kind::Wmf;
    if (bytes.size() >= 18 && (Le16(bytes, 0) == 1 || Le16(bytes, 0) == 2) && Le16(bytes, 2) == 9 &&
        (Le16(bytes, 4) == 0x0100 || Le16(bytes, 4) == 0x0300))
        return Kind::Wmf;
    // An EMF also starts with the 16-bit value 1, but the next one is 0 and not 9, so the WMF test
    // above does not take it.
    if (bytes.size() >= 88 && Le32(bytes, 0) == 1 && Le32(bytes, 40) == 0x464D4520u)
        return Kind::Emf;
    return Kind::None;
}

// svg is empty after every failure: it is cleared here, and the converters assign it only on
// success.
bool ToSvg(std::string_view bytes, std::string& svg)
{
    svg.clear();
    if (bytes.size() > kMaxBytes)
        return false;
    switch (KindOf(bytes))
    {
    case Kind::Wmf:
        return WmfToSvg(bytes, svg);
    case Kind::Emf:
        return EmfToSvg(bytes, svg);
    case Kind::None:
        break;
    }
    return false;
}

std::string RefusedByGuardedRead(std::string_view bytes, const Limits& limits)
{
    return Refused(bytes, limits, Guard::Helper);
}

std::string RefusedByForkedRead(std::string_view bytes, const Limits& limits)
{
    return Refused(bytes, limits, Guard::Fork);
}

// Searched for on the first call only; an empty result is kept as well, so a reader program added
// later is not noticed.
std::string ReaderProgram()
{
    // The program's folder does not change while it runs.
    static const std::string found = DataPaths::FindHelperProgram(kReaderProgram).string();
    return found;
}

// Render assigns the picture as its last step, so a failure leaves it as it was.
bool Read(std::string_view bytes, QImage& picture)
{
    std::string svg;
    return ToSvg(bytes, svg) && Render(svg, picture);
}

bool Decode(std::string_view bytes, QImage& picture, std::string* error, const Limits& limits)
{
    std::string reason = RefusedByGuardedRead(bytes, limits);
    QImage image;
    // Passing the guarded read does not promise success here, so a failure now is given the same
    // reason as a failed guarded read.
    if (reason.empty() && !Read(bytes, image))
        reason = RefusalOf(ProgramStart::GuardedResult::Failed, limits);
    if (reason.empty())
    {
        picture = std::move(image);
        return true;
    }
    // Written on refusal only; after a success the caller's string keeps its old content.
    if (error != nullptr)
        *error = reason;
    return false;
}
} // namespace MetafilePicture
