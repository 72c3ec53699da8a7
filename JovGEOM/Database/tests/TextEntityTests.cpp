/*
 * Checks the plain text and the title-block text side by side: their records, baselines,
 * selection, measuring, draw looks, variables and copies. Shared cases build either class through
 * one factory and reach its accessors through a generic visitor, so both run the same assertions
 * and differ only where a flag says so. A text without a face is drawn with strokes and its length
 * follows from the character count; a text with a face is an outline text whose length is unknown
 * until a draw on a device context measures it. Extents and selection depend on that stored width,
 * so the draw has to come first.
 */
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>

#include "DatabaseFixtures.h"
#include "RecordBytes.h"
#include "StrokeFontFixture.h"

#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Framework/CPainterDC.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PenTables.h>
#include <Output/TextDrawing.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Output/StrokeFont.h>
#include <Profile/CProfile.h>
#include <TestSupport/DynamicType.h>
#include <TestSupport/HostApplication.h>
#include <TestSupport/RecordingDC.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// A face name makes an outline text, an empty one a stroke text. This name contains a space, which
// matters when a logged SelectFont call is split into words.
const char kFace[] = "Liberation Sans";

// Both classes, built the same way, for the cases they share.
std::unique_ptr<CBdd> MakeText(bool titleBlock, float x, float y, float angle, float height, uint8_t origin,
                               const std::string& text, const std::string& face = "")
{
    // The height goes into the radius argument, which is why the tests read it back with
    // GetRadius. The 1 after the origin is the second option, which records do not store; 400 is
    // the weight and the last 0 the underline.
    if (titleBlock)
        return std::make_unique<CBddTextCartouche>(x, y, angle, height, 0, CListAsso(), 0, LineTypes::Cut, 0, 0.0f,
                                                   origin, 1, text, face, 400, 0);
    return std::make_unique<CBddText>(x, y, angle, height, 0, CListAsso(), 0, LineTypes::Cut, 0, 0.0f, origin, 1, text,
                                      face, 400, 0);
}

std::unique_ptr<CBdd> MakeEmpty(bool titleBlock)
{
    if (titleBlock)
        return std::make_unique<CBddTextCartouche>();
    return std::make_unique<CBddText>();
}

// The accessors of either class.
template <class F>
auto With(CBdd& e, F f)
{
    // The body of f is compiled for both classes, so it may use only members they share, with the
    // same return type. The plain auto return yields a value, not a reference, so a result may
    // outlive a temporary entity. An entity of neither class ends in std::bad_cast.
    if (auto* t = dynamic_cast<CBddText*>(&e))
        return f(*t);
    return f(dynamic_cast<CBddTextCartouche&>(e));
}

int32_t MeasuredWidth(CBdd& e)
{
    return With(e, [](auto& t) { return t.GetMeasuredWidth(); });
}

// Reads the record that e writes (after its type code) into a fresh entity of the same class.
std::unique_ptr<CBdd> ReadBack(CBdd& e, bool titleBlock, int32_t mode = 0)
{
    // Writing uses mode 1 and reading mode 0 or 2. The five bytes skipped are the 01 tag and the
    // four-byte type code, so the end passed to the reader is the size less 5.
    CMemFile file;
    EXPECT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
    const std::vector<uint8_t>& bytes = file.GetBytes();
    CMemFile body(std::vector<uint8_t>(bytes.begin() + 5, bytes.end()));
    auto read = MakeEmpty(titleBlock);
    PendingAssociations pending;
    EXPECT_EQ(read->ReadWriteDes(&body, mode, static_cast<uint32_t>(bytes.size() - 5), &pending), 0);
    return read;
}

void Empty(float box[4])
{
    // The box is inside out, minimum above maximum, so the first point merged into it becomes both
    // corners and nothing of the starting values survives.
    box[0] = box[1] = FLT_MAX;
    box[2] = box[3] = -FLT_MAX;
}

// Ten pixels per millimetre on a 1000-pixel square: device (x, y) is world (x / 10, 100 - y / 10).
class TextEntities : public ProgramProfileTest
{
protected:
    TextEntities()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(1000, 1000, 100.0f);
    }
    ~TextEntities() override
    {
        // Tests change these shared values, and some do not put them back themselves. Resetting
        // them here keeps a device code or background from leaking into the next test.
        OutputDeviceCode = 0;
        WhiteBackgroundFlag = 0;
        ResetProgramContext();
    }

    std::unique_ptr<CSelect> World(int32_t mode, std::initializer_list<float> values, float aperture = 0.0f)
    {
        auto sel = std::make_unique<CSelect>(mode, aperture, 10, -1);
        sel->SetEG(&engine);
        // The number of values depends on the mode: two for a point pick in mode 10, four for the
        // windows of modes 11 to 14, one for modes 15 to 18.
        std::copy(values.begin(), values.end(), sel->GetCoordinates());
        return sel;
    }
    // 1 when the text is selected in mode by the criterion of values.
    int32_t Selects(CBdd& e, int32_t mode, std::initializer_list<float> values, float aperture = 0.0f)
    {
        // A fresh selector per call starts the count from nothing, so the count must equal the 0
        // or 1 that Draw returns. With no device context the call only tests the text.
        auto sel = World(mode, values, aperture);
        const int32_t result = e.Draw(nullptr, &engine, mode, sel.get());
        EXPECT_EQ(sel->GetCount(), result);
        return result;
    }

    CEG engine;
};
} // namespace

TEST_F(TextEntities, RecordsKeepTheirValuesAndTheTitleBlockItsLink)
{
    for (const bool titleBlock : {false, true})
    {
        SCOPED_TRACE(titleBlock ? "title block" : "text");
        // A degree sign, an accented letter and an arrow, which Windows-1252 lacks.
        auto e = MakeText(titleBlock, 12.5f, -3.25f, -30.0f, 4.5f, 2, "30\xC2\xB0 \xC3\xA9t\xC3\xA9\r\n\xE2\x86\x92x",
                          kFace);
        With(*e, [](auto& t) {
            t.SetTextParams(15.0f, 2, 5, t.GetText());
            t.SetUnderline(1);
            t.SetFontWeight(700);
            t.SetMeasuredWidth(120);
            t.SetQuestionLink(7);
        });
        // Modes 0 and 2 both read, and must give the same values. The text comes back with a
        // question mark for the arrow, as the record holds one byte per character, while the
        // degree sign and accents survive.
        for (const int32_t mode : {0, 2})
        {
            auto back = ReadBack(*e, titleBlock, mode);
            With(*back, [&](auto& t) {
                EXPECT_EQ(t.GetType(), titleBlock ? 35 : 34);
                EXPECT_EQ(t.GetX(), 12.5f);
                EXPECT_EQ(t.GetY(), -3.25f);
                EXPECT_EQ(t.GetAngle(), -30.0f);
                EXPECT_EQ(t.GetRadius(), 4.5f);
                EXPECT_EQ(t.GetSlant(), 15.0f);
                EXPECT_EQ(t.GetOption1(), 2);
                EXPECT_EQ(t.GetText(), "30\xC2\xB0 \xC3\xA9t\xC3\xA9\r\n?x");
                EXPECT_EQ(t.GetFontName(), kFace);
                EXPECT_EQ(t.GetUnderline(), 1);
                EXPECT_EQ(t.GetFontWeight(), 700);
                // Not stored.
                EXPECT_EQ(t.GetOption2(), 0);
                EXPECT_EQ(t.GetMeasuredWidth(), 0);
                // Only the title-block record has a place for the link. A plain text given link 7
                // therefore reads back as -1, the value of an entity never linked.
                EXPECT_EQ(t.GetQuestionLink(), titleBlock ? 7 : -1);
            });
        }
        // A title-block text never linked keeps -1 too.
        With(*e, [](auto& t) { t.SetQuestionLink(-1); });
        EXPECT_EQ(With(*ReadBack(*e, titleBlock), [](auto& t) { return t.GetQuestionLink(); }), -1);
    }
}

TEST_F(TextEntities, TheRecordsLayOutTheirTagsInOrder)
{
    // (1, 2), angle 90, height 3, line type CUT; slant 0, origin 1, link 4, "A", "B", 1, 400.
    const std::string common = "02 00 00 80 3f 03 00 00 00 40 04 00 00 b4 42 05 00 00 40 40 96 01 97 00 98 00 99 00";
    // Tag 12 holds the slant and 9a the origin. Each string is a tag, a four-byte count and its
    // bytes; then come the underline (3d) and the weight (3e), where 90 01 is 400. The
    // constructor's second option, 3, appears nowhere.
    const std::string text = "12 00 00 00 00 9a 01";
    const std::string strings = "d8 01 00 00 00 41 e1 01 00 00 00 42 3d 01 00 00 00 3e 90 01 00 00";
    CBddText t(1, 2, 90, 3, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 1, 3, "A", "B", 400, 1);
    t.SetQuestionLink(4);
    EXPECT_EQ(Written(t), "01 22 00 00 00 " + common + " " + text + " " + strings);
    CBddTextCartouche c(1, 2, 90, 3, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 1, 3, "A", "B", 400, 1);
    c.SetQuestionLink(4);
    // The title-block record differs by its type code, 23 for 22, and by tag 13 with the link,
    // placed between the origin and the strings.
    EXPECT_EQ(Written(c), "01 23 00 00 00 " + common + " " + text + " 13 04 00 00 00 " + strings);
    // The associations follow the common tags.
    CBdd target(2);
    target.SetNumber(9);
    c.SetAssoTarget(5, &target);
    // The pattern starts with the locks tag 99 and ends with the slant tag 12, so it also fixes
    // the place of the associations between the common values and the text's own.
    EXPECT_NE(Written(c).find("99 00 c8 09 00 00 00 01 00 00 00 05 09 00 00 00 12"), std::string::npos);
    // The defaults differ only by the weight.
    EXPECT_EQ(CBddText().GetFontWeight(), 400);
    EXPECT_EQ(CBddTextCartouche().GetFontWeight(), 0);
    EXPECT_EQ(CBddTextCartouche().GetQuestionLink(), -1);
}

TEST_F(TextEntities, DamagedRecordsAreRefused)
{
    for (const bool titleBlock : {false, true})
    {
        SCOPED_TRACE(titleBlock ? "title block" : "text");
        auto e = MakeText(titleBlock, 1, 2, 3, 4, 2, "ab\xC2\xB0", kFace);
        CBdd target(2);
        target.SetNumber(9);
        // The association puts a nested list into the record, so the cuts below also fall inside
        // it and not just inside plain values and strings.
        e->SetAssoTarget(5, &target);
        CMemFile whole;
        ASSERT_EQ(e->ReadWriteDes(&whole, 1, 0, nullptr), 0);
        const std::vector<uint8_t> body(whole.GetBytes().begin() + 5, whole.GetBytes().end());
        // Cut at every byte, value boundaries included: the record promised more.
        for (std::size_t cut = 0; cut < body.size(); ++cut)
        {
            auto read = MakeEmpty(titleBlock);
            PendingAssociations pending;
            CMemFile file(std::vector<uint8_t>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)));
            // The declared end stays at the full size while the file gets shorter, starting with
            // an empty one. Even a cut between two complete values must give 165, because running
            // out of bytes early is the error, not a half-read value.
            EXPECT_EQ(read->ReadWriteDes(&file, 0, static_cast<uint32_t>(body.size()), &pending), 165) << cut;
            EXPECT_LE(file.GetPosition(), cut);
        }
        auto read = MakeEmpty(titleBlock);
        PendingAssociations pending;
        CMemFile file(body);
        // A missing file, a missing pending list and a zero end each give 166. Modes 3 and -1 are
        // ignored with 0. The position check after the five calls shows that none of them consumed
        // a byte.
        EXPECT_EQ(read->ReadWriteDes(nullptr, 0, 10, &pending), 166);
        EXPECT_EQ(read->ReadWriteDes(&file, 0, 10, nullptr), 166);
        EXPECT_EQ(read->ReadWriteDes(&file, 0, 0, &pending), 166);
        EXPECT_EQ(read->ReadWriteDes(&file, 3, 10, &pending), 0);
        EXPECT_EQ(read->ReadWriteDes(&file, -1, 10, &pending), 0);
        EXPECT_EQ(file.GetPosition(), 0u);
    }
    // String counts are bounded by the file and by the record's end, which may come first.
    struct Case
    {
        const char* what;
        std::string body;
        uint32_t end;
    };
    // The first count is 0x7fffffff with two bytes behind it. In the third case the file holds all
    // four characters, but the end at 8 leaves room for three after the five bytes of tag and
    // count, so the record's end is the limit that counts.
    const Case cases[] = {
        {"text past the file", "d8 ff ff ff 7f 41 42", 7},
        {"face past the file", "e1 10 00 00 00 41 42", 7},
        {"text past the record", "d8 04 00 00 00 41 42 43 44 02 00 00 80 3f", 8},
        {"face past the record", "e1 03 00 00 00 41 42 43", 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddText t;
        t.SetText("kept");
        PendingAssociations pending;
        CMemFile file(HexBytes(c.body));
        EXPECT_EQ(t.ReadWriteDes(&file, 0, c.end, &pending), 165);
        EXPECT_LE(file.GetPosition(), c.end);
        // The old text must survive a failed read: the string may be stored only once its whole
        // length is known to fit.
        EXPECT_EQ(t.GetText(), "kept");
        EXPECT_EQ(t.GetFontName(), "");
    }
    // A zero byte ends a text; a text passes over a title-block text's link number.
    CBddText t;
    PendingAssociations pending;
    // The 19 bytes are a link of 5, a four-byte text with a zero after the A, and an empty face.
    // The text must step over the link's four bytes to find the next tag, yet must not store them.
    CMemFile file(HexBytes("13 05 00 00 00 d8 04 00 00 00 41 00 42 43 e1 00 00 00 00"));
    ASSERT_EQ(t.ReadWriteDes(&file, 0, 19, &pending), 0);
    EXPECT_EQ(t.GetText(), "A");
    EXPECT_EQ(t.GetQuestionLink(), -1);
}

TEST_F(TextEntities, StrokeBaselinesFollowTheOriginAndTheFirstLine)
{
    // Each character takes nine tenths of the height, so ABCD at height 10 is 36 long. Origin 1
    // puts it at 50 to 86, origin 2 steps back 18 to 32 and origin 3 steps back 36 to 14. A
    // leading return counts as two characters: five times 9 ends at 95. The substituted variable
    // becomes 123, three characters, and ends at 77.
    struct Case
    {
        const char* what;
        float angle;
        float height;
        uint8_t origin;
        std::string text;
        float box[4];
    };
    // Height 10: characters of 9.
    const Case cases[] = {
        {"left", 0, 10, 1, "ABCD", {50, 50, 86, 50}},
        {"origin 0 acts as 1", 0, 10, 0, "ABCD", {50, 50, 86, 50}},
        {"origin 7 acts as 1", 0, 10, 7, "ABCD", {50, 50, 86, 50}},
        {"middle", 0, 10, 2, "ABCD", {32, 50, 68, 50}},
        {"right", 0, 10, 3, "ABCD", {14, 50, 50, 50}},
        {"right, turned up", 90, 10, 3, "ABCD", {50, 14, 50, 50}},
        {"empty", 0, 10, 2, "", {50, 50, 50, 50}},
        {"first line only", 0, 10, 1, "AB\r\nCDEFG", {50, 50, 68, 50}},
        {"a leading return counts the whole text", 0, 10, 1, "\r\nABC", {50, 50, 95, 50}},
        // A variable counts as its value.
        {"substituted", 0, 10, 1, "&(100+23)&\r\nX", {50, 50, 77, 50}},
    };
    for (const bool titleBlock : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (titleBlock ? ", title block" : ""));
            auto e = MakeText(titleBlock, 50, 50, c.angle, c.height, c.origin, c.text);
            float box[4];
            Empty(box);
            e->UpdateExtents(&engine, box);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(box[i], c.box[i], 1e-4f) << i;
            // An empty text has a single point as its box and no baseline, so there is nothing to
            // pick along.
            if (c.box[0] == c.box[2] && c.box[1] == c.box[3])
                continue;
            // Picked along the baseline, not a character beyond its end.
            const float endX = c.angle == 0 ? c.box[2] : 50.0f;
            // The cases use only angles 0 and 90, so the baseline is either level at y 50 or
            // upright at x 50. The pick steps back 0.1 from the far end along that axis, and the
            // other axis stays put.
            const float endY = c.angle == 0 ? 50.0f : c.box[3];
            EXPECT_EQ(Selects(*e, 10, {endX - 0.1f * (c.angle == 0), endY - 0.1f * (c.angle != 0)}, 0.2f), 1);
            // This point lies 5 before the low end of the baseline, far more than the 0.2
            // aperture.
            const float beyondX = c.angle == 0 ? c.box[0] - 5.0f : 50.0f;
            const float beyondY = c.angle == 0 ? 50.0f : c.box[1] - 5.0f;
            EXPECT_EQ(Selects(*e, 10, {beyondX, beyondY}, 0.2f), 0);
        }
}

TEST_F(TextEntities, SizeCodesResolveForDrawingTestsAndExtents)
{
    // 'H' fills its whole cell, from its start to the next character's.
    const auto font = StrokeFontFixture::Write(dir.Path() / "Police.jov",
                                               StrokeFontFixture::Text(256, {{'H', {{0, 0, '1'}, {27, 30, '2'}}}}));
    // The font is named in a profile written to the test's own directory and loaded from there.
    // The load must succeed before the loop, since the line counts below rely on its H.
    Profile::CProfile(dir.Path() / "Fonts.ini").WriteProfileString("POLICES", "Default", font.string());
    ASSERT_EQ(LoadStrokeFont(1, dir.Path() / "Fonts.ini", "Default"), 1);
    for (const float code : {0.0f, -999.0f, -998.0f, -997.0f, -996.0f, -995.0f, -994.0f, -993.0f})
    {
        SCOPED_TRACE(code);
        // A character advances 27 units of a 30-unit height, and there are four of them: a
        // resolved height of 10 would give 36. The negative values are codes, so the height must
        // come from the engine and not from the number itself.
        const float length = ResolveTextHeight(&engine, code) / 30.0f * 27.0f * 4.0f;
        ASSERT_GT(length, 0.0f);
        CBddText e(10, 50, 0, code, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 1, 1, "HHHH", "", 400, 0);
        float box[4];
        Empty(box);
        e.UpdateExtents(&engine, box);
        EXPECT_NEAR(box[2] - box[0], length, 1e-4f);
        // Inside a window just larger than the resolved baseline, not one just shorter.
        EXPECT_EQ(Selects(e, 12, {9, 40, 10 + length + 0.2f, 60}), 1);
        EXPECT_EQ(Selects(e, 12, {9, 40, 10 + length - 0.2f, 60}), 0);
        // The strokes span the resolved length.
        TestSupport::RecordingDC dc;
        e.Draw(&dc, &engine, 0, nullptr);
        // One stroke per H gives four lines. The first starts at the text's x and the last ends at
        // the full length, which ties the drawn size to the one used by the extents and the
        // windows.
        ASSERT_EQ(dc.Lines().size(), 4u);
        EXPECT_NEAR(dc.Lines().front().x1, engine.WorldToDeviceX(10), 1);
        EXPECT_NEAR(dc.Lines().back().x2, engine.WorldToDeviceX(10 + length), 1);
    }
}

TEST_F(TextEntities, ModesThirteenAndFourteenTakeWhatTwelveAndElevenLeave)
{
    struct Text
    {
        const char* what;
        const char* face;
        int32_t width;
    };
    const Text texts[] = {
        {"stroke", "", 0}, {"outline never measured", kFace, 0}, {"outline measured", kFace, 200}, // 20 mm
    };
    // Windows around a text from (40, 50): wholly around, across its start, beside it, far off,
    // and around its start only.
    const std::vector<std::vector<float>> windows = {
        {30, 40, 80, 60}, {45, 40, 80, 60}, {30, 45, 80, 49}, {0, 0, 10, 10}, {38, 48, 42, 52},
    };
    for (const bool titleBlock : {false, true})
        for (const Text& t : texts)
            for (const auto& w : windows)
            {
                SCOPED_TRACE(std::string(t.what) + (titleBlock ? ", title block " : " ") + std::to_string(w[0]) + "," +
                             std::to_string(w[1]) + "," + std::to_string(w[2]) + "," + std::to_string(w[3]));
                auto e = MakeText(titleBlock, 40, 50, 0, 10, 1, "ABCD", t.face);
                // The width is set by hand in place of a measuring draw. At ten pixels per
                // millimetre 200 means 20, so this text runs from 40 to 60, while the stroke text
                // runs from 40 to 76.
                With(*e, [&](auto& x) { x.SetMeasuredWidth(t.width); });
                const auto in = [&](int32_t mode) { return Selects(*e, mode, {w[0], w[1], w[2], w[3]}); };
                // Mode 13 is the exact complement of 12, and 14 of 11, for the same window. This
                // has to hold for an unmeasured text too, which 11 and 12 refuse and the other two
                // therefore accept.
                EXPECT_EQ(in(13), 1 - in(12));
                EXPECT_EQ(in(14), 1 - in(11));
            }
}

TEST_F(TextEntities, AnOutlineTextNeverMeasuredHasNoExtentsAndOnlyTheNegatedWindowsTakeIt)
{
    for (const bool titleBlock : {false, true})
    {
        SCOPED_TRACE(titleBlock ? "title block" : "text");
        auto e = MakeText(titleBlock, 40, 50, 0, 10, 1, "ABCD", kFace);
        // The values are arbitrary and must come back untouched: with no measured width there is
        // no length to add to the box.
        float box[4] = {1, 2, 3, 4};
        e->UpdateExtents(&engine, box);
        EXPECT_EQ(box[0], 1.0f);
        EXPECT_EQ(box[3], 4.0f);
        EXPECT_EQ(Selects(*e, 10, {40, 50}, 1.0f), 0);
        EXPECT_EQ(Selects(*e, 11, {0, 0, 100, 100}), 0);
        EXPECT_EQ(Selects(*e, 12, {0, 0, 100, 100}), 0);
        EXPECT_EQ(Selects(*e, 13, {0, 0, 100, 100}), 1);
        EXPECT_EQ(Selects(*e, 14, {0, 0, 100, 100}), 1);
        for (const int32_t mode : {15, 16, 17, 18})
            EXPECT_EQ(Selects(*e, mode, {50}), 0) << mode;
        // Drawn without a context it stays unmeasured.
        e->Draw(nullptr, &engine, 0, nullptr);
        EXPECT_EQ(MeasuredWidth(*e), 0);
    }
}

TEST_F(TextEntities, OutlineTextsAreMeasuredWhenDrawn)
{
    // The application object is declared first so that it outlives everything using fonts, and the
    // image before the painter, because a QPainter must be gone before the image it paints on.
    const HostApplication application(true); // fonts need one
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CPainterDC dc(painter);
    // The widths the font gives at the texts' 40 pixels.
    TextFont font;
    font.face = kFace;
    // The texts below have height 4, which is 40 pixels at ten pixels per millimetre; the
    // reference widths are only comparable at that same size.
    font.height = 40;
    dc.SelectFont(font);
    const int32_t shortLine = dc.MeasureText("Hi").width;
    const int32_t longLine = dc.MeasureText("A much longer line").width;
    dc.SelectFont(TextFont());
    ASSERT_GT(shortLine, 0);
    // The long line must be clearly wider, or the cases could not tell the widest line from the
    // first.
    ASSERT_GT(longLine, 2 * shortLine);

    struct Case
    {
        bool titleBlock;
        std::string text;
        int32_t width;
    };
    // The two classes measure differently on several lines. A plain text takes its widest line
    // wherever it stands, a title-block text only its first, so the same string gives two widths.
    const Case cases[] = {
        {false, "Hi", shortLine},
        {true, "Hi", shortLine},
        {false, "Hi\r\nA much longer line", longLine}, // the widest line
        {true, "Hi\r\nA much longer line", shortLine}, // the first line
        {false, "A much longer line\r\nHi", longLine},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text + (c.titleBlock ? ", title block" : ""));
        auto e = MakeText(c.titleBlock, 40, 50, 0, 4, 1, c.text, kFace);
        // Measured before the mode is looked at: a mode that draws nothing measures too.
        EXPECT_EQ(e->Draw(&dc, &engine, 1, nullptr), 1);
        EXPECT_EQ(MeasuredWidth(*e), c.width);
        const float w = engine.DeviceToWorldLength(static_cast<float>(c.width));
        float box[4];
        Empty(box);
        e->UpdateExtents(&engine, box);
        EXPECT_NEAR(box[0], 40, 1e-4f);
        EXPECT_NEAR(box[2], 40 + w, 1e-4f);
        EXPECT_NEAR(box[1], 50, 1e-4f);
        EXPECT_NEAR(box[3], 54, 1e-4f); // one line height up
        // Picked over its measured length only.
        EXPECT_EQ(Selects(*e, 10, {40 + w - 0.5f, 50}, 0.2f), 1);
        EXPECT_EQ(Selects(*e, 10, {40 + w + 2.0f, 50}, 0.2f), 0);
        // Emptied, it is not measured again and keeps its width.
        With(*e, [](auto& t) { t.SetText(""); });
        e->Draw(&dc, &engine, 0, nullptr);
        EXPECT_EQ(MeasuredWidth(*e), c.width);
    }
    // The extents of the other origins, turned: two opposite corners of the line's box.
    const float w = engine.DeviceToWorldLength(static_cast<float>(shortLine));
    // Turned by 90 degrees, the line runs up in y and its height of 4 extends towards smaller x,
    // from 40 to 36. Origin 2 starts half the width below the point and origin 3 the whole width
    // below it.
    for (const uint8_t origin : {2, 3})
    {
        auto e = MakeText(false, 40, 50, 90, 4, origin, "Hi", kFace);
        e->Draw(&dc, &engine, 1, nullptr);
        float box[4];
        Empty(box);
        e->UpdateExtents(&engine, box);
        const float back = origin == 2 ? w / 2 : w;
        EXPECT_NEAR(box[1], 50 - back, 1e-3f) << int(origin);
        EXPECT_NEAR(box[3], 50 + w - back, 1e-3f) << int(origin);
        EXPECT_NEAR(box[0], 36, 1e-3f) << int(origin);
        EXPECT_NEAR(box[2], 40, 1e-3f) << int(origin);
    }
    // A metafile being written measures nothing: both keep what they had.
    for (const bool titleBlock : {false, true})
    {
        auto e = MakeText(titleBlock, 40, 50, 0, 4, 1, "Hi", kFace);
        e->Draw(&dc, &engine, 1, nullptr);
        // The text is changed after measuring, so a second measure would give the long line's
        // width. Still finding the short width shows that device code 7 suppressed it.
        With(*e, [](auto& t) { t.SetText("A much longer line"); });
        OutputDeviceCode = 7;
        e->Draw(&dc, &engine, 1, nullptr);
        OutputDeviceCode = 0;
        EXPECT_EQ(MeasuredWidth(*e), shortLine) << titleBlock;
    }
}

TEST_F(TextEntities, TheMeasuringFontTakesTheTextsFontValues)
{
    for (const bool titleBlock : {false, true})
    {
        auto e = MakeEmpty(titleBlock);
        With(*e, [](auto& t) {
            t.SetFontName(kFace);
            t.SetTextParams(10.0f, 1, 0, "Ab");
            t.SetRadius(-996.0f); // a size code: unresolved here, at least one pixel
            t.SetUnderline(0x101);
        });
        // Mode 1 draws nothing, so the first call logged comes from measuring. The code -996 loses
        // its sign and is scaled as if it were millimetres: 996 times 10 pixels is 9960. The slant
        // of 10 only switches italic on, and the underline value 0x101 arrives as 1.
        TestSupport::RecordingDC dc;
        e->Draw(&dc, &engine, 1, nullptr);
        ASSERT_FALSE(dc.Calls().empty());
        // Weight 400 for a text, 0 for a title-block text built by default; italic, underline byte.
        EXPECT_EQ(dc.Calls().front(),
                  std::string("SelectFont ") + kFace + " 9960 0 " + (titleBlock ? "0" : "400") + " 1 1");
        EXPECT_GT(MeasuredWidth(*e), 0);
    }
}

TEST_F(TextEntities, DrawModesChooseTheirLook)
{
    WhiteBackgroundFlag = 1;
    struct Case
    {
        int32_t mode;
        bool titleBlock;
        std::vector<std::string> looks; // raster operations and text colours, in order
    };
    // On the screen an outline text takes the text pen's colour (CUT: red).
    const Case cases[] = {
        {0, false, {"SetROP2 13", "SetTextColor 0x0000ff"}},
        {2, false, {"SetROP2 1", "SetTextColor 0x000000"}},
        {3, false, {"SetROP2 16", "SetTextColor 0xffffff", "SetROP2 13"}},
        {4, false, {"SetROP2 1", "SetTextColor 0x000000", "SetROP2 1", "SetTextColor 0x000000"}},
        {5, false, {"SetROP2 13", "SetROP2 13", "SetTextColor 0x0000ff"}},
        {6, false, {"SetROP2 7"}},
        {6, true, {}},
        {1, false, {}},
        {9, true, {}},
        {19, false, {}},
        {-1, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + (c.titleBlock ? " title block" : ""));
        auto e = MakeText(c.titleBlock, 40, 50, 0, 4, 1, "Hi", kFace);
        TestSupport::RecordingDC dc;
        EXPECT_EQ(e->Draw(&dc, &engine, c.mode, nullptr), 1);
        // Font and text calls are left out of the comparison, since measuring selects a font even
        // in modes that draw nothing.
        std::vector<std::string> looks;
        for (const std::string& call : dc.Calls())
            if (call.rfind("SetROP2", 0) == 0 || call.rfind("SetTextColor", 0) == 0)
                looks.push_back(call);
        EXPECT_EQ(looks, c.looks);
    }
    // On a black background the contrast is white.
    WhiteBackgroundFlag = 0;
    auto e = MakeText(false, 40, 50, 0, 4, 1, "Hi", kFace);
    TestSupport::RecordingDC dc;
    e->Draw(&dc, &engine, 2, nullptr);
    EXPECT_NE(std::find(dc.Calls().begin(), dc.Calls().end(), "SetROP2 16"), dc.Calls().end());
    EXPECT_NE(std::find(dc.Calls().begin(), dc.Calls().end(), "SetTextColor 0xffffff"), dc.Calls().end());
    // A marked, selected text shows only its end marks.
    auto marked = MakeText(false, 40, 50, 0, 4, 1, "Hi");
    // This text has no face, so it is a stroke text. The limit of 6 pixels on each line's
    // horizontal extent excludes a line along the baseline, which for two characters of height 4
    // would span 72.
    marked->SetMarked(1);
    TestSupport::RecordingDC marks;
    marked->Draw(&marks, &engine, 4, nullptr);
    ASSERT_FALSE(marks.Lines().empty());
    for (const auto& l : marks.Lines())
        EXPECT_LE(std::abs(l.x2 - l.x1), 6);
}

TEST_F(TextEntities, VariablesAreShownAtEveryDrawAndTheStoredTextStays)
{
    auto e = MakeText(true, 40, 50, 0, 4, 1, "n=&(2*21)&", kFace);
    // Returns what follows the last space of the first TextOut call, so the text shown must not
    // contain spaces itself. Without such a call the result is empty.
    const auto shown = [&] {
        TestSupport::RecordingDC dc;
        e->Draw(&dc, &engine, 0, nullptr);
        for (const std::string& call : dc.Calls())
            if (call.rfind("TextOut ", 0) == 0)
                return call.substr(call.rfind(' ') + 1);
        return std::string();
    };
    EXPECT_EQ(shown(), "n=42");
    // In raw text mode the variable is shown as typed. The entity is the same one drawn a moment
    // before, so the evaluated 42 cannot have been written back into it.
    engine.SetRawTextMode(1);
    EXPECT_EQ(shown(), "n=&(2*21)&");
    EXPECT_EQ(With(*e, [](auto& t) { return t.GetText(); }), "n=&(2*21)&");
}

TEST_F(TextEntities, SettersStoreValuesUnchecked)
{
    CBddText t;
    // The locks on angle and radius do not hold back a text's setters, unlike the radius lock in a
    // surface's copy. Negative values must also pass unchanged, because a radius such as -995 is a
    // size code.
    t.SetLocks(des99::kLockAngle | des99::kLockRadius);
    t.SetAngle(-30);
    t.SetRadius(-995);
    EXPECT_EQ(t.GetAngle(), -30.0f);
    EXPECT_EQ(t.GetRadius(), -995.0f);
    EXPECT_EQ(t.ApplyMatrix(nullptr), 0);
    EXPECT_EQ(t.Explode(0, 0), nullptr);
}

TEST_F(TextEntities, CopiesAndClonesCarryEveryValue)
{
    CBdd target(2);
    target.SetNumber(9);
    for (const bool titleBlock : {false, true})
    {
        SCOPED_TRACE(titleBlock ? "title block" : "text");
        auto e = MakeText(titleBlock, 1, 2, 3, 4, 3, "ab\r\ncd", kFace);
        e->SetAssoTarget(5, &target);
        e->SetLayer(4);
        e->SetGroup(6);
        e->SetMarked(1);
        e->SetLocks(des99::kLockAngle);
        With(*e, [](auto& t) {
            t.SetTextParams(12.0f, 3, -2, t.GetText());
            t.SetMeasuredWidth(77);
            t.SetQuestionLink(5);
            t.SetUnderline(1);
            t.SetFontWeight(300);
        });
        std::unique_ptr<CBdd> clone(GestBddCloneEntity(e.get()));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(DynamicType(*clone), DynamicType(*e));
        // Comparing records covers the stored values only. The mark, the second option, the
        // measured width and a plain text's link are not in them, so they are checked one by one.
        EXPECT_EQ(Written(*clone), Written(*e));
        EXPECT_EQ(clone->IsMarked(), 1);
        EXPECT_EQ(clone->GetLocks(), des99::kLockAngle);
        ASSERT_EQ(clone->GetAssoList().GetCount(), 1);
        With(*clone, [](auto& t) {
            EXPECT_EQ(t.GetOption2(), -2);
            EXPECT_EQ(t.GetMeasuredWidth(), 77);
            EXPECT_EQ(t.GetQuestionLink(), 5);
        });
        // Onto itself nothing changes.
        const std::string before = Written(*e);
        // Copying an entity onto itself must return it intact, associations included; a copy that
        // emptied its own list before reading the source would lose them here.
        With(*e, [](auto& t) { EXPECT_EQ(t.CopyFrom(&t), &t); });
        EXPECT_EQ(Written(*e), before);
    }
    // The type code alone does not make a title-block text.
    CBddText impostor;
    // The clone function must also look at the real class: a plain text carrying the title-block
    // type code gets a null result, not a clone of the wrong kind.
    impostor.SetType(des99::kTypeTitleBlockText);
    EXPECT_EQ(GestBddCloneEntity(&impostor), nullptr);
}
