#pragma once

#include <Output/CuttingTableWriters.h>
#include <Output/DxfWriter.h>
#include <Output/HpglWriter.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>
#include <Output/PostScriptWriter.h>

#include "DatabaseFixtures.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Stands in for the drawing primitives: sends segments, arcs and texts to the writer of the
// active device code, as an export's drawing does.
namespace OutputHarness
{
inline void Segment(float x1, float y1, float x2, float y2, int32_t pen, int32_t bridges = 0, float width = 0)
{
    switch (OutputDeviceCode)
    {
    case 1:
    case 11:
        HpglSelectPen(pen);
        HpglLine(x1, y1, x2, y2, OutputDeviceCode == 11);
        break;
    case 3:
        Cf2Line(x1, y1, x2, y2, pen, bridges, width);
        break;
    case 13:
        Ddes2Line(x1, y1, x2, y2, pen, bridges, width);
        break;
    case 6:
        NFormatLine(x1, y1, x2, y2, pen, bridges, width);
        break;
    case 10:
        AiLine(x1, y1, x2, y2, pen);
        break;
    case 4:
        PsLine(x1, y1, x2, y2, pen);
        break;
    case 5:
    case 9:
    case 12:
        DxfLine(x1, y1, x2, y2, pen);
        break;
    default:
        break;
    }
}

inline void ArcEnds(float cx, float cy, float r, float start, float sweep, float& x1, float& y1, float& x2, float& y2)
{
    const double a = start * 0.01745329251;
    const double b = (start + sweep) * 0.01745329251;
    x1 = static_cast<float>(cx + r * std::cos(a));
    y1 = static_cast<float>(cy + r * std::sin(a));
    x2 = static_cast<float>(cx + r * std::cos(b));
    y2 = static_cast<float>(cy + r * std::sin(b));
}

inline void Arc(float cx, float cy, float r, float start, float sweep, int32_t pen)
{
    float x1, y1, x2, y2;
    ArcEnds(cx, cy, r, start, sweep, x1, y1, x2, y2);
    switch (OutputDeviceCode)
    {
    case 1:
    case 11:
        HpglSelectPen(pen);
        HpglArc(cx, cy, x1, y1, x2, y2, sweep, OutputDeviceCode == 11);
        break;
    case 3:
        Cf2Arc(cx, cy, x1, y1, x2, y2, sweep, pen, 0, 0);
        break;
    case 13:
        Ddes2Arc(cx, cy, x1, y1, x2, y2, sweep < 0 ? -r : r, pen, 0, 0);
        break;
    case 6:
        NFormatArc(cx, cy, x1, y1, x2, y2, sweep, pen, 0, 0);
        break;
    case 4:
    case 10:
        GetOutputSettings().currentPen = pen;
        OutputEllipseArcBezier(cx, cy, 0, r, sweep, start, 1, OutputDeviceCode == 10);
        break;
    case 5:
    case 9:
    case 12:
        DxfArc(cx, cy, x1, y1, x2, y2, sweep, pen);
        break;
    default:
        break;
    }
}

inline void Text(float x, float y, float height, float angle, const std::string& text, int32_t pen)
{
    switch (OutputDeviceCode)
    {
    case 1:
    case 11:
        HpglSelectTextPen(pen);
        HpglLabel(x, y, height * GetOutputSettings().plotScale, angle, 0, text);
        break;
    case 3:
        Cf2Text(x, y, height, angle, text, pen);
        break;
    case 13:
        Ddes2Text(x, y, height, angle, text);
        break;
    case 6:
        NFormatText(x, y, height, angle, text, pen);
        break;
    case 10:
        AiText(x, y, height, angle, text, pen);
        break;
    case 4:
        PsText(x, y, height, angle, text, pen);
        break;
    case 5:
    case 9:
    case 12:
        DxfText(x, y, height, angle, text, pen, 1);
        break;
    default:
        break;
    }
}

// The sample drawing, moved by (dx, dy): a segment, an arc of -90 degrees from 30, a full
// and a clockwise circle, a bridged line and a text.
inline void DrawSample(float dx = 0, float dy = 0)
{
    Segment(10 + dx, 20 + dy, 30.5f + dx, 20 + dy, 1);
    Arc(50 + dx, 25 + dy, 10, 30, -90, 6);
    Arc(20 + dx, 25 + dy, 5, 0, 360, 1);
    Arc(80 + dx, 25 + dy, 5, 0, -360, 5);
    Segment(0 + dx, 0 + dy, 100 + dx, 0 + dy, 1, 2, 3.0f);
    Text(10 + dx, 40 + dy, 5, 0, "Die (A)", 12);
}

// A closed profile whose first element is an arc; for the profile polylines (code 8).
inline void DrawProfile(float dx = 0, float dy = 0)
{
    DxfPolylineBegin(1);
    DxfPolylineArc(50 + dx, 25 + dy, 60 + dx, 25 + dy, 50 + dx, 35 + dy, 10, 0, 90, 1);
    DxfPolylineVertex(50 + dx, 35 + dy, 0 + dx, 35 + dy, 1);
    DxfPolylineVertex(0 + dx, 0 + dy, 0 + dx, 35 + dy, 1);
    DxfPolylineVertex(0 + dx, 0 + dy, 60 + dx, 0 + dy, 1);
    DxfPolylineVertex(60 + dx, 25 + dy, 60 + dx, 0 + dy, 1);
    DxfPolylineEnd(1);
}

// An export of the sample in the requested code: opens, sets up, draws (layers for the
// Illustrator codes), ends and closes. True when the file was written whole.
inline bool WriteSample(const std::filesystem::path& path, uint16_t code, float dx = 0, float dy = 0)
{
    float box[4] = {dx, dy, 100 + dx, 50 + dy};
    if (!OutputOpenFile(path))
        return false;
    OutputBegin(box, code);
    if (code == 8)
        DrawProfile(dx, dy);
    else if (code == 4 || code == 10)
    {
        AiBeginLayer(0);
        DrawSample(dx, dy);
        OutputPrintf("U\n");
        OutputPrintf("LB\n%%AI5_EndLayer--\n");
    }
    else if (code == 14)
    {
        AiBeginLayer(1);
        DrawSample(dx, dy);
        OutputPrintf("LB\n%%AI5_EndLayer--\n");
    }
    else
        DrawSample(dx, dy);
    OutputEnd(code == 8 || code == 9 || code == 12 ? 5 : code);
    return OutputCloseFile() == 1;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes that calls write into the file at path after the set-up of code with box (the
// header left out); the device code is back at 0 afterwards.
template <typename Calls>
std::string RecordsOf(const std::filesystem::path& path, uint16_t code, const Calls& calls,
                      std::vector<float> box = {0, 0, 100, 50})
{
    EXPECT_EQ(OutputOpenFile(path), 1);
    OutputBegin(box.data(), code);
    const int64_t start = OutputTell();
    calls();
    EXPECT_EQ(OutputCloseFile(), 1);
    OutputDeviceCode = 0;
    return ReadBytes(path).substr(static_cast<std::size_t>(start));
}

// Writes the whole file of code at path, box being the drawing's extents, with what draw sends
// between the header and the trailer; the device code is back at 0 afterwards.
template <typename Draw>
void WriteDrawing(const std::filesystem::path& path, uint16_t code, std::vector<float> box, const Draw& draw)
{
    EXPECT_EQ(OutputOpenFile(path), 1);
    OutputBegin(box.data(), code);
    draw();
    OutputEnd(code);
    EXPECT_EQ(OutputCloseFile(), 1);
    OutputDeviceCode = 0;
}

// A small procedure set of our own defining the operators the Illustrator writers use.
// Named from the program's source folder, not JOV_TEST_DATA_DIR: tests of other folders include
// this header, and an inline function must read the same in every one of them.
inline std::filesystem::path TestProlog()
{
    return std::filesystem::path(JOVGEOM_SOURCE_DIR) / "Output" / "tests" / "data" / "test_prolog.ps";
}

// Each test's own settings, with the test prolog as the Illustrator prolog; the device code
// is back at 0 afterwards, whatever the test left.
class OutputProfileTest : public ProgramProfileTest
{
protected:
    OutputProfileTest() { profile.WriteProfileString("Preferences", "AiPrologFile", TestProlog().string()); }
    ~OutputProfileTest() override
    {
        if (OutputIsOpen())
            OutputCloseFile();
        OutputDeviceCode = 0;
    }
};
} // namespace OutputHarness
