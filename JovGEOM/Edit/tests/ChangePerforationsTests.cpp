// The new perforation pattern of every perforated outline, and the view command that edits the
// default pattern first and asks whether the drawing takes it.
#include "DrawingCommandFixture.h"
#include "ScriptedEditDialogs.h"

#include <Edit/ChangePerforations.h>

#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CPerfo.h>
#include <Output/LineType.h>
#include <Database/CBezierCurve.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
CBddSeg* Segment(LineType lineType) { return new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, lineType, 1, 0, 0); }

// The skip and cut lengths of an entity's own pattern; (-1, -1) without one.
std::pair<int32_t, int32_t> PatternOf(const CBdd* e)
{
    return e->GetPerfo() ? std::make_pair(e->GetPerfo()->GetSkip(), e->GetPerfo()->GetCut()) : std::make_pair(-1, -1);
}

class ChangePerforations : public DrawingCommandTest
{
protected:
    ChangePerforations() : saved(DefaultPerfo()) { DefaultPerfo() = CPerfo(3, 3); }
    ~ChangePerforations() override { DefaultPerfo() = saved; }
    CPerfo saved;
    ScriptedEditDialogs dialogs;
};
} // namespace

// Perforated segments, arcs, Bezier chains and ellipses take the pattern, erased ones too, over
// a pattern of their own; perforated texts and cut lines with a pattern are not touched.
TEST_F(ChangePerforations, EveryPerforatedOutlineTakesThePattern)
{
    CBddSeg* own = Add(Segment(LineTypes::Perfo));
    own->SetPerfo(nullptr);
    CBddSeg* erased = Add(Segment(LineTypes::PerfoCrease));
    erased->SetErased(1, 0);
    CBddArc* arc = Add(new CBddArc(0, 0, 0, 20, 0, CListAsso(), 1, LineTypes::Perfo, 1, 0, 0, 90));
    CBezierCurve curve;
    curve.AddSegment(0, 0, 30, 0, 10, 10, 20, 10);
    CBddBezier* bezier = Add(new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::PerfoCrease, 1));
    CBddEllipse* ellipse = Add(new CBddEllipse(360, 0, 0.5f, 0, 0, 0, 30, 0, CListAsso(), 1, LineTypes::Perfo, 1));
    CBddText* text =
        Add(new CBddText(0, 0, 0, 5, 0, CListAsso(), 1, LineTypes::PerfoCrease, 0, 0, 1, 0, "A", "", 400, 0));
    const auto textPattern = PatternOf(text);
    CBddSeg* cut = Add(Segment(LineTypes::Cut));
    const CPerfo old(1, 1);
    cut->SetPerfo(&old);

    EXPECT_EQ(GChangerPerfos(view.get(), &engine, &drawing, CPerfo(8, 2)), 1);
    for (CBdd* e : std::vector<CBdd*>{own, erased, arc, bezier, ellipse})
        EXPECT_EQ(PatternOf(e), std::make_pair(8, 2)) << e->GetType();
    EXPECT_EQ(PatternOf(text), textPattern);
    EXPECT_EQ(PatternOf(cut), std::make_pair(1, 1));
}

// Without perforated outlines nothing changed, so nothing is reported; without a database the
// call is traced.
TEST_F(ChangePerforations, NothingPerforatedIsNoChange)
{
    Add(Segment(LineTypes::Crease));
    EXPECT_EQ(GChangerPerfos(view.get(), &engine, &drawing, CPerfo(8, 2)), 0);
    TestSupport::TraceFile trace;
    EXPECT_EQ(GChangerPerfos(view.get(), &engine, nullptr, CPerfo(8, 2)), 0);
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"1: Dans GChangerPerfos pSB est nul "});
}

// The view command: a confirmed dialog keeps the new default pattern and its profile values even
// when the question is declined; a cancelled dialog still asks, and Yes gives the drawing the
// default pattern with an undo state.
TEST_F(ChangePerforations, TheCommandEditsTheDefaultThenAsks)
{
    CBddSeg* perforated = Add(Segment(LineTypes::Perfo));
    const struct
    {
        const char* name;
        std::optional<CPerfo> dialog;
        int32_t answer;
        int32_t result;
        std::pair<int32_t, int32_t> defaults;
        std::pair<int32_t, int32_t> entity;
        int32_t undoStates;
    } cases[] = {
        {"confirmed, declined", CPerfo(6, 4), IDNO, 0, {6, 4}, {3, 3}, 0},
        {"cancelled, applied", std::nullopt, IDYES, 1, {6, 4}, {6, 4}, 1},
        {"confirmed, applied", CPerfo(9, 1), IDYES, 1, {9, 1}, {9, 1}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialogs.perforations = {c.dialog};
        dialogs.perforationsShown.clear();
        TestSupport::MessageRecorder question({c.answer}, IDNO);
        EXPECT_EQ(RunChangePerforationsCommand(view.get(), &engine, &drawing, &undo), c.result);
        EXPECT_EQ(question.Texts().size(), 1u);
        ASSERT_EQ(dialogs.perforationsShown.size(), 1u);
        EXPECT_EQ(std::make_pair(DefaultPerfo().GetSkip(), DefaultPerfo().GetCut()), c.defaults);
        EXPECT_EQ(profile.GetProfileInt(CPerfo::ProfileSection, CPerfo::ProfileSkipKey, 0), c.defaults.first);
        EXPECT_EQ(profile.GetProfileInt(CPerfo::ProfileSection, CPerfo::ProfileCutKey, 0), c.defaults.second);
        EXPECT_EQ(PatternOf(perforated), c.entity);
        EXPECT_EQ(undo.GetStateCount(), c.undoStates);
        if (c.undoStates > 0)
        {
            EXPECT_EQ(undo.GetLabelId(undo.GetCurrentIndex()), 33458);
        }
    }
    EXPECT_EQ(dialogs.perforationsShown[0].GetSkip(), 6) << "the last dialog opened on the default pattern";
}
