/*
 * Writes small stroke font files into a temporary directory, loads them through a profile key and
 * checks what glyph lookup returns. WriteProfile stores the font's path under a key,
 * LoadStrokeFont finds the file by that key, and GetStrokeGlyph or Count reads the points back.
 * The glyph table, the font record and the count of loaded fonts belong to no object made here, so
 * each test loads its own font before it looks anything up. The last test turns the points into
 * HP-GL and lets hp2xx measure them.
 */
#include <Output/StrokeFont.h>

#include "StrokeFontFixture.h"

#include <Profile/CProfile.h>
#include <Services/Pathes.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace Fixture = StrokeFontFixture;

namespace
{
// A profile at dir/JovGEOM.ini whose "POLICES" key names font.
std::filesystem::path WriteProfile(const std::filesystem::path& dir, const std::string& key,
                                   const std::filesystem::path& font)
{
    // The file name is fixed, so calls with the same directory address the same profile and differ
    // in the key.
    const auto path = dir / "JovGEOM.ini";
    Profile::CProfile profile(path);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function with
    // a return type does not allow.
    EXPECT_TRUE(profile.WriteProfileString("POLICES", key, font.string()));
    return path;
}

int32_t Count(int32_t code)
{
    // Starts at -1 so that a lookup which leaves count unwritten cannot pass for an empty glyph.
    int32_t count = -1;
    const StrokePoint* points = nullptr;
    GetStrokeGlyph(1, code, count, points);
    return count;
}
} // namespace

TEST(StrokeFont, LoadsFontOneAndServesEveryCode)
{
    TestSupport::ScopedTempDir dir;
    const auto font =
        Fixture::Write(dir.Path() / "Police.jov", Fixture::Text(256, {{200, Fixture::LongGlyph(7)}, {32, {}}}));
    ASSERT_EQ(LoadStrokeFont(1, WriteProfile(dir.Path(), "Default", font), "Default"), 1);
    EXPECT_STREQ(GetStrokeFontRecord().name, "Default");
    // The count is not tied to this test, so it is checked for a minimum and kept to compare with
    // after the reload.
    const int32_t loaded = GetLoadedStrokeFontCount();
    EXPECT_GE(loaded, 1);

    // Codes 0 and 255 are the ends of the accepted range, with -1 and 256 just beyond; fonts 0 and
    // 2 lie either side of font 1. A refusal gives result 0, count 0 and a null pointer.
    const struct
    {
        int32_t font;
        int32_t code;
        int32_t result;
        int32_t count;
    } cases[] = {
        {1, 0, 1, 2},   {1, 65, 1, 2},  {1, 32, 1, 0}, // a glyph of no point still answers
        {1, 200, 1, 7}, {1, 255, 1, 2}, {1, -1, 0, 0}, {1, 256, 0, 0}, {2, 65, 0, 0}, {0, 65, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.font) + "/" + std::to_string(c.code));
        int32_t count = -1;
        const StrokePoint* points = nullptr;
        EXPECT_EQ(GetStrokeGlyph(c.font, c.code, count, points), c.result);
        EXPECT_EQ(count, c.count);
        // The pointer follows the result, not the count: code 32 has count 0 and still a non-null
        // pointer.
        EXPECT_EQ(points != nullptr, c.result == 1);
    }
    int32_t count = 0;
    const StrokePoint* points = nullptr;
    GetStrokeGlyph(1, 200, count, points);
    // Index 6 is the last of the seven points, so the glyph was read to its end and a negative y
    // kept its sign.
    EXPECT_EQ(points[6].x, 6);
    EXPECT_EQ(points[6].y, -6);

    // A reload is no new font.
    ASSERT_EQ(LoadStrokeFont(1, dir.Path() / "JovGEOM.ini", "Default"), 1);
    EXPECT_EQ(GetLoadedStrokeFontCount(), loaded);
    EXPECT_EQ(ReleaseStrokeFonts(), 1);
    EXPECT_EQ(Count(200), 7) << "the table is never freed";
}

TEST(StrokeFont, RefusalsLeaveTheTableAsItWas)
{
    TestSupport::ScopedTempDir dir;
    const auto good = Fixture::Write(dir.Path() / "good.jov", Fixture::Text(256));
    ASSERT_EQ(LoadStrokeFont(1, WriteProfile(dir.Path(), "Default", good), "Default"), 1);
    const int32_t loaded = GetLoadedStrokeFontCount();

    // Font 2 reads nothing, not even a file that would load.
    const auto other = Fixture::Write(dir.Path() / "other.jov", Fixture::Text(256, {{65, Fixture::LongGlyph(9)}}));
    EXPECT_EQ(LoadStrokeFont(2, WriteProfile(dir.Path(), "Second", other), "Second"), 0);
    // Code 65 has 9 points in other.jov and 2 in the font loaded first, so 2 shows that the glyph
    // was not replaced.
    EXPECT_EQ(Count(65), 2);

    const auto shortFile = Fixture::Write(dir.Path() / "short.jov", Fixture::Text(249));
    EXPECT_EQ(LoadStrokeFont(1, WriteProfile(dir.Path(), "Short", shortFile), "Short"), 0);
    EXPECT_EQ(GetLoadedStrokeFontCount(), loaded);
    EXPECT_STREQ(GetStrokeFontRecord().name, "Default");

    // Without a key the font shipped beside the program is read: every letter has strokes.
    EXPECT_EQ(LoadStrokeFont(1, dir.Path() / "JovGEOM.ini", "NoSuchKey"), 1)
        << "the default file lies in the font folder, " << Pathes::GetFontDirectory();
    EXPECT_EQ(GetLoadedStrokeFontCount(), loaded);
    // The unsigned type matters: as a signed char, \xe9 would reach the lookup as -23 instead of
    // 233 and be refused as out of range.
    for (const unsigned char code : std::string("AZaz09\xe9\xc7\xb0"))
        EXPECT_GT(Count(code), 1) << int(code);
    EXPECT_EQ(Count(' '), 0);
}

TEST(StrokeFont, TheNameIsWindows1252CutTo33Characters)
{
    TestSupport::ScopedTempDir dir;
    const auto font = Fixture::Write(dir.Path() / "Police.jov", Fixture::Text(256));
    const std::string longKey(60, 'k');
    ASSERT_EQ(LoadStrokeFont(1, WriteProfile(dir.Path(), longKey, font), longKey), 1);
    EXPECT_EQ(std::string(GetStrokeFontRecord().name), std::string(33, 'k'));
    ASSERT_EQ(LoadStrokeFont(1, WriteProfile(dir.Path(), "Défaut", font), "Défaut"), 1);
    // The literal is split because f and a are hex digits: unsplit, the escape would run on past
    // E9.
    EXPECT_STREQ(GetStrokeFontRecord().name, "D\xE9"
                                             "faut");
}

// The strokes of a text, written as plain PU/PD HP-GL, are a drawing hp2xx reads without a
// complaint and whose extent is that of the glyphs.
TEST(StrokeFont, GlyphStrokesAreAcceptedByHp2xx)
{
    TestSupport::ScopedTempDir dir;
    const auto font = Fixture::Write(
        dir.Path() / "Police.jov",
        Fixture::Text(256, {{'A', {{0, 0, '1'}, {10, 20, '2'}, {20, 0, '2'}, {5, 10, '1'}, {15, 10, '2'}}},
                            {0xE9, {{0, 0, '1'}, {0, 25, '2'}, {15, 25, 'x'}}}}));
    ASSERT_EQ(LoadStrokeFont(1, WriteProfile(dir.Path(), "Default", font), "Default"), 1);

    // Text height 30 mm: one font unit is 1 mm, 40 plotter units; each cell advances 27 units.
    const std::string text = "A\xE9";
    std::string hpgl = "IN;SP1;";
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        int32_t count = 0;
        const StrokePoint* points = nullptr;
        // The cast keeps \xE9 at 233; a negative code would get result 0 and stop the test.
        ASSERT_EQ(GetStrokeGlyph(1, static_cast<unsigned char>(text[i]), count, points), 1);
        for (int32_t j = 0; j < count; ++j)
        {
            const int32_t x = (static_cast<int32_t>(i) * 27 + points[j].x) * 40;
            const int32_t y = points[j].y * 40;
            // Code '1' moves with the pen up and any other code draws, so the 'x' point of the
            // second glyph becomes PD1680,1000.
            hpgl +=
                std::string(points[j].code == '1' ? "PU" : "PD") + std::to_string(x) + "," + std::to_string(y) + ";";
        }
    }
    hpgl += "PU;SP0;";
    const auto plot = Fixture::Write(dir.Path() / "text.hpgl", hpgl);
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({"hp2xx", "-m", "pbm", "-f", (dir.Path() / "text.pbm").string(), plot.string()},
                                      output),
              0)
        << "scripts/setup installs hp2xx\n"
        << output;
    // The far corner comes from the second glyph's last point: x is (1 * 27 + 15) * 40 = 1680 and
    // y is 25 * 40 = 1000.
    EXPECT_NE(output.find("Coordinate range: (0, 0) ... (1680, 1000)"), std::string::npos) << output;
    EXPECT_NE(output.find("HPGL command(s) ignored: 0"), std::string::npos) << output;
}
