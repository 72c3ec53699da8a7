/*
 * Drives the assembly window through its commands and checks the solids' steps, the stored points
 * of view, the messages and the dialogs that follow. Nothing waits for a user: messages take their
 * answers from a script, m_runModal stands in for running a dialog, and the export request is
 * recorded instead of shown. The fixture builds the document first, then the window on it, and
 * takes the window down before the message script. Commands act on the assembly whose id the view
 * was given.
 */
#include "CutCaptions.h"
#include "Jov3DTestSupport.h"

#include <Jov3DFrames/FormViewPlayer.h>
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/JovStateManager3D.h>
#include <Jov3DViews/JovStateMoveFace2Face.h>

#include <Jov3DImport/DlgUpload.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace
{
using JovEntities::JovPosition;
using JovEntities::JovPositionLink;

// The window with the export dialog replaced by a record of what it would be given.
class RecordingAssemblyFrame : public CSplitFrameAssembly
{
public:
    using CSplitFrameAssembly::CSplitFrameAssembly;
    // One entry for each export command that got as far as its dialog, in order.
    std::vector<ExportRequest> exports;

protected:
    void RunExportDialog(const ExportRequest& request) override { exports.push_back(request); }
};

// An assembly (id 1) of one rigid solid at x = 0, 1, 2 over three steps, in its window.
class AssemblyWindow : public ::testing::Test
{
protected:
    // The assembly has to stand before the window is set up on it, and its id goes to the view
    // before OnInitialUpdate. The events are processed so that the sizes and the layout are in
    // force when a test starts.
    void SetUp() override
    {
        JovEntities::JovFactory& factory = document.GetFactory();
        assembly = factory.CreateNewAssembly(1, 0, "Scene");
        JovEntities::JovShapeTessellated* shape = factory.CreateNewShapeTessellated("Box", 0, false);
        shape->AddFacet(Point_3(0, 0, 0), Point_3(10, 0, 0), Point_3(10, 10, 0), CGAL::NULL_VECTOR);
        std::vector<JovPositionLink> steps;
        // The step index serves as the x coordinate, so the order of the steps can be read from
        // Xs.
        for (int i = 0; i < 3; ++i)
            steps.push_back(JovPosition(Point_3(i, 0, 0), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0));
        solid = assembly->CreateNewSolid(shape, "Box_0", steps);
        // The design as built stands for one opened unchanged.
        document.SetModifiedFlag(false);
        frame = std::make_unique<RecordingAssemblyFrame>(&document);
        frame->GetViewAssembly()->SetAssemblyId(1);
        frame->resize(900, 600);
        frame->show();
        frame->OnInitialUpdate();
        QApplication::processEvents();
        // The scope holds the scripted messages, and the pointer is a shortcut to them that is
        // valid until TearDown resets the scope.
        messages = &*scripted.emplace();
    }
    void TearDown() override
    {
        // The window goes while the script is still in place, so a message shown on closing would
        // not wait for a user. The document, a member, outlives both.
        frame.reset();
        scripted.reset();
        QSettings().remove("Settings");
    }
    // Gives the x coordinate of each step in order, which is enough to tell a reversed or
    // lengthened sequence from the original.
    std::vector<double> Xs() const
    {
        std::vector<double> xs;
        for (unsigned int step = 0; step < solid->GetNoPositions(); ++step)
            xs.push_back(CGAL::to_double(solid->GetPosition(step).Point().x()));
        return xs;
    }

    CJov3DDoc document;
    JovEntities::JovAssembly* assembly = nullptr;
    JovEntities::JovSolid* solid = nullptr;
    std::unique_ptr<RecordingAssemblyFrame> frame;
    std::optional<Jov3DTest::ScriptedMessagesScope> scripted;
    CJov3DScriptedMessages* messages = nullptr;
};
} // namespace

TEST_F(AssemblyWindow, ThePlayerKeepsItsWidthOnTheRight)
{
    for (const QSize size : {QSize(900, 600), QSize(500, 400), QSize(1400, 900)})
    {
        frame->resize(size);
        // The splitter lays itself out again on the resize, so its sizes are read after the events
        // have run.
        QApplication::processEvents();
        const QList<int> sizes = frame->GetSplitter()->sizes();
        ASSERT_EQ(sizes.size(), 2);
        EXPECT_EQ(sizes[1], CSplitFrameAssembly::kPlayerWidth) << size.width();
        EXPECT_EQ(frame->GetSplitter()->orientation(), Qt::Horizontal);
        EXPECT_EQ(frame->GetSplitter()->widget(1), frame->GetPlayer());
    }
}

// At the window's sizes the player's captions are whole, a solid chosen or not.
TEST_F(AssemblyWindow, NoCaptionOfThePlayerIsCut)
{
    for (const bool chosen : {false, true})
    {
        // A null solid is the state with nothing chosen. Both states are checked at both sizes,
        // four layouts in all.
        frame->GetPlayer()->SetSolid(chosen ? solid : nullptr);
        for (const QSize size : {QSize(900, 600), QSize(1400, 900)})
        {
            frame->resize(size);
            QApplication::processEvents();
            // Comparing with an empty list, rather than counting, makes a failure print the
            // captions that are cut and their sizes.
            EXPECT_EQ(CutCaptions(frame->GetPlayer()), std::vector<std::string>()) << size.width() << " " << chosen;
        }
    }
}

TEST_F(AssemblyWindow, ReversedStepsAreAskedForAndMarkTheDocument)
{
    ASSERT_EQ(Xs(), (std::vector<double>{0, 1, 2}));
    // "No": nothing changes.
    messages->answers.push_back(CJov3DMessages::Answer::No);
    ASSERT_TRUE(frame->OnCommand(CSplitFrameAssembly::ID_INSERT_REVERSED_STEPS));
    EXPECT_EQ(Xs(), (std::vector<double>{0, 1, 2}));
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0], "This action will double the number of animation steps. Continue?");

    messages->answers.push_back(CJov3DMessages::Answer::Yes);
    frame->OnCommand(CSplitFrameAssembly::ID_INSERT_REVERSED_STEPS);
    // Followed by the same positions back to the first.
    const std::vector<double> doubled = Xs();
    // The last step is not repeated at the turn: three steps become 2 * 3 - 1 = 5, not 6.
    EXPECT_EQ(doubled, (std::vector<double>{0, 1, 2, 1, 0}));
    EXPECT_TRUE(document.IsModified());
    // The player stands at the first step of the lengthened animation.
    EXPECT_EQ(frame->GetPlayer()->Animation()->GetCurrentStep(), 0);
}

// Unlike inserting reversed steps, reversing keeps their number and asks nothing, which the empty
// message list at the end shows.
TEST_F(AssemblyWindow, ReversingTwiceGivesTheStepsBack)
{
    frame->OnCommand(CSplitFrameAssembly::ID_REVERSE_STEPS);
    EXPECT_EQ(Xs(), (std::vector<double>{2, 1, 0}));
    EXPECT_TRUE(document.IsModified());
    frame->OnCommand(CSplitFrameAssembly::ID_REVERSE_STEPS);
    EXPECT_EQ(Xs(), (std::vector<double>{0, 1, 2}));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(AssemblyWindow, IntersectionsWithoutSolidsSayThereIsNone)
{
    // The window's assembly has a solid; another assembly has none.
    frame->GetViewAssembly()->SetAssemblyId(2);
    // The view already has id 2 at this point, so the assembly is looked up when the command runs,
    // not when the id is set.
    document.GetFactory().CreateNewAssembly(2, 0, "Empty");
    frame->OnCommand(CSplitFrameAssembly::ID_FOLDABLE_INTERSECTION);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0], "There is no solid available to compute intersection with.");
    // The plane takes the solids of the whole document: its dialog comes, cancelled here.
    int dialogs = 0;
    // Counts the dialog and returns at once instead of running it, so the command goes on as after
    // a cancel.
    frame->m_runModal = [&](QDialog&) {
        ++dialogs;
        return static_cast<int>(QDialog::Rejected);
    };
    frame->OnCommand(CSplitFrameAssembly::ID_PLANE_INTERSECTION);
    // Still the one message from the foldable command; the plane command added none.
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(dialogs, 1);
}

TEST_F(AssemblyWindow, TheExportStoresAPointOfViewOnceAndWritesAPrivateDesign)
{
    // The export adds a point of view only where there is none, so the test has to start without
    // any.
    ASSERT_FALSE(assembly->HasLookPositions());
    frame->OnCommand(CSplitFrame3D::ID_EXPORT_OBJ);
    ASSERT_EQ(frame->exports.size(), 1u);
    EXPECT_EQ(assembly->GetLookPositions().size(), 1u);
    EXPECT_EQ(assembly->GetLookPositions().front().first, 0);
    // A copy, not a reference: the second export appends to the same vector, which may move its
    // elements.
    const auto request = frame->exports[0];
    EXPECT_EQ(request.type, 5);
    // An index, not a count: 2 is the last of the three steps.
    EXPECT_EQ(request.lastStep, 2);
    EXPECT_EQ(request.assemblyId, 1u);
    EXPECT_EQ(request.lookPositions.size(), 1u);
    EXPECT_EQ(std::filesystem::path(request.designPath).filename(), "tempDES3.des3");
    EXPECT_TRUE(std::filesystem::is_regular_file(request.designPath));
    EXPECT_TRUE(document.IsModified());

    frame->OnCommand(CSplitFrame3D::ID_EXPORT_STL);
    ASSERT_EQ(frame->exports.size(), 2u);
    // The second export finds the point of view left by the first and adds no other.
    EXPECT_EQ(assembly->GetLookPositions().size(), 1u);
    // Each export has a folder of its own.
    EXPECT_NE(std::filesystem::path(frame->exports[1].designPath).parent_path(),
              std::filesystem::path(request.designPath).parent_path());
}

TEST_F(AssemblyWindow, AStoredPointOfViewIsAppliedAgain)
{
    CJov3DViewAssembly* view = frame->GetViewAssembly();
    JovEntities::JovLookPosition turned = view->GetLookPosition();
    // A rotation and a width unlike those of a default look position, so that the reset further
    // down really changes the view.
    turned.rotation = _3dmath::unitquaternion(0.5, _3dmath::vector(0, 0, 1));
    turned.width = 345.0;
    view->SetLookPosition(turned);
    frame->m_runModal = [](QDialog& dialog) {
        // The accept is queued, not called, because exec has not started yet. It is delivered once
        // the dialog's own loop runs and ends it.
        QMetaObject::invokeMethod(
            &dialog, [&dialog] { dialog.accept(); }, Qt::QueuedConnection);
        return dialog.exec();
    };
    frame->OnCommand(CSplitFrameAssembly::ID_STORE_POINT_OF_VIEW);
    // Without this reset the view would still show the turned position, and the checks below would
    // pass even if applying did nothing.
    view->SetLookPosition(JovEntities::JovLookPosition());
    frame->OnCommand(CSplitFrameAssembly::ID_APPLY_POINT_OF_VIEW);
    const JovEntities::JovLookPosition applied = view->GetLookPosition();
    EXPECT_NEAR(applied.width, 345.0, 1e-6);
    // The rotation stored is the view's, every digit of it (a unit rotation stays one).
    EXPECT_NEAR(applied.rotation.w(), turned.rotation.w(), 1e-15);
    EXPECT_NEAR(applied.rotation.x(), turned.rotation.x(), 1e-15);
    EXPECT_NEAR(applied.rotation.y(), turned.rotation.y(), 1e-15);
    EXPECT_NEAR(applied.rotation.z(), turned.rotation.z(), 1e-15);

    // The current step's point of view, once per step; and every step's.
    frame->OnCommand(CSplitFrameAssembly::ID_SAVE_POSITION);
    frame->OnCommand(CSplitFrameAssembly::ID_SAVE_POSITION);
    EXPECT_EQ(assembly->GetLookPositions().size(), 1u);
    // The current step already has its point of view, so the total is one for each of the three
    // steps, not four.
    frame->OnCommand(CSplitFrameAssembly::ID_SAVE_POSITION_ALL_STEPS);
    EXPECT_EQ(assembly->GetLookPositions().size(), 3u);
}

// A window made before its assembly (a new design's, whose first assembly comes with whatever
// first adds a solid) plays the assembly once it is there: its point of view is saved for the
// current step, as for the window of an assembly that stood from the start.
TEST_F(AssemblyWindow, AWindowMadeBeforeItsAssemblySavesThePointOfViewOfTheStep)
{
    // A second window on the same document, beside the fixture's, with an id that no assembly has
    // yet.
    RecordingAssemblyFrame early(&document);
    early.GetViewAssembly()->SetAssemblyId(2);
    early.resize(900, 600);
    early.show();
    early.OnInitialUpdate();
    QApplication::processEvents();
    JovEntities::JovAssembly* later = document.GetFactory().CreateNewAssembly(2, 0, "Later");
    ASSERT_NE(later, nullptr);
    // Set up right before the command, so the lines examined are those logged from here on.
    TestSupport::CapturingAppender log;
    early.OnCommand(CSplitFrameAssembly::ID_SAVE_POSITION);
    EXPECT_EQ(later->GetLookPositions().size(), 1u);
    // A line of severity ERROR or above fails the test even when the point of view was saved.
    for (const TestSupport::LogLine& line : log.Lines())
        EXPECT_LT(line.severity, nsCLog::ERROR) << line.function << ": " << line.message;
}

// Starting one state ends the other, so at most one of the two buttons shows as pressed. Leaving
// the last state takes two calls on the manager, first the request and then its execution.
TEST_F(AssemblyWindow, TheFaceToFaceButtonIsPressedWhileItsStateRuns)
{
    EXPECT_FALSE(frame->IsCommandChecked(CSplitFrameAssembly::ID_MOVE_FACE_TO_FACE));
    frame->OnCommand(CSplitFrameAssembly::ID_MOVE_FACE_TO_FACE);
    EXPECT_TRUE(frame->IsCommandChecked(CSplitFrameAssembly::ID_MOVE_FACE_TO_FACE));
    EXPECT_FALSE(frame->IsCommandChecked(CSplitFrameAssembly::ID_ADD_DIMENSION));
    frame->OnCommand(CSplitFrameAssembly::ID_ADD_DIMENSION);
    EXPECT_TRUE(frame->IsCommandChecked(CSplitFrameAssembly::ID_ADD_DIMENSION));
    EXPECT_FALSE(frame->IsCommandChecked(CSplitFrameAssembly::ID_MOVE_FACE_TO_FACE));
    JovStateManager3D* manager = frame->GetViewAssembly()->GetStateManager();
    manager->RequireQuit();
    manager->ApplyQuit();
    EXPECT_FALSE(frame->IsCommandChecked(CSplitFrameAssembly::ID_ADD_DIMENSION));
}

TEST_F(AssemblyWindow, UploadsSaveTheDesignAndAugmentGetsAPictureAndTheSizes)
{
    TestSupport::ScopedTempDir folder;
    const std::filesystem::path design = folder.Path() / "box.des3";
    // The names expected in the dialogs derive from this path: box.des3 gives the title "box" and
    // the picture "box.jpeg" in the same folder.
    document.SetPathName(design.string());
    std::vector<QDialog*> shown;
    frame->m_runModal = [&](QDialog& dialog) {
        // The pointers are kept for counting and are not followed later, as a dialog need not
        // outlive its command.
        shown.push_back(&dialog);
        // The casts choose the checks by the kind of dialog; one that matches neither is just
        // counted. A failed cast would skip its checks silently, so the counts after the commands
        // matter.
        if (auto* sketchfab = dynamic_cast<CDlgUploadSketchfab*>(&dialog))
        {
            EXPECT_EQ(sketchfab->m_designPath, design.string());
            EXPECT_EQ(sketchfab->m_title, "box");
            EXPECT_EQ(sketchfab->m_lastStep, 2);
        }
        if (auto* augment = dynamic_cast<CDlgUploadAugmenteDev*>(&dialog))
        {
            EXPECT_EQ(augment->m_thumbnailPath, (folder.Path() / "box.jpeg").string());
            EXPECT_TRUE(std::filesystem::is_regular_file(augment->m_thumbnailPath));
            // The sizes of the view's box along x, y and z.
            for (double size : augment->m_dimensions)
                EXPECT_GT(size, 0.0);
            EXPECT_EQ(augment->m_description, "(Generated by Jovalen3D)");
        }
        return static_cast<int>(QDialog::Rejected);
    };
    frame->OnCommand(CSplitFrameAssembly::ID_UPLOAD_SKETCHFAB);
    ASSERT_EQ(shown.size(), 1u);
    // The first upload command alone has written the design and given the assembly a point of
    // view, although its dialog was cancelled.
    EXPECT_TRUE(std::filesystem::is_regular_file(design));
    EXPECT_TRUE(assembly->HasLookPositions());
    frame->OnCommand(CSplitFrameAssembly::ID_UPLOAD_AUGMENT);
    frame->OnCommand(CSplitFrameAssembly::ID_UPLOAD_KLEE3D);
    ASSERT_EQ(shown.size(), 3u);
}
