/*
 * Checks how ReadStrokeFontFile turns a text font into a StrokeFontRecord, with sound, short,
 * overlong and damaged input. The fixture composes the text and writes it to a temporary folder;
 * the reader then fills a record that was first flooded with a marker byte. ExpectGlyph compares
 * what was read point by point, while marker bytes that survive show which parts the reader left
 * alone. The return value is checked apart from the content, since a read that gives 0 can still
 * have filled glyphs.
 */
#include <Output/StrokeFontFile.h>

#include "StrokeFontFixture.h"

#include <Services/TraceLog.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace Fixture = StrokeFontFixture;

namespace
{
// A record filled with a marker, to see what the reader leaves alone.
std::unique_ptr<StrokeFontRecord> MarkedRecord()
{
    auto font = std::make_unique<StrokeFontRecord>();
    // Each byte becomes 0x5A, so any one-byte field the reader did not write, such as a glyph's
    // count, still equals 0x5A. Filling the record this way requires it to stay a plain data type.
    std::memset(font.get(), 0x5A, sizeof *font);
    return font;
}

void ExpectGlyph(const StrokeGlyph& glyph, const std::vector<Fixture::Point>& points)
{
    // Stops this helper when the counts differ, so the loop doesn't compare points that were not
    // read. The calling test still goes on.
    ASSERT_EQ(glyph.count, points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(glyph.points[i].x, points[i].x);
        EXPECT_EQ(glyph.points[i].y, points[i].y);
        EXPECT_EQ(glyph.points[i].code, points[i].code);
    }
}
} // namespace

TEST(StrokeFontFile, LoadsFrom250GlyphsOnAndKeepsWhatTheRestHeld)
{
    TestSupport::ScopedTempDir dir;
    const struct
    {
        int32_t glyphs;
        // The change from 0 to 1 lies between 249 and 250 glyphs; 300 shows that surplus glyphs do
        // no harm.
        int32_t result;
    } cases[] = {{0, 0}, {1, 0}, {249, 0}, {250, 1}, {255, 1}, {256, 1}, {300, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.glyphs);
        const auto path = Fixture::Write(dir.Path() / "font.jov", Fixture::Text(c.glyphs));
        auto font = MarkedRecord();
        EXPECT_EQ(ReadStrokeFontFile(path, *font), c.result);
        // With 249 glyphs, numbers 0 to 248 are compared and glyph 249 must still hold the marker.
        // With more glyphs than the record has room for, the number is capped and there is no
        // untouched glyph to look at.
        const int32_t read = c.glyphs < StrokeGlyphCount ? c.glyphs : StrokeGlyphCount;
        for (int32_t k = 0; k < read; ++k)
            ExpectGlyph(font->glyphs[k], Fixture::DefaultGlyph(k));
        if (read < StrokeGlyphCount)
        {
            EXPECT_EQ(font->glyphs[read].count, 0x5A) << "a glyph past the end is not touched";
        }
        EXPECT_EQ(font->name[0], 0x5A) << "the reader leaves the name to the loader";
    }
}

TEST(StrokeFontFile, MissingFileGivesZero)
{
    TestSupport::ScopedTempDir dir;
    auto font = MarkedRecord();
    EXPECT_EQ(ReadStrokeFontFile(dir.Path() / "none.jov", *font), 0);
    // The record is left as it was, not cleared.
    EXPECT_EQ(font->glyphs[0].count, 0x5A);
}

TEST(StrokeFontFile, LongGlyphsKeepTheirFirst40PointsAndTheNextGlyphsStayInStep)
{
    TestSupport::ScopedTempDir dir;
    // 40 is the last count that fits, 41 the first that loses a point.
    for (const int32_t n : {40, 41, 45, 1000})
    {
        SCOPED_TRACE(n);
        const auto path = Fixture::Write(dir.Path() / "font.jov", Fixture::Text(256, {{65, Fixture::LongGlyph(n)}}));
        auto font = MarkedRecord();
        const auto trace = dir.Path() / "trace.txt";
        ASSERT_EQ(OpenTraceLog(trace), 1);
        ASSERT_EQ(ReadStrokeFontFile(path, *font), 1);
        // Closed before the trace is read back, so that its text is complete in the file.
        CloseTraceLog();
        std::ifstream in(trace);
        const std::string traced((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The trace must name glyph 65 exactly when points were dropped: not for 40, but for 41
        // and above.
        EXPECT_EQ(traced.find("glyph 65") != std::string::npos, n > StrokeGlyphMaxPoints) << traced;
        // The first 40 points of a longer glyph are the same as LongGlyph(40), so one expectation
        // serves all four counts.
        ExpectGlyph(font->glyphs[65], Fixture::LongGlyph(StrokeGlyphMaxPoints));
        // Glyph 66 is right only if the lines of the dropped points were consumed too.
        ExpectGlyph(font->glyphs[66], Fixture::DefaultGlyph(66));
        ExpectGlyph(font->glyphs[255], Fixture::DefaultGlyph(255));
        // Glyph 64 has two points, so its third slot must still hold the marker.
        EXPECT_EQ(font->glyphs[64].points[2].x, 0x5A) << "no point spills into the glyph before";
    }
}

TEST(StrokeFontFile, DamagedHeadersAndPointsAreBounded)
{
    TestSupport::ScopedTempDir dir;
    const struct
    {
        const char* what;
        // Text(256).substr(Text(1).size()) is the text of glyphs 1 to 255, so a line put in front
        // of it takes the place of glyph 0.
        std::string text;
        // Follows the 250-glyph rule even for damaged input: a huge count after ten glyphs uses up
        // the rest of the file and gives 0, although glyph 10 was filled.
        int32_t result;
        int32_t glyph;
        // A huge count after glyph 249 finds no point line, so that glyph's last point, (249 % 20,
        // 10) = (9, 10), fills all 40 places. A coordinate of 300 kept in one byte is 300 - 256 =
        // 44.
        std::vector<Fixture::Point> expected;
    } cases[] = {
        // A negative count draws nothing, and the next header is read from the next line.
        {"negative count", "0 -5\n" + Fixture::Text(256).substr(Fixture::Text(1).size()), 1, 0, {}},
        {"unreadable header", "zz\n" + Fixture::Text(256).substr(Fixture::Text(1).size()), 1, 0, {}},
        // The count is stored whole; the missing lines repeat the last point read.
        {"ends inside a glyph", Fixture::Text(250) + "250 3\n4 5 2\n", 1, 250, {{4, 5, '2'}, {4, 5, '2'}, {4, 5, '2'}}},
        {"huge count at the end", Fixture::Text(250) + "250 2147483647\n", 1, 250,
         std::vector<Fixture::Point>(40, {9, 10, '2'})},
        {"huge count early", Fixture::Text(10) + "10 2147483647\n1 1 1\n", 0, 10,
         std::vector<Fixture::Point>(40, {1, 1, '1'})},
        // Values are kept in one byte each; the code is only compared with '1'.
        {"bytes",
         Fixture::Text(256, {{3, {{127, -128, 'x'}, {300, -1, '1'}}}}),
         1,
         3,
         {{127, -128, 'x'}, {44, -1, '1'}}},
        {"crlf lines", Fixture::Text(256, {}, "\r\n"), 1, 7, Fixture::DefaultGlyph(7)},
        // Glyph 9's one point line lacks its code: it keeps glyph 8's last one.
        {"missing code keeps the last one",
         Fixture::Text(256, {{9, {{1, 2, '1'}}}}).replace(Fixture::Text(9).size() + 4, 6, "3 4\n"),
         1,
         9,
         {{3, 4, '2'}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto path = Fixture::Write(dir.Path() / "font.jov", c.text);
        auto font = MarkedRecord();
        EXPECT_EQ(ReadStrokeFontFile(path, *font), c.result);
        ExpectGlyph(font->glyphs[c.glyph], c.expected);
    }
}
