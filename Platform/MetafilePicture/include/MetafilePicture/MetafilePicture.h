#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class QImage;

// Pictures from Windows metafiles: the 16-bit WMF (placeable or not) through libwmf, the 32-bit
// EMF through libemf2svg, each turned into SVG and drawn by Qt SVG. The outside libraries read the
// bytes first in another process with a bounded time and memory, so that their crash, endless loop
// or appetite on a bad file refuses the file instead of ending the program; only bytes that read
// came back from are read again here. That process is the reader program (MetafileReader, a fresh
// process: the programs that read pictures have threads, whose locks a forked copy would start
// with held) or, in a process of one thread, a forked copy of it (ProgramStart::RunGuarded).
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

// Why the bytes are refused: too large, no metafile, or the libraries' read in the reader program
// (conversion and drawing, as Read) failed, crashed or ran past the limits; "" when it came back.
// Without a reader program that can be started, the read is done in a forked copy of this process.
std::string RefusedByGuardedRead(std::string_view bytes, const Limits& limits = Limits());

// The same with the read in a forked copy of this process: for a process with one thread only
// (a fuzz target's read server), where that is safe and the faster.
std::string RefusedByForkedRead(std::string_view bytes, const Limits& limits = Limits());

// The reader program the guarded read starts ("MetafileReader/MetafileReader" beside the program or
// under libexec/jov: DataPaths::FindHelperProgram); "" when there is none.
std::string ReaderProgram();

// The conversion and drawing in this process, for bytes the guarded read accepted.
bool Read(std::string_view bytes, QImage& picture);

// Both: decodes a metafile into a picture at its own size (at most kMaxSide a side), transparent where
// the metafile draws nothing; false, with picture untouched and the reason in error, for any
// other bytes or a refused read.
bool Decode(std::string_view bytes, QImage& picture, std::string* error = nullptr, const Limits& limits = Limits());
} // namespace MetafilePicture
