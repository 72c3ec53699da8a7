// The change of line type, layer and group: the worker on each kind and into sub-drawings, and
// the two commands on the selection, on picks and on confirmed windows.
#include "DrawingCommandFixture.h"
#include "ScriptedEditDialogs.h"

#include <Edit/ChangeAttributes.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CPerfo.h>
#include <Output/LineType.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// As a segment's half length this stands for an unbounded line, and it is compared exactly: a
// construction line that stays one must keep this very value.
constexpr float Infinite = std::numeric_limits<float>::max();

// Layer 1 and group 1 are the values the tests look for on entities that must stay untouched. The
// half length is what GetRadius() returns.
CBddSeg* Segment(float x, float y, LineType lineType = LineTypes::Cut, float half = 10.0f)
{
    return new CBddSeg(x, y, 0, half, 0, CListAsso(), 1, lineType, 1, 0, 0);
}

// A sub-drawing at (x, y) adopting the entities given.
CBddSousDessin* SubDrawing(float x, float y, std::vector<CBdd*> contents)
{
    auto* base = new CSuperBase;
    for (CBdd* e : contents)
        base->AddEntity(e);
    return new CBddSousDessin(x, y, 0, 1, 1, "part.des", base, 0, CListAsso(), 1, LineTypes::Cut, 1);
}

// Builds a dialog answer. Line types count from 1 here but the dialog's index from 0, so 0 or less
// means no change; for layer and group 0 is a real value and only a negative one means no change.
// Choice(0, 3, -1) changes the layer alone, to 3.
AttributeChoice Choice(int32_t lineType, int32_t layer, int32_t group, int32_t skip = 0, int32_t cut = 0)
{
    AttributeChoice c;
    c.changeLineType = lineType > 0;
    c.lineTypeIndex = lineType - 1;
    c.changeLayer = layer >= 0;
    // A negative value would wrap in the cast, -1 to 255, so 0 is stored while the flag is off.
    c.layer = static_cast<uint8_t>(layer < 0 ? 0 : layer);
    c.changeGroup = group >= 0;
    c.group = static_cast<uint8_t>(group < 0 ? 0 : group);
    c.perfoSkip = skip;
    c.perfoCut = cut;
    return c;
}

class ChangeAttributes : public DrawingCommandTest
{
protected:
    // Frees the entities in the order they were listed, while the list that refers to them and the
    // base fixture are still whole.
    ~ChangeAttributes() override
    {
        for (auto& e : loose)
            e.reset();
    }
    // A list over entities the test owns.
    CListe& ListOf(std::vector<CBdd*> entities)
    {
        // Adds to the shared list without emptying it, so a test that wants only new entities
        // calls RemoveAll first. Pass only entities nothing else owns: for a sub-drawing the
        // outermost one, as it has adopted its contents.
        for (CBdd* e : entities)
        {
            loose.emplace_back(e);
            list.AddReference(e);
        }
        return list;
    }
    CListe list;
    std::vector<std::unique_ptr<CBdd>> loose;
    ScriptedEditDialogs dialogs;
};
} // namespace

// A new line type on each kind: infinite lines get a length only when they stop being
// construction lines; the finite flag follows CONSTRUCTION; the perforation pattern reaches
// segments, arcs and ellipses only.
TEST_F(ChangeAttributes, ALineTypeOnEachKind)
{
    const CPerfo pattern(7, 2);
    // All the entities are created with the table, and each passes to the fixture's ownership only
    // when its case reaches ListOf.
    const struct
    {
        const char* name;
        CBdd* entity;
        LineType to;
        const CPerfo* pattern;
        float radius;
        int32_t finite;
        int32_t skip; // of the entity's pattern afterwards, -1 for none
    } cases[] = {
        {"infinite construction line to cut", Segment(0, 0, LineTypes::Construction, Infinite), LineTypes::Cut, nullptr,
         1000.0f, 1, -1},
        {"infinite construction line stays construction", Segment(0, 0, LineTypes::Construction, Infinite),
         LineTypes::Construction, nullptr, Infinite, 0, -1},
        {"cut line to construction keeps its length", Segment(0, 0), LineTypes::Construction, nullptr, 10.0f, 0, -1},
        {"segment to perfo", Segment(0, 0), LineTypes::Perfo, &pattern, 10.0f, 1, 7},
        {"arc to perfo-crease", new CBddArc(0, 0, 0, 20, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0, 90),
         LineTypes::PerfoCrease, &pattern, 20.0f, 1, 7},
        {"ellipse to perfo", new CBddEllipse(360, 0, 0.5f, 0, 0, 0, 30, 0, CListAsso(), 1, LineTypes::Cut, 1),
         LineTypes::Perfo, &pattern, 30.0f, 1, 7},
        {"text to perfo takes no pattern",
         new CBddText(0, 0, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 1, 0, "A", "", 400, 0), LineTypes::Perfo,
         &pattern, 5.0f, 1, -1},
        {"perforated segment back to cut loses its pattern", Segment(0, 0, LineTypes::Perfo), LineTypes::Cut, &pattern,
         10.0f, 1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this the entities of earlier cases would be changed again along with the present
        // one.
        list.RemoveAll();
        // The value -1 leaves layer and group as they are; a pattern is passed even to kinds and
        // line types that must not take it.
        EXPECT_EQ(ChangeEntitiesAttributes(&ListOf({c.entity}), c.to, -1, -1, c.pattern), 1);
        EXPECT_EQ(c.entity->GetLineType(), c.to);
        EXPECT_EQ(c.entity->GetRadius(), c.radius);
        EXPECT_EQ(c.entity->IsFinite(), c.finite);
        EXPECT_EQ(c.entity->GetPerfo() ? c.entity->GetPerfo()->GetSkip() : -1, c.skip);
        EXPECT_EQ(c.entity->GetLayer(), 1) << "the layer is left alone";
    }
    EXPECT_EQ(ChangeEntitiesAttributes(nullptr, 1, 1, 1, nullptr), 0);
    list.RemoveAll();
    // A valid list with nothing to change returns 0, as a null list does.
    EXPECT_EQ(ChangeEntitiesAttributes(&ListOf({Segment(0, 0)}), -1, -1, -1, nullptr), 0);
}

// Layer and group reach every depth of a sub-drawing, but 0 only the sub-drawing itself (and a
// nested one, which is changed as a whole); AXIS lines of a catalogue item keep their line type.
TEST_F(ChangeAttributes, SubDrawingContentsAtEveryDepth)
{
    CBddSeg* deep = Segment(5, 5);
    // An AXIS line as well, but its direct parent, nested, has no catalogue reference, so unlike
    // innerAxis it must become Crease.
    CBddSeg* axis = Segment(6, 6, LineTypes::Axis);
    CBddSousDessin* nested = SubDrawing(5, 5, {deep, axis});
    CBddSeg* inner = Segment(1, 1);
    CBddSeg* innerAxis = Segment(2, 2, LineTypes::Axis);
    CBddSousDessin* outer = SubDrawing(0, 0, {inner, innerAxis, nested});
    // Only outer becomes a catalogue item. The exemption for AXIS lines covers its direct contents
    // and does not pass down into nested.
    outer->SetCatalogueRef(3, 1);
    ListOf({outer});
    EXPECT_EQ(ChangeEntitiesAttributes(&list, LineTypes::Crease, 7, 5, nullptr), 1);
    for (CBdd* e : {static_cast<CBdd*>(outer), static_cast<CBdd*>(inner), static_cast<CBdd*>(nested),
                    static_cast<CBdd*>(deep), static_cast<CBdd*>(axis)})
    {
        EXPECT_EQ(e->GetLayer(), 7);
        EXPECT_EQ(e->GetGroup(), 5);
        EXPECT_EQ(e->GetLineType(), LineTypes::Crease);
    }
    EXPECT_EQ(innerAxis->GetLineType(), LineTypes::Axis) << "the catalogue item's axis";
    // Only the line type is spared: the axis still moves to layer 7 with the rest.
    EXPECT_EQ(innerAxis->GetLayer(), 7);

    // Starts from the layer 7 and group 5 set above, so contents that 0 does not reach still show
    // those values.
    EXPECT_EQ(ChangeEntitiesAttributes(&list, -1, 0, 0, nullptr), 1);
    EXPECT_EQ(outer->GetLayer(), 0);
    EXPECT_EQ(outer->GetGroup(), 0);
    EXPECT_EQ(inner->GetLayer(), 7) << "layer 0 does not reach the contents";
    EXPECT_EQ(inner->GetGroup(), 5);
    EXPECT_EQ(nested->GetLayer(), 0) << "a nested sub-drawing is changed as a whole";
    EXPECT_EQ(deep->GetLayer(), 7);
}

// Nesting deeper than a record may hold stops the walk instead of the stack.
TEST_F(ChangeAttributes, OverDeepNestingStopsAtTheBound)
{
    CBddSeg* bottom = Segment(0, 0);
    CBdd* top = bottom;
    std::vector<CBdd*> levels;
    // Builds MaxNesting + 4 sub-drawings from the inside out: levels[0] holds bottom and the last
    // entry is the outermost, which alone goes into the list.
    for (int32_t i = 0; i < CBddSousDessin::MaxNesting + 4; ++i)
    {
        top = SubDrawing(0, 0, {top});
        levels.push_back(top);
    }
    TestSupport::TraceFile trace;
    EXPECT_EQ(ChangeEntitiesAttributes(&ListOf({top}), -1, 9, -1, nullptr), 1);
    // With the outermost at depth 0 this is levels[3], at depth MaxNesting, the deepest still
    // changed. The bottom segment lies four levels further down and keeps layer 1.
    EXPECT_EQ(levels[levels.size() - 1 - CBddSousDessin::MaxNesting]->GetLayer(), 9);
    EXPECT_EQ(bottom->GetLayer(), 1);
    // The walk cut short leaves a trace, though the call still returns 1 for what it did change.
    EXPECT_FALSE(trace.Lines().empty());
}

// On the current selection the dialog is shown once; the selection is emptied whatever the answer.
TEST_F(ChangeAttributes, TheSelectionIsChangedOnce)
{
    CBddSeg* a = Add(Segment(-50, 0));
    CBddSeg* b = Add(Segment(50, 0));
    CBddSeg* other = Add(Segment(0, 80));
    const struct
    {
        const char* name;
        std::optional<AttributeChoice> answer;
        int32_t result;
        uint8_t layer;
        LineType lineType;
        int32_t skip;
    } cases[] = {
        {"cancelled", std::nullopt, 0, 1, LineTypes::Cut, -1},
        {"nothing asked", Choice(0, -1, -1), 0, 1, LineTypes::Cut, -1},
        {"perfo on layer 4", Choice(LineTypes::Perfo, 4, -1, 9, 3), 1, 4, LineTypes::Perfo, 9},
    };
    // The same two segments serve all the cases, so the one that changes them must come last: the
    // first two expect layer 1 and Cut.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CurSel.Toggle(a, 1);
        CurSel.Toggle(b, 1);
        // The second answer must stay unused; a command that showed its dialog again would put the
        // segments on layer 9 and record two dialogs.
        dialogs.attributes = {c.answer, Choice(LineTypes::Crease, 9, 9)};
        dialogs.attributesShown.clear();
        EXPECT_EQ(Drive({}, [&] { return GChangerAttributs(view.get(), &engine, &drawing); }), c.result);
        EXPECT_EQ(dialogs.attributesShown.size(), 1u);
        EXPECT_EQ(CurSel.GetCount(), 0);
        for (CBdd* e : {static_cast<CBdd*>(a), static_cast<CBdd*>(b)})
        {
            EXPECT_EQ(e->GetLayer(), c.layer);
            EXPECT_EQ(e->GetLineType(), c.lineType);
            EXPECT_EQ(e->GetPerfo() ? e->GetPerfo()->GetSkip() : -1, c.skip);
        }
        EXPECT_EQ(other->GetLayer(), 1);
    }
    // The dialog opens on its last confirmed choice.
    CurSel.Toggle(a, 1);
    dialogs.attributesShown.clear();
    Drive({}, [&] { return GChangerAttributs(view.get(), &engine, &drawing); });
    ASSERT_EQ(dialogs.attributesShown.size(), 1u);
    // Layer 4 and skip 9 come from the last case of the table, so the choice outlives the command
    // that confirmed it.
    EXPECT_EQ(dialogs.attributesShown[0].layer, 4);
    EXPECT_EQ(dialogs.attributesShown[0].perfoSkip, 9);
}

// Without a selection: picks after each confirmed dialog until a pick is cancelled, then the
// dialog again until it is cancelled.
TEST_F(ChangeAttributes, PicksAfterEachDialog)
{
    CBddSeg* a = Add(Segment(-50, 0));
    CBddSeg* b = Add(Segment(50, 0));
    CBddSeg* c = Add(Segment(0, 80));
    // Three answers for four dialogs: the fourth finds none left, which counts as a cancel and
    // ends the command.
    dialogs.attributes = {Choice(-1, 3, -1), Choice(0, -1, -1), Choice(-1, -1, 6)};
    // A point with this x plays a cancelled pick in the script.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first dialog takes a and b, up to the first cancelled pick. The second asks for nothing
    // and must read no pick, or it would use up (0, 80), which the third needs for c.
    const int32_t result = Drive({{-50, 0}, {50, 0}, {nan, 0}, {0, 80}, {nan, 0}},
                                 [&] { return GChangerAttributs(view.get(), &engine, &drawing); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialogs.attributesShown.size(), 4u);
    EXPECT_EQ(a->GetLayer(), 3);
    EXPECT_EQ(b->GetLayer(), 3);
    EXPECT_EQ(c->GetLayer(), 1);
    EXPECT_EQ(c->GetGroup(), 6) << "the second dialog asked nothing, so the third one's picks follow";
    // Each choice applies only to the picks that follow its own dialog, so a keeps its group.
    EXPECT_EQ(a->GetGroup(), 1);
}

// Each window is shown and changed only when the question is answered yes.
TEST_F(ChangeAttributes, WindowsChangeOnlyWhenConfirmed)
{
    CBddSeg* left = Add(Segment(-100, 0));
    CBddSeg* right = Add(Segment(100, 0));
    CBddSeg* outside = Add(Segment(0, 120));
    dialogs.attributes = {Choice(LineTypes::Crease, -1, -1)};
    // Answers yes to the first window and no to the second; any further question would get no and
    // show up in the count below.
    TestSupport::MessageRecorder questions({IDYES, IDNO}, IDNO);
    // Two corners for each window: the first frames the segment from x -110 to -90, the second the
    // one from 90 to 110. The result is 1 although the last window was refused, since the first
    // was changed.
    const int32_t result = Drive({{-130, -20}, {-70, 20}, {70, -20}, {130, 20}},
                                 [&] { return GAttributFenetre(view.get(), &engine, &drawing); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(questions.Texts().size(), 2u);
    EXPECT_EQ(left->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(right->GetLineType(), LineTypes::Cut);
    EXPECT_EQ(outside->GetLineType(), LineTypes::Cut);
}

TEST_F(ChangeAttributes, MissingArgumentsAreTraced)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(GChangerAttributs(nullptr, &engine, &drawing), 0);
    EXPECT_EQ(GAttributFenetre(nullptr, &engine, &drawing), 0);
    EXPECT_EQ(GAttributFenetre(view.get(), nullptr, &drawing), 0);
    EXPECT_EQ(GAttributFenetre(view.get(), &engine, nullptr), 0);
    // One numbered line for each refused call, in call order, compared character for character:
    // the uneven spaces are part of the expected messages.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "1: Dans GChangerAttributs pCWnd est nul", "2: Dans  Attribut Fenetre pCWnd est nul",
                                 "3: Dans Attribut Fenetre  pEG est nul ", "4: Dans Attribut Fenetre pSB est nul "}));
    // The arguments are tested before anything is asked of the user.
    EXPECT_TRUE(dialogs.attributesShown.empty());
}
