// The entity under the cursor designated, or edited in the property sheet or its stand-in dialog.
#include "DrawingCommandFixture.h"

#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Database/CurrentBase.h>
#include <Operations/PropertySheetCommands.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using P = PropertyPage;

// Records what was opened and answers as the test says.
class SheetDialogs : public EntityDialogs
{
public:
    // As a member of the fixture, this object is installed anew for each test and taken out when
    // the test ends, so no answer or record carries over.
    SheetDialogs() { SetEntityDialogs(this); }
    ~SheetDialogs() override { SetEntityDialogs(nullptr); }
    SheetDialogs(const SheetDialogs&) = delete;
    SheetDialogs& operator=(const SheetDialogs&) = delete;
    void OpenTextDialog(CWnd*, CEG*, CSuperBase*, CUndoRedo*, int32_t) override {}
    bool ShowPropertySheet(const PropertySheetRequest& request, CBdd*& edited) override
    {
        // The request is copied, since the test inspects it after the command has returned.
        sheets.push_back(request);
        if (replacement != nullptr)
            edited = replacement;
        return ok;
    }
    bool ShowFormatDialog(CWnd*, CEG*, CSuperBase* base, int32_t mode) override
    {
        // The mode is kept with the base because both format dialogs arrive here: 0 comes with the
        // wood format (type 67), 1 with the board format (type 18).
        formats.emplace_back(base, mode);
        return ok;
    }
    bool ShowRegisterMarkDialog(CWnd*, CBdd* mark) override
    {
        marks.push_back(mark);
        return ok;
    }
    // The answer given by all three recorded dialogs; false plays the user's Cancel.
    bool ok = true;
    CBdd* replacement = nullptr;
    std::vector<PropertySheetRequest> sheets;
    std::vector<std::pair<CSuperBase*, int32_t>> formats;
    std::vector<CBdd*> marks;
};

class PropertySheet : public DrawingCommandTest
{
public:
    // A point at (x, y) carrying the type code: it is picked as a point is.
    CBdd* Typed(int32_t type, float x, float y)
    {
        auto* p = Add(new CBddPoint(x, y, 0, 0, 0, CListAsso(), 1, 1, 0));
        p->SetType(type);
        return p;
    }
    // Takes world coordinates and converts them, because ModifEntite expects the cursor in device
    // coordinates. The result is 1 after an accepted dialog and 0 when nothing was opened or the
    // dialog was cancelled.
    int32_t Modify(float x, float y)
    {
        return ModifEntite(view.get(), &engine, &caller, engine.WorldToDeviceX(x), engine.WorldToDeviceY(y));
    }
    int32_t Designate(float x, float y)
    {
        return DesigneEntite(view.get(), &engine, 0, engine.WorldToDeviceX(x), engine.WorldToDeviceY(y));
    }

    SheetDialogs dialogs;
    // A base distinct from the drawing, so the tests can tell which of the two reaches a dialog.
    CSuperBase caller;
};
} // namespace

TEST(PropertySheetPlan, PagesByType)
{
    // The active page is an index into the pages: 1 for type 34 opens the sheet on Text rather
    // than General. Template and caption are 0 in the rows where the plan passes none, and rows
    // without a sheet have no pages either.
    const struct
    {
        int32_t type;
        EntityDialogKind kind;
        std::vector<PropertyPage> pages;
        int32_t active, pageTemplate, caption;
    } cases[] = {
        {1, EntityDialogKind::Sheet, {P::General, P::Segment, P::Vertices, P::Associations}, 0, 0, 0},
        {2, EntityDialogKind::Sheet, {P::General, P::Vertices, P::Associations}, 0, 0, 0},
        {5, EntityDialogKind::Sheet, {P::General, P::Arc, P::Vertices, P::Associations}, 0, 0, 0},
        {7, EntityDialogKind::Sheet, {P::General, P::Bezier, P::Vertices, P::Associations}, 0, 0, 0},
        {8, EntityDialogKind::Sheet, {P::General, P::Ellipse, P::Vertices, P::Associations}, 0, 0, 0},
        {16, EntityDialogKind::Sheet, {P::General, P::Pose}, 0, 0, 0},
        {18, EntityDialogKind::BoardFormat, {}, 0, 0, 0},
        {67, EntityDialogKind::WoodFormat, {}, 0, 0, 0},
        {21, EntityDialogKind::Sheet, {P::General, P::Dimension}, 1, 478, 384},
        {25, EntityDialogKind::Sheet, {P::General, P::Dimension}, 1, 478, 384},
        {34, EntityDialogKind::Sheet, {P::General, P::Text, P::Vertices, P::Associations}, 1, 414, 196},
        {35, EntityDialogKind::Sheet, {P::General, P::Text, P::Vertices, P::Associations}, 1, 414, 197},
        {49, EntityDialogKind::Sheet, {P::General, P::Hatch}, 1, 0, 0},
        {69, EntityDialogKind::Sheet, {P::General, P::Picture, P::Vertices, P::Associations}, 0, 0, 0},
        {72, EntityDialogKind::RegisterMark, {}, 0, 0, 0},
        {1000, EntityDialogKind::Sheet, {P::General, P::Nurbs, P::Vertices, P::Associations}, 0, 0, 0},
        {20, EntityDialogKind::None, {}, 0, 0, 0}, // the other dimension kinds
        {26, EntityDialogKind::None, {}, 0, 0, 0},
        {90, EntityDialogKind::None, {}, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // The object is a CBddPoint in every row and only its type code changes, which shows that
        // the plan follows the code and not the class.
        CBddPoint entity(0, 0, 0, 0, 0, CListAsso(), 1, 1, 0);
        entity.SetType(c.type);
        // A fresh request for each row, so pages or captions planned for the previous type cannot
        // hide a missing one.
        PropertySheetRequest request;
        EXPECT_EQ(PlanEntityDialog(entity, request), c.kind) << c.type;
        EXPECT_EQ(request.pages, c.pages) << c.type;
        EXPECT_EQ(request.activePage, c.active) << c.type;
        EXPECT_EQ(request.pageTemplate, c.pageTemplate) << c.type;
        EXPECT_EQ(request.pageCaption, c.caption) << c.type;
    }
    // A dimension on a construction line has its own caption.
    CBddPoint dimension(0, 0, 0, 0, 0, CListAsso(), 1, LineTypes::Construction, 0);
    dimension.SetType(25);
    PropertySheetRequest request;
    PlanEntityDialog(dimension, request);
    EXPECT_EQ(request.pageCaption, 385);
}

TEST(PropertySheetPlan, SubDrawingCaptionBySource)
{
    // Builds a new sub-drawing for each call, lets the given function set its flags and returns
    // the planned caption. Kind, template and pages are checked inside, since they stay the same
    // whatever the source.
    const auto captionOf = [](void (*prepare)(CBddSousDessin&)) {
        CBddSousDessin sub(0, 0, 0, 0, 1, "part.des", new CSuperBase, 0, CListAsso(), 1, 1, 0);
        prepare(sub);
        PropertySheetRequest request;
        EXPECT_EQ(PlanEntityDialog(sub, request), EntityDialogKind::Sheet);
        EXPECT_EQ(request.pageTemplate, 387);
        EXPECT_EQ(request.pages, (std::vector<PropertyPage>{P::General, P::SubDrawing, P::Vertices, P::Associations}));
        return request.pageCaption;
    };
    EXPECT_EQ(captionOf([](CBddSousDessin&) {}), 187);
    EXPECT_EQ(captionOf([](CBddSousDessin& s) { s.SetTechnicalSheet(1); }), 188);
    EXPECT_EQ(captionOf([](CBddSousDessin& s) { s.SetSheetFlag(1); }), 188);
    // The catalogue reference takes precedence: the technical sheet flag alone gives 188, but with
    // a reference as well the caption is 186.
    EXPECT_EQ(captionOf([](CBddSousDessin& s) {
                  s.SetTechnicalSheet(1);
                  s.SetCatalogueRef(3, 4);
              }),
              186);
}

// Where a segment and a circle cross, each is offered in the order of the base: refusing the
// segment offers the circle, whose sheet opens with the bases and the caption.
TEST_F(PropertySheet, SeveralUnderTheCursorAreConfirmedInTurn)
{
    // The segment runs from (-50, 0) to (50, 0), and the circle of radius 30 centred at (30, 0)
    // passes through (0, 0), so a click there finds both.
    Add(new CBddSeg(0, 0, 0, 50, 0, CListAsso(), 1, 1, 0, 0, 0));
    CBddArc* circle = Add(new CBddArc(30, 0, 0, 30, 0, CListAsso(), 1, 1, 0, 0, 0, 360));
    // Answers to the confirmations in the order they are asked: 7 refuses the entity offered, 1
    // accepts it.
    prompts.confirmations = {7, 1};
    EXPECT_EQ(Modify(0, 0), 1);
    EXPECT_EQ(prompts.confirmAt.size(), 2u);
    ASSERT_EQ(dialogs.sheets.size(), 1u);
    const PropertySheetRequest& r = dialogs.sheets[0];
    EXPECT_EQ(r.entity, circle);
    EXPECT_EQ(r.pages, (std::vector<PropertyPage>{P::General, P::Arc, P::Vertices, P::Associations}));
    EXPECT_EQ(r.caption, "Entity properties");
    EXPECT_EQ(r.view, view.get());
    EXPECT_EQ(r.engine, &engine);
    // The document's base is the drawing, although Modify() hands over only the caller's base.
    EXPECT_EQ(r.documentBase, &drawing);
    EXPECT_EQ(r.callerBase, &caller);

    // Both refused: nothing opens.
    prompts.confirmations = {7, 7};
    EXPECT_EQ(Modify(0, 0), 0);
    EXPECT_EQ(dialogs.sheets.size(), 1u);

    // Cancel: 0, so that no undo step is saved.
    dialogs.ok = false;
    prompts.confirmations = {1};
    EXPECT_EQ(Modify(0, 0), 0);
    EXPECT_EQ(dialogs.sheets.size(), 2u);
}

TEST_F(PropertySheet, DialogsInPlaceOfTheSheetAndEntitiesNotEdited)
{
    Typed(26, -100, 0); // an angle dimension
    // This type has no dialog, so it is dropped before any question is asked.
    EXPECT_EQ(Modify(-100, 0), 0);
    EXPECT_TRUE(dialogs.sheets.empty());
    EXPECT_TRUE(dialogs.formats.empty());
    EXPECT_TRUE(prompts.confirmAt.empty());

    Typed(67, 0, 0);
    EXPECT_EQ(Modify(0, 0), 1);
    ASSERT_EQ(dialogs.formats.size(), 1u);
    // The format dialog receives the caller's base, not the drawing that holds the entity.
    EXPECT_EQ(dialogs.formats[0], std::make_pair(&caller, 0));
    Typed(18, 100, 0);
    EXPECT_EQ(Modify(100, 0), 1);
    EXPECT_EQ(dialogs.formats.back().second, 1);
    CBdd* mark = Typed(72, 0, 100);
    EXPECT_EQ(Modify(0, 100), 1);
    EXPECT_EQ(dialogs.marks, std::vector<CBdd*>{mark});
    EXPECT_TRUE(dialogs.sheets.empty());

    // A point where the angle dimension lies: only the point is edited, confirmed as one of two.
    Typed(2, -100, 0);
    // A single entity is normally taken without a question. The dimension cannot be edited, yet it
    // still counts among those under the cursor, so the point has to be confirmed.
    prompts.confirmations = {1};
    EXPECT_EQ(Modify(-100, 0), 1);
    EXPECT_EQ(prompts.confirmAt.size(), 1u);
}

TEST_F(PropertySheet, DesignatedEntitiesStayHighlighted)
{
    EXPECT_EQ(Designate(0, 0), 0);
    Add(new CBddSeg(0, 0, 0, 50, 0, CListAsso(), 1, 1, 0, 0, 0));
    EXPECT_EQ(Designate(0, 0), 1);
    EXPECT_TRUE(prompts.confirmAt.empty()); // a single one is not confirmed
    Add(new CBddArc(30, 0, 0, 30, 0, CListAsso(), 1, 1, 0, 0, 0, 360));
    prompts.confirmations = {7, 1};
    EXPECT_EQ(Designate(0, 0), 1);
    prompts.confirmations = {7, 7};
    EXPECT_EQ(Designate(0, 0), 0);
    // The recorder adds up over the whole test: two questions from the accepted round and two from
    // the refused one.
    EXPECT_EQ(prompts.confirmAt.size(), 4u);
}

TEST_F(PropertySheet, MissingArgumentsAreTraced)
{
    TestSupport::TraceFile trace;
    // Each of the three calls lacks one thing, so each leaves one line in the trace, in this
    // order. The texts are compared in full, including the trailing space.
    EXPECT_EQ(ModifEntite(nullptr, &engine, &caller, 0, 0), 0);
    EXPECT_EQ(ModifEntite(view.get(), nullptr, &caller, 0, 0), 0);
    // DocBase is global, so it is saved here and put back before the trace is compared. Left null,
    // it would fail whatever uses the document's base next.
    CSuperBase* attached = DocBase;
    DocBase = nullptr;
    EXPECT_EQ(ModifEntite(view.get(), &engine, &caller, 0, 0), 0);
    DocBase = attached;
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans ModiEntite pCWnd est nul", "2: Dans ModifEntite pEG est nul ",
                                        "3: Echec dans ModifEnt DocBase est nul"}));
}
