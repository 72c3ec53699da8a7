// The board-format dialog's rules on small drawings: an 80 x 40 rectangle from (10, 20) unless a
// test says otherwise.
#include <Dialogs/BoardFormatForm.h>

#include "BoardFormatTestDrawing.h"

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Database/CBddText.h>
#include <Des99Format/Des99Format.h>
#include <Services/LanguageLibrary.h>

#include <gtest/gtest.h>

namespace
{
// The two modes stand apart from the given fields because the test copies them in just before the
// calculation.
struct ComputeCase
{
    const char* name;
    int32_t imposedSize;
    int32_t marginMode;
    BoardFormatFields given;
    BoardFormatFields expected; // only the seven values are compared
};

// Margins are passed in the order left, bottom, right, top. The modes and other fields keep their
// defaults.
BoardFormatFields Values(float width, float height, float uniform, float left, float bottom, float right, float top)
{
    BoardFormatFields f;
    f.sheetWidth = width;
    f.sheetHeight = height;
    f.uniformMargin = uniform;
    f.leftMargin = left;
    f.bottomMargin = bottom;
    f.rightMargin = right;
    f.topMargin = top;
    return f;
}
} // namespace

// With an imposed 100 x 70 sheet and uniform margin 6, left and right are (100 - 80) / 2 = 10 and
// top is 70 - 40 - 6 = 24. Given left 3 and bottom 7, right is 100 - 80 - 3 = 17. Without an
// imposed size, margins 1 and 3 give the width 80 + 1 + 3 = 84. With four margins, the uniform
// value takes the bottom one. A width of 100.5 gives 10.25, kept as 10.2.
TEST(BoardFormatRules, DerivedValuesFollowTheSizeAndMarginModes)
{
    // dx 80, dy 40 throughout.
    const ComputeCase cases[] = {
        {"imposed size, uniform margin: centred across, margin above the bottom", 1, 0, Values(100, 70, 6, 0, 0, 0, 0),
         Values(100, 70, 6, 10, 6, 10, 24)},
        {"imposed size, four margins: right and top follow", 1, 1, Values(100, 70, 0, 3, 7, 0, 0),
         Values(100, 70, 7, 3, 7, 17, 23)},
        {"margins give the size, uniform margin", 0, 0, Values(0, 0, 5, 0, 0, 0, 0), Values(90, 50, 5, 5, 5, 5, 5)},
        {"margins give the size, four margins", 0, 1, Values(0, 0, 0, 1, 2, 3, 4), Values(84, 46, 2, 1, 2, 3, 4)},
        {"one decimal, an exact half toward zero", 1, 0, Values(100.5f, 70, 0, 0, 0, 0, 0),
         Values(100.5f, 70, 0, 10.2f, 0, 10.2f, 30)},
    };
    for (const ComputeCase& c : cases)
    {
        BoardFormatFields f = c.given;
        f.imposedSize = c.imposedSize;
        f.marginMode = c.marginMode;
        // Works in place: the given values and the results share one structure.
        ComputeBoardFormat(f, 80.0f, 40.0f);
        const BoardFormatFields& e = c.expected;
        EXPECT_FLOAT_EQ(f.sheetWidth, e.sheetWidth) << c.name;
        EXPECT_FLOAT_EQ(f.sheetHeight, e.sheetHeight) << c.name;
        EXPECT_FLOAT_EQ(f.uniformMargin, e.uniformMargin) << c.name;
        EXPECT_FLOAT_EQ(f.leftMargin, e.leftMargin) << c.name;
        EXPECT_FLOAT_EQ(f.bottomMargin, e.bottomMargin) << c.name;
        EXPECT_FLOAT_EQ(f.rightMargin, e.rightMargin) << c.name;
        EXPECT_FLOAT_EQ(f.topMargin, e.topMargin) << c.name;
    }
}

// A value is writable only if the modes do not derive it. Right and top are open just when four
// margins define the size, since an imposed size fixes them from left and bottom.
TEST(BoardFormatRules, OnlyTheGivenValuesAreWritable)
{
    struct Case
    {
        int32_t imposedSize, marginMode;
        bool size, leftBottom, rightTop, uniform;
    };
    const Case cases[] = {
        {1, 1, true, true, false, false},
        {1, 0, true, false, false, true},
        {0, 1, false, true, true, false},
        {0, 0, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        BoardFormatFields f;
        f.imposedSize = c.imposedSize;
        f.marginMode = c.marginMode;
        const BoardFormatWritable w = GetBoardFormatWritable(f);
        EXPECT_EQ(w.size, c.size) << c.imposedSize << c.marginMode;
        EXPECT_EQ(w.leftBottom, c.leftBottom) << c.imposedSize << c.marginMode;
        EXPECT_EQ(w.rightTop, c.rightTop) << c.imposedSize << c.marginMode;
        EXPECT_EQ(w.uniformMargin, c.uniform) << c.imposedSize << c.marginMode;
    }
}

namespace
{
// Starts each test with a drawing from (10, 20) to (90, 60), against which the margins and
// positions below are worked out.
class BoardFormat : public board_test::BoardDrawingTest
{
protected:
    BoardFormat() { Rectangle(10, 20, 90, 60, 1); }

    // The database, the engine and the mode must be set before Initialise, which fills the fields
    // from them.
    BoardFormatForm Form(int32_t carton)
    {
        BoardFormatForm form;
        form.SetDatabase(&base);
        form.SetGraphicEngine(&engine);
        form.SetCartonMode(carton);
        form.Initialise();
        return form;
    }

    template <class Format>
    Format* AddFormat(float x, float y, float width, float height, LineType lineType, bool erased = false)
    {
        // The drawing size is fixed at 80 x 40 to match the fixture's rectangle; the group of four
        // zeros after it leaves the stored margins unset, so the form has to work them out from
        // the positions.
        auto* format = Add(new Format(x, y, width, height, 80, 40, 0, 0, 0, 0, CListAsso(), 1, lineType, uint8_t{0}));
        if (erased)
            format->SetErased(1);
        return format;
    }

    // Lists formats in key order, erased ones included, so a format's place in the result does not
    // move when an earlier one is erased.
    std::vector<CBddImposedFormat*> Formats(EntityTypeCode type)
    {
        std::vector<CBddImposedFormat*> found;
        // Entity keys count from 1 up to and including GetCount().
        for (int32_t key = 1; key <= base.GetCount(); ++key)
            if (base.GetEntityAt(key)->GetType() == type)
                found.push_back(static_cast<CBddImposedFormat*>(base.GetEntityAt(key)));
        return found;
    }
};
} // namespace

// The sheet is 80 x 1.2 = 96 by 40 x 1.2 = 48, and the uniform margin is (48 - 40) / 2 = 4.
TEST_F(BoardFormat, ANewDrawingGetsASheetOneFifthLargerCentredOnIt)
{
    BoardFormatForm form = Form(1);
    EXPECT_EQ(form.GetCaptionNumber(), 3068);
    EXPECT_FLOAT_EQ(form.fields.sheetWidth, 96.0f);
    EXPECT_FLOAT_EQ(form.fields.sheetHeight, 48.0f);
    EXPECT_FLOAT_EQ(form.fields.uniformMargin, 4.0f);
    EXPECT_EQ(form.fields.penIndex, 4); // "StyloFormatCarton" 5 by default
    EXPECT_EQ(form.GetExistingFormat(), nullptr);

    ASSERT_TRUE(form.Accept(view.get()));
    // A sheet larger than the drawing with positive margins raises no question.
    EXPECT_TRUE(questions.Texts().empty());
    const auto formats = Formats(des99::kTypeBoardSheetFormat);
    ASSERT_EQ(formats.size(), 1u);
    // The left margin is (96 - 80) / 2 = 8, so X is 10 - 8 = 2; Y is 20 - 4 = 16.
    EXPECT_FLOAT_EQ(formats[0]->GetX(), 2.0f);
    EXPECT_FLOAT_EQ(formats[0]->GetY(), 16.0f);
    const CBddImposedFormat::Values expected{96, 48, 80, 40, 0, 0, 0};
    EXPECT_EQ(formats[0]->GetFormat(), expected);
    // The form's pen index counts from 0 and the line type from 1, so index 4 is stored as 5.
    EXPECT_EQ(formats[0]->GetLineType(), 5);
    EXPECT_EQ(formats[0]->GetGroup(), 0);
    EXPECT_EQ(Setting("StyloFormatCarton"), 5);
}

// The search must pass over an erased format and one of the other mode, and stop at the first
// match before reaching the fourth.
TEST_F(BoardFormat, TheFirstLiveFormatOfTheModeIsEditedInPlace)
{
    AddFormat<CBddCartImpose>(0, 0, 200, 100, LineTypes::Cut, true);
    AddFormat<CBddBoisImpose>(0, 0, 300, 300, LineTypes::Cut);
    CBddCartImpose* live = AddFormat<CBddCartImpose>(5, 10, 100, 60, LineTypes::Crease);
    AddFormat<CBddCartImpose>(-50, -50, 400, 400, LineTypes::Cut);

    BoardFormatForm form = Form(1);
    ASSERT_EQ(form.GetExistingFormat(), live);
    EXPECT_EQ(form.fields.marginMode, 1);
    // The format covers (5, 10) to (105, 70) around a drawing from (10, 20) to (90, 60), which
    // gives margins of 5, 10, 15 and 10.
    EXPECT_FLOAT_EQ(form.fields.leftMargin, 5.0f);
    EXPECT_FLOAT_EQ(form.fields.bottomMargin, 10.0f);
    EXPECT_FLOAT_EQ(form.fields.rightMargin, 15.0f);
    EXPECT_FLOAT_EQ(form.fields.topMargin, 10.0f);
    EXPECT_EQ(form.fields.penIndex, LineTypes::Crease - 1);

    form.fields.leftMargin = 20.0f;
    form.fields.penIndex = LineTypes::Axis - 1;
    // An unchanged count after Accept proves that the format was edited and not added again.
    const int32_t count = base.GetCount();
    ASSERT_TRUE(form.Accept(view.get()));
    EXPECT_EQ(base.GetCount(), count);
    // The left margin of 20 moves the sheet to 10 - 20 = -10, while its width stays 100.
    EXPECT_FLOAT_EQ(live->GetX(), -10.0f);
    EXPECT_FLOAT_EQ(live->GetY(), 10.0f);
    EXPECT_FLOAT_EQ(live->GetSizeX(), 100.0f);
    EXPECT_EQ(live->GetLineType(), LineTypes::Axis);
    EXPECT_EQ(Setting("StyloFormatCarton"), LineTypes::Axis);
}

// Message 124 is about the width, 123 about the height and 125 about a negative margin, asked in
// that order. A width of 70 is 10 short of the drawing's 80, so it raises both 124 and 125. The
// first cancel ends the questions and adds nothing.
TEST_F(BoardFormat, ASheetSmallerThanTheDrawingOrANegativeMarginIsAskedAbout)
{
    struct Case
    {
        float width, height;
        std::vector<int32_t> answers;
        std::vector<int32_t> asked;
        bool accepted;
    };
    const Case cases[] = {
        {70, 100, {IDCANCEL}, {124}, false},
        {70, 100, {IDOK, IDOK}, {124, 125}, true},
        {100, 30, {IDCANCEL}, {123}, false},
        {70, 30, {IDOK, IDOK, IDCANCEL}, {124, 123, 125}, false},
    };
    for (const Case& c : cases)
    {
        // The recorder is shared by all cases, so earlier questions must go before the next
        // comparison.
        questions.boxes.clear();
        questions.answers = c.answers;
        BoardFormatForm form = Form(1);
        form.fields.sheetWidth = c.width;
        form.fields.sheetHeight = c.height;
        const int32_t count = base.GetCount();
        EXPECT_EQ(form.Accept(view.get()), c.accepted) << c.width << " x " << c.height;
        std::vector<std::string> expected;
        for (int32_t message : c.asked)
            expected.push_back(LanguageLibrary::GetText(message));
        EXPECT_EQ(questions.Texts(), expected) << c.width << " x " << c.height;
        EXPECT_EQ(base.GetCount(), count + (c.accepted ? 1 : 0));
        // The new format has to be erased, or the next case would edit it instead of starting a
        // new one, and the count would not rise.
        if (c.accepted)
            base.GetEntityAt(base.GetCount())->SetErased(1);
    }
}

// A new carton format goes to layer 16 while the current line type is 13, and to the current layer
// 3 with the cut type. The board mode keeps layer 3 even with type 13.
TEST_F(BoardFormat, TheLayerOfANewFormatFollowsTheModeAndTheCurrentLineType)
{
    engine.SetCurrentLayer(3);
    engine.SetCurrentLineType(13);
    BoardFormatForm carton = Form(1);
    ASSERT_TRUE(carton.Accept(view.get()));
    BoardFormatForm board = Form(0);
    EXPECT_EQ(board.GetCaptionNumber(), 3067);
    EXPECT_EQ(board.fields.penIndex, 0); // "StyloFormatBois" 1 by default
    ASSERT_TRUE(board.Accept(view.get()));
    engine.SetCurrentLineType(LineTypes::Cut);
    // Erasing the first carton format makes the next form create a second one, which then gets the
    // layer of the changed line type.
    Formats(des99::kTypeBoardSheetFormat).at(0)->SetErased(1);
    BoardFormatForm plain = Form(1);
    ASSERT_TRUE(plain.Accept(view.get()));

    EXPECT_EQ(Formats(des99::kTypeBoardSheetFormat).at(0)->GetLayer(), 16);
    EXPECT_EQ(Formats(des99::kTypeDieBoardFormat).at(0)->GetLayer(), 3);
    // Index 1 is the second carton format, because Formats still counts the erased one.
    EXPECT_EQ(Formats(des99::kTypeBoardSheetFormat).at(1)->GetLayer(), 3);
    EXPECT_EQ(Setting("StyloFormatBois"), 1);
}

// SetOrderYX writes the setting itself, without Accept. A new form of the same mode reads it back,
// while the other mode stays at 0.
TEST_F(BoardFormat, TheOrderCheckIsStoredAtOnce)
{
    BoardFormatForm form = Form(1);
    EXPECT_EQ(form.fields.orderYX, 0);
    form.SetOrderYX(1);
    EXPECT_EQ(Setting("FmtCartonYX"), 1);
    EXPECT_EQ(Form(1).fields.orderYX, 1);
    EXPECT_EQ(Form(0).fields.orderYX, 0);
}

// The height alone decides here: (100 - 40) / 2 = 30 is used for the bottom, the top and the
// uniform margin.
TEST_F(BoardFormat, LeavingTheHeightCentresTheDrawingVertically)
{
    BoardFormatForm form = Form(1);
    form.fields.sheetHeight = 100.0f;
    form.LeaveHeight();
    EXPECT_FLOAT_EQ(form.fields.uniformMargin, 30.0f);
    EXPECT_FLOAT_EQ(form.fields.bottomMargin, 30.0f);
    EXPECT_FLOAT_EQ(form.fields.topMargin, 30.0f);
}

namespace
{
// Leaves out the rectangle, so the drawing has no extent of its own.
class BoardFormatWithoutGeometry : public board_test::BoardDrawingTest
{
};
} // namespace

TEST_F(BoardFormatWithoutGeometry, EmptyAndTextOnlyDrawingsCountAsEmpty)
{
    // The first turn uses an empty drawing and the second adds a text, which must not count
    // towards the extent.
    for (bool withText : {false, true})
    {
        if (withText)
            Add(new CBddText(5, 5, 0, 3, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, "Lid", "", 400, 0));
        BoardFormatForm form;
        form.SetDatabase(&base);
        form.SetGraphicEngine(&engine);
        form.Initialise();
        EXPECT_FLOAT_EQ(form.fields.sheetWidth, 0.0f) << withText;
        EXPECT_FLOAT_EQ(form.fields.sheetHeight, 0.0f) << withText;
        ASSERT_TRUE(form.Accept(view.get())) << withText;
        // A zero sheet around a zero extent is not smaller than the drawing, so nothing is asked.
        EXPECT_TRUE(questions.Texts().empty()) << withText;
        // The new format is the last entity added, hence the one at the highest key.
        auto* format = static_cast<CBddImposedFormat*>(base.GetEntityAt(base.GetCount()));
        ASSERT_EQ(format->GetType(), des99::kTypeBoardSheetFormat);
        EXPECT_FLOAT_EQ(format->GetX(), 0.0f);
        EXPECT_FLOAT_EQ(format->GetSizeX(), 0.0f);
        // Without this the second turn would find a live format and edit it.
        format->SetErased(1);
    }
}
