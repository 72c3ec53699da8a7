/*
 * Checks the assembly view and its base class in a real GL window: fitting, picking, image export,
 * the clipboard, mouse navigation and life beyond a document's factory. Many tests use the
 * fixture's left and right boxes, turn scene positions into window points and send Qt events;
 * RecordingState, installed through the state manager, keeps what the picking reports. Where other
 * geometry is needed, a test builds its own assembly, or StackView draws named triangles itself.
 * Views are shown and usually drawn once before a pick or a measurement, so that size, projection
 * and fit have settled.
 */
#include "AssemblyScene.h"
#include "GLTestSupport.h"

#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/JovStateDefault3D.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <JovTools/JovStateManagerListener.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DStrings.h>

#include "Jov3DTestSupport.h"

#include <JovFactory/JovAssembly.h>
#include <JovBasics/JovContactPoint.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPosition.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/PictureReadBack.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <sstream>

namespace
{
using JovEntities::JovPosition;

// Records what the picking reports and draws an aligned trihedron where it is told.
class RecordingState : public JovStateDefaultWPicking3D
{
public:
    void OnPick(JovTools::JovStateManager*, JovEntities::JovEntity* entity, unsigned int subEntity) override
    {
        ++picks;
        picked = entity;
        pickedSub = subEntity;
    }
    void OnNoPick(JovTools::JovStateManager*, unsigned int x, unsigned int y) override
    {
        ++noPicks;
        noPickAt = QPoint(static_cast<int>(x), static_cast<int>(y));
    }
    // The view reports two contacts for one hit: the first in the scene's frame, the second in the
    // frame of the solid.
    void OnPickHybrid(JovTools::JovStateManager*, JovEntities::JovEntity* entity, unsigned int,
                      const JovBasics::JovContactPoint& a, const JovBasics::JovContactPoint& b) override
    {
        ++hybridPicks;
        picked = entity;
        first = a;
        second = b;
    }
    void Draw(JovEntities::JovGraphics* renderer) const override
    {
        // The size starts at 0, so nothing is drawn until a test asks for a trihedron.
        if (trihedronSize > 0)
            renderer->DrawAlignedTrihedron(
                trihedronSize, JovPosition(trihedronAt, _3dmath::unitquaternion(), JovPosition::VISIBLE, 0.0));
    }

    int picks = 0;
    int hybridPicks = 0;
    JovBasics::JovContactPoint first, second;
    int noPicks = 0;
    JovEntities::JovEntity* picked = nullptr;
    unsigned int pickedSub = 0;
    QPoint noPickAt;
    double trihedronSize = 0;
    Point_3 trihedronAt = CGAL::ORIGIN;
};

class AssemblyScene : public AssemblySceneBase
{
protected:
    // Replaces the view's current state with a recording one. The manager holds the state, and the
    // returned pointer is good until another state takes its place.
    RecordingState* Record()
    {
        auto* state = new RecordingState();
        view->GetStateManager()->ChangeState(state);
        return state;
    }
};
} // namespace

TEST_F(AssemblyScene, FitsTheWidthOfTheProjectedBox)
{
    JovEntities::JovFactory& factory = document.GetFactory();
    JovEntities::JovAssembly* wide = factory.CreateNewAssembly(2, 0, "Wide");
    // The plate measures 200 x 100 seen from above, so width and height can each be made the
    // deciding side by changing the aspect.
    Place(wide, AddBox(factory, "Plate", -100, -50, 0, 100, 50, 5), "Plate_0");
    CJov3DViewAssembly plate(&document);
    plate.SetAssemblyId(2);
    plate.resize(300, 200);
    plate.OnInitialUpdate();
    plate.show();
    QApplication::processEvents();
    ASSERT_TRUE(plate.FitWidthCenter());
    EXPECT_NEAR(plate.GetAspect(), 1.5, 1e-12);
    // The fit adds one percent: 200 becomes 202. The height needs just 101 x 1.5 = 151.5, so the
    // width decides.
    EXPECT_NEAR(plate.GetViewWidth(), 202.0, 1e-9);
    EXPECT_NEAR(plate.GetViewCentre().x(), 0.0, 1e-9);
    // Every resize refits the assembly: at aspect 3 the height decides.
    plate.resize(600, 200);
    QApplication::processEvents();
    (void)plate.grabFramebuffer();
    // The height now needs 101 x 3 = 303, more than the 202 of the width.
    EXPECT_NEAR(plate.GetViewWidth(), 303.0, 1e-9);
    // A fit right after a turn, before the view is drawn again, takes the new rotation (the
    // first Fit of a window fits): a quarter turn about the viewing axis stands the plate up.
    plate.GetTrackBall().SetRotation(_3dmath::unitquaternion(M_PI / 2, _3dmath::vector(0, 0, 1)));
    ASSERT_TRUE(plate.FitWidthCenter());
    // Standing up, the plate is 200 high, which needs 202 x 3 = 606.
    EXPECT_NEAR(plate.GetViewWidth(), 606.0, 1e-6);
    (void)plate.grabFramebuffer();
    // The same fit after a drawing must give the same result, which shows that the earlier one did
    // not work with an outdated rotation.
    ASSERT_TRUE(plate.FitWidthCenter());
    EXPECT_NEAR(plate.GetViewWidth(), 606.0, 1e-6);

    // A removed assembly is not replaced by another one: the view shows nothing.
    plate.SetAssemblyId(7);
    EXPECT_EQ(plate.GetAssembly(), nullptr);
    EXPECT_FALSE(plate.FitWidthCenter());
    // The fixture's assembly and "Wide": asking for the unknown id 7 has not created a third.
    EXPECT_EQ(factory.GetAssemblies().size(), 2u);
}

TEST_F(AssemblyScene, ADoubleClickPicksTheSolidUnderTheCursorOrReportsEmptySpace)
{
    Show();
    RecordingState* state = Record();
    for (JovEntities::JovSolid* solid : {left, right})
    {
        const double x = solid == left ? -60 : 60;
        QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, WindowPoint(x, 0));
        EXPECT_EQ(state->picked, solid);
    }
    EXPECT_EQ(state->picks, 2);
    // The boxes end at x = -40 and x = 40, so the origin lies in the gap between them.
    const QPoint empty = WindowPoint(0, 0);
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_EQ(state->noPicks, 1);
    // The miss is reported in window coordinates, not in scene units.
    EXPECT_EQ(state->noPickAt, empty);
    EXPECT_EQ(state->picks, 2);
}

TEST_F(AssemblyScene, HandlesArePickedOnTheTrihedronOnly)
{
    Show();
    RecordingState* state = Record();
    state->trihedronSize = 20;
    // The centre at y = 30 lies beyond the boxes' edge at y = 20.
    state->trihedronAt = Point_3(0, 30, 0);
    (void)view->grabFramebuffer();
    // A point at 45 degrees and at distance 10 from the trihedron's centre, half its size of 20.
    // It is about (7.07, 37.07) in the scene, away from both axes, so a hit there is the ring's.
    const double r = 10 / std::sqrt(2.0);
    const QPoint ring = WindowPoint(r, 30 + r);
    EXPECT_EQ(state->PickHandle(view->GetStateManager(), ring.x(), ring.y()), 5);
    const QPoint xAxis = WindowPoint(18, 30);
    // 0 is a valid handle, the x axis, so callers must test for -1 to learn that nothing was hit.
    EXPECT_EQ(state->PickHandle(view->GetStateManager(), xAxis.x(), xAxis.y()), 0);
    const QPoint model = WindowPoint(60, 0);
    // The point lies on the right box, and a solid under the cursor does not count as a handle.
    EXPECT_EQ(state->PickHandle(view->GetStateManager(), model.x(), model.y()), -1);
}

TEST(Jov3DView, PickSquareFollowsTheViewportWidth)
{
    // The side is a hundredth of the width, rounded down, but at least 2: 1920 gives 19, while 150
    // would give 1 and is raised to 2.
    for (const auto& [width, side] :
         {std::pair<int, int>{150, 2}, {199, 2}, {200, 2}, {250, 2}, {1000, 10}, {1920, 19}})
        EXPECT_EQ(CJov3DView::PickSquareSide(width), side) << width;
}

namespace
{
// Thousands of named triangles stacked over the centre, the nearest one on top.
class StackView : public CJov3DView
{
public:
    explicit StackView(int count) : CJov3DView(nullptr), _count(count) {}
    bool Bbox(double corners[8][3]) override
    {
        // Bits 0, 1 and 2 of the index select the high x, y and z: corner 5 is (50, -50, _count).
        for (int i = 0; i < 8; ++i)
        {
            corners[i][0] = (i & 1) ? 50 : -50;
            corners[i][1] = (i & 2) ? 50 : -50;
            corners[i][2] = (i & 4) ? _count : 0;
        }
        return true;
    }
    void DrawModel(CJovGraphicsOpenGL* renderer) override
    {
        for (int i = 0; i < _count; ++i)
        {
            // Ids run downwards in height so that the nearest is neither first nor last drawn.
            const int id = 10 + (i * 7919) % _count;
            // The name is pushed before glBegin because GL does not allow changes to the name
            // stack between glBegin and glEnd.
            renderer->PushName(id);
            // The id doubles as the height. With 3000 triangles the multiplier shares no factor
            // with the count, so the ids 10 to 3009 occur once each in scattered order: 10 first,
            // then 1929, and 1091 last.
            const double z = id;
            glBegin(GL_TRIANGLES);
            glVertex3d(-40, -40, z);
            glVertex3d(40, -40, z);
            glVertex3d(0, 40, z);
            glEnd();
            renderer->PopName();
        }
    }
    JovStateManager3D* CreateStateManager() override { return new JovStateManager3D(); }

private:
    int _count;
};
} // namespace

TEST(Jov3DView, ADenseSceneOverflowingTheSelectionBufferStillPicksTheNearest)
{
    const int count = 3000;
    StackView view(count);
    view.resize(200, 200);
    view.OnInitialUpdate();
    view.show();
    QApplication::processEvents();
    view.FitWidthCenter();
    (void)view.grabFramebuffer();
    std::vector<unsigned int> names;
    EXPECT_EQ(view.GetSelectionBufferSize(), 512u);
    // The point is the middle of the 200 x 200 window, where all the triangles overlap, so the
    // pick has to choose by depth among 3000 hits.
    ASSERT_TRUE(view.Pick(2, QPoint(100, 100), -1, names));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], static_cast<unsigned int>(10 + count - 1));
    // A hit record with one name takes four entries: the name count, the nearest and farthest
    // depth, and the name. 3000 hits thus need 12000 entries, far more than the initial 512.
    EXPECT_GE(view.GetSelectionBufferSize(), 4u * count) << "kept for the next pick";
    // With a required depth no record of two names qualifies.
    EXPECT_FALSE(view.Pick(2, QPoint(100, 100), 2, names));
}

TEST_F(AssemblyScene, TheOrthographicExportIsCroppedToTheModelAndTheClipboardHasTheViewSize)
{
    Show(300, 300);
    TestSupport::ScopedTempDir folder;
    const std::string path = (folder.Path() / "scene.png").string();
    int x = 0, y = 0, r = 0, t = 0;
    view->MakeCurrentGL();
    view->GetViewport(x, y, r, t);
    ASSERT_TRUE(view->ExportBitmap(path));
    std::string output;
    // An outside program reads the size back, so the check does not depend on the code that wrote
    // the picture.
    ASSERT_EQ(TestSupport::RunProcess({"identify", "-format", "%w %h", path}, output), 0) << output;
    std::istringstream sizes(output);
    int width = 0, height = 0;
    sizes >> width >> height;
    // GetViewport yields edges and not a size, hence the differences.
    EXPECT_EQ(width, r - x);
    EXPECT_EQ(height, t - y);
    // The two boxes span 160 x 40 of a 161.6 wide view: the full width, a strip of the height.
    EXPECT_GE(width, 296);
    // 40 of 161.6 units at 300 pixels are about 74 rows, and 160 units are about 297 columns. The
    // bounds leave a few pixels for rounding and edge lines.
    EXPECT_LE(height, 80);
    // The export has to put the mode back, or later drawing would still be treated as part of an
    // export.
    EXPECT_EQ(view->GetExportMode(), CJov3DView::EXPORT_NONE);
    EXPECT_FALSE(view->ExportBitmap((folder.Path() / "scene.xyz").string())) << "no writer for the extension";
    EXPECT_FALSE(view->ExportBitmap((folder.Path() / "missing" / "scene.png").string()));

    view->OnCommand(CJov3DView::ID_PERSPECTIVE);
    EXPECT_TRUE(view->IsCommandChecked(CJov3DView::ID_PERSPECTIVE));
    ASSERT_TRUE(view->CopyToClipboard());
    const QImage copied = QGuiApplication::clipboard()->image();
    // Unlike the file above, the copy is not cropped to the model.
    EXPECT_EQ(copied.size(), view->size());
}

// The view's export command, answered with a ".gif" name, writes the view as a GIF that Pillow
// reads at the view's size and near the colours of the same export as PNG; a name the export
// cannot write is said in a message.
TEST_F(AssemblyScene, TheExportCommandWritesAGifAndSaysWhenItCannotWrite)
{
    Show(300, 300);
    TestSupport::ScopedTempDir folder;
    const std::string png = (folder.Path() / "scene.png").string();
    const std::string gif = (folder.Path() / "scene.gif").string();
    const std::string missing = (folder.Path() / "missing" / "scene.gif").string();
    Jov3DTest::ScriptedMessagesScope scripted;
    // The answers to the file prompts, used up in this order: one for each of the three commands
    // below. The last one names a folder that does not exist.
    scripted->fileNames = {png, gif, missing};
    for (int i = 0; i < 3; ++i)
        view->OnCommand(CJov3DView::ID_EXPORT_BITMAP);
    ASSERT_EQ(scripted->prompts.size(), 3u);
    const TestSupport::PictureReadBack back = TestSupport::ReadBackWithPillow(gif, png);
    ASSERT_TRUE(back.read) << back.error;
    EXPECT_EQ(back.format, "GIF");
    int x = 0, y = 0, r = 0, t = 0;
    view->MakeCurrentGL();
    view->GetViewport(x, y, r, t);
    EXPECT_EQ(back.width, r - x);
    EXPECT_EQ(back.height, t - y);
    EXPECT_GE(back.meanError, 0);
    // A GIF picture has at most 256 colours, so it cannot be expected to equal the PNG exactly; a
    // small mean difference is accepted.
    EXPECT_LE(back.meanError, 4);
    // One message in all: the two exports that succeed say nothing.
    EXPECT_EQ(scripted->shown,
              (std::vector<std::string>{FormatJov3DText("The image could not be written to %s.", missing)}));
}

TEST_F(AssemblyScene, TheDefaultStateRotatesPansAndQuitsOnEscape)
{
    Show();
    auto* manager = view->GetStateManager();
    auto* state = dynamic_cast<JovStateDefaultWPicking3D*>(manager->GetCurrentState());
    ASSERT_NE(state, nullptr);
    struct StatusTexts : JovTools::JovStateManagerListener
    {
        void UpdateStatusText(const std::string& text) override { texts.push_back(text); }
        std::vector<std::string> texts;
    } status;
    manager->AddListener(&status);
    const QPoint centre(150, 100);
    // Moves are sent to the view itself: a pointer warp to where the pointer already is (an
    // earlier test may have left it there) gives no event at all.
    const auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    };
    moveTo(centre);
    ASSERT_FALSE(status.texts.empty());
    EXPECT_EQ(status.texts.back(), "Ready");
    // The request is still pending after a mere move; the first press below uses it up.
    EXPECT_TRUE(view->HasClearCachesOnce());
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, centre);
    EXPECT_FALSE(view->HasClearCachesOnce()) << "the first click clears the caches once";
    EXPECT_EQ(state->GetShownCursorKind(), 9);
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, centre);
    EXPECT_EQ(state->GetShownCursorKind(), 1);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(state->GetShownCursorKind(), 4);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
    const double x = view->GetViewCentre().x();
    // The left button is passed as held during the move, which makes this a drag. Without it the
    // view would see a hover.
    QMouseEvent drag(QEvent::MouseMove, QPointF(170, 100), view->mapToGlobal(QPointF(170, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &drag);
    // Dragging right moves the centre left, so the model follows the cursor. A pixel is the view
    // width over 300: at a width of 161.6, 20 pixels are about 10.8 units.
    EXPECT_NEAR(view->GetViewCentre().x(), x - 20 * view->GetViewWidth() / 300, 1e-9) << "the drag pans";
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(170, 100));
    EXPECT_EQ(manager->GetCurrentStateID(), 0);
    EXPECT_EQ(manager->GetCurrentState()->GetStatusText(), "Ready");

    const double width = view->GetViewWidth();
    // An angle delta of 120 is one notch of a usual wheel. Turned forwards it narrows the view to
    // 88 percent, for example from 161.6 to about 142.2.
    QWheelEvent wheel(QPointF(150, 100), view->mapToGlobal(QPointF(150, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &wheel);
    EXPECT_NEAR(view->GetViewWidth(), width * 0.88, 1e-9);

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(manager->GetCurrentState(), state) << "replaced at the next event only";
    EXPECT_TRUE(manager->QuitRequired());
    moveTo(QPoint(100, 100));
    // The fresh state may take the freed one's address: the applied quit tells the replacement.
    EXPECT_FALSE(manager->QuitRequired());
    EXPECT_NE(manager->GetCurrentState(), nullptr);
    EXPECT_NE(dynamic_cast<JovStateDefaultWPicking3D*>(manager->GetCurrentState()), nullptr);
    EXPECT_EQ(static_cast<JovStateDefault*>(manager->GetCurrentState())->GetShownCursorKind(), 1) << "the arrow";
    // The listener is a local object and the manager outlives it, so it must be taken off the list
    // before the test returns.
    manager->RemoveListener(&status);
}

TEST_F(AssemblyScene, APointSizedAssemblyGivesTheUnitBoxAndAWarning)
{
    JovEntities::JovFactory& factory = document.GetFactory();
    JovEntities::JovAssembly* dot = factory.CreateNewAssembly(3, 0, "Dot");
    JovEntities::JovShapeTessellated* point = factory.CreateNewShapeTessellated("Point", 0, false);
    // All three corners coincide, so the bounding box has no extent in any direction.
    point->AddFacet(Point_3(5, 5, 5), Point_3(5, 5, 5), Point_3(5, 5, 5), CGAL::NULL_VECTOR);
    Place(dot, point, "Point_0");
    CJov3DViewAssembly view3(&document);
    view3.SetAssemblyId(3);
    view3.OnInitialUpdate();
    TestSupport::CapturingAppender log;
    double corners[8][3];
    ASSERT_TRUE(view3.Bbox(corners));
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "CJov3DViewAssembly::Bbox",
                             "Invalid bounding box -> forcing unit size bounding box"));
    // The replacement is a unit cube about the origin, not about the point at (5, 5, 5).
    EXPECT_EQ(corners[0][0], -0.5);
    EXPECT_EQ(corners[6][0], 0.5);
    EXPECT_EQ(corners[6][2], 0.5);
}

TEST_F(AssemblyScene, AHybridPickTakesOnlyContactsAtOrBeyondTheNearPlane)
{
    // A tower that reaches behind the eye of the perspective view: its top lies behind the
    // picking ray's start, its floor ahead.
    JovEntities::JovFactory& factory = document.GetFactory();
    JovEntities::JovAssembly* towerScene = factory.CreateNewAssembly(4, 0, "Tower");
    JovEntities::JovSolid* tower = Place(towerScene, AddBox(factory, "Tower", -20, -20, 0, 20, 20, 1000), "Tower_0");
    CJov3DViewAssembly towerView(&document);
    towerView.SetAssemblyId(4);
    towerView.resize(300, 200);
    towerView.OnInitialUpdate();
    towerView.OnCommand(CJov3DView::ID_PERSPECTIVE);
    towerView.show();
    QApplication::processEvents();
    (void)towerView.grabFramebuffer();
    auto* state = new RecordingState();
    towerView.GetStateManager()->ChangeState(state);
    // Makes the double click report contact points through OnPickHybrid and not just the entity
    // through OnPick.
    state->SetHybridPicking(true);
    QTest::mouseDClick(&towerView, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    ASSERT_EQ(state->hybridPicks, 1);
    EXPECT_EQ(state->picked, tower);
    const JovBasics::JovRay ray = towerView.GetPickingRay(QPoint(150, 100));
    // The scalar product is positive when the contact lies ahead of the ray's start, measured
    // along the ray.
    EXPECT_GT((state->first.GetPoint() - ray.Point()) * ray.Direction(), 0.0);
    EXPECT_NEAR(state->first.GetPoint().z(), 0.0, 1e-6) << "the floor, never the roof behind the eye";
    EXPECT_NEAR(state->second.GetPoint().z(), 0.0, 1e-6) << "the same point in the solid's frame";

    // In orthographic projection the ray starts far in front: the roof is the nearest.
    towerView.OnCommand(CJov3DView::ID_ORTHOGRAPHIC);
    (void)towerView.grabFramebuffer();
    QTest::mouseDClick(&towerView, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    ASSERT_EQ(state->hybridPicks, 2);
    EXPECT_NEAR(state->first.GetPoint().z(), 1000.0, 1e-6);
}

TEST_F(AssemblyScene, AViewOutlivingItsDocumentsFactoryLetsItGo)
{
    // Held by pointer so that the document can be destroyed while the view, declared after it, is
    // still alive.
    auto document2 = std::make_unique<CJov3DDoc>();
    JovEntities::JovFactory& factory = document2->GetFactory();
    Place(factory.CreateNewAssembly(1, 0, "Solo"), AddBox(factory, "Solo", 0, 0, 0, 10, 10, 10), "Solo_0");
    CJov3DViewAssembly solo(document2.get());
    solo.SetAssemblyId(1);
    solo.OnInitialUpdate();
    // Opening another design replaces the factory the view listened to.
    ASSERT_TRUE(document2->OnOpenDocument((folder.Path() / "scene.des3").string()));
    EXPECT_NE(solo.GetAssembly(), nullptr) << "the new design's assembly of that id";
    EXPECT_EQ(solo.GetStrategy(), nullptr);
    double corners[8][3];
    // The view finds an assembly with its id in the new design but has no strategy any more, so it
    // must report that there is no box.
    EXPECT_FALSE(solo.Bbox(corners));
    // The view's own destructor runs after this, at the end of the test, and must not touch the
    // document or its factories.
    document2.reset();
}
