// The import pipeline's shared operations: layer masks, the ".PRF" profile table, DXF font codes.
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <DatabaseFixtures.h>
#include <Files/ImportUtilities.h>
#include <Database/CurrentBase.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Packs each value as two bytes, low byte first, whatever the host's own order. The cast to
// unsigned comes before the shift so that a negative value splits into its plain bit pattern: -20
// is 0xFFEC and gives EC, then FF.
std::string Int16s(const std::vector<int16_t>& values)
{
    std::string bytes;
    for (int16_t v : values)
    {
        bytes.push_back(static_cast<char>(static_cast<uint16_t>(v) & 0xFF));
        bytes.push_back(static_cast<char>(static_cast<uint16_t>(v) >> 8));
    }
    return bytes;
}
} // namespace

TEST(LayerMask, LowestSetBitAmongTheFifteenLayers)
{
    // Bits count from 1, so 8192 (bit 13 from zero) is layer 14, and 6 (layers 2 and 3) gives the
    // lower. A mask with none of the low fifteen bits set, such as 0, 0x8000 or 0x18000, falls
    // back to layer 1.
    const std::pair<int32_t, int32_t> cases[] = {{8192, 14}, {6, 2},       {0, 1},  {0x8000, 1},
                                                 {1, 1},     {0x4000, 15}, {-1, 1}, {0x18000, 1}};
    for (auto [mask, layer] : cases)
    {
        // The call overwrites its argument with the layer, so it works on a copy and the mask
        // stays whole for the failure message.
        int32_t value = mask;
        LowestSetBitNumber(value);
        EXPECT_EQ(value, layer) << mask;
    }
}

TEST(ProfileTableFile, CountsOutsideTheTableAreRejected)
{
    ProfileTable table{};
    struct Case
    {
        std::string bytes;
        int32_t ok;
        int16_t count;
    };
    // The first value is the count of those that follow. 5999 is the largest accepted; 6000 is
    // refused although all its values are present.
    std::vector<int16_t> full(6000, 3);
    full[0] = 5999;
    std::vector<int16_t> tooMany(6001, 3);
    tooMany[0] = 6000;
    const Case cases[] = {
        {Int16s({3, 10, -20, 30}), 1, 3}, {Int16s({0}), 1, 0},       {Int16s(full), 1, 5999}, {Int16s(tooMany), 0, 0},
        {Int16s({-1, 5}), 0, 0},          {Int16s({4, 1, 2}), 0, 0}, // fewer values than its count
        {std::string(1, '\x01'), 0, 0},   {std::string(), 0, 0},
    };
    for (const Case& c : cases)
    {
        // A stale count put in before each read shows that a refused table is left with count 0,
        // not with what it held.
        table[0] = 99;
        EXPECT_EQ(ReadProfileTableBytes(c.bytes, table), c.ok) << c.bytes.size();
        EXPECT_EQ(table[0], c.count) << c.bytes.size();
    }
    ASSERT_EQ(ReadProfileTableBytes(Int16s({3, 10, -20, 30}), table), 1);
    EXPECT_EQ(table[2], -20);
    EXPECT_EQ(table[3], 30);
}

TEST_F(ProgramProfileTest, ProfileTableIsReadBesideTheDrawing)
{
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // read.
    std::ofstream(dir.Path() / "A.PRF", std::ios::binary) << Int16s({2, 7, 8});
    std::string path = (dir.Path() / "A.des").string();
    EXPECT_EQ(FicV8ReadProfileTable(path), 1);
    // The path is also an output: it comes back naming the table that was read.
    EXPECT_EQ(path, (dir.Path() / "A.PRF").string());
    EXPECT_EQ(GetProfileTable()[0], 2);
    EXPECT_EQ(GetProfileTable()[2], 8);
    // Name and extension differ in case from the drawing's C.DES, and the table is still found.
    std::ofstream(dir.Path() / "c.prf", std::ios::binary) << Int16s({1, 5});
    std::string other = (dir.Path() / "C.DES").string();
    EXPECT_EQ(FicV8ReadProfileTable(other), 1);
    EXPECT_EQ(GetProfileTable()[1], 5);
    // With no table beside the drawing the count drops to 0, so the previous drawing's profiles do
    // not linger.
    std::string missing = (dir.Path() / "B.des").string();
    EXPECT_EQ(FicV8ReadProfileTable(missing), 0);
    EXPECT_EQ(GetProfileTable()[0], 0);
}

TEST(DxfFontCodes, LeadingCodeNamesTheFaceAndIsRemoved)
{
    struct Case
    {
        const char* text;
        const char* face;
        const char* after;
    };
    // The face ends at the bar and the removed code at the semicolon. Without a semicolon the face
    // is still taken but the text stays whole; without a bar, or with the code further in, the
    // default face is set.
    const Case cases[] = {
        {"\\fArial Narrow|b0|i0|c0|p34;Box", "Arial Narrow", "Box"},
        {"\\fCourier|b1", "Courier", "\\fCourier|b1"},
        {"Lid \\fTimes|b0;x", "Arial", "Lid \\fTimes|b0;x"},
        {"\\fNoBar;text", "Arial", "\\fNoBar;text"},
        {"", "Arial", ""},
    };
    CSuperBase db;
    // NormaliseTextFonts is given no drawing and works on the attached one.
    ASSERT_EQ(GestBddAttachBase(&db), 1);
    std::vector<CBddText*> texts;
    for (const Case& c : cases)
    {
        auto* text = new CBddText();
        text->SetText(c.text);
        text->SetFontName("Old");
        db.AddEntity(text);
        texts.push_back(text);
    }
    texts.back()->SetErased(1); // erased texts too
    // Its text starts with a complete code, yet a title block must keep both font and text.
    auto* titleBlock = new CBddTextCartouche();
    titleBlock->SetText("\\fArial|b0;Client");
    titleBlock->SetFontName("Old");
    db.AddEntity(titleBlock);
    NormaliseTextFonts("Arial");
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_EQ(texts[i]->GetFontName(), cases[i].face) << cases[i].text;
        EXPECT_EQ(texts[i]->GetText(), cases[i].after) << cases[i].text;
    }
    EXPECT_EQ(titleBlock->GetFontName(), "Old");
    EXPECT_EQ(titleBlock->GetText(), "\\fArial|b0;Client");
    GestBddDetachBase();
}
