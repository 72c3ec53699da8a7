/*
 * Tests the program's MDI windows through the document manager: which window a file opens in, how
 * documents, titles and windows stay together, and what the dimension dialog and the split windows
 * do. Small writers put real design, DXF and PostScript files in a temporary folder; the manager
 * opens them through its standard templates, and the cases look at the windows in the area, the
 * documents and the messages shown. Windows are found by class, and a closed window is gone only
 * after Settle has run the deferred deletions, so cases call it before they count again.
 */
#include "FrameList.h"
#include "Jov3DTestSupport.h"

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/DlgEditDimension.h>
#include <Jov3DWidgets/ColorButton.h>
#include <Jov3DFrames/DocWindows.h>
#include <Jov3DFrames/FormViewFoldSteps.h>
#include <Jov3DFrames/FormViewPlayer.h>
#include <Jov3DFrames/FormViews.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/Jov3DDocTemplate.h>
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <JovTools/JovVisitorDesSerializer.h>
#include <JovTools/JovVisitorDxfSerializer.h>

#include <JovBasics/JovLoop.h>
#include <JovBasics/_3dmath/vector.h>

#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace JovEntities;

namespace
{
constexpr unsigned char kCut = JovPen::PENCUT;
constexpr unsigned char kCrease = JovPen::PENFOLD;

// A foldable shape of one square face.
JovShapeFoldable* AddFoldable(JovFactory& design, const std::string& name, unsigned int id)
{
    JovShapeFoldable* shape = design.CreateNewShapeFoldable(name, id, false);
    // The loop is handed to the face and the face to the shape; nothing is deleted here.
    auto* loop = new JovBasics::JovLoop();
    // The corners run counter-clockwise round a 10 by 10 square, and the first one is not repeated
    // to close it.
    loop->AddPoint(Point_2(0, 0), false);
    loop->AddPoint(Point_2(10, 0), false);
    loop->AddPoint(Point_2(10, 10), false);
    loop->AddPoint(Point_2(0, 10), false);
    auto* face = new JovFace(1);
    face->AddLoop(loop);
    shape->AddFace(face);
    // The anchored face is looked up by its id, so the face has to be in the shape already.
    shape->SetAnchoredFace(shape->GetFaceById(1));
    return shape;
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode writes the bytes unchanged, which matters when a saved design is written back in
    // part.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A failed ASSERT_ returns from this helper only, not from the test. A caller that has to stop as
// well wraps the call in ASSERT_NO_FATAL_FAILURE, as the file opening case does.
void Save(const JovFactory& design, const std::filesystem::path& path)
{
    std::string error;
    ASSERT_TRUE(JovTools::JovVisitorDesSerializer::SaveDocument(design, path.string(), error)) << error;
}

// Two lines of the flat drawing.
void AddFlatDrawing(JovFactory& design)
{
    JovGroup* group = design.CreateNewGroup("Main");
    // One cut and one crease that meet at the origin, so the drawing uses both pens.
    design.CreateNewSegment(kCut, group, Point_2(0, 0), Point_2(10, 0));
    design.CreateNewSegment(kCrease, group, Point_2(0, 0), Point_2(0, 10));
}

// A flat drawing and an assembly "Default" holding one solid of a foldable shape, placed at
// each of the steps.
void WriteDesignWithSolids(const std::filesystem::path& path, int steps = 1)
{
    JovFactory design;
    AddFlatDrawing(design);
    JovShapeFoldable* shape = AddFoldable(design, "Box", 1);
    std::vector<JovPositionLink> positions;
    // Step n places the solid at x = n: with steps = 3 it stands at 0, 1 and 2, and the last step
    // is 2. The dimension case relies on that number.
    for (int step = 0; step < steps; ++step)
        positions.push_back(JovPositionLink(
            JovPosition(Point_3(step, 0, 0), Vector_3(0, 0, 0), JovPosition::eVisibilityStatus(1), step)));
    design.CreateNewAssembly(0, 0, "Default")->CreateNewSolid(shape, "solid", positions);
    Save(design, path);
}

// A flat drawing, with an empty assembly when asked.
void WriteFlatDesign(const std::filesystem::path& path, bool emptyAssembly)
{
    JovFactory design;
    AddFlatDrawing(design);
    // An assembly without solids is not enough for an assembly window: such a file still opens as
    // a flat drawing.
    if (emptyAssembly)
        design.CreateNewAssembly(0, 0, "Default");
    Save(design, path);
}

void WriteDxf(const std::filesystem::path& path)
{
    JovFactory flat;
    AddFlatDrawing(flat);
    JovTools::JovVisitorDxfSerializer serializer(path.string());
    // The design is not saved itself; the serializer visits its lines and writes them as DXF.
    flat.ProcessVisitor(&serializer, JovFilter());
}

// A PostScript drawing of two lines, which the native reader refuses.
void WritePostScript(const std::filesystem::path& path)
{
    // This is a plain string and not a format, so both percent signs of %%BoundingBox reach the
    // file, as PostScript structure comments need.
    WriteText(path, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n"
                    "newpath 10 10 moveto 90 10 lineto stroke\nnewpath 10 10 moveto 10 90 lineto stroke\nshowpage\n");
}

// The kind of window a case expects. None serves both for a file that opens nothing and for a
// window of neither class.
enum class Window
{
    None,
    Assembly,
    Flat
};

// A main window with its MDI area and the program's seven templates, messages answered by a
// script.
class FramesTest : public testing::Test
{
protected:
    // Members are built in the order of their declaration, so main and area both exist when the
    // manager receives them. setCentralWidget() then makes main the owner of area, which is why no
    // code here deletes it.
    FramesTest() : area(new QMdiArea()), manager(area, &main)
    {
        main.setCentralWidget(area);
        main.resize(1000, 800);
        manager.AddStandardTemplates();
    }

    ~FramesTest() override
    {
        // The manager is destroyed before main, and main would take the remaining windows with it
        // only after that. Deleting them here ends them while the manager is still alive.
        // subWindowList() returns a copy, so the loop is not disturbed as windows leave the area.
        for (QMdiSubWindow* frame : area->subWindowList())
            delete frame;
    }

    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    // Runs the deferred deletions of closed windows.
    static void Settle()
    {
        // With no event loop running, processEvents() alone leaves the deletions asked for by
        // deleteLater() pending, so they are sent by type first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // A null frame fails both casts and gives None, so an area without an active window can be
    // asked too.
    static Window KindOf(QMdiSubWindow* frame)
    {
        if (dynamic_cast<CSplitFrameAssembly*>(frame) != nullptr)
            return Window::Assembly;
        if (dynamic_cast<CChildFrame*>(frame) != nullptr)
            return Window::Flat;
        return Window::None;
    }

    template <class Frame>
    std::vector<Frame*> Frames() const
    {
        return FramesOf<Frame>(area);
    }

    // Declared first and so destroyed last: the scripted messages stay in place while the manager
    // and the windows go.
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    QMainWindow main;
    QMdiArea* area;
    CJov3DDocManager manager;
};

// One row of the table: write prepares the file at the given path or leaves it missing, window is
// the kind to expect, and shown lists the messages in order. With Window::None the opening has to
// fail.
struct OpenCase
{
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*write)(const std::filesystem::path& path);
    Window window;
    std::vector<std::string> shown;
};

// The rows separate the extension from the content. A .des3 file opens in an assembly window only
// when it has solids, and an upper-case extension counts the same. The failing rows are a file cut
// short, names that do not exist and a folder named like a design.
const OpenCase kOpenCases[] = {
    {"box.des3", [](const std::filesystem::path& p) { WriteDesignWithSolids(p); }, Window::Assembly, {}},
    {"flat.des3", [](const std::filesystem::path& p) { WriteFlatDesign(p, false); }, Window::Flat, {}},
    {"empty-assembly.des3", [](const std::filesystem::path& p) { WriteFlatDesign(p, true); }, Window::Flat, {}},
    {"UPPER.DES3", [](const std::filesystem::path& p) { WriteDesignWithSolids(p); }, Window::Assembly, {}},
    {"plan.des", [](const std::filesystem::path& p) { WriteFlatDesign(p, false); }, Window::Flat, {}},
    {"plan.dxf", WriteDxf, Window::Flat, {}},
    {"drawing.ai", WritePostScript, Window::Flat, {}},
    {"truncated.des3",
     [](const std::filesystem::path& p) {
         // A valid design is written first and then cut to half its bytes, so the name still fits
         // while the content can no longer be read.
         WriteDesignWithSolids(p);
         const std::string bytes = Jov3DTest::Bytes(p.string());
         WriteText(p, bytes.substr(0, bytes.size() / 2));
     },
     Window::None,
     {"Unknown file format."}},
    {"missing.dxf", [](const std::filesystem::path&) {}, Window::None, {"File does not exist."}},
    {"missing.des3", [](const std::filesystem::path&) {}, Window::None, {"File does not exist."}},
    {"folder.des3",
     [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
     Window::None,
     {"Unknown file format."}},
};

class FileOpens : public FramesTest, public testing::WithParamInterface<OpenCase>
{
};

// Each file opens in the window its content and extension call for; a file that cannot be read
// opens nothing, says why once and leaves the documents already open as they were.
TEST_P(FileOpens, InTheWindowOfItsKind)
{
    const OpenCase& c = GetParam();
    // Another design is opened first, so that a failed opening can be seen to leave it alone.
    WriteDesignWithSolids(Path("other.des3"));
    CJov3DDoc* other = manager.OpenDocumentFile(Path("other.des3"));
    ASSERT_NE(other, nullptr);
    JovFactory* otherDesign = &other->GetFactory();
    ASSERT_EQ(area->subWindowList().size(), 1);

    // The writers may assert; without the wrapper the test would go on to open a file that was
    // never written.
    ASSERT_NO_FATAL_FAILURE(c.write(Path(c.name)));
    CJov3DDoc* document = manager.OpenDocumentFile(Path(c.name));
    // Compared for every row: a file that opens must not show any message.
    EXPECT_EQ(messages->shown, c.shown);
    if (c.window == Window::None)
    {
        EXPECT_EQ(document, nullptr);
        EXPECT_EQ(area->subWindowList().size(), 1);
        EXPECT_EQ(manager.GetDocuments(), std::vector<CJov3DDoc*>{other});
        // The same address means that the failed reading did not replace the design of the open
        // document.
        EXPECT_EQ(&other->GetFactory(), otherDesign);
        EXPECT_TRUE(other->HasSolids());
        return;
    }
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), Path(c.name));
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(KindOf(area->activeSubWindow()), c.window);
    // Groups or layers will do, either one; only a design with neither counts as not read.
    EXPECT_FALSE(document->GetFactory().GetGroups().empty() && document->GetFactory().GetLayers().empty())
        << "the drawing was read";
    EXPECT_EQ(document->GetViews().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, FileOpens, testing::ValuesIn(kOpenCases),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in such
                             // names, so box.des3 becomes box_des3. The results have to stay
                             // distinct, which the table's file names ensure.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The same design asked for again, by the same name, in quotes, by a relative name or through a
// symbolic link, brings its window to the front instead of opening it twice.
TEST_F(FramesTest, AnOpenDesignIsActivatedNotOpenedTwice)
{
    WriteDesignWithSolids(Path("box.des3"));
    WriteDxf(Path("plan.dxf"));
    std::filesystem::create_symlink(Path("box.des3"), Path("link.des3"));
    CJov3DDoc* box = manager.OpenDocumentFile(Path("box.des3"));
    ASSERT_NE(box, nullptr);
    // Opened last, so its flat window is the active one when the names are tried.
    CJov3DDoc* plan = manager.OpenDocumentFile(Path("plan.dxf"));
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(KindOf(area->activeSubWindow()), Window::Flat);

    // The working directory belongs to the whole process and is put back after the loop for the
    // tests that follow. The checks in between are EXPECT_, which do not return early, so the
    // restoring line is reached.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::string names[] = {Path("box.des3"), "\"" + Path("box.des3") + "\"", "box.des3", "./box.des3",
                                 Path("link.des3")};
    for (const std::string& name : names)
    {
        // The flat window is put in front before each name; otherwise the assembly window would
        // still be active from the last round and the check would prove nothing.
        area->setActiveSubWindow(Frames<CChildFrame>().front());
        EXPECT_EQ(manager.OpenDocumentFile(name), box) << name;
        EXPECT_EQ(KindOf(area->activeSubWindow()), Window::Assembly) << name;
    }
    std::filesystem::current_path(previous);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(manager.GetDocuments().size(), 2u);
    EXPECT_TRUE(messages->shown.empty());
}

// A design first opened through a link or in quotes is open under its own full path.
TEST_F(FramesTest, LinksAndQuotedNamesOpenUnderTheDesignsPath)
{
    WriteDesignWithSolids(Path("box.des3"));
    WriteDxf(Path("plan.dxf"));
    std::filesystem::create_symlink(Path("box.des3"), Path("link.des3"));
    std::filesystem::create_symlink(Path("plan.dxf"), Path("plan link.dxf"));
    // The link is the first name used, yet the document has to carry the path of the file it
    // points to.
    CJov3DDoc* box = manager.OpenDocumentFile(Path("link.des3"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetPathName(), Path("box.des3"));
    EXPECT_EQ(KindOf(area->activeSubWindow()), Window::Assembly);
    // Quotes, a space and a link in a single name: the quotes are removed before the link is
    // followed to plan.dxf.
    CJov3DDoc* plan = manager.OpenDocumentFile("\"" + Path("plan link.dxf") + "\"");
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->GetPathName(), Path("plan.dxf"));
    EXPECT_EQ(KindOf(area->activeSubWindow()), Window::Flat);
    // The real names now find the documents that were opened through links, so no third window
    // appears.
    EXPECT_EQ(manager.OpenDocumentFile(Path("plan.dxf")), plan);
    EXPECT_EQ(manager.OpenDocumentFile(Path("box.des3")), box);
    EXPECT_EQ(area->subWindowList().size(), 2);
}

// A name longer than any fixed buffer is kept whole.
TEST_F(FramesTest, LongNamesAreKeptWhole)
{
    std::filesystem::path folder = dir.Path();
    // Five folders of 60 letters give 300 characters before separators and the temporary folder
    // are counted, while each single name stays well below the usual limit of 255.
    for (int i = 0; i < 5; ++i)
        folder /= std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "box.des3").string();
    ASSERT_GT(path.size(), 300u);
    WriteDesignWithSolids(path);
    CJov3DDoc* document = manager.OpenDocumentFile("\"" + path + "\"");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), path);
    // In a quoted name the closing quote ends the path: the word after it is dropped.
    EXPECT_EQ(CJov3DDocManager::FullPathOf("\"" + path + "\" trailing"), path);
}

TEST_F(FramesTest, ClosingTheLastWindowClosesTheDocument)
{
    WriteDesignWithSolids(Path("box.des3"));
    CJov3DDoc* box = manager.OpenDocumentFile(Path("box.des3"));
    ASSERT_NE(box, nullptr);
    // GetShape() gives a const shape and ShowShapeView() takes a plain one, hence the cast. The
    // shape's window becomes the second view of the same document.
    box->ShowShapeView(
        const_cast<JovShape*>(box->GetFactory().GetAssemblies().front()->GetSolids().front()->GetShape()));
    ASSERT_EQ(area->subWindowList().size(), 2);
    // Closing the assembly window leaves the shape window as the document's one view, so the
    // document stays open. Closing that one as well takes the last view and ends the document.
    Frames<CSplitFrameAssembly>().front()->close();
    Settle();
    ASSERT_EQ(manager.GetDocuments().size(), 1u);
    EXPECT_EQ(box->GetViews().size(), 1u);
    Frames<CSplitFrameShapeFoldable>().front()->close();
    Settle();
    // The document is closed by now, so box is no longer used; only the manager and the area are
    // asked.
    EXPECT_TRUE(manager.GetDocuments().empty());
    EXPECT_TRUE(area->subWindowList().empty());
}

TEST_F(FramesTest, MatchDocTypeScale)
{
    CJov3DDocTemplate* assembly = manager.GetTemplate(CJov3DDocManager::kAssemblyTemplate);
    CJov3DDocTemplate* flat = manager.GetTemplate(CJov3DDocManager::k2DTemplate);
    CJov3DDocTemplate* foldable = manager.GetTemplate(CJov3DDocManager::kFoldableTemplate);
    // No file stands behind these paths, so the answers rest on the name alone. Case does not
    // matter, and in /a.des/plan the dot belongs to the folder, so the path has no extension that
    // counts. An .ai file is foreign to all three templates, although the manager opens one in the
    // 2D window.
    struct Case
    {
        const char* path;
        CJov3DDocTemplate::Confidence assembly, flat, foldable;
    } cases[] = {
        {"/a/box.des3", CJov3DDocTemplate::yesAttemptNative, CJov3DDocTemplate::yesAttemptForeign,
         CJov3DDocTemplate::yesAttemptForeign},
        {"/a/BOX.Des3", CJov3DDocTemplate::yesAttemptNative, CJov3DDocTemplate::yesAttemptForeign,
         CJov3DDocTemplate::yesAttemptForeign},
        {"/a/plan.des", CJov3DDocTemplate::yesAttemptForeign, CJov3DDocTemplate::yesAttemptNative,
         CJov3DDocTemplate::yesAttemptForeign},
        {"/a/plan.DXF", CJov3DDocTemplate::yesAttemptForeign, CJov3DDocTemplate::yesAttemptNative,
         CJov3DDocTemplate::yesAttemptForeign},
        {"/a.des/plan", CJov3DDocTemplate::yesAttemptForeign, CJov3DDocTemplate::yesAttemptForeign,
         CJov3DDocTemplate::yesAttemptForeign},
        {"/a/art.ai", CJov3DDocTemplate::yesAttemptForeign, CJov3DDocTemplate::yesAttemptForeign,
         CJov3DDocTemplate::yesAttemptForeign},
    };
    for (const Case& c : cases)
    {
        CJov3DDoc* match = nullptr;
        EXPECT_EQ(assembly->MatchDocType(c.path, match), c.assembly) << c.path;
        EXPECT_EQ(flat->MatchDocType(c.path, match), c.flat) << c.path;
        EXPECT_EQ(foldable->MatchDocType(c.path, match), c.foldable) << c.path;
        // No document is open, so there is no match to hand back and the pointer stays null.
        EXPECT_EQ(match, nullptr);
    }
}

// The 2D window takes every 2D tool from the main frame's toolbar: the tool's state becomes the
// view's current one, and its button shows checked.
TEST_F(FramesTest, TwoDWindowTakesEveryToolbarTool)
{
    WriteDxf(Path("box.dxf"));
    ASSERT_NE(manager.OpenDocumentFile(Path("box.dxf")), nullptr);
    // Commands are routed to the active window, so the 2D window has to be in front.
    area->setActiveSubWindow(Frames<CChildFrame>().front());
    const auto& routed = CJov3DDocManager::WindowCommands();
    for (int id : {CJov2DView::ID_CREATE_SEGMENT, CJov2DView::ID_CREATE_POLYLINE, CJov2DView::ID_CREATE_RECTANGLE,
                   CJov2DView::ID_CREATE_CIRCLE, CJov2DView::ID_CREATE_ARC, CJov2DView::ID_CREATE_ARC_3PTS,
                   CJov2DView::ID_CREATE_CHAMFER, CJov2DView::ID_CREATE_ROUNDING, CJov2DView::ID_CONNECT,
                   CJov2DView::ID_CHANGE_GROUP, CJov2DView::ID_SELECT})
    {
        SCOPED_TRACE(id);
        // A tool has to be in the list of routed commands and also be taken by the window; one
        // that is wired in only one of the two places fails here.
        EXPECT_NE(std::find(routed.begin(), routed.end(), id), routed.end());
        EXPECT_TRUE(manager.RouteCommand(id));
        EXPECT_TRUE(manager.IsCommandChecked(id));
    }
}

// ---- titles

TEST_F(FramesTest, WindowTitles)
{
    WriteDxf(Path("box.dxf"));
    CJov3DDoc* plan = manager.OpenDocumentFile(Path("box.dxf"));
    ASSERT_NE(plan, nullptr);
    auto* childFrame = Frames<CChildFrame>().front();
    EXPECT_EQ(childFrame->windowTitle().toStdString(), "box.dxf : 2D");
    EXPECT_EQ(childFrame->GetDocumentName(), "box.dxf");
    EXPECT_TRUE(childFrame->isMaximized());
    childFrame->ActivateFrame(1);
    EXPECT_TRUE(childFrame->isMaximized());

    // The 2D window asked for again is the one there; once gone, a new one is titled after the
    // flat design's path.
    plan->GetFactory().CreateNewAssembly(1, 0, "Default");
    // This second window also keeps the document open when the 2D window is closed further down.
    plan->ShowAssemblyView(plan->GetFactory().GetAssemblies().front());
    area->setActiveSubWindow(Frames<CSplitFrameAssembly>().front());
    plan->OnShow2DView();
    EXPECT_EQ(area->activeSubWindow(), childFrame);
    ASSERT_EQ(area->subWindowList().size(), 2);
    childFrame->close();
    Settle();
    ASSERT_EQ(manager.GetDocuments().size(), 1u);
    plan->OnShow2DView();
    ASSERT_EQ(Frames<CChildFrame>().size(), 1u);
    // The title now holds the full path without its extension, where the window opened with the
    // file showed "box.dxf : 2D".
    EXPECT_EQ(Frames<CChildFrame>().front()->windowTitle().toStdString(), Path("box") + " : 2D");

    // Assembly windows: the title's stem, " : " and the assembly's name; a title without a dot
    // gives the name alone.
    EXPECT_EQ(Frames<CSplitFrameAssembly>().front()->windowTitle().toStdString(), "box : Default");
    JovAssembly* second = plan->GetFactory().CreateNewAssembly(2, 0, "Second");
    // Without a dot in the title there is no stem to put in front, so the window below is called
    // "Second" and not "box : Second".
    plan->SetTitle("box");
    // The assembly has no window yet, so asking for its view opens one.
    CJov3DViewAssembly* view = plan->GetAssemblyView(second);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetAssembly(), second);
    // The area lists its windows in order of creation, so the newest is at the back.
    EXPECT_EQ(Frames<CSplitFrameAssembly>().back()->windowTitle().toStdString(), "Second");
    // A second request finds the existing view, and the number of assembly windows stays at two.
    EXPECT_EQ(plan->GetAssemblyView(second), view);
    EXPECT_EQ(Frames<CSplitFrameAssembly>().size(), 2u);

    // A shape window: the stem, " : " and the shape's name.
    plan->SetTitle("box.dxf");
    JovShapeFoldable* shape = AddFoldable(plan->GetFactory(), "Lid", 10);
    plan->ShowShapeView(shape);
    ASSERT_EQ(Frames<CSplitFrameShapeFoldable>().size(), 1u);
    EXPECT_EQ(Frames<CSplitFrameShapeFoldable>().front()->windowTitle().toStdString(), "box : Lid");
}

// ---- shape windows

TEST_F(FramesTest, ShapeWindowsByKind)
{
    WriteDesignWithSolids(Path("box.des3"));
    CJov3DDoc* box = manager.OpenDocumentFile(Path("box.des3"));
    ASSERT_NE(box, nullptr);
    JovFactory& design = box->GetFactory();
    // The ids from 20 to 23 keep clear of the shape with id 1 that came from the file.
    JovShapeFoldable* foldable = AddFoldable(design, "Fold", 20);
    JovShapeTessellated* tessellated = design.CreateNewShapeTessellated("Mesh", 21, false);
    JovShapeAsset* asset = design.CreateNewShapeAsset("Asset", 22, false);
    JovShapeComposite* composite = design.CreateNewShapeComposite("Group", 23, false);

    box->ShowShapeView(foldable);
    QMdiSubWindow* first = area->activeSubWindow();
    ASSERT_NE(dynamic_cast<CSplitFrameShapeFoldable*>(first), nullptr);
    auto* form = dynamic_cast<CFormViewFoldSteps*>(dynamic_cast<CSplitFrameShape*>(first)->GetForm());
    ASSERT_NE(form, nullptr);
    // The frame has to join all three parts: the form, the view and the form's property sheet
    // refer to the same view.
    EXPECT_EQ(form->GetView(), dynamic_cast<CSplitFrameShape*>(first)->GetViewShape());
    EXPECT_EQ(form->GetPropertySheet()->GetShapeView(), form->GetView());
    EXPECT_EQ(form->GetShapeName(), "Fold");

    // The two calls differ in shape kind and in entry point, yet both have to end in an asset
    // window with the asset form.
    box->ShowShapeView(tessellated);
    box->EditShape(asset);
    ASSERT_EQ(Frames<CSplitFrameAsset>().size(), 2u);
    for (CSplitFrameAsset* frame : Frames<CSplitFrameAsset>())
        EXPECT_EQ(dynamic_cast<CSplitFrameShape*>(frame)->GetForm()->GetFormKind(), CShapeForm::FORM_ASSET);

    // Asked again: the first window comes to the front.
    const int windows = static_cast<int>(area->subWindowList().size());
    box->EditShape(foldable);
    EXPECT_EQ(area->activeSubWindow(), first);
    box->ShowShapeView(foldable);
    EXPECT_EQ(static_cast<int>(area->subWindowList().size()), windows);

    // EditShape() passes over a composite shape without a word, while ShowShapeView() shows a
    // message. Neither opens a window.
    box->EditShape(composite);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(static_cast<int>(area->subWindowList().size()), windows);
    box->ShowShapeView(composite);
    EXPECT_EQ(messages->shown, std::vector<std::string>{"A composite type can not be edited"});
    EXPECT_EQ(static_cast<int>(area->subWindowList().size()), windows);
    // A null shape is accepted and opens nothing.
    box->ShowShapeView(nullptr);
    EXPECT_EQ(static_cast<int>(area->subWindowList().size()), windows);
}

TEST_F(FramesTest, SelectSolidDeselectsEveryOtherSolid)
{
    WriteDesignWithSolids(Path("box.des3"));
    CJov3DDoc* box = manager.OpenDocumentFile(Path("box.des3"));
    ASSERT_NE(box, nullptr);
    JovFactory& design = box->GetFactory();
    JovShapeFoldable* shape = AddFoldable(design, "Other", 30);
    JovAssembly* first = design.GetAssemblies().front();
    // Together with the solid from the file there are now two solids in the first assembly and one
    // in the second, so the deselection has to reach past the assembly of the chosen solid.
    JovSolid* chosen = first->CreateNewSolid(shape, "chosen", {JovPositionLink()});
    JovAssembly* second = design.CreateNewAssembly(5, 0, "Second");
    second->CreateNewSolid(shape, "elsewhere", {JovPositionLink()});
    std::vector<JovSolid*> solids;
    for (JovAssembly* assembly : design.GetAssemblies())
        for (JovSolid* solid : assembly->GetSolids())
        {
            // With every solid selected beforehand, one that was left untouched shows up as still
            // selected.
            solid->SetSelected(true);
            solids.push_back(solid);
        }
    ASSERT_EQ(solids.size(), 3u);

    auto* frame = Frames<CSplitFrameAssembly>().front();
    box->SelectSolidInView(chosen, frame->GetViewAssembly());
    for (JovSolid* solid : solids)
        EXPECT_EQ(solid->IsSelected(), solid == chosen) << solid->GetName();
    // The player form beside the view has to follow the selection and show the same solid.
    EXPECT_EQ(frame->GetPlayer()->GetSolid(), chosen);
}

// The dimension editor shows the dimension and, on OK only, gives it the values chosen.
TEST_F(FramesTest, EditDimensionTakesTheDialogsValuesOnOk)
{
    // Three steps, numbered 0 to 2, so the dialog's step spin has to end at 2.
    WriteDesignWithSolids(Path("box.des3"), 3);
    CJov3DDoc* box = manager.OpenDocumentFile(Path("box.des3"));
    ASSERT_NE(box, nullptr);
    JovAssembly* assembly = box->GetFactory().GetAssemblies().front();
    JovSolid* solid = assembly->GetSolids().front();
    JovDimension* dimension = assembly->CreateNewDimension(JovDimension::DimTypeZ, JovDimension::TextValue, solid, -1,
                                                           CGAL::ORIGIN, CGAL::eSide::INTERIOR, solid, -1,
                                                           Point_3(0, 0, 1), CGAL::eSide::INTERIOR, Vector_2(1, 1));
    dimension->SetColor(0x0000FF);
    CJov3DViewAssembly* view = Frames<CSplitFrameAssembly>().front()->GetViewAssembly();

    struct Seen
    {
        std::string name;
        // The starting values stand for nothing read yet. -2 is used here because -1 is a real
        // value: a dimension not tied to a single step.
        int step = -2;
        bool onlyAtStep = false;
        int highest = -1;
        ColourPicker::ColourRef colour = 0;
    } seen;
    // Answers the dialog once it runs: reads what it shows, then changes it and presses OK or
    // Cancel.
    const auto answer = [&](bool ok, std::function<void(CDlgEditDimension&)> change) {
        // EditDimension() blocks in the dialog's own event loop, so the answer is queued
        // beforehand and runs inside that loop. By then this function has returned, which is why
        // ok and change are captured by copy, while seen belongs to the test and is captured by
        // reference.
        QTimer::singleShot(0, [&seen, ok, change] {
            auto* dialog = dynamic_cast<CDlgEditDimension*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // findChild() without a name returns the first match, so these reads depend on the
            // order of the dialog's widgets.
            seen.name = dialog->findChild<QLineEdit*>()->text().toStdString();
            seen.step = dialog->findChild<QSpinBox*>()->value();
            seen.highest = dialog->findChild<QSpinBox*>()->maximum();
            seen.colour = dialog->findChild<CColorButton*>()->GetColour();
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                if (box->text() == "Show only at step")
                    seen.onlyAtStep = box->isChecked();
            // Called after everything shown has been read, so seen holds the values from before
            // the change.
            change(*dialog);
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
    };
    // The box is found by its label; if no box has that text, nothing is changed.
    const auto check = [](CDlgEditDimension& dialog, const QString& text, bool on) {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->text() == text)
                box->setChecked(on);
    };

    answer(true, [&](CDlgEditDimension& dialog) {
        dialog.findChild<QLineEdit*>()->setText("Height");
        // The third radio button stands for value and name, as the text type checked after the
        // dialog shows.
        dialog.findChildren<QRadioButton*>().at(2)->setChecked(true);
        check(dialog, "Display decimals", true);
        dialog.findChild<QSpinBox*>()->setValue(1);
    });
    // A new dimension has to be tied to a step here, since the dialog is expected to open with
    // "Show only at step" checked.
    const int shownStep = dimension->GetStepShown();
    ASSERT_NE(shownStep, -1);
    box->EditDimension(dimension, view);
    EXPECT_EQ(seen.step, shownStep);
    EXPECT_TRUE(seen.onlyAtStep);
    EXPECT_EQ(seen.highest, 2);
    EXPECT_EQ(dimension->GetName(), "Height");
    EXPECT_EQ(dimension->GetTextType(), JovDimension::TextValueAndName);
    EXPECT_TRUE(dimension->ShowDecimals());
    EXPECT_EQ(dimension->GetStepShown(), 1);
    // The colour was not touched in the dialog, so OK has to give back the same one.
    EXPECT_EQ(dimension->GetColor(), 0x0000FFu);

    answer(false, [&](CDlgEditDimension& dialog) { dialog.findChild<QLineEdit*>()->setText("Other"); });
    box->EditDimension(dimension, view);
    // The dialog opened with the name accepted before, and the text typed ahead of Cancel did not
    // reach the dimension.
    EXPECT_EQ(seen.name, "Height");
    EXPECT_EQ(seen.step, 1);
    EXPECT_EQ(dimension->GetName(), "Height");

    answer(true, [&](CDlgEditDimension& dialog) {
        // Without the tie to a step the dimension stores -1 and is visible at steps 0, 1 and 2
        // alike.
        check(dialog, "Show only at step", false);
        // The automatic colour is stored as the colour the swatch showed.
        CColorButton* colour = dialog.findChild<CColorButton*>();
        colour->SetDefaultColour(0x00336699);
        colour->SetColour(ColourPicker::kAutomaticColour);
    });
    box->EditDimension(dimension, view);
    // The dialog still showed the old colour when it was read; the new one arrives with OK.
    EXPECT_EQ(seen.colour, 0x0000FFu);
    EXPECT_EQ(dimension->GetColor(), 0x00336699u);
    EXPECT_EQ(dimension->GetStepShown(), -1);
    for (int step = 0; step <= 2; ++step)
        EXPECT_TRUE(dimension->IsVisibleAtStep(step));
}

// ---- split windows

// The lower pane keeps its height across resizes: its kind's height, or more where its form's
// controls need more, as long as the view keeps a third of the window.
TEST_F(FramesTest, LowerPaneKeepsItsHeightAfterResizes)
{
    // The main window has to be shown for the frames inside it to be laid out at real sizes.
    main.show();
    CJov3DDoc document;
    // Each entry makes its window only when its turn comes, so one frame at a time is attached to
    // the document. The number is the least height of the lower pane for that kind.
    const std::pair<std::function<CSplitFrame3D*()>, int> kinds[] = {
        {[&] { return new CSplitFrameShapeFoldable(&document); }, 260},
        {[&] { return new CSplitFrameAsset(&document); }, 225},
        {[&] { return new CSplitFrameRevolution(&document); }, 225},
        {[&] { return new CSplitFrameExtrusion(&document); }, 225},
        {[&] { return new CSplitFrameShapeRepetition(&document); }, 225},
    };
    for (const auto& [make, height] : kinds)
    {
        CSplitFrame3D* frame = make();
        area->addSubWindow(frame);
        frame->show();
        ASSERT_TRUE(frame->IsReady());
        // The form may need more than the height of its kind, depending on style and font, so the
        // larger of the two is expected.
        const int needed = std::max(height, frame->GetSplitter()->widget(1)->minimumSizeHint().height());
        int large = 0;
        // The sizes shrink and grow in turn: a pane that took a share of each resize would not
        // come back to its old height.
        for (const QSize size : {QSize(600, 900), QSize(500, 400), QSize(900, 1000), QSize(300, 320)})
        {
            frame->resize(size);
            QApplication::processEvents();
            const QList<int> sizes = frame->GetSplitter()->sizes();
            ASSERT_EQ(sizes.size(), 2);
            const int client = frame->GetSplitter()->height();
            EXPECT_EQ(sizes[0] + sizes[1] + frame->GetSplitter()->handleWidth(), client);
            // With a client height of 900 two thirds are 600, enough for a pane of 260, so the
            // height has to match exactly. With 320 they are 213, which is too little for 260, and
            // only the lower bound in the other branch is checked.
            if (client * 2 / 3 >= needed)
            {
                EXPECT_EQ(sizes[1], needed) << size.width() << "x" << size.height();
                // large keeps the height from the previous size with enough room; 0 means that
                // there was none yet.
                if (large != 0)
                {
                    EXPECT_EQ(sizes[1], large) << size.width() << "x" << size.height();
                }
                large = sizes[1];
            }
            else
                EXPECT_GE(sizes[1], std::min(height, client)) << size.width() << "x" << size.height();
        }
        // Proves that at least one size took the strict branch; otherwise the exact height would
        // never have been checked.
        EXPECT_NE(large, 0) << "the window's larger sizes hold the whole form";
        // The frame goes before its document and has to take its view off the document's list.
        delete frame;
        EXPECT_TRUE(document.GetViews().empty());
    }
}

TEST(SplitFrame3D, PlaneAndIsoRotations)
{
    // A quaternion holds half of the turning angle: h is both the cosine and the sine of 45
    // degrees, for quarter turns, while pi / 8 belongs to turns of 45 degrees.
    const double h = std::sqrt(0.5);
    const double c = std::cos(M_PI / 8), s = std::sin(M_PI / 8);
    // (w, x, y, z): the ISO view is (c - s X) (c + s Y) = (c c, -s c, c s, -s s).
    const struct
    {
        int id;
        double w, x, y, z;
    } cases[] = {
        {CSplitFrame3D::ID_XY_PLANE, 1, 0, 0, 0},
        {CSplitFrame3D::ID_YZ_PLANE, h, 0, h, 0},
        {CSplitFrame3D::ID_ZX_PLANE, h, -h, 0, 0},
        {CSplitFrame3D::ID_ISO_VIEW, c * c, -s * c, c * s, -s * s},
    };
    for (const auto& q : cases)
    {
        const _3dmath::unitquaternion r = CSplitFrame3D::PlaneRotation(q.id);
        // A quaternion and its negative describe the same rotation, but the parts are compared one
        // by one, so the sign is fixed as well.
        EXPECT_NEAR(r.scalarPart(), q.w, 1e-12) << q.id;
        EXPECT_NEAR(r.vectorPart().x(), q.x, 1e-12) << q.id;
        EXPECT_NEAR(r.vectorPart().y(), q.y, 1e-12) << q.id;
        EXPECT_NEAR(r.vectorPart().z(), q.z, 1e-12) << q.id;
    }
}

TEST_F(FramesTest, ViewCommandsOfTheSplitWindows)
{
    WriteDesignWithSolids(Path("box.des3"));
    CJov3DDoc* box = manager.OpenDocumentFile(Path("box.des3"));
    ASSERT_NE(box, nullptr);
    main.show();
    auto* frame = Frames<CSplitFrameAssembly>().front();
    CJov3DView* view = frame->GetView3D();
    ASSERT_NE(view, nullptr);

    // The command has to turn the view's track ball to the very rotation that PlaneRotation()
    // gives for this id.
    ASSERT_TRUE(frame->OnCommand(CSplitFrame3D::ID_ISO_VIEW));
    const _3dmath::unitquaternion iso = CSplitFrame3D::PlaneRotation(CSplitFrame3D::ID_ISO_VIEW);
    EXPECT_DOUBLE_EQ(view->GetTrackBall().GetRotation().scalarPart(), iso.scalarPart());
    EXPECT_DOUBLE_EQ(view->GetTrackBall().GetRotation().vectorPart().y(), iso.vectorPart().y());

    CJovGraphicsOpenGL& renderer = view->GetRenderer();
    const struct
    {
        int id;
        std::function<bool()> flag;
    } toggles[] = {
        {CJov3DView::ID_TRIHEDRONS, [&] { return renderer.IsTrihedronShown(); }},
        {CJov3DView::ID_FOLDS, [&] { return renderer.IsFoldShown(); }},
        {CJov3DView::ID_BOUNDING_BOXES, [&] { return renderer.IsBoundingBoxShown(); }},
    };
    for (const auto& toggle : toggles)
        for (int round = 0; round < 2; ++round)
        {
            const bool before = toggle.flag();
            EXPECT_EQ(frame->IsCommandChecked(toggle.id), before) << toggle.id;
            ASSERT_TRUE(frame->OnCommand(toggle.id));
            EXPECT_EQ(toggle.flag(), !before) << toggle.id;
            EXPECT_EQ(frame->IsCommandChecked(toggle.id), !before) << toggle.id;
        }
    // The order matters: the index in this array is compared with the numeric value of the
    // renderer's drawing mode.
    const int modes[] = {CJov3DView::ID_SHADED, CJov3DView::ID_SHADED_EDGES, CJov3DView::ID_WIREFRAME,
                         CJov3DView::ID_HIDDEN_EDGES};
    for (int mode = 0; mode < 4; ++mode)
    {
        ASSERT_TRUE(frame->OnCommand(modes[mode]));
        EXPECT_EQ(static_cast<int>(renderer.GetDrawingMode()), mode);
        // The four modes exclude each other: exactly the one just chosen shows as checked.
        for (int other : modes)
            EXPECT_EQ(frame->IsCommandChecked(other), other == modes[mode]);
    }
    // The window answers false for an id it does not handle, and the manager has to pass that
    // answer on below.
    EXPECT_FALSE(frame->OnCommand(57600));

    // From the main frame's menus: to the active window.
    area->setActiveSubWindow(frame);
    // Read just before the routed command, so the check needs only a change from this value and
    // not a fixed state.
    const bool shown = renderer.IsTrihedronShown();
    EXPECT_TRUE(manager.RouteCommand(CJov3DView::ID_TRIHEDRONS));
    EXPECT_NE(renderer.IsTrihedronShown(), shown);
    EXPECT_EQ(manager.IsCommandChecked(CJov3DView::ID_TRIHEDRONS), !shown);
    EXPECT_FALSE(manager.RouteCommand(57600));
}
} // namespace
