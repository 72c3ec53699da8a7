// The states that make a shape from the flat drawing, driven as a user would: the DXF blank
// (written by ezdxf) opens in the 2D window, the commands start the states, their dialogs are
// answered and the clicks go to the view.
#include "CutCaptions.h"
#include "FrameList.h"
#include "Jov3DTestSupport.h"

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/FormViews.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/JovStateCreateExtrusionShape2D.h>
#include <Jov3DFrames/JovStateCreateFoldable2D.h>
#include <Jov3DFrames/JovStateCreateRevShape2D.h>
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DWidgets/ProgressWnd.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3D/DefaultMaterial.h>
#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRevolution.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovVisitorSelect.h>
#include <JovTools/JovVisitorTopologyBuilder.h>

#include <SampleCarton/CartonSample.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace JovEntities;

namespace
{
struct Stroke
{
    double x1, y1, x2, y2;
    int type;
};

// A square panel cut into four by two crossing creases: the four faces around the crossing
// form one closed loop.
std::vector<Stroke> CrossedSquare()
{
    return {{0, 0, 100, 0, 1}, {100, 0, 100, 100, 1}, {100, 100, 0, 100, 1},
            {0, 100, 0, 0, 1}, {50, 0, 50, 100, 6},   {0, 50, 100, 50, 6}};
}

// A closed profile right of the y axis.
std::vector<Stroke> Profile()
{
    return {{10, 0, 30, 0, 1}, {30, 0, 30, 50, 1}, {30, 50, 10, 50, 1}, {10, 50, 10, 0, 1}};
}

std::vector<Stroke> SampleCartonStrokes()
{
    std::vector<Stroke> strokes;
    for (const SampleCarton::DieLineStroke& s : SampleCarton::CartonSample::DieLine())
        strokes.push_back({s.x1, s.y1, s.x2, s.y2, s.type});
    return strokes;
}

template <class Shape>
std::vector<Shape*> ShapesOf(JovFactory& factory, JovEntity::enuCode code)
{
    JovVisitorSelect select;
    factory.ProcessVisitor(&select, JovFilter(new JovConditionCode(code)));
    std::vector<Shape*> shapes;
    for (JovEntity* entity : select.GetEntities())
        if (auto* shape = dynamic_cast<Shape*>(entity))
            shapes.push_back(shape);
    return shapes;
}

std::vector<JovEntity*> Drawing(JovFactory& factory)
{
    JovVisitorSelect select;
    factory.ProcessVisitor(&select, JovFilter::Filter2D);
    return select.GetEntities();
}

// How a state's dialog is answered.
struct Answer
{
    bool ok = true;
    std::string name;
    // Asks the progress window of the build to cancel at its first report.
    bool cancelBuild = false;
};

void CancelRunningProgress()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* progress = dynamic_cast<CProgressWnd*>(widget); progress != nullptr && progress->IsJobRunning())
        {
            progress->OnCancel();
            return;
        }
    // Not running yet: look again at the next report.
    QTimer::singleShot(0, CancelRunningProgress);
}

class ShapeStatesTest : public testing::Test
{
protected:
    ShapeStatesTest() : area(new QMdiArea()), manager(area, &main)
    {
        main.setCentralWidget(area);
        main.resize(1000, 800);
        manager.AddStandardTemplates();
        main.show();
        QSettings().remove("Settings");
        QSettings().remove("Default colors");
    }

    ~ShapeStatesTest() override
    {
        for (QMdiSubWindow* frame : area->subWindowList())
            delete frame;
        QSettings().remove("Settings");
        QSettings().remove("Default colors");
    }

    // The blank written by ezdxf and opened in its 2D window.
    CJov3DDoc* OpenBlank(const std::vector<Stroke>& strokes, const std::string& name)
    {
        const std::string text = (dir.Path() / (name + ".txt")).string();
        const std::string dxf = (dir.Path() / (name + ".dxf")).string();
        {
            std::ofstream out(text);
            for (const Stroke& s : strokes)
                out << s.x1 << ' ' << s.y1 << ' ' << s.x2 << ' ' << s.y2 << ' ' << s.type << '\n';
        }
        const std::string script = std::string(JOV_TEST_DATA_DIR) + "/carton_blank.py";
        EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), script, text, dxf}), 0) << "ezdxf (scripts/setup)";
        CJov3DDoc* document = manager.OpenDocumentFile(dxf);
        QApplication::processEvents();
        return document;
    }

    CJov2DView* View() const
    {
        for (QMdiSubWindow* frame : area->subWindowList())
            if (auto* flat = dynamic_cast<CChildFrame*>(frame))
                return dynamic_cast<CJov2DView*>(flat->GetActiveView());
        return nullptr;
    }
    CChildFrame* FlatFrame() const
    {
        for (QMdiSubWindow* frame : area->subWindowList())
            if (auto* flat = dynamic_cast<CChildFrame*>(frame))
                return flat;
        return nullptr;
    }

    // Runs the command of the 2D window with its dialog answered; whether a dialog came.
    bool Run(int command, const Answer& answer = Answer())
    {
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            asked = true;
            if (!answer.ok)
            {
                dialog->reject();
                return;
            }
            if (!answer.name.empty())
                if (auto* edit = dialog->findChild<QLineEdit*>("1026"))
                    edit->setText(QString::fromStdString(answer.name));
            if (answer.cancelBuild)
                QTimer::singleShot(0, CancelRunningProgress);
            dialog->accept();
        });
        EXPECT_TRUE(FlatFrame()->OnCommand(command));
        return asked;
    }

    // A left click of the mouse on the drawing point, offset by some pixels.
    void Click(const Point_2& point, int dx = 0, int dy = 0)
    {
        CJov2DView* view = View();
        const QPoint pixel(static_cast<int>(std::lround(view->GetRenderer().X(point.x()))) + dx,
                           static_cast<int>(std::lround(view->GetRenderer().Y(point.y()))) + dy);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pixel);
    }

    JovStateCreateFoldable2D* Foldable() const
    {
        return dynamic_cast<JovStateCreateFoldable2D*>(View()->GetStateManager().GetCurrentState());
    }

    template <class Frame>
    std::vector<Frame*> Frames() const
    {
        return FramesOf<Frame>(area);
    }

    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    QMainWindow main;
    QMdiArea* area;
    CJov3DDocManager manager;
};
} // namespace

// The main road: the sample carton's die-line becomes a foldable shape in its own window with
// the blank's faces and folds, which a save and a reopening keep, and which the OBJ converter
// turns into a file assimp reads.
TEST_F(ShapeStatesTest, CartonBlankBecomesAFoldableShapeInItsWindow)
{
    CJov3DDoc* document = OpenBlank(SampleCartonStrokes(), "carton");
    ASSERT_NE(document, nullptr);
    ASSERT_NE(View(), nullptr);
    ASSERT_TRUE(Run(JovStateCreateFoldable2D::kStateId, {true, "Carton"}));
    ASSERT_NE(Foldable(), nullptr);
    ASSERT_NE(Foldable()->GetBuilder(), nullptr);
    EXPECT_TRUE(Foldable()->GetBuilder()->EndedSuccessfully());
    EXPECT_EQ(Foldable()->GetStatusText(), "Click the face that should be used as base face.");

    // A click outside every panel: the user is told and may click again.
    Click(Point_2(-50, -50));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0], "Failed to create any part from the given geometry.");
    ASSERT_NE(Foldable(), nullptr);

    using C = SampleCarton::CartonSample;
    Click(Point_2(C::GLUE + C::A / 2, C::FLAP + C::H / 2));
    EXPECT_EQ(Foldable(), nullptr) << "the state ended";
    const std::vector<CSplitFrameShapeFoldable*> windows = Frames<CSplitFrameShapeFoldable>();
    ASSERT_EQ(windows.size(), 1u);
    auto* shape = dynamic_cast<JovShapeFoldable*>(windows[0]->GetViewShape()->GetShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetName(), "Carton");
    EXPECT_EQ(shape->GetFaces().size(), 13u);
    EXPECT_EQ(shape->GetFolds().size(), 12u);
    EXPECT_EQ(shape->GetFluteDir(), JovShapeFoldable::FLUTE_RUNNING_LENGTH);
    // The three sides took the predefined materials, now stored.
    JovMaterial exterior;
    EXPECT_TRUE(LoadDefaultMaterial("FoldableExt", exterior));
    EXPECT_FLOAT_EQ(exterior.diffMat[0], JovMaterial(JovMaterial::POLISHED_COPPER).diffMat[0]);
    EXPECT_FLOAT_EQ(shape->GetMaterial(CGAL::eSide::EXTERIOR).diffMat[0], exterior.diffMat[0]);
    JovMaterial interior, edges;
    EXPECT_TRUE(LoadDefaultMaterial("FoldableInt", interior));
    EXPECT_TRUE(LoadDefaultMaterial("FoldableEdges", edges));

    const std::string saved = (dir.Path() / "carton.des3").string();
    ASSERT_TRUE(document->OnSaveDocument(saved));
    std::unique_ptr<JovFactory> reopened = CJov3DDoc::ReadNativeDesign(saved);
    ASSERT_NE(reopened, nullptr);
    const std::vector<JovShapeFoldable*> shapes = ShapesOf<JovShapeFoldable>(*reopened, JovEntity::CODE_SHAPE_FOLDABLE);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->GetFaces().size(), 13u);
    EXPECT_EQ(shapes[0]->GetFolds().size(), 12u);

    const std::string obj = (dir.Path() / "carton.obj").string();
    std::string log;
    ASSERT_EQ(TestSupport::RunProcess({JOV_OBJ_PROGRAM, "-i", saved, "-o", obj}, log), 0) << log;
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(obj);
    ASSERT_TRUE(info.Read()) << info.report;
    EXPECT_GT(info.faces, 0);
}

// The carton's window, maximised as it opens: on every page of the shape's sheet each caption
// is whole.
TEST_F(ShapeStatesTest, NoCaptionOfTheFoldableWindowIsCutOnAnyPage)
{
    ASSERT_NE(OpenBlank(SampleCartonStrokes(), "carton"), nullptr);
    ASSERT_TRUE(Run(JovStateCreateFoldable2D::kStateId, {true, "Carton"}));
    using C = SampleCarton::CartonSample;
    Click(Point_2(C::GLUE + C::A / 2, C::FLAP + C::H / 2));
    const std::vector<CSplitFrameShapeFoldable*> windows = Frames<CSplitFrameShapeFoldable>();
    ASSERT_EQ(windows.size(), 1u);
    windows[0]->showMaximized();
    QApplication::processEvents();
    CShapeFormView* form = windows[0]->GetForm();
    ASSERT_NE(form, nullptr);
    CPropertySheetShape* sheet = form->GetPropertySheet();
    ASSERT_NE(sheet, nullptr);
    for (int page = 0; page < sheet->count(); ++page)
    {
        sheet->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(CutCaptions(form), std::vector<std::string>()) << sheet->tabText(page).toStdString();
    }
}

// Loop cutting: beside every crease, and where two creases of the loop meet, nothing happens; a
// click on one crease breaks the loop and the shape comes once none is left.
TEST_F(ShapeStatesTest, AFaceLoopIsCutByOneClickOnOneOfItsCreases)
{
    ASSERT_NE(OpenBlank(CrossedSquare(), "cross"), nullptr);
    ASSERT_TRUE(Run(JovStateCreateFoldable2D::kStateId, {true, "Cross"}));
    ASSERT_NE(Foldable(), nullptr);
    Click(Point_2(25, 25));
    ASSERT_NE(Foldable(), nullptr);
    ASSERT_EQ(Foldable()->GetPhase(), 1);
    EXPECT_EQ(Foldable()->GetStatusText(), "Choose and click one of the green crease lines to cut fold loop...");

    // The loop's four creases are drawn green, 2 wide, over the drawing.
    const QImage drawn = View()->grab().toImage();
    const QPoint crease(static_cast<int>(View()->GetRenderer().X(50)), static_cast<int>(View()->GetRenderer().Y(75)));
    EXPECT_EQ(drawn.pixelColor(crease), QColor(0, 255, 0));

    for (const Point_2& beside : {Point_2(25, 75), Point_2(75, 75), Point_2(75, 25), Point_2(25, 25)})
        Click(beside);
    // The pick reaches 6 pixels from the click, whatever the zoom: a click 2 pixels off the
    // crossing touches two creases, one 9 pixels off a crease none.
    Click(Point_2(50, 50), 2, -2);
    Click(Point_2(50, 75), 9, 0);
    Click(Point_2(25, 50), 0, 9);
    ASSERT_NE(Foldable(), nullptr);
    EXPECT_EQ(Foldable()->GetPhase(), 1);
    EXPECT_TRUE(Foldable()->GetBuilder()->HasFoldLoops());
    EXPECT_TRUE(Frames<CSplitFrameShapeFoldable>().empty());

    Click(Point_2(50, 75), 4, 0);
    EXPECT_EQ(Foldable(), nullptr) << "the state ended";
    ASSERT_EQ(Frames<CSplitFrameShapeFoldable>().size(), 1u);
    auto* shape = dynamic_cast<JovShapeFoldable*>(Frames<CSplitFrameShapeFoldable>()[0]->GetViewShape()->GetShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetFaces().size(), 4u);
    int broken = 0;
    for (const JovFold* fold : shape->GetFolds())
        broken += fold->HasFoldRule() && fold->GetFoldRule()->GetType() == JovFoldRule::BREAK;
    EXPECT_EQ(broken, 1);
}

// A build aborted in its progress window ended unsuccessfully: no shape, no window, and the
// clicks that follow do nothing, not even a repaint.
TEST_F(ShapeStatesTest, AnAbortedBuildMakesNothing)
{
    CJov3DDoc* document = OpenBlank(SampleCartonStrokes(), "aborted");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Run(JovStateCreateFoldable2D::kStateId, {true, "Aborted", true}));
    ASSERT_NE(Foldable(), nullptr);
    ASSERT_NE(Foldable()->GetBuilder(), nullptr);
    EXPECT_FALSE(Foldable()->GetBuilder()->EndedSuccessfully());
    using C = SampleCarton::CartonSample;
    Click(Point_2(C::GLUE + C::A / 2, C::FLAP + C::H / 2));
    ASSERT_NE(Foldable(), nullptr);
    EXPECT_EQ(Foldable()->GetPhase(), 0);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_TRUE(Frames<CSplitFrameShape>().empty());

    ASSERT_NE(OpenBlank(Profile(), "profile"), nullptr);
    CJov3DDoc* profile = manager.GetDocuments().back();
    ASSERT_TRUE(Run(JovStateCreateExtrusionShape2D::kStateId, {true, "Tube", true}));
    EXPECT_TRUE(ShapesOf<JovShapeExtrusion>(profile->GetFactory(), JovEntity::CODE_SHAPE_EXTRUSION).empty());
    EXPECT_TRUE(Frames<CSplitFrameShape>().empty());
}

// Cancel in the group dialog ends the state and changes nothing.
TEST_F(ShapeStatesTest, CancelEndsEveryStateAtOnce)
{
    CJov3DDoc* document = OpenBlank(Profile(), "cancel");
    ASSERT_NE(document, nullptr);
    for (const int command : {JovStateCreateFoldable2D::kStateId, JovStateCreateExtrusionShape2D::kStateId,
                              JovStateCreateRevShape2D::kStateId})
    {
        SCOPED_TRACE(command);
        ASSERT_TRUE(Run(command, Answer{false, "", false}));
        EXPECT_TRUE(View()->GetStateManager().QuitRequired());
        EXPECT_TRUE(Frames<CSplitFrameShape>().empty());
    }
    EXPECT_EQ(Drawing(document->GetFactory()).size(), Profile().size());
}

// A closed profile gives an extrusion and a revolution, each in its window. The first
// revolution stores the predefined material 15 under "Revolution"; later ones take the stored one.
TEST_F(ShapeStatesTest, AClosedProfileGivesAnExtrusionAndARevolution)
{
    CJov3DDoc* document = OpenBlank(Profile(), "profile");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Run(JovStateCreateExtrusionShape2D::kStateId, {true, "Tube"}));
    EXPECT_TRUE(View()->GetStateManager().QuitRequired());
    const std::vector<JovShapeExtrusion*> extrusions =
        ShapesOf<JovShapeExtrusion>(document->GetFactory(), JovEntity::CODE_SHAPE_EXTRUSION);
    ASSERT_EQ(extrusions.size(), 1u);
    EXPECT_EQ(extrusions[0]->GetName(), "Tube");
    EXPECT_EQ(Frames<CSplitFrameExtrusion>().size(), 1u);
    JovMaterial stored;
    EXPECT_TRUE(LoadDefaultMaterial("Extrusion", stored));

    ASSERT_TRUE(Run(JovStateCreateRevShape2D::kStateId, {true, "Vase"}));
    std::vector<JovShapeRevolution*> revolutions =
        ShapesOf<JovShapeRevolution>(document->GetFactory(), JovEntity::CODE_SHAPE_REVOLUTION);
    ASSERT_EQ(revolutions.size(), 1u);
    EXPECT_EQ(Frames<CSplitFrameRevolution>().size(), 1u);
    const JovMaterial jade(JovMaterial::JADE);
    ASSERT_TRUE(LoadDefaultMaterial("Revolution", stored));
    EXPECT_FLOAT_EQ(stored.diffMat[1], jade.diffMat[1]);
    EXPECT_FLOAT_EQ(revolutions[0]->GetMaterial().diffMat[1], jade.diffMat[1]);

    const JovMaterial ruby(JovMaterial::RUBY);
    SaveDefaultMaterial("Revolution", ruby);
    ASSERT_TRUE(Run(JovStateCreateRevShape2D::kStateId, {true, "Bowl"}));
    revolutions = ShapesOf<JovShapeRevolution>(document->GetFactory(), JovEntity::CODE_SHAPE_REVOLUTION);
    ASSERT_EQ(revolutions.size(), 2u);
    for (JovShapeRevolution* revolution : revolutions)
        if (revolution->GetName() == "Bowl")
        {
            EXPECT_FLOAT_EQ(revolution->GetMaterial().diffMat[1], ruby.diffMat[1]);
        }
    // The view shows every group again.
    for (JovEntity* entity : Drawing(document->GetFactory()))
        EXPECT_TRUE(View()->GetStateManager().GetJovFilter().Accept(entity));
}

// The builder writes its dumps only when "Settings"/"TopologyBuilderDebug" asks for them, and
// then into a private folder of its own.
TEST_F(ShapeStatesTest, NoDebugDumpUnlessAsked)
{
    const std::filesystem::path temp = dir.Path() / "tmp";
    std::filesystem::create_directories(temp);
    const char* previous = std::getenv("TMPDIR");
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("TMPDIR", temp.c_str(), 1);
    auto dumps = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp))
            count += entry.path().filename().string().find("jovtopology") == 0 ||
                     entry.path().filename().string().find("topologyBuilderDebug") != std::string::npos;
        return count;
    };
    ASSERT_NE(OpenBlank(Profile(), "dump"), nullptr);
    ASSERT_TRUE(Run(JovStateCreateFoldable2D::kStateId, {true, "Plain"}));
    ASSERT_NE(Foldable(), nullptr);
    EXPECT_TRUE(Foldable()->GetBuilder()->EndedSuccessfully());
    EXPECT_FALSE(Foldable()->GetBuilder()->IsDebug());
    EXPECT_EQ(dumps(), 0);

    QSettings().setValue("Settings/TopologyBuilderDebug", 1);
    ASSERT_TRUE(Run(JovStateCreateFoldable2D::kStateId, {true, "Dumped"}));
    ASSERT_NE(Foldable(), nullptr);
    EXPECT_TRUE(Foldable()->GetBuilder()->IsDebug());
    EXPECT_EQ(dumps(), 1);
    if (previous != nullptr)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// "Settings" values that are no numbers give tolerances of 0.0; the dialog shows what was read.
TEST_F(ShapeStatesTest, TheDialogShowsTheSettingsReadAsDecimals)
{
    ASSERT_NE(OpenBlank(Profile(), "settings"), nullptr);
    QSettings settings;
    settings.setValue("Settings/TolDistance", "abc");
    settings.setValue("Settings/TolAngle", " 1.5mm");
    std::vector<std::string> shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const char* id : {"1039", "1042", "1382", "1043"})
            shown.push_back(dialog->findChild<QLineEdit*>(id)->text().toStdString());
        dialog->reject();
    });
    ASSERT_TRUE(FlatFrame()->OnCommand(JovStateCreateFoldable2D::kStateId));
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1.5", "90", "1"}));
}

// Every bitmap of the drawing, of the chosen group or not, becomes an exterior texture item of
// the new shape, placed as the bitmap is.
TEST_F(ShapeStatesTest, BitmapsOfEveryGroupBecomeExteriorTextureItems)
{
    CJov3DDoc* document = OpenBlank(Profile(), "art");
    ASSERT_NE(document, nullptr);
    JovFactory& factory = document->GetFactory();
    const unsigned int pixels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    const JovImage* image = factory.GetImageStore()->LoadFromPixelBuffer(2, 2, pixels);
    ASSERT_NE(image, nullptr);
    factory.CreateNewBitmap(factory.CreateNewGroup("Art"), Point_2(12, 5), 30.0, 16.0, 16.0, image);
    ASSERT_TRUE(Run(JovStateCreateFoldable2D::kStateId, {true, "Printed"}));
    Click(Point_2(20, 25));
    ASSERT_EQ(Frames<CSplitFrameShapeFoldable>().size(), 1u);
    auto* shape = dynamic_cast<JovShapeFoldable*>(Frames<CSplitFrameShapeFoldable>()[0]->GetViewShape()->GetShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetFaces().size(), 1u);
    EXPECT_EQ(shape->GetTextureType(CGAL::eSide::EXTERIOR), JovTextureWrapperBase::TEXTURE_FILL);
    JovTextureWrapperMulti* wrapper = shape->GetTextureWrapper(CGAL::eSide::EXTERIOR);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(wrapper->GetItemCount(), 1u);
    const JovTextureItem* item = wrapper->GetItemAtIndex(0);
    EXPECT_DOUBLE_EQ(item->GetWidth(), 16.0);
    EXPECT_DOUBLE_EQ(item->GetPosition().x(), 12.0);
    EXPECT_DOUBLE_EQ(item->GetPosition().y(), 5.0);
    EXPECT_DOUBLE_EQ(item->GetAngle(), 30.0);
    ASSERT_NE(item->GetImage(), nullptr);
    EXPECT_EQ(item->GetImage()->GetWidth(), 2u);
}
