/*
 * Tests commands of the 3D program on a real CJov3DApp, and its About box on its own. The fixture
 * adds a helper that writes small DXF plans into the test's home folder, and a visitor collects
 * segments so that a drawing can be compared with what was asked for. Tests that need the main
 * window or the document manager replace the splash pause before InitInstance and finish with
 * ExitInstance.
 */
#include "ShellTestApp.h"

#include <Jov3DShell/AboutDlg.h>
#include <ProgramShell/FileVersionInfo.h>
#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3D/Jov3DDoc.h>
#include <Jov3DViews/Jov2DView.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovPen.h>
#include <JovTools/JovVisitorDxfSerializer.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
// The segments of a drawing.
struct Segments2D : JovEntities::JovFactoryVisitorConst
{
    void Initialize(const JovEntities::JovFactoryBase*) override {}
    bool Process(const JovEntities::JovEntity* entity) override
    {
        // Other kinds of entity fail the cast and are passed over; the result is true either way.
        if (auto* segment = dynamic_cast<const JovEntities::JovSegment*>(entity))
            found.push_back(segment);
        return true;
    }
    void Finish() override {}
    // Borrowed pointers: the factory visited must outlive this list.
    std::vector<const JovEntities::JovSegment*> found;
};

std::vector<const JovEntities::JovSegment*> SegmentsOf(const JovEntities::JovFactory& factory)
{
    Segments2D visitor;
    factory.ProcessVisitor(&visitor, JovEntities::JovFilter());
    return visitor.found;
}

class AppCommands : public ShellTest
{
protected:
    // Draws one cut from (0, 0) to (10, 0) in a temporary factory and exports it through the DXF
    // visitor. Plans from two calls differ only in their file name, which is enough to count as
    // two documents.
    std::filesystem::path WritePlan(const std::string& name)
    {
        const std::filesystem::path plan = home.Path() / name;
        JovEntities::JovFactory flat;
        flat.CreateNewSegment(JovEntities::JovPen::PENCUT, flat.CreateNewGroup("Main"), Point_2(0, 0), Point_2(10, 0));
        JovTools::JovVisitorDxfSerializer serializer(plan.string());
        flat.ProcessVisitor(&serializer, JovEntities::JovFilter());
        return plan;
    }
};
} // namespace

// Covers both branches with one app: a missing path gives one message and no call of the opener,
// an existing one gives the call and no further message.
TEST_F(AppCommands, OpenNamesAMissingFileAndOpensNothing)
{
    CJov3DApp app(programFile);
    std::vector<std::string> opened;
    // Records the path in place of opening a document, so the test needs no InitInstance and no
    // window.
    app.SetDocumentOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    // The space in the name checks that the message shows the path unaltered.
    const std::string missing = (home.Path() / "gone box.des3").string();
    EXPECT_FALSE(app.OpenChosenFile(missing));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "File " + missing + " could not be found. Please, make sure it is available.");

    const std::string plan = WritePlan("plan.dxf").string();
    EXPECT_TRUE(app.OpenChosenFile(plan));
    EXPECT_EQ(opened, std::vector<std::string>{plan});
    // Still the one message from the missing file.
    EXPECT_EQ(Shown().size(), 1u);
}

// Two documents are needed to transfer; one document in two windows is still one.
TEST_F(AppCommands, EntityTransferIsOfferedOnlyWithTwoDocumentsOpen)
{
    CJov3DApp app(programFile);
    // An empty pause keeps the start from waiting on the splash window.
    app.SetSplashPause([](int) {});
    ASSERT_TRUE(app.InitInstance({}));
    QAction* transfer = app.GetMainFrame()->Command(32843);
    ASSERT_NE(transfer, nullptr);
    EXPECT_FALSE(transfer->isEnabled());

    const std::string first = WritePlan("first.dxf").string();
    ASSERT_TRUE(app.OpenDocumentFile(first));
    EXPECT_FALSE(app.CanTransferEntities());
    EXPECT_FALSE(transfer->isEnabled());
    // Opening the same path again succeeds, yet the document count must stay at one and the
    // command disabled.
    ASSERT_TRUE(app.OpenDocumentFile(first));
    EXPECT_EQ(app.GetDocManager()->GetDocuments().size(), 1u);
    EXPECT_FALSE(transfer->isEnabled());

    ASSERT_TRUE(app.OpenDocumentFile(WritePlan("second.dxf").string()));
    EXPECT_TRUE(app.CanTransferEntities());
    EXPECT_TRUE(transfer->isEnabled());
    app.ExitInstance(0);
}

TEST_F(AppCommands, TheAboutBoxShowsTheMakersContactInPlaceOfTheMarker)
{
    // Holds no version values, which is what the empty version and plain caption below depend on.
    const CFileVersionInfo none;
    struct Case
    {
        QString contact;
        QString shown;
    };
    // The marker alone, the marker inside other text and an empty contact all give the maker's
    // contact. In the second case the whole text gives way, "Call: " included. Only a contact
    // without the marker is shown as given.
    const Case cases[] = {{CAboutDlg::kContactMarker, CAboutDlg::MakerContact()},
                          {QString("Call: ") + CAboutDlg::kContactMarker, CAboutDlg::MakerContact()},
                          {QString(), CAboutDlg::MakerContact()},
                          {"Our office, 12 Fold Street", "Our office, 12 Fold Street"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.contact.toStdString());
        CAboutDlg about(none, c.contact);
        EXPECT_EQ(about.ContactText(), c.shown);
        // Without version values the version stays empty and the caption plain.
        EXPECT_EQ(about.VersionText(), QString());
        EXPECT_EQ(about.windowTitle(), "About...");
    }
}

// New makes an empty document in an assembly window; the flat document holds exactly the cuts
// given, in one group on one layer, with an empty list too.
TEST_F(AppCommands, NewAndFlatDocumentsOpenInTheirWindows)
{
    CJov3DApp app(programFile);
    app.SetSplashPause([](int) {});
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_TRUE(app.OnFileNew());
    ASSERT_EQ(app.GetDocManager()->GetDocuments().size(), 1u);
    EXPECT_TRUE(SegmentsOf(app.GetDocManager()->GetDocuments()[0]->GetFactory()).empty());

    using Segments = std::vector<std::pair<Point_2, Point_2>>;
    // The empty list comes first, then two cuts that meet at (10, 0).
    const Segments cases[] = {{}, {{Point_2(0, 0), Point_2(10, 0)}, {Point_2(10, 0), Point_2(10, 5)}}};
    for (const Segments& segments : cases)
    {
        SCOPED_TRACE(segments.size());
        // Taken anew in each pass because earlier documents stay open: it is 1 after New, then 2
        // after the first flat document.
        const size_t before = app.GetDocManager()->GetDocuments().size();
        ASSERT_TRUE(app.CreateFlat2DDocument(segments, "Group 0", "Layer 0"));
        ASSERT_EQ(app.GetDocManager()->GetDocuments().size(), before + 1);
        // Relies on the newest document standing last in the list.
        CJov3DDoc* flat = app.GetDocManager()->GetDocuments().back();
        const JovEntities::JovFactory& factory = flat->GetFactory();
        // Checked on the factory itself, since with no segments the loop below runs zero times and
        // would prove nothing about the group and layer.
        ASSERT_EQ(factory.GetGroups().size(), 1u);
        ASSERT_EQ(factory.GetLayers().size(), 1u);
        EXPECT_EQ(factory.GetGroups()[0]->GetName(), "Group 0");
        EXPECT_EQ(factory.GetLayers()[0]->GetName(), "Layer 0");
        const std::vector<const JovEntities::JovSegment*> drawn = SegmentsOf(factory);
        ASSERT_EQ(drawn.size(), segments.size());
        for (const JovEntities::JovSegment* segment : drawn)
        {
            EXPECT_EQ(segment->GetPen()->GetCode(), JovEntities::JovPen::PENCUT);
            // Compares pointers, so a second group of the same name would not pass.
            EXPECT_EQ(segment->GetGroup(), factory.GetGroups()[0]);
            EXPECT_EQ(segment->GetLayer(), factory.GetLayers()[0]);
        }
        // One 2D view among the document's views is enough; others may stand beside it.
        bool has2DView = false;
        for (QWidget* view : flat->GetViews())
            has2DView = has2DView || dynamic_cast<CJov2DView*>(view) != nullptr;
        EXPECT_TRUE(has2DView);
    }
    app.ExitInstance(0);
}
