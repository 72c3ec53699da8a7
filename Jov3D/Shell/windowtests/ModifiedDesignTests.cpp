// Every change a designer makes at the window, in a design opened from any kind of file, is kept
// from being lost: Close, Exit and opening the file again ask whether to save it.
#include "ShellTestApp.h"

#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/FoldAnglePages.h>
#include <Jov3DFrames/FormViewFoldSteps.h>
#include <Jov3DFrames/FormViewPlayer.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/MaterialPages.h>
#include <Jov3DFrames/PlacementPages.h>
#include <Jov3DFrames/SolidStepPages.h>
#include <Jov3DFrames/SplitFrame3D.h>
#include <Jov3DFrames/UGFaceAngleStepPairs.h>
#include <Jov3DPanes/ModelTreeCtrl.h>

#include <Jov3DViews/Jov2DView.h>

#include <Jov3DWidgets/MaterialCtrl.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovVisitorSelect.h>
#include <JovTools/JovVisitorBoundingBox2D.h>

#include <TestSupport/RunProcess.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <Jov3DFrames/DocumentCommands.h>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QSpinBox>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
using Answer = CJov3DMessages::Answer;

// Command numbers handed to Trigger, whose lookup in Action finds the main window's action for
// each of them.
constexpr int kClose = 57602;
constexpr int kExit = 57665;
constexpr int kCreateFoldable = 32803;

// Binary mode keeps every "\n" as one byte on each platform, so the file holds exactly the text
// given. Any earlier content is replaced, and the stream closes when the function returns, so a
// reader may open the file straight away.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A board of two panels, 40 and 60 mm wide and 50 mm high, with the crease between them; each
// line as "x1 y1 x2 y2 type" (1 cut, 2 crease).
const char* const kBoardStrokes = "0 0 40 0 1\n40 0 100 0 1\n100 0 100 50 1\n100 50 40 50 1\n40 50 0 50 1\n"
                                  "0 50 0 0 1\n40 0 40 50 2\n";

// The board as the DXF the 2D program's peers write (ezdxf): cuts on "CUT", the crease on "20".
void WriteBoardDxf(const std::filesystem::path& path)
{
    // The strokes go to a file beside the DXF because the script takes two paths: the lines to
    // read and the drawing to write. The folder of path must exist already.
    const std::filesystem::path strokes = path.parent_path() / "strokes.txt";
    WriteText(strokes, kBoardStrokes);
    const std::string script = std::string(JOV_SOURCE_DIR) + "/Jov3D/tests/data/carton_blank.py";
    // A fatal assertion in a helper returns from the helper alone. Callers therefore wrap this
    // function in ASSERT_NO_FATAL_FAILURE, or they would go on to open a drawing that was never
    // written.
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), script, strokes.string(), path.string()}), 0)
        << "ezdxf (scripts/setup)";
}

// The board in CF2: a main design of lines "L,pointage,type,0,x1,y1,x2,y2,0,0".
void WriteBoardCf2(const std::filesystem::path& path)
{
    // The same strokes as the DXF, rewritten one line each. The first, "0 0 40 0 1", becomes
    // "L,1,1,0,0,0,40,0,0,0", and the crease "40 0 40 50 2" becomes "L,1,2,0,40,0,40,50,0,0". The
    // loop ends when no further complete stroke can be read.
    std::ostringstream text;
    text << "$BOF\nMAIN,board\n";
    std::istringstream strokes(kBoardStrokes);
    double x1, y1, x2, y2;
    int type;
    while (strokes >> x1 >> y1 >> x2 >> y2 >> type)
        text << "L,1," << type << ",0," << x1 << ',' << y1 << ',' << x2 << ',' << y2 << ",0,0\n";
    text << "END\n$EOF\n";
    WriteText(path, text.str());
}

// An Illustrator drawing (PostScript) of the board's outline.
void WriteBoardAi(const std::filesystem::path& path)
{
    // The outline runs from (10, 10) to (290, 150), and a second path at x = 120 divides it from
    // bottom to top. DrawSegment places its line by the extent of what is read from here.
    WriteText(path, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 200\n"
                    "newpath 10 10 moveto 290 10 lineto 290 150 lineto 10 150 lineto closepath stroke\n"
                    "newpath 120 10 moveto 120 150 lineto stroke\nshowpage\n");
}

// Collects the document's entities of one code that also are of the C++ type asked for. Entities
// marked deleted are left out, so the counts built on this follow what the design still holds.
template <class Entity>
std::vector<Entity*> EntitiesOf(CJov3DDoc& document, JovEntities::JovEntity::enuCode code)
{
    JovEntities::JovVisitorSelect select;
    document.GetFactory().ProcessVisitor(&select, JovEntities::JovFilter(new JovEntities::JovConditionCode(code)));
    std::vector<Entity*> found;
    for (JovEntities::JovEntity* entity : select.GetEntities())
        if (auto* kind = dynamic_cast<Entity*>(entity); kind != nullptr && !entity->IsDeleted())
            found.push_back(kind);
    return found;
}

// The design's first foldable, or null when it has none. Several measures of the table dereference
// the result directly, so their rows need a file that contains a foldable.
JovEntities::JovShapeFoldable* Board(CJov3DDoc& document)
{
    const auto boards =
        EntitiesOf<JovEntities::JovShapeFoldable>(document, JovEntities::JovEntity::CODE_SHAPE_FOLDABLE);
    return boards.empty() ? nullptr : boards.front();
}

// The first face that hangs on a fold the user may set.
unsigned int FoldedFace(const JovEntities::JovShapeFoldable& board)
{
    // Tries ids 2 to 199 in rising order, so the same board gives the same face each time; the
    // change and its measure both rely on that. The result 0 means that no face qualified.
    for (unsigned int id = 2; id < 200; ++id)
        if (board.CanPickFace(id) && board.GetFoldFromSingleFaceId(id) != nullptr)
            return id;
    return 0;
}

// Null for a design without an assembly, such as a flat drawing before it is shown in 3D.
JovEntities::JovAssembly* FirstAssembly(CJov3DDoc& document)
{
    auto& assemblies = document.GetFactory().GetAssemblies();
    return assemblies.empty() ? nullptr : assemblies.front();
}

// Null when there is no assembly or the assembly is empty. A solid returned here therefore implies
// that FirstAssembly is not null either.
JovEntities::JovSolid* FirstSolid(CJov3DDoc& document)
{
    JovEntities::JovAssembly* assembly = FirstAssembly(document);
    return assembly == nullptr || assembly->GetSolids().empty() ? nullptr : assembly->GetSolids().front();
}

// A stream prints six significant digits by default: 12.0 gives "12", 37.5 gives "37.5" and
// 0.1234567 gives "0.123457". Values compared as this text may differ beyond the sixth digit, as
// they can after saving and loading.
std::string Number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The changes of the table reach the window through the fixture.
class ModifiedDesign : public ShellTest
{
public:
    // The window is shown, given a fixed size and waited for until active, because the tests send
    // real mouse and key events to its widgets and map drawing points to pixels. If it never
    // becomes active, the test stops here.
    void SetUp() override
    {
        ShellTest::SetUp();
        app = std::make_unique<CJov3DApp>(programFile);
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
        manager = app->GetDocManager();
        frame->resize(1280, 900);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    void TearDown() override
    {
        if (app)
        {
            // The modified flags are cleared before any design is closed, so that a test which
            // stopped halfway is not asked whether to save. The designs go before ExitInstance,
            // and the application before the base fixture ends.
            for (CJov3DDoc* open : manager->GetDocuments())
                open->SetModifiedFlag(false);
            for (CJov3DDoc* open : manager->GetDocuments())
                manager->CloseDocument(open);
            app->ExitInstance(0);
            app.reset();
        }
        ShellTest::TearDown();
    }

    // Looks first for a child action with the command's object name, then asks the frame itself.
    // The result may be null, which Trigger reports with the id.
    QAction* Action(int id) const
    {
        if (auto* action = frame->findChild<QAction*>(CMainFrame::CommandName(id)))
            return action;
        return frame->Command(id);
    }
    // Triggers the main window's command; a dialog it opens gets the name and is accepted.
    void Trigger(int id, const std::string& name = std::string())
    {
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr) << id;
        // Enabled states are brought up to date first; otherwise the check below would judge the
        // command by the state before the latest change or click.
        app->UpdateCommandStates();
        ASSERT_TRUE(action->isEnabled()) << id << " " << action->property("disabledReason").toString().toStdString();
        // The timer has to be set before the action runs: a modal dialog keeps trigger() from
        // returning, and the timer fires inside the dialog's own event loop. When the command
        // opens no dialog, it fires at the latest in processEvents below, finds no modal widget
        // and does nothing.
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // An empty name leaves the dialog's own proposal in place. The field is found by its
            // object name "1026"; a dialog without one is simply accepted.
            if (!name.empty())
                if (auto* edit = dialog->findChild<QLineEdit*>("1026"))
                    edit->setText(QString::fromStdString(name));
            dialog->accept();
        });
        action->trigger();
        QApplication::processEvents();
    }

    // A failed opening is recorded but does not end the test, and the result is whichever document
    // is active then. Callers check it for null before use.
    CJov3DDoc* Open(const std::filesystem::path& path)
    {
        EXPECT_TRUE(app->OpenChosenFile(path.string())) << path;
        QApplication::processEvents();
        return manager->GetActiveDocument();
    }

    // The open windows of one frame class, in the order the MDI area lists them. Other kinds of
    // window fail the cast and are skipped, so an empty list means that none is open.
    template <class Frame>
    std::vector<Frame*> Frames() const
    {
        std::vector<Frame*> frames;
        for (QMdiSubWindow* window : frame->MdiArea()->subWindowList())
            if (auto* kind = dynamic_cast<Frame*>(window))
                frames.push_back(kind);
        return frames;
    }

    // The view of the first 2D window, or null when there is no such window or its active view is
    // of another class.
    CJov2DView* FlatView() const
    {
        const std::vector<CChildFrame*> flats = Frames<CChildFrame>();
        return flats.empty() ? nullptr : dynamic_cast<CJov2DView*>(flats[0]->GetActiveView());
    }

    // The point is in drawing coordinates and the view's renderer turns it into widget pixels.
    // Rounding to the nearest pixel, 120.6 to 121, avoids the shift of almost a pixel that plain
    // truncation would give. The pointer moves there before it presses, as a user's does.
    void Click(CJov2DView* view, const Point_2& point)
    {
        const QPoint pixel(static_cast<int>(std::lround(view->GetRenderer().X(point.x()))),
                           static_cast<int>(std::lround(view->GetRenderer().Y(point.y()))));
        QTest::mouseMove(view, pixel);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pixel);
        QApplication::processEvents();
    }

    // The foldable tool of the 2D window, one click inside the right-hand part of the drawing.
    void CreateFoldable()
    {
        // The click lands at three quarters of the width and half the height. On the board of
        // kBoardStrokes, 100 by 50, that is (75, 25), well inside the 60 mm panel and away from
        // the crease at 40. A click on a line would not single out a panel.
        CJov2DView* view = FlatView();
        ASSERT_NE(view, nullptr);
        JovTools::JovVisitorBoundingBox2D box;
        view->GetDocument()->GetFactory().ProcessVisitor(&box, JovEntities::JovFilter());
        const Bbox_2& extent = box.getBox();
        Trigger(kCreateFoldable, "Board");
        Click(view,
              Point_2(extent.xmin() + 0.75 * (extent.xmax() - extent.xmin()), (extent.ymin() + extent.ymax()) / 2));
        ASSERT_EQ(Frames<CSplitFrameShapeFoldable>().size(), 1u) << "the foldable's window";
    }

    // A segment drawn below the drawing with the 2D window's tool.
    void DrawSegment()
    {
        // The line lies a fifth of the drawing's height under its lower edge and runs from the
        // left edge to the middle. For the Illustrator board's numbers that is y = 10 - 0.2 * 140
        // = -18, from x = 10 to 150, so it touches no existing line. The two clicks are its ends,
        // and the select command then leaves the drawing tool.
        CJov2DView* view = FlatView();
        ASSERT_NE(view, nullptr);
        JovTools::JovVisitorBoundingBox2D box;
        view->GetDocument()->GetFactory().ProcessVisitor(&box, JovEntities::JovFilter());
        const Bbox_2& extent = box.getBox();
        const double below = extent.ymin() - 0.2 * (extent.ymax() - extent.ymin());
        Trigger(CJov2DView::ID_CREATE_SEGMENT);
        Click(view, Point_2(extent.xmin(), below));
        Click(view, Point_2((extent.xmin() + extent.xmax()) / 2, below));
        Trigger(CJov2DView::ID_SELECT);
    }

    // The board's window, opened from the model tree's "Edit" of its part, with its fold-steps
    // form.
    CFormViewFoldSteps* BoardForm(CJov3DDoc& document)
    {
        CModelTreeCtrl* tree = CModelTreeCtrl::GetInstance();
        JovEntities::JovShapeFoldable* board = Board(document);
        EXPECT_NE(board, nullptr);
        // A tree item is found by its kind, factory, entity and parent. The shape is looked up
        // without a parent, while SolidCommand has to name the solid's assembly.
        _3DTree::TreeItem* item =
            tree->FindItem({_3DTree::TreeItem::ITEM_SHAPE, &document.GetFactory(), board, nullptr});
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        tree->SelectItem(item);
        tree->OnCommand(CModelTreeCtrl::ID_EDIT_SHAPE);
        QApplication::processEvents();
        const std::vector<CSplitFrameShapeFoldable*> windows = Frames<CSplitFrameShapeFoldable>();
        // Exactly one foldable window is expected, so that the first in the list is surely the one
        // of this board.
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : dynamic_cast<CFormViewFoldSteps*>(windows[0]->GetForm());
    }
    // The form's page, its tab clicked.
    template <class Page>
    Page* BoardPage(CJov3DDoc& document, int index)
    {
        CFormViewFoldSteps* form = BoardForm(document);
        if (form == nullptr)
            return nullptr;
        // The page is taken from whatever the sheet shows after the click and then cast. An index
        // that leads to another page thus gives null and a failure that names the index, not a
        // change made on the wrong page.
        auto* tabs = form->GetPropertySheet()->findChild<QTabBar*>();
        EXPECT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        QApplication::processEvents();
        auto* page = dynamic_cast<Page*>(form->GetPropertySheet()->currentWidget());
        EXPECT_NE(page, nullptr) << index;
        return page;
    }

    // The solid's command of the model tree.
    void SolidCommand(CJov3DDoc& document, int command)
    {
        // Runs a command on the first solid the way the tree's menu does: the item is selected
        // first, then the command is sent to the tree. Events are processed before returning, so
        // that callers see the windows and states that result.
        CModelTreeCtrl* tree = CModelTreeCtrl::GetInstance();
        JovEntities::JovSolid* solid = FirstSolid(document);
        ASSERT_NE(solid, nullptr);
        _3DTree::TreeItem* item =
            tree->FindItem({_3DTree::TreeItem::ITEM_SOLID, &document.GetFactory(), solid, FirstAssembly(document)});
        ASSERT_NE(item, nullptr);
        tree->SelectItem(item);
        tree->OnCommand(command);
        QApplication::processEvents();
    }

    // The assembly window's player with the first solid, chosen by the model tree's "Edit".
    CFormViewPlayer* SolidPlayer(CJov3DDoc& document)
    {
        SolidCommand(document, CModelTreeCtrl::ID_EDIT_SOLID);
        CSplitFrameAssembly* window = AssemblyWindow();
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return nullptr;
        // The player must hold the very solid that the measures read; otherwise a field edited
        // here would change one solid while the test compared another.
        EXPECT_EQ(window->GetPlayer()->GetSolid(), FirstSolid(document));
        return window->GetPlayer();
    }

    // The first assembly window in the MDI area, or null when none is open.
    CSplitFrameAssembly* AssemblyWindow()
    {
        const std::vector<CSplitFrameAssembly*> windows = Frames<CSplitFrameAssembly>();
        return windows.empty() ? nullptr : windows[0];
    }

    // The application is owned here. The frame and the manager are plain pointers obtained from
    // it, so they must not be used once TearDown has reset it.
    std::unique_ptr<CJov3DApp> app;
    CMainFrame* frame = nullptr;
    CJov3DDocManager* manager = nullptr;
};

// One kind of change: the file it is made in, the change made at the window, and what of the
// design it changes, as text.
struct Change
{
    // Shown in the failure trace, to tell apart rows that use the same file.
    const char* name;
    const char* file;
    // Creates the row's file at the path given, in a folder that already exists.
    std::function<void(const std::filesystem::path&)> write;
    // Runs twice on freshly opened copies of the same file and must give the same result both
    // times, since the second result is compared with the first. It returns nothing, so it may use
    // fatal assertions.
    std::function<void(ModifiedDesign&, CJov3DDoc&)> make;
    // Must yield the same text for the same state, also after the design is saved and opened
    // again, because the test compares states through this text alone.
    std::function<std::string(CJov3DDoc&)> measure;
};

// The row's file name must be that of a shipped sample. copy_file throws when the target exists,
// which is one reason why each row has a folder of its own.
void CopySample(const std::filesystem::path& path)
{
    std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "samples" / path.filename(), path);
}

// Lists "step:angle " for each step of the face. Angles of 0 at step 0 and 90 at step 1 would read
// "0:0 1:90 ". Without a foldable or a face to fold, a fixed text stands in, so the later
// comparison still works.
std::string FoldAngleOfFace(CJov3DDoc& document)
{
    JovEntities::JovShapeFoldable* board = Board(document);
    const unsigned int face = board != nullptr ? FoldedFace(*board) : 0;
    if (face == 0)
        return "no folded face";
    std::string text;
    for (const auto& [step, angle] : board->GetFoldAngles(face))
        text += Number(step) + ":" + Number(angle) + " ";
    return text;
}

std::string FoldableCount(CJov3DDoc& document)
{
    return Number(static_cast<double>(
        EntitiesOf<JovEntities::JovShapeFoldable>(document, JovEntities::JovEntity::CODE_SHAPE_FOLDABLE).size()));
}

std::string SegmentsOf(CJov3DDoc& document)
{
    return Number(static_cast<double>(
        EntitiesOf<JovEntities::JovSegment>(document, JovEntities::JovEntity::CODE_SEGMENT).size()));
}
} // namespace

// Each kind of change, in a design of each kind of file: Close, Exit and opening the file again
// ask "Save changes to <file>?"; Cancel leaves the design open with its change, No closes it
// without the change, which reopening the file does not find, and Yes saves it where reopening
// finds it.
TEST_F(ModifiedDesign, EveryChangeIsAskedAboutOnCloseExitAndOpeningAgain)
{
    using Tree = CModelTreeCtrl;
    // The rows on "carton.des3" edit a design that already has a board and an assembly. The last
    // four start from flat drawings, three of them in foreign formats, whose change can be kept
    // only in a new ".des3".
    const Change changes[] = {
        {"fold angle of a face", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc& d) {
             auto* page = t.BoardPage<CDialogFShapeAnimation>(d, CFormViewFoldSteps::PAGE_BY_FACE);
             ASSERT_NE(page, nullptr);
             // The same search as in FoldAngleOfFace picks the face, so the edited cell belongs to
             // the face that is measured.
             page->SetSelectedFace(static_cast<int>(FoldedFace(*Board(d))));
             ASSERT_FALSE(page->GetGrid()->GetPairs().empty());
             page->GetGrid()->SetCell(0, 0, "37.5");
         },
         FoldAngleOfFace},
        {"fold step inserted", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc& d) {
             auto* page = t.BoardPage<CDialogFShapeDefinition>(d, CFormViewFoldSteps::PAGE_BY_STEP);
             ASSERT_NE(page, nullptr);
             QTest::mouseClick(static_cast<QPushButton*>(page->Control(CDialogFShapeDefinition::ID_INSERT)),
                               Qt::LeftButton);
         },
         [](CJov3DDoc& d) { return Number(Board(d)->GetMaxStep()); }},
        {"material of the outside", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc& d) {
             auto* page = t.BoardPage<CDialogFShapeMaterial>(d, 2);
             ASSERT_NE(page, nullptr);
             auto* control = dynamic_cast<CMaterialCtrl*>(page->Control(CDialogFShapeMaterial::ID_MATERIAL));
             ASSERT_NE(control, nullptr);
             QSlider* shininess = control->Slider(3);
             shininess->setFocus();
             // Goes to whichever end the slider is not at. On a slider already at its maximum, End
             // would change nothing and the row would fail as "no change made"; Home moves it for
             // certain.
             QTest::keyClick(shininess, shininess->value() == shininess->maximum() ? Qt::Key_Home : Qt::Key_End);
         },
         [](CJov3DDoc& d) { return Number(Board(d)->GetMaterial(CGAL::eSide::EXTERIOR).shininess); }},
        {"placement of the part", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc& d) {
             auto* page = t.BoardPage<CDialogFShapeReferential>(d, 5);
             ASSERT_NE(page, nullptr);
             // A fixed value, so the sample's part must not already stand at x = 12, or the check
             // that the change was made fails.
             static_cast<CNumericUpDownCtrl*>(page->Control(CDialogFShapeReferential::ID_X))->SetValue(12.0);
         },
         [](CJov3DDoc& d) { return Number(CGAL::to_double(Board(d)->GetOffsetPosition().Point().x())); }},
        {"step of the assembly inserted", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc&) {
             CSplitFrameAssembly* window = t.AssemblyWindow();
             ASSERT_NE(window, nullptr);
             QTest::mouseClick(static_cast<QPushButton*>(window->GetPlayer()->Control(CFormViewPlayer::ID_INSERT_STEP)),
                               Qt::LeftButton);
         },
         [](CJov3DDoc& d) { return Number(FirstAssembly(d)->GetMaxStep()); }},
        {"solid placed at a step", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc& d) {
             CFormViewPlayer* player = t.SolidPlayer(d);
             ASSERT_NE(player, nullptr);
             auto* x =
                 dynamic_cast<CNumericUpDownCtrl*>(player->GeneralPage().Control(CDlgEditSolidGeneralProperties::ID_X));
             ASSERT_NE(x, nullptr);
             // Added to the present value, so the result differs wherever the solid stood.
             x->SetValue(x->GetValue() + 7.5);
         },
         [](CJov3DDoc& d) {
             // The x of every step is listed, so the change shows at whichever step the player
             // stood when it was made.
             JovEntities::JovSolid* solid = FirstSolid(d);
             std::string xs;
             for (unsigned int step = 0; step < solid->GetNoPositions(); ++step)
                 xs += Number(CGAL::to_double(solid->GetPosition(step).Point().x())) + " ";
             return xs;
         }},
        {"solid renamed", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc& d) {
             CFormViewPlayer* player = t.SolidPlayer(d);
             ASSERT_NE(player, nullptr);
             auto* name = dynamic_cast<QLineEdit*>(player->Control(CFormViewPlayer::ID_NAME));
             ASSERT_NE(name, nullptr);
             // setText emits textChanged but not editingFinished, and the measure follows at once.
             // The new name must therefore reach the solid without Enter or a change of focus.
             name->setText("Renamed carton");
         },
         [](CJov3DDoc& d) { return FirstSolid(d)->GetName(); }},
        {"solid hidden", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc& d) { t.SolidCommand(d, Tree::ID_HIDE_SOLID); },
         [](CJov3DDoc& d) { return Number(FirstSolid(d)->GetPosition(0).GetVisibilityStatus()); }},
        {"solid deleted", "carton.des3", CopySample,
         [](ModifiedDesign& t, CJov3DDoc& d) { t.SolidCommand(d, Tree::ID_DELETE_SOLID); },
         [](CJov3DDoc& d) { return Number(static_cast<double>(FirstAssembly(d)->GetSolids().size())); }},
        {"foldable made of a native drawing", "carton.des", CopySample,
         [](ModifiedDesign& t, CJov3DDoc&) { t.CreateFoldable(); }, FoldableCount},
        {"foldable made of a DXF drawing", "board.dxf", WriteBoardDxf,
         [](ModifiedDesign& t, CJov3DDoc&) { t.CreateFoldable(); }, FoldableCount},
        {"foldable made of a CF2 drawing", "board.cf2", WriteBoardCf2,
         [](ModifiedDesign& t, CJov3DDoc&) { t.CreateFoldable(); }, FoldableCount},
        {"segment drawn in an Illustrator drawing", "board.ai", WriteBoardAi,
         [](ModifiedDesign& t, CJov3DDoc&) { t.DrawSegment(); }, SegmentsOf},
    };
    // One row in a folder of its own; a row that fails leaves the next ones to run.
    const auto check = [&](const Change& c, const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / c.file;
        ASSERT_NO_FATAL_FAILURE(c.write(file));
        // Read before the program opens the file, as the proof that answering No leaves it byte
        // for byte as it was.
        const std::string originalBytes = ReadFile(file);
        // A design of another kind is saved as ".des3" beside its file.
        const std::filesystem::path saved = std::filesystem::path(file).replace_extension(".des3");
        // The question names the file that was opened, without its folder: a changed board.dxf
        // asks "Save changes to board.dxf?", although Yes writes board.des3. For carton.des3 both
        // paths are the same.
        const std::string question = "Save changes to " + file.filename().string() + "?";

        CJov3DDoc* design = Open(file);
        ASSERT_NE(design, nullptr);
        // A design that counted as modified on loading would raise the question without any change
        // and make the rest of the row meaningless.
        EXPECT_FALSE(design->IsModified()) << "as opened";
        const std::string before = c.measure(*design);
        ASSERT_NO_FATAL_FAILURE(c.make(*this, *design));
        const std::string after = c.measure(*design);
        ASSERT_NE(after, before) << "the change was made";

        // Cancel, whichever way the design would go.
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"Close", [&] { Trigger(kClose); }},
            {"Exit", [&] { Trigger(kExit); }},
            {"Open again", [&] { EXPECT_TRUE(app->OpenChosenFile(file.string())); }},
        };
        // The three ways run one after another on the same open design, so each Cancel must leave
        // everything as the next way needs it.
        for (const auto& [way, go] : ways)
        {
            SCOPED_TRACE(way);
            messages->answers = {Answer::Cancel};
            messages->shown.clear();
            go();
            QApplication::processEvents();
            EXPECT_EQ(Shown(), std::vector<std::string>{question});
            // Compares the pointer, not just the number of designs: after Cancel, opening again
            // must not have replaced the design with a newly loaded one.
            ASSERT_EQ(manager->GetDocuments(), std::vector<CJov3DDoc*>{design});
            EXPECT_TRUE(frame->isVisible());
            EXPECT_TRUE(design->IsModified());
            EXPECT_EQ(c.measure(*design), after);
        }

        // No: closed without the change, the file as it was.
        messages->answers = {Answer::No};
        messages->shown.clear();
        Trigger(kClose);
        EXPECT_EQ(Shown(), std::vector<std::string>{question});
        EXPECT_TRUE(manager->GetDocuments().empty());
        EXPECT_EQ(ReadFile(file), originalBytes);
        // Applies to foreign files and "carton.des": No must not have created a ".des3" beside
        // them. For "carton.des3" the two paths are equal and the file rightly exists.
        if (saved != file)
        {
            EXPECT_FALSE(std::filesystem::exists(saved));
        }
        // The earlier design was closed, so its pointer is replaced before anything is measured
        // again.
        design = Open(file);
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(c.measure(*design), before) << "the change was dropped";

        // Yes: saved, and found again in the saved design.
        ASSERT_NO_FATAL_FAILURE(c.make(*this, *design));
        EXPECT_EQ(c.measure(*design), after);
        messages->answers = {Answer::Yes};
        messages->fileNames = {saved.string()};
        messages->shown.clear();
        Trigger(kClose);
        EXPECT_EQ(Shown(), std::vector<std::string>{question});
        EXPECT_TRUE(manager->GetDocuments().empty());
        ASSERT_TRUE(std::filesystem::is_regular_file(saved));
        // Opens the saved file rather than the original, since a DXF or CF2 drawing itself never
        // receives the change.
        design = Open(saved);
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(c.measure(*design), after) << "the change was saved";
        EXPECT_FALSE(design->IsModified());
        messages->shown.clear();
        Trigger(kClose);
        EXPECT_TRUE(Shown().empty()) << "a saved design closes without a question";
        EXPECT_TRUE(manager->GetDocuments().empty());
    };
    int number = 0;
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        check(c, home.Path() / ("change " + std::to_string(++number)));
        // A row that failed may have left its design open and modified. It is closed here without
        // a question, because the next row expects its own design to be the sole one open.
        for (CJov3DDoc* open : manager->GetDocuments())
            open->SetModifiedFlag(false);
        for (CJov3DDoc* open : manager->GetDocuments())
            manager->CloseDocument(open);
    }
}

// The fold status of the first solid at each of its steps, as text.
std::string FoldStatuses(CJov3DDoc& document)
{
    // Each status is followed by a space, so a solid that is flat at step 0 and folded at step 1
    // gives "0 1 ". Without a solid the text is empty.
    JovEntities::JovSolid* solid = FirstSolid(document);
    std::string text;
    for (unsigned int step = 0; solid != nullptr && step < solid->GetNoPositions(); ++step)
        text += Number(solid->GetPosition(step).GetFoldStatus()) + " ";
    return text;
}

// A foldable made at the window, shown in 3D, plays from the flat board to the folded box, as the
// shipped carton does; a step inserted between them is a step of its own.
TEST_F(ModifiedDesign, ANewFoldablePlaysFromFlatToFolded)
{
    const std::filesystem::path file = home.Path() / "board.dxf";
    ASSERT_NO_FATAL_FAILURE(WriteBoardDxf(file));
    CJov3DDoc* design = Open(file);
    ASSERT_NE(design, nullptr);
    ASSERT_NO_FATAL_FAILURE(CreateFoldable());
    Trigger(DocumentCommands::ID_SHOW_3D);
    CSplitFrameAssembly* window = AssemblyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(FirstAssembly(*design)->GetSolids().size(), 1u);
    EXPECT_EQ(FoldStatuses(*design), "0 1 ");
    CFormViewPlayer* player = window->GetPlayer();
    EXPECT_TRUE(player->Control(CFormViewPlayer::ID_FORWARD)->isEnabled());
    // Steps count from 0, so a maximum of 1 means two steps, the flat one and the folded one.
    EXPECT_EQ(static_cast<QSpinBox*>(player->Control(CFormViewPlayer::ID_STEP))->maximum(), 1);

    QTest::mouseClick(static_cast<QPushButton*>(player->Control(CFormViewPlayer::ID_INSERT_STEP)), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(FirstAssembly(*design)->GetMaxStep(), 2);
    // With three steps the text might be "0 0.5 1 ". Its first two characters give the flat start
    // and its last two the folded end; the value of the step between is left open.
    const std::string statuses = FoldStatuses(*design);
    EXPECT_EQ(statuses.substr(0, 2), "0 ") << statuses;
    EXPECT_EQ(statuses.substr(statuses.size() - 2), "1 ") << statuses;
    EXPECT_TRUE(design->IsModified());
}

// "Insert reversed steps" answered Yes: the assembly's steps run back to the start, and the
// player's step field and slider reach the new last step.
TEST_F(ModifiedDesign, InsertedReversedStepsReachTheStepsPane)
{
    const std::filesystem::path file = home.Path() / "carton.des3";
    CopySample(file);
    CJov3DDoc* design = Open(file);
    ASSERT_NE(design, nullptr);
    CSplitFrameAssembly* window = AssemblyWindow();
    ASSERT_NE(window, nullptr);
    const int steps = FirstAssembly(*design)->GetMaxStep();
    // With a last step of 0, doubling would still give 0 and the checks below would pass without
    // any step inserted.
    ASSERT_GT(steps, 0);
    auto* field = static_cast<QSpinBox*>(window->GetPlayer()->Control(CFormViewPlayer::ID_STEP));
    ASSERT_EQ(field->maximum(), steps);
    const std::string first = Number(CGAL::to_double(FirstSolid(*design)->GetPosition(0).Point().x()));

    messages->answers = {Answer::Yes};
    Trigger(CSplitFrameAssembly::ID_INSERT_REVERSED_STEPS);
    EXPECT_EQ(Shown(), std::vector<std::string>{"This action will double the number of animation steps. Continue?"});
    // The last step appears once at the turning point: with a last step of 3 the order is 0 1 2 3
    // 2 1 0, which makes 6 the new last step, not 7.
    EXPECT_EQ(FirstAssembly(*design)->GetMaxStep(), 2 * steps);
    EXPECT_EQ(field->maximum(), 2 * steps);
    // A spin box clamps setValue to its range. With the old maximum still in place the field would
    // stop there and the player would never reach the new last step.
    field->setValue(2 * steps);
    QApplication::processEvents();
    EXPECT_EQ(window->GetPlayer()->GetCurrentStep(), 2 * steps);
    // The way back ends where it began, so the solid's x at the new last step must equal the one
    // noted at step 0 before the insertion.
    EXPECT_EQ(Number(CGAL::to_double(FirstSolid(*design)->GetPosition(2 * steps).Point().x())), first);
    EXPECT_TRUE(design->IsModified());
}
