/*
 * Drives a shape view along three paths: projecting a folded board into 2D segments, filling an
 * attached form and the view title, and letting go of a shape that its document drops. The
 * projection test sends its segments through a flat factory and a peer drawing, then parses the
 * LINE texts that come back, so geometry is compared after that round trip. The form test attaches
 * a recording form that logs some calls in order and keeps the last value set per control. In all
 * three tests a view gets OnInitialUpdate before its first SetShape.
 */
#include "CartonBoard.h"
#include "GLTestSupport.h"
#include "Jov3DTestSupport.h"

#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/ShapeForm.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovStrategyAngleStepDefinition.h>
#include <JovFactory/JovStrategyAnimationFoldable.h>
#include <JovFactory/JovStrategyFaceClicking.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <SampleCarton/CartonSample.h>

#include <TestSupport/ScopedTempDir.h>

#include <JovBasics/JovLoop.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

namespace
{
// A shape view whose board is shown folded by a fixed fold status.
class FoldedView : public CJov3DViewShape
{
public:
    explicit FoldedView(CJov3DDoc* document) : CJov3DViewShape(document) {}
    // Keeps no pointer to the new strategy, so freeing it rests with SetStrategyOwned.
    void FoldAt(double status) { SetStrategyOwned(new JovEntities::JovStrategyFoldStatus(status)); }
};

// Records what the shape view puts in its form.
class RecordingForm : public CShapeForm
{
public:
    explicit RecordingForm(Kind kind) : kind(kind) {}
    Kind GetFormKind() const override { return kind; }
    // Shares one ordered log with the refresh calls, so a test can check that the refreshes fall
    // between suspend and resume. The control setters go to maps instead and leave no trace of
    // their order.
    void SuspendNotifications(bool suspended) override { calls.push_back(suspended ? "suspend" : "resume"); }
    bool IsWindowCreated() const override { return true; }
    void SetControlText(int control, const std::string& text) override { texts[control] = text; }
    void SetCheck(int control, bool checked) override { checks[control] = checked; }
    void SetSpinRange(int control, int lowest, int highest) override { ranges[control] = {lowest, highest}; }
    void SetSpinPosition(int control, int position) override { positions[control] = position; }
    void SetShapeName(const std::string& name) override { shapeName = name; }
    void SetShape(JovEntities::JovShape*) override { calls.push_back("shape"); }
    void RefreshTable() override { calls.push_back("table"); }
    void RefreshSteps() override { calls.push_back("steps"); }
    void FillRepetition(JovEntities::JovShapeRepetition*) override { calls.push_back("repetition"); }
    void ForgetView() override { calls.push_back("forget"); }

    Kind kind;
    std::vector<std::string> calls;
    // Tests read these maps with operator[], which inserts a default for a missing key: a control
    // that was not set reads as an empty text, 0 or {0, 0} instead of failing on lookup.
    std::map<int, std::string> texts;
    std::map<int, bool> checks;
    std::map<int, std::pair<int, int>> ranges;
    std::map<int, int> positions;
    std::string shapeName;
};

// The segments as a flat drawing of one group and layer, as the 2D program will receive them.
std::unique_ptr<JovEntities::JovFactory> FlatDrawing(const std::vector<Segment_2>& segments)
{
    auto flat = std::make_unique<JovEntities::JovFactory>();
    JovEntities::JovGroup* group = flat->CreateNewGroup("Group 0");
    JovEntities::JovLayer* layer = flat->CreateNewLayer("Layer 0");
    for (const Segment_2& s : segments)
        flat->CreateNewSegment(1, group, s.source(), s.target())->SetLayer(layer);
    return flat;
}

struct Line
{
    double x0, y0, x1, y1;
    double Length() const { return std::hypot(x1 - x0, y1 - y0); }
};

std::vector<Line> Lines(const std::vector<std::string>& peerLines)
{
    std::vector<Line> lines;
    for (const std::string& text : peerLines)
    {
        // "<step>:<group>/<layer> LINE <dxf layer> x0 y0 x1 y1"; the names hold blanks.
        const size_t at = text.find(" LINE ");
        // Entries of other kinds are dropped, so the size of the result counts LINE entries alone.
        if (at == std::string::npos)
            continue;
        // " LINE " has six characters, so reading starts at the layer name. "0:Group 0/Layer 0
        // LINE A 0 0 3 4" gives layer "A" and a line of length 5. The layer is read as one word; a
        // blank in it would break the numbers after it.
        std::istringstream in(text.substr(at + 6));
        std::string layer;
        // Zeroed first, so a text with too few numbers leaves the remaining coordinates at 0 and
        // not undefined.
        Line l{};
        in >> layer >> l.x0 >> l.y0 >> l.x1 >> l.y1;
        lines.push_back(l);
    }
    return lines;
}

// Distance to the segment, not to the endless line through it. For a line from (0, 0) to (10, 0)
// and the point (13, 4), t is 1.3, clamped to 1, so the nearest point is (10, 0) and the result is
// 5.
double Distance(double px, double py, const Line& l)
{
    const double dx = l.x1 - l.x0, dy = l.y1 - l.y0;
    const double len2 = dx * dx + dy * dy;
    // A line of no length would divide by zero; t = 0 then measures to its single point.
    const double t = len2 > 0 ? std::clamp(((px - l.x0) * dx + (py - l.y0) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (l.x0 + t * dx), py - (l.y0 + t * dy));
}
} // namespace

TEST_F(CartonBoard, TheProjectedWireframeHoldsEveryEdgeOrOnlyTheVisibleOnes)
{
    FoldedView view(nullptr);
    view.resize(300, 300);
    view.OnInitialUpdate();
    view.FoldAt(1.0);
    view.SetShape(board);

    // Counts per face loop, so an edge shared by two faces counts twice. The projection of all
    // edges has to yield one segment for each of these.
    size_t edges = 0;
    for (const JovEntities::JovFace* face : board->GetFaces())
        for (size_t l = 0; l < face->GetNoLoops(); ++l)
            edges += face->GetLoop(l)->size();
    const std::vector<Segment_2> all = view.GenerateProjectedWireframe(0, 0, false);
    const std::vector<Segment_2> visible = view.GenerateProjectedWireframe(1, 0, false);
    EXPECT_TRUE(view.GenerateProjectedWireframe(2, 0, false).empty());

    Jov3DTest::PeerDrawing peer;
    // The temporary factory lives until the end of this statement, so the peer may read it during
    // Snapshot but must not hold on to it.
    peer.Snapshot("all", *FlatDrawing(all));
    peer.Snapshot("visible", *FlatDrawing(visible));
    const auto read = peer.Read();
    // Stops here on a wrong count, because read[0] and read[1] are indexed next.
    ASSERT_EQ(read.size(), 2u);
    const std::vector<Line> allLines = Lines(read[0]);
    const std::vector<Line> visibleLines = Lines(read[1]);
    EXPECT_EQ(allLines.size(), edges) << "every edge of every face";
    ASSERT_FALSE(visibleLines.empty());
    double allLength = 0, visibleLength = 0;
    for (const Line& l : allLines)
        allLength += l.Length();
    for (const Line& l : visibleLines)
    {
        visibleLength += l.Length();
        // Each visible piece lies along an edge of the folded board.
        double best = 1e300;
        for (const Line& e : allLines)
            best = std::min(best, std::max(Distance(l.x0, l.y0, e), Distance(l.x1, l.y1, e)));
        EXPECT_LT(best, 0.5) << l.x0 << " " << l.y0 << " " << l.x1 << " " << l.y1;
    }
    EXPECT_LT(visibleLength, allLength * 0.9) << "the folded carton hides its back";
}

TEST_F(CartonBoard, TheShapeFillsItsFormAndTitlesItsView)
{
    // Declared before the view so that it is destroyed after it; the view holds its address.
    CJov3DDoc document;
    document.SetTitle("carton.des3");
    CJov3DViewShape view(&document);
    RecordingForm form(CShapeForm::FORM_FOLD_STEPS);
    // Attached before SetShape, since it is the setting of the shape that fills the form.
    view.SetForm(&form);
    view.OnInitialUpdate();
    view.SetShape(board);
    EXPECT_EQ(form.texts[CShapeForm::ID_THICKNESS], "0.5");
    EXPECT_EQ(form.ranges[CShapeForm::ID_FOLD_POSITION_SPIN], std::make_pair(0, 10));
    // The spin runs from 0 to 10, so one position is a tenth of the fold. The cast truncates: 0.55
    // gives 5.
    EXPECT_EQ(form.positions[CShapeForm::ID_FOLD_POSITION_SPIN],
              static_cast<int>(board->GetFoldRelativePosition() * 10));
    EXPECT_EQ(form.shapeName, board->GetName());
    // Compares the whole log, so an extra refresh, or one outside suspend and resume, fails as
    // well.
    EXPECT_EQ(form.calls, (std::vector<std::string>{"suspend", "table", "steps", "resume"}));
    // The document title loses its ".des3" extension before the shape name is added.
    EXPECT_EQ(view.GetViewTitle(), "carton : " + board->GetName());

    const struct
    {
        int kind;
        JovEntities::JovFoldingStrategy::enuType type;
    } kinds[] = {{1, JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE},
                 {2, JovEntities::JovFoldingStrategy::FACE_CLICKING},
                 {3, JovEntities::JovFoldingStrategy::ANGLE_STEP_DEFINITION}};
    for (const auto& k : kinds)
    {
        view.SetStrategy(k.kind);
        // Guards the dereference on the next line.
        ASSERT_NE(view.GetStrategy(), nullptr) << k.kind;
        EXPECT_EQ(view.GetStrategy()->GetType(), k.type) << k.kind;
    }
    view.SetStrategy(0);
    EXPECT_EQ(view.GetStrategy(), nullptr);
    double corners[8][3];
    ASSERT_TRUE(view.Bbox(corners)) << "drawn unfolded without a strategy";
    // The form was declared after the view and is destroyed first, so it is detached here to keep
    // the view from reaching a dead form.
    view.SetForm(nullptr);
}

TEST(Jov3DViewShape, RemovingTheShownShapeClosesItsWindow)
{
    CJov3DDoc document;
    JovEntities::JovShapeTessellated* shape = document.GetFactory().CreateNewShapeTessellated("Facet", 0, false);
    shape->AddFacet(Point_3(0, 0, 0), Point_3(10, 0, 0), Point_3(0, 10, 0), CGAL::NULL_VECTOR);
    QWidget frame;
    // A Qt child on the heap: the frame deletes it, so the test must not. The document is declared
    // before the frame and outlives both.
    auto* view = new CJov3DViewShape(&document, &frame);
    view->OnInitialUpdate();
    view->SetShape(shape);
    frame.resize(200, 200);
    frame.show();
    QApplication::processEvents();
    ASSERT_TRUE(frame.isVisible());
    // Closing has to hide the frame without destroying the view, which is still asked for its
    // shape below.
    document.GetFactory().Remove(shape);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(view->GetShape(), nullptr);

    // A view whose document opens another design forgets the shape that went with the old one.
    CJov3DViewShape other(&document);
    other.OnInitialUpdate();
    JovEntities::JovShapeTessellated* second = document.GetFactory().CreateNewShapeTessellated("Other", 0, false);
    second->AddFacet(Point_3(0, 0, 0), Point_3(10, 0, 0), Point_3(0, 10, 0), CGAL::NULL_VECTOR);
    other.SetShape(second);
    TestSupport::ScopedTempDir folder;
    const std::string path = (folder.Path() / "facets.des3").string();
    ASSERT_TRUE(document.OnSaveDocument(path));
    // Reopening the very file just saved is enough: the view has to drop its pointer and is not
    // expected to pick a shape from the loaded design by itself.
    ASSERT_TRUE(document.OnOpenDocument(path));
    EXPECT_EQ(other.GetShape(), nullptr);
}
