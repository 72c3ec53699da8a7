// Hatch types through a real INI file.
#include <Compound/HatchTypes.h>
#include <Profile/CProfile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
struct HatchTypeFile : testing::Test
{
    std::string path = testing::TempDir() + "hatch_types_" + std::to_string(getpid()) + ".ini";
    HatchSettings saved = CurrentHatchSettings();

    void Write(const std::string& text) { std::ofstream(path) << text; }
    void TearDown() override
    {
        std::filesystem::remove(path);
        CurrentHatchSettings() = saved;
    }
};
} // namespace

TEST_F(HatchTypeFile, EntryTextsAndCounts)
{
    struct Case
    {
        const char* text;
        const char* name;
        float angle, spacing;
        int32_t style, lineType;
    };
    const Case cases[] = {
        {"Std;30;2.5;2;1", "Std", 30, 2.5f, 2, 1},
        // Empty fields are skipped, as are leading separators.
        {"Std;;30;2.5;2;1", "Std", 30, 2.5f, 2, 1},
        {";;Std;30;2.5;2;1;9", "Std", 30, 2.5f, 2, 1},
        // Fewer fields leave the new type's values; no number reads as 0.
        {"Lines;abc", "Lines", 0, 0, 0, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        StructHatchType t;
        ParseHatchType(c.text, t);
        EXPECT_EQ(t.name, c.name);
        EXPECT_FLOAT_EQ(t.angle, c.angle);
        EXPECT_FLOAT_EQ(t.spacing, c.spacing);
        EXPECT_EQ(t.style, c.style);
        EXPECT_EQ(t.lineType, c.lineType);
    }

    // A count of 3 with only the first key: three types, the last two new ones.
    Write("[Hachures]\nNb Hachure Types=3 \nHachure type 1=Std;30;2.5;2;1\n");
    const HatchTypeTable table = LoadHatchTypes(path);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].name, "Std");
    for (size_t k : {1u, 2u})
    {
        EXPECT_EQ(table[k].name, "");
        EXPECT_EQ(table[k].angle, 0.0f);
        EXPECT_EQ(table[k].spacing, 0.0f);
        EXPECT_EQ(table[k].style, 0);
    }

    // A damaged count reads a bounded table.
    Write("[Hachures]\nNb Hachure Types=2000000000\n");
    EXPECT_EQ(LoadHatchTypes(path).size(), 1000u);
}

TEST_F(HatchTypeFile, DefaultEntryAndRoundTrip)
{
    // No section: one "Default" type of the settings at start.
    Write("[Other]\nx=1\n");
    CurrentHatchSettings() = HatchSettings();
    HatchTypeTable table = LoadHatchTypes(path);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].name, "Default");
    EXPECT_EQ(table[0].angle, 45.0f);
    EXPECT_EQ(table[0].spacing, 5.0f);
    EXPECT_EQ(table[0].style, 1);
    EXPECT_EQ(table[0].lineType, 8);

    // Saved and loaded again with six decimals; the count is written with its blank, and the
    // start-up load takes the current settings from the first entry.
    table = {{"Fine", 12.3456789f, 0.125f, 4, 3}, {"Wide", 90, 10, 1, 6}};
    ASSERT_TRUE(SaveHatchTypes(table, path));
    Profile::CProfile file(path);
    EXPECT_EQ(file.GetProfileString("Hachures", "Nb Hachure Types"), "2 ");
    EXPECT_EQ(file.GetProfileString("Hachures", "Hachure type 1"), "Fine;12.345679;0.125000;4;3");
    const HatchTypeTable back = LoadHatchTypesAtStartUp(path);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_FLOAT_EQ(back[0].angle, 12.345679f);
    EXPECT_EQ(back[1].name, "Wide");
    EXPECT_EQ(back[1].lineType, 6);
    EXPECT_FLOAT_EQ(CurrentHatchSettings().angle, 12.345679f);
    EXPECT_EQ(CurrentHatchSettings().spacing, 0.125f);
    EXPECT_EQ(CurrentHatchSettings().style, 4);
    EXPECT_EQ(CurrentHatchSettings().lineType, 3);

    // A shorter table leaves the higher entries in the file, unread.
    ASSERT_TRUE(SaveHatchTypes({{"Only", 1, 2, 3, 4}}, path));
    EXPECT_EQ(LoadHatchTypes(path).size(), 1u);
    EXPECT_EQ(Profile::CProfile(path).GetProfileString("Hachures", "Hachure type 2"), "Wide;90.000000;10.000000;1;6");
}
