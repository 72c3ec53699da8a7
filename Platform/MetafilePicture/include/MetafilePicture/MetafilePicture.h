#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class QImage;

// Pictures from Windows metafiles: the 16-bit WMF (placeable or not) through libwmf, the 32-bit
// EMF through libemf2svg, each turned into SVG and drawn by Qt SVG. The outside libraries read the
// bytes first in a child process (ProgramStart::RunGuarded) with a bounded time and memory, so
// that their crash, endless loop or appetite on a bad file refuses the file instead of ending the
// program; only bytes the child came back from are read again here.
namespace MetafilePicture
{
enum class Kind
{
    None,
    Wmf,
    Emf
};

// A file larger than this is no picture we read.
constexpr std::size_t kMaxBytes = std::size_t(32) << 20;
// The longer side of a decoded picture, in pixels; a larger metafile is drawn smaller.
constexpr int kMaxSide = 2048;

// What the bytes are, by their headers alone.
Kind KindOf(std::string_view bytes);

// The SVG document of a metafile; false for bytes that are not one the libraries read. Runs the
// libraries in this process: for bytes that came back from a guarded read only.
bool ToSvg(std::string_view bytes, std::string& svg);

// The guarded read's bounds. A fuzz target takes smaller ones than the program's.
struct Limits
{
    int seconds = 10;
    std::size_t memoryBytes = std::size_t(512) << 20;
};

// Why the bytes are refused: too large, no metafile, or the libraries' read in a child process
// (conversion and drawing) failed, crashed or ran past the limits; "" when the child came back.
std::string RefusedByGuardedRead(std::string_view bytes, const Limits& limits = Limits());

// The conversion and drawing in this process, for bytes the guarded read accepted.
bool Read(std::string_view bytes, QImage& picture);

// Both: decodes a metafile into a picture at its own size (at most kMaxSide a side), transparent where
// the metafile draws nothing; false, with picture untouched and the reason in error, for any
// other bytes or a refused read.
bool Decode(std::string_view bytes, QImage& picture, std::string* error = nullptr, const Limits& limits = Limits());
} // namespace MetafilePicture
