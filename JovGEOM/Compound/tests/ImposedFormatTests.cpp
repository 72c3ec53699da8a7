/*
 * Builds board and die-board formats in memory and compares what they report, write and draw with
 * numbers worked out from their sizes. Plain tests look at extents, record bytes, clones and the
 * strokes of the die outline. The fixture tests draw the same entities on a recording device
 * context, then into plotter or DXF files that are read back. Those drawings depend on
 * process-wide state (program context, pens, output device, profile settings), so the fixture
 * resets the context on both sides of each test and a setting is written before the draw that
 * depends on it.
 */
#include "CompoundTestSupport.h"
#include "DatabaseFixtures.h"
#include "RecordBytes.h"

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/DieBoardOutline.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PenTables.h>
#include <Output/PlotSetup.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

using CompoundTestSupport::DxfDrawing;

namespace
{
// Corner at (10, 20) and size 800 x 600, so at scale 1 the far corner is (810, 620); the expected
// extents and lines below rest on these numbers. The layer also selects the look: 13 turns the
// label, kCornerMarkLayer replaces the frame by corner marks.
CBddCartImpose Board(uint8_t layer = 1)
{
    return CBddCartImpose(10, 20, 800, 600, 700, 500, 0, 0, 0, 0, CListAsso(), layer, LineTypes::Cut, 0);
}

class FormatDrawing : public ProgramProfileTest
{
protected:
    FormatDrawing()
    {
        // The reset comes before the pens are loaded, so a test starts with the pens of its own
        // profile and not with what an earlier test left.
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(1000, 1000, 1000.0f);
    }
    ~FormatDrawing() override
    {
        // A test that stops halfway can leave the shared output open. It is closed while
        // OutputDeviceCode still holds the code it was opened with, and only then is the code set
        // to 0.
        if (OutputIsOpen())
            OutputCloseFile();
        OutputDeviceCode = 0;
        ResetProgramContext();
    }

    size_t CountCalls(const TestSupport::RecordingDC& dc, const std::string& verb) const
    {
        // rfind from position 0 can only match at the start, so this counts the recorded calls
        // that begin with the verb, whatever arguments follow.
        return static_cast<size_t>(std::count_if(dc.Calls().begin(), dc.Calls().end(),
                                                 [&](const std::string& c) { return c.rfind(verb, 0) == 0; }));
    }

    // The entity's mode-0 drawing as the plotter file of device code 11.
    std::string Plot(CBdd& e)
    {
        const auto path = dir.Path() / "format.plt";
        float box[4] = {0, 0, 1000, 1000};
        CompoundTestSupport::WriteOutput(e, engine, path, box, 11);
        // Binary mode keeps the line ends as written, which matters because the tests search for a
        // pattern containing a newline.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static size_t Occurrences(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // The search goes on one character after each hit, so overlapping matches would count too.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    CEG engine;
};
} // namespace

TEST(ImposedFormat, ExtentsFollowTheScaledSize)
{
    CBddCartImpose board = Board();
    EXPECT_EQ(board.IsFinite(), 0);
    EXPECT_EQ(board.GetRadius(), 1.0f);
    // An inverted box: whatever is merged first replaces all four limits, so the result is the
    // board's own extents, 10 + 800 = 810 and 20 + 600 = 620.
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    board.UpdateExtents(nullptr, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{10, 20, 810, 620}));
    board.SetRadius(0.5f);
    EXPECT_EQ(board.IsFinite(), 0);
    board.UpdateExtents(nullptr, box); // widened, never reset
    EXPECT_EQ(box[2], 810.0f);
    // A new inverted box is needed to see the smaller size. At scale 0.5 the corner stays and the
    // far one moves to 10 + 400 = 410 and 20 + 300 = 320.
    float fresh[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    board.UpdateExtents(nullptr, fresh);
    EXPECT_EQ(std::vector<float>(fresh, fresh + 4), (std::vector<float>{10, 20, 410, 320}));
}

TEST(ImposedFormatRecord, SevenValuesBehindEachClassesTags)
{
    // In the order of the Values members, which is not the order of the record: there the fifth
    // one, 5, is written first.
    const CBddImposedFormat::Values values = {800, 600, 700, 500, 5, 6, 7};
    struct Case
    {
        std::unique_ptr<CBddImposedFormat> written;
        std::unique_ptr<CBddImposedFormat> read;
        uint8_t firstTag;
        int32_t type;
    };
    Case cases[2];
    cases[0] = {std::make_unique<CBddCartImpose>(10, 20, 800, 600, 700, 500, 5, 6, 7, 0, CListAsso(), 3, 1, 2),
                std::make_unique<CBddCartImpose>(), 47, 18};
    cases[1] = {std::make_unique<CBddBoisImpose>(10, 20, 800, 600, 700, 500, 5, 6, 7, 0, CListAsso(), 3, 1, 2),
                std::make_unique<CBddBoisImpose>(), 40, 67};
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CMemFile file;
        ASSERT_EQ(c.written->ReadWriteDes(&file, 1, 0, nullptr), 0);
        const std::vector<uint8_t>& bytes = file.GetBytes();
        // Tag 1 and the type, tags 2-5 of five bytes, 150-153 of two, then the seven values with
        // value 5 first.
        ASSERT_EQ(bytes.size(), 5u + 4 * 5 + 4 * 2 + 7 * 5);
        // Only the low byte of the type is compared; both types, 18 and 67, fit in it.
        EXPECT_EQ(bytes[1], static_cast<uint8_t>(c.type));
        EXPECT_EQ(ToHex({bytes.begin() + 5, bytes.begin() + 10}), "02 00 00 20 41");
        // The values start at byte 33. Item i has its tag at 33 + 5 * i and its float in the next
        // four bytes, so the last item ends at byte 67 of 68.
        const size_t valuesAt = 5 + 20 + 8;
        const float order[7] = {5, 800, 600, 700, 500, 6, 7};
        for (int i = 0; i < 7; ++i)
        {
            EXPECT_EQ(bytes[valuesAt + 5 * i], c.firstTag + i);
            float v = 0;
            // The floats follow one-byte tags and are not aligned, so they are copied out instead
            // of read through a pointer cast.
            std::memcpy(&v, &bytes[valuesAt + 5 * i + 1], 4);
            EXPECT_EQ(v, order[i]);
        }
        // The reader gets the record without its first five bytes: the type in them has already
        // decided which class is constructed.
        const std::vector<uint8_t> body(bytes.begin() + 5, bytes.end());
        PendingAssociations pending;
        CMemFile in(body);
        ASSERT_EQ(c.read->ReadWriteDes(&in, 0, static_cast<uint32_t>(body.size()), &pending), 0);
        EXPECT_EQ(c.read->GetFormat(), values);
        EXPECT_EQ(c.read->GetX(), 10.0f);
        EXPECT_EQ(c.read->GetY(), 20.0f);
        EXPECT_EQ(c.read->GetRadius(), 1.0f);
        EXPECT_EQ(c.read->GetLayer(), 3);
        EXPECT_EQ(c.read->IsFinite(), 0);
    }
}

TEST(ImposedFormat, CopiesAndClonesAreNotFinite)
{
    CBddCartImpose board = Board();
    CBddBoisImpose die(-50, 0, 100, 60, 90, 50, 0, 0, 0, 0, CListAsso(), 4, LineTypes::Cut, 0);
    // Cloning goes through the base pointer, so the clone has to find the concrete class by
    // itself.
    for (CBdd* source : {static_cast<CBdd*>(&board), static_cast<CBdd*>(&die)})
    {
        // Set before cloning, so that the comparison below shows the locks are carried over.
        source->SetLocks(des99::kLockFurther);
        std::unique_ptr<CBdd> clone(GestBddCloneEntity(source));
        auto* copy = dynamic_cast<CBddImposedFormat*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetType(), source->GetType());
        EXPECT_EQ(copy->GetFormat(), static_cast<CBddImposedFormat*>(source)->GetFormat());
        EXPECT_EQ(copy->GetX(), source->GetX());
        EXPECT_EQ(copy->GetLocks(), des99::kLockFurther);
        EXPECT_EQ(copy->IsFinite(), 0);
    }
    // The loop only proves the common base class; this proves the die board's own class. The
    // temporary unique_ptr frees the clone at the end of the statement.
    EXPECT_NE(dynamic_cast<CBddBoisImpose*>(std::unique_ptr<CBdd>(GestBddCloneEntity(&die)).get()), nullptr);
}

TEST_F(FormatDrawing, TheSizeLabelFollowsTheLayerAndTheSetting)
{
    struct Case
    {
        const char* what;
        uint8_t layer;
        int32_t heightFirst;
        const char* label;
    };
    const Case cases[] = {
        {"width first", 1, 0, "800 x 600"},
        {"the setting asks for the height first", 1, 1, "600 x 800"},
        {"layer 13", 13, 0, "600 x 800"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Written before the draw, since the label is put together while drawing.
        profile.WriteProfileInt("Preferences", "FmtCartonYX", c.heightFirst);
        CBddCartImpose board = Board(c.layer);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(board.Draw(&dc, &engine, 0, nullptr), 1);
        // The label is static and shared by all boards, so it has to be read straight after the
        // draw it belongs to.
        EXPECT_EQ(CBddCartImpose::GetBoardFormatLabel(), c.label);
        EXPECT_GE(dc.Lines().size(), 4u);
        // The marked look always puts the width first, and the erase wipes that label.
        dc.Clear();
        ASSERT_EQ(board.Draw(&dc, &engine, 2, nullptr), 1);
        EXPECT_EQ(CBddCartImpose::GetBoardFormatLabel(), "800 x 600");
    }
}

TEST_F(FormatDrawing, OnLayer16OnlyCornerMarks)
{
    CBddCartImpose board = Board(CBddCartImpose::kCornerMarkLayer);
    TestSupport::RecordingDC dc;
    ASSERT_EQ(board.Draw(&dc, &engine, 0, nullptr), 1);
    // A cross of two strokes and a circle at each corner, no frame and no label.
    EXPECT_EQ(dc.Lines().size(), 8u);
    EXPECT_EQ(CountCalls(dc, "Arc"), 4u);
    EXPECT_EQ(CountCalls(dc, "TextOut"), 0u);

    // The plotter gets the circles of radius 2.5 and no cross.
    const std::string plot = Plot(board);
    EXPECT_EQ(Occurrences(plot, "CI"), 4u) << plot;
    EXPECT_EQ(Occurrences(plot, "PD;\nPA"), 0u) << plot;
}

TEST_F(FormatDrawing, FramesGoToFilesWithoutTheLabel)
{
    CBddCartImpose board = Board();
    const std::string plot = Plot(board);
    // One pen-down stroke for each side of the frame.
    EXPECT_EQ(Occurrences(plot, "PD;\nPA"), 4u) << plot;
    EXPECT_EQ(Occurrences(plot, "LB"), 0u) << plot;

    float box[4] = {0, 0, 1000, 1000};
    const DxfDrawing dxf = CompoundTestSupport::WriteAndRead(board, engine, dir.Path() / "board.dxf", box);
    EXPECT_EQ(dxf.audit, "audit errors 0 fixes 0");
    EXPECT_EQ(dxf.Of("LINE").size(), 4u);
    EXPECT_TRUE(dxf.Of("TEXT").empty());
    EXPECT_TRUE(dxf.HasLine(10, 20, 810, 20));
    EXPECT_TRUE(dxf.HasLine(810, 620, 10, 620));

    // Corner marks in a file: crosses and full circles of radius 2.5.
    CBddCartImpose marks = Board(CBddCartImpose::kCornerMarkLayer);
    const DxfDrawing corners = CompoundTestSupport::WriteAndRead(marks, engine, dir.Path() / "corners.dxf", box);
    EXPECT_EQ(corners.Of("LINE").size(), 8u);
    const auto circles = corners.Of("CIRCLE");
    // Stops the test here if circles are missing, since the next line indexes the third one.
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[2].values, (std::vector<double>{10, 620, 2.5})); // P1, P2, P4, P3
    // The horizontal stroke of the second corner's cross: 810 - 2.5 to 810 + 2.5 at y = 20.
    EXPECT_TRUE(corners.HasLine(807.5, 20, 812.5, 20));
}

TEST(DieBoardOutline, FortyStrokesWithThreeNotchesASide)
{
    // The point given is the middle of the bottom side, so x runs from -50 to 50 and y from 0 to
    // 60. Each side has four pieces and three notches of two strokes: 4 + 6 = 10, times four
    // sides.
    const std::vector<DieBoardStroke> strokes = DieBoardOutline(0, 0, 100, 60);
    ASSERT_EQ(strokes.size(), 40u);
    // Turns middle, angle and half length back into start and end, in the direction the stroke is
    // walked.
    const auto ends = [](const DieBoardStroke& s) {
        const double a = s.angle * 0.01745329251;
        return std::vector<double>{s.cx - s.halfLength * std::cos(a), s.cy - s.halfLength * std::sin(a),
                                   s.cx + s.halfLength * std::cos(a), s.cy + s.halfLength * std::sin(a)};
    };
    // Bottom side, walked from the left: piece, two notch strokes, piece ...
    const std::vector<std::vector<double>> bottom = {
        {-50, 0, -26.25, 0}, {-26.25, 0, -25.6, 1}, {-24.4, 1, -23.75, 0}, {-23.75, 0, -1.25, 0}, {-1.25, 0, -0.6, 1},
        {0.6, 1, 1.25, 0},   {1.25, 0, 23.75, 0},   {23.75, 0, 24.4, 1},   {25.6, 1, 26.25, 0},   {26.25, 0, 50, 0}};
    for (size_t i = 0; i < bottom.size(); ++i)
    {
        // The notches sit at the quarters, x = -25, 0 and 25, each 2.5 wide at its foot. The first
        // piece therefore ends at -25 - 1.25 = -26.25 and the next starts at -23.75.
        const std::vector<double> e = ends(strokes[i]);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(e[k], bottom[i][k], 0.001) << i << " " << k;
    }
    // The notch strokes of each side go into the board, with the angles the frames were made with.
    const float angles[4][2] = {{56.976f, 303.02f}, {146.976f, 33.02f}, {236.976f, 123.024f}, {326.976f, 213.024f}};
    const float pieceAngle[4] = {0, 90, 180, 270};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 10; ++k)
        {
            const DieBoardStroke& s = strokes[static_cast<size_t>(side * 10 + k)];
            // Pieces fall on k = 0, 3, 6 and 9, with the two strokes of a notch between them.
            const int slot = k % 3; // 0 a piece, 1 and 2 the notch strokes
            // Compared exactly, so the table cannot be replaced by adding 90 degrees per side:
            // 33.02 + 90 gives 123.02, not the 123.024 of the third side.
            EXPECT_EQ(s.angle, slot == 0 ? pieceAngle[side] : angles[side][slot - 1]) << side << " " << k;
            if (slot != 0)
            {
                // A notch stroke goes 0.65 along the side and 1 into the board: its length is
                // 1.19269, half of it 0.59634.
                EXPECT_EQ(s.halfLength, 0.59634f);
                EXPECT_TRUE(s.cx > -50 && s.cx < 50 && s.cy > 0 && s.cy < 60) << side << " " << k;
            }
        }
    // Right side pieces: (h/4 - 1.25) / 2 at the ends, (h/4 - 2.5) / 2 between the notches.
    EXPECT_FLOAT_EQ(strokes[10].halfLength, 6.875f);
    // With h = 60 a quarter is 15: (15 - 2.5) / 2 = 6.25 here, and (15 - 1.25) / 2 = 6.875 for the
    // end piece above.
    EXPECT_FLOAT_EQ(strokes[13].halfLength, 6.25f);
    EXPECT_FLOAT_EQ(strokes[10].cx, 50.0f);
    EXPECT_FLOAT_EQ(strokes[10].cy, 6.875f);
}

TEST(DieBoardOutline, ASideTooShortForItsNotchesIsOnePiece)
{
    // The 8-long sides would get pieces of negative length across their notches.
    const std::vector<DieBoardStroke> strokes = DieBoardOutline(0, 0, 100, 8);
    // Ten strokes on each 100-long side and one on each 8-long side, where a quarter of 2 is less
    // than the 2.5 of a notch. The right side is thus the single stroke at index 10.
    ASSERT_EQ(strokes.size(), 22u);
    const DieBoardStroke& right = strokes[10];
    EXPECT_EQ(right.angle, 90.0f);
    EXPECT_FLOAT_EQ(right.cx, 50.0f);
    EXPECT_FLOAT_EQ(right.cy, 4.0f);
    EXPECT_FLOAT_EQ(right.halfLength, 4.0f);
    for (const DieBoardStroke& s : strokes)
        EXPECT_GT(s.halfLength, 0.0f);
}

TEST_F(FormatDrawing, TheDieBoardOutlineReadsBackFromDxf)
{
    // Corner at x = -50 and width 100 put the middle of the bottom side at (0, 0), so the file
    // must hold the strokes of DieBoardOutline(0, 0, 100, 60).
    CBddBoisImpose die(-50, 0, 100, 60, 90, 50, 0, 0, 0, 0, CListAsso(), 4, LineTypes::Cut, 0);
    float box[4] = {-60, -10, 60, 70};
    const DxfDrawing dxf = CompoundTestSupport::WriteAndRead(die, engine, dir.Path() / "die.dxf", box);
    EXPECT_EQ(dxf.audit, "audit errors 0 fixes 0");
    EXPECT_EQ(dxf.Of("LINE").size(), 40u);
    for (const auto& l : std::vector<std::vector<double>>{{-50, 0, -26.25, 0},
                                                          {-23.75, 0, -1.25, 0},
                                                          {1.25, 0, 23.75, 0},
                                                          {26.25, 0, 50, 0},
                                                          {-26.25, 0, -25.6, 1},
                                                          {-24.4, 1, -23.75, 0},
                                                          {50, 0, 50, 13.75},
                                                          {50, 13.75, 49, 14.4}})
        EXPECT_TRUE(dxf.HasLine(l[0], l[1], l[2], l[3])) << l[0] << " " << l[1] << " " << l[2] << " " << l[3];

    // The selected look of a marked die board draws nothing; the thin look its rectangle.
    TestSupport::RecordingDC dc;
    // Marked only after the file is written, so the DXF shows the unmarked board.
    die.SetMarked(1);
    // Draw returns 1 even when it draws nothing, so the recorded lines have to be checked as well.
    EXPECT_EQ(die.Draw(&dc, &engine, 4, nullptr), 1);
    EXPECT_TRUE(dc.Lines().empty());
    EXPECT_EQ(die.Draw(&dc, &engine, 6, nullptr), 1);
    // The recorder was still empty after the selected look, so these lines all come from the thin
    // one.
    EXPECT_GE(dc.Lines().size(), 4u);
}
