// A designer's session at the 3D program's window, driven as a user does: the main window's
// actions are triggered, dialogs answered, and the mouse clicks go to the views.
#include "../tests/ShellTestApp.h"
#include "../tests/WedgeImport.h"

#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/DocumentCommands.h>
#include <Jov3DFrames/FormViewFoldSteps.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/MaterialPages.h>
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3DWidgets/MaterialCtrl.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovStrategyAnimation.h>
#include <JovFactory/JovVisitorSelect.h>

#include <Jov3DImport/DlgExport.h>
#include <Jov3DImport/DlgInsertSolid.h>
#include <Jov3DImport/DlgExportPages.h>

#include <SampleCarton/CartonSample.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include "ExportDialogRun.h"
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
struct Segments2D : JovEntities::JovFactoryVisitorConst
{
    void Initialize(const JovEntities::JovFactoryBase*) override {}
    bool Process(const JovEntities::JovEntity* entity) override
    {
        if (auto* segment = dynamic_cast<const JovEntities::JovSegment*>(entity);
            segment != nullptr && !entity->IsDeleted())
            ++count;
        return true;
    }
    void Finish() override {}
    int count = 0;
};

int SegmentCount(const JovEntities::JovFactory& factory)
{
    Segments2D visitor;
    factory.ProcessVisitor(&visitor, JovEntities::JovFilter());
    return visitor.count;
}

std::vector<std::string> Items(const QComboBox* combo)
{
    std::vector<std::string> items;
    for (int i = 0; combo != nullptr && i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

// A program of the suite as a process: under the sanitizers a leak report of the toolkit's at its
// end would take the place of the exit status read here; the last option given wins.
std::vector<std::string> SuiteProgram(std::vector<std::string> command)
{
    const char* options = std::getenv("ASAN_OPTIONS");
    command.insert(command.begin(), {"env", "ASAN_OPTIONS=" + std::string(options ? options : "") + ":detect_leaks=0"});
    return command;
}

class DesignerSession : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        QCoreApplication::setOrganizationName("JovScenario");
        QCoreApplication::setApplicationName("Jovalen3D");
    }
    void TearDown() override
    {
        if (app)
        {
            for (QMdiSubWindow* window : frame->MdiArea()->subWindowList())
                delete window;
            app->ExitInstance(0);
            app.reset();
        }
        ShellTest::TearDown();
    }

    // The program started, then the file opened as File > Open does once its dialog is answered.
    void Start(const std::filesystem::path& file)
    {
        app = std::make_unique<CJov3DApp>(programFile);
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(1280, 900);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        ASSERT_TRUE(app->OpenDocumentFile(file.string()));
        QApplication::processEvents();
    }

    QAction* Action(int id) const
    {
        if (auto* action = frame->findChild<QAction*>(QStringLiteral("cmd%1").arg(id)))
            return action;
        return frame->Command(id);
    }

    // Triggers the main window's command; a dialog it opens gets the name and is accepted.
    void Trigger(int id, const std::string& name = std::string())
    {
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr) << id;
        app->UpdateCommandStates();
        ASSERT_TRUE(action->isEnabled()) << id;
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            if (!name.empty())
                if (auto* edit = dialog->findChild<QLineEdit*>("1026"))
                    edit->setText(QString::fromStdString(name));
            dialog->accept();
        });
        action->trigger();
        QApplication::processEvents();
    }

    template <class Frame>
    std::vector<Frame*> Frames() const
    {
        std::vector<Frame*> frames;
        for (QMdiSubWindow* window : frame->MdiArea()->subWindowList())
            if (auto* kind = dynamic_cast<Frame*>(window))
                frames.push_back(kind);
        return frames;
    }

    CJov2DView* FlatView() const
    {
        const std::vector<CChildFrame*> flats = Frames<CChildFrame>();
        return flats.empty() ? nullptr : dynamic_cast<CJov2DView*>(flats[0]->GetActiveView());
    }

    void Click(CJov2DView* view, const Point_2& point)
    {
        const QPoint pixel(static_cast<int>(std::lround(view->GetRenderer().X(point.x()))),
                           static_cast<int>(std::lround(view->GetRenderer().Y(point.y()))));
        QTest::mouseMove(view, pixel);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pixel);
        QApplication::processEvents();
    }

    std::filesystem::path Sample(const std::string& name) const
    {
        const std::filesystem::path copy = home.Path() / name;
        std::filesystem::copy_file(std::filesystem::path(JOV_SAMPLES_DIR) / name, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    std::unique_ptr<CJov3DApp> app;
    CMainFrame* frame = nullptr;
};
} // namespace

// The flat sample: its groups and layers fill the 2D tools' boxes, a drawn segment is undone
// and redone from the Edit commands, the foldable tool says what it waits for, one click in the
// base panel makes the carton, the steps panel folds and plays it, a side takes another
// material, and the assembly window stores a point of view and applies it again.
TEST_F(DesignerSession, TheFlatSampleBecomesAFoldedCartonAtTheWindow)
{
    Start(Sample("carton.des"));
    CJov2DView* view = FlatView();
    ASSERT_NE(view, nullptr);
    CJov3DDoc* document = view->GetDocument();
    ASSERT_NE(document, nullptr);
    JovEntities::JovFactory& factory = document->GetFactory();
    // The designer clicks into the drawing's window first.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_NE(frame->MdiArea()->activeSubWindow(), nullptr);

    std::vector<std::string> groups, layers;
    for (const JovEntities::JovGroup* group : factory.GetGroups())
        groups.push_back(group->GetName());
    for (const JovEntities::JovLayer* layer : factory.GetLayers())
        layers.push_back(layer->GetName());
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(Items(frame->findChild<QComboBox*>("32964")), groups);
    EXPECT_EQ(Items(frame->findChild<QComboBox*>("32966")), layers);

    // A segment away from the carton, undone and redone.
    const int drawn = SegmentCount(factory);
    Trigger(CJov2DView::ID_CREATE_SEGMENT);
    EXPECT_FALSE(frame->StatusText().isEmpty());
    Click(view, Point_2(-60, -60));
    Click(view, Point_2(-20, -60));
    EXPECT_EQ(SegmentCount(factory), drawn + 1);
    Trigger(CJov2DView::ID_UNDO);
    EXPECT_EQ(SegmentCount(factory), drawn);
    Trigger(CJov2DView::ID_REDO);
    EXPECT_EQ(SegmentCount(factory), drawn + 1);
    // Copied through a window selection around it and pasted from the Edit commands.
    Trigger(CJov2DView::ID_SELECT_WINDOW);
    Click(view, Point_2(-70, -50));
    Click(view, Point_2(-10, -70));
    Trigger(CJov2DView::ID_COPY);
    Trigger(CJov2DView::ID_PASTE);
    EXPECT_EQ(SegmentCount(factory), drawn + 2);
    Trigger(CJov2DView::ID_UNDO);
    EXPECT_EQ(SegmentCount(factory), drawn + 1);
    Trigger(CJov2DView::ID_CUT);
    EXPECT_EQ(SegmentCount(factory), drawn);
    Trigger(CJov2DView::ID_SELECT);

    Trigger(32803, "Carton");
    EXPECT_EQ(frame->StatusText().toStdString(), "Click the face that should be used as base face.");
    using C = SampleCarton::CartonSample;
    Click(view, Point_2(C::GLUE + C::A / 2, C::FLAP + C::H / 2));
    const std::vector<CSplitFrameShapeFoldable*> windows = Frames<CSplitFrameShapeFoldable>();
    ASSERT_EQ(windows.size(), 1u);
    CJov3DViewShape* shapeView = windows[0]->GetViewShape();
    auto* shape = dynamic_cast<JovEntities::JovShapeFoldable*>(shapeView->GetShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetName(), "Carton");
    EXPECT_NE(frame->StatusText().toStdString(), "Click the face that should be used as base face.");

    // Folding with the steps panel: ">" up to the last step, then "<" and play to the end.
    auto* form = dynamic_cast<CFormViewFoldSteps*>(windows[0]->GetForm());
    ASSERT_NE(form, nullptr);
    auto* animation = dynamic_cast<JovEntities::JovStrategyAnimation*>(shapeView->GetStrategy());
    ASSERT_NE(animation, nullptr);
    const int last = shape->GetMaxStep();
    ASSERT_GE(last, 1);
    auto* next = static_cast<QPushButton*>(form->Control(CFormViewFoldSteps::ID_TO_END));
    auto* back = static_cast<QPushButton*>(form->Control(CFormViewFoldSteps::ID_TO_START));
    for (int step = 1; step <= last; ++step)
    {
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(form->GetStepSpin()->value(), step);
    }
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(form->GetStepSpin()->value(), last - 1);
    QTest::mouseClick(static_cast<QPushButton*>(form->Control(CFormViewFoldSteps::ID_FORWARD)), Qt::LeftButton);
    EXPECT_TRUE(form->IsPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!form->IsPlaying(), 20000);
    EXPECT_EQ(animation->GetPos(), last * animation->GetNoFramesPerStep());
    EXPECT_EQ(form->GetStepSpin()->value(), last);
    EXPECT_EQ(form->GetSlider()->value(), form->GetSlider()->maximum());
    // Folded, the carton stands 60 x 100 x 40 mm (and the board's thickness).
    const Bbox_3 box = shape->Bbox(shapeView->GetStrategy(), Aff_transformation_3(CGAL::IDENTITY), nullptr);
    std::vector<double> sides = {box.xmax() - box.xmin(), box.ymax() - box.ymin(), box.zmax() - box.zmin()};
    std::sort(sides.begin(), sides.end());
    EXPECT_NEAR(sides[0], C::B, 2.0);
    EXPECT_NEAR(sides[1], C::A, 2.0);
    EXPECT_NEAR(sides[2], C::H, 2.0);
    // The folded carton in the ISO view, fitted by the first Fit, to look at.
    ASSERT_EQ(frame->MdiArea()->activeSubWindow(), windows[0]);
    const double flatWidth = shapeView->GetViewWidth();
    Trigger(CSplitFrame3D::ID_ISO_VIEW);
    Trigger(CJov3DView::ID_FIT);
    EXPECT_LT(shapeView->GetViewWidth(), flatWidth) << "the folded carton is smaller than its blank";
    const QImage picture = shapeView->grabFramebuffer();
    EXPECT_FALSE(picture.isNull());
    picture.save(QStringLiteral(JOV_SCREENSHOT_DIR "/folded-carton.png"));

    // The exterior side's page: the shininess slider changes the side's material.
    CPropertySheetShape* sheet = form->GetPropertySheet();
    ASSERT_NE(sheet, nullptr);
    auto* tabs = sheet->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    auto* exterior = dynamic_cast<CDialogFShapeMaterial*>(sheet->currentWidget());
    ASSERT_NE(exterior, nullptr);
    auto* control = dynamic_cast<CMaterialCtrl*>(exterior->Control(CDialogFShapeMaterial::ID_MATERIAL));
    ASSERT_NE(control, nullptr);
    const float before = shape->GetMaterial(CGAL::eSide::EXTERIOR).shininess;
    QSlider* shininess = control->Slider(3);
    shininess->setFocus();
    QTest::keyClick(shininess, shininess->value() == shininess->maximum() ? Qt::Key_Home : Qt::Key_End);
    EXPECT_NE(shape->GetMaterial(CGAL::eSide::EXTERIOR).shininess, before);
    EXPECT_TRUE(document->IsModified());

    // The design's assembly window: the ISO point of view is stored, the XY plane view turns the
    // scene away, and the stored point of view brings it back (its quaternion's text has three
    // decimals).
    Trigger(DocumentCommands::ID_SHOW_3D);
    const std::vector<CSplitFrameAssembly*> assemblies = Frames<CSplitFrameAssembly>();
    ASSERT_EQ(assemblies.size(), 1u);
    ASSERT_EQ(frame->MdiArea()->activeSubWindow(), assemblies[0]);
    CJov3DViewAssembly* assemblyView = assemblies[0]->GetViewAssembly();
    Trigger(CSplitFrame3D::ID_ISO_VIEW);
    const JovEntities::JovLookPosition stored = assemblyView->GetLookPosition();
    Trigger(CSplitFrameAssembly::ID_STORE_POINT_OF_VIEW);
    // How far apart two rotations are, a quaternion and its opposite being the same turn.
    const auto turnedBy = [](const JovEntities::JovLookPosition& a, const JovEntities::JovLookPosition& b) {
        double apart[2] = {0, 0};
        for (int sign = 0; sign < 2; ++sign)
        {
            const double s = sign == 0 ? 1.0 : -1.0;
            apart[sign] = std::max(
                {std::abs(a.rotation.w() - s * b.rotation.w()), std::abs(a.rotation.x() - s * b.rotation.x()),
                 std::abs(a.rotation.y() - s * b.rotation.y()), std::abs(a.rotation.z() - s * b.rotation.z())});
        }
        return std::min(apart[0], apart[1]);
    };
    const auto turnAwayAndBack = [&](CJov3DViewAssembly* view) {
        Trigger(CSplitFrame3D::ID_XY_PLANE);
        EXPECT_GT(turnedBy(view->GetLookPosition(), stored), 0.1) << "the XY plane view turns the scene";
        Trigger(CSplitFrameAssembly::ID_APPLY_POINT_OF_VIEW);
        EXPECT_LT(turnedBy(view->GetLookPosition(), stored), 2e-3);
        EXPECT_NEAR(view->GetLookPosition().width, stored.width, 1e-6);
    };
    turnAwayAndBack(assemblyView);

    // Saved under a new name, closed, and opened again from the recent files: the carton keeps
    // its faces, steps and the side's new material.
    const float changed = shape->GetMaterial(CGAL::eSide::EXTERIOR).shininess;
    const std::filesystem::path saved = home.Path() / "carton session.des3";
    messages->fileNames = {saved.string()};
    Trigger(57604);
    ASSERT_TRUE(std::filesystem::is_regular_file(saved));
    EXPECT_FALSE(document->IsModified());
    const std::size_t faces = shape->GetFaces().size();
    for (int i = 0; i < 4 && !app->GetDocManager()->GetDocuments().empty(); ++i)
        Trigger(57602);
    ASSERT_TRUE(app->GetDocManager()->GetDocuments().empty());
    Trigger(CMainFrame::kFirstRecentFile);
    ASSERT_EQ(app->GetDocManager()->GetDocuments().size(), 1u);
    JovEntities::JovFactory& reopened = app->GetDocManager()->GetDocuments().front()->GetFactory();
    JovEntities::JovVisitorSelect select;
    reopened.ProcessVisitor(&select, JovEntities::JovFilter(new JovEntities::JovConditionCode(
                                         JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)));
    ASSERT_EQ(select.GetEntities().size(), 1u);
    auto* again = dynamic_cast<JovEntities::JovShapeFoldable*>(select.GetEntities()[0]);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetName(), "Carton");
    EXPECT_EQ(again->GetFaces().size(), faces);
    EXPECT_EQ(again->GetMaxStep(), last);
    EXPECT_FLOAT_EQ(again->GetMaterial(CGAL::eSide::EXTERIOR).shininess, changed);
    // The stored point of view lives in the settings, not in the design: the reopened design's
    // assembly window applies it from there.
    QSettings settings;
    EXPECT_NEAR(settings.value(QStringLiteral("Settings/POViewWidth")).toDouble(), stored.width, 1e-6);
    EXPECT_FALSE(settings.value(QStringLiteral("Settings/POViewQuat")).toString().isEmpty());
    Trigger(DocumentCommands::ID_SHOW_3D);
    const std::vector<CSplitFrameAssembly*> reopenedAssemblies = Frames<CSplitFrameAssembly>();
    ASSERT_EQ(reopenedAssemblies.size(), 1u);
    ASSERT_EQ(frame->MdiArea()->activeSubWindow(), reopenedAssemblies[0]);
    turnAwayAndBack(reopenedAssemblies[0]->GetViewAssembly());
}

// Back on the first page of the steps panel the carton is shown folded again.
TEST_F(DesignerSession, TheStepsPanelsFirstPageShowsTheFoldingAgain)
{
    Start(Sample("carton.des"));
    CJov2DView* view = FlatView();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Trigger(32803, "Carton");
    using C = SampleCarton::CartonSample;
    Click(view, Point_2(C::GLUE + C::A / 2, C::FLAP + C::H / 2));
    const std::vector<CSplitFrameShapeFoldable*> windows = Frames<CSplitFrameShapeFoldable>();
    ASSERT_EQ(windows.size(), 1u);
    CJov3DViewShape* shapeView = windows[0]->GetViewShape();
    auto* form = dynamic_cast<CFormViewFoldSteps*>(windows[0]->GetForm());
    ASSERT_NE(form, nullptr);
    auto* tabs = form->GetPropertySheet()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(shapeView->GetStrategy()->GetType(), JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE);
}

// The bundled sample opens in its assembly window fitted, and its print shows its own colours:
// the blue band and the cream ground, shaded, not tinted by the board's material.
TEST_F(DesignerSession, TheSamplesPrintShowsItsOwnColoursInTheAssemblyWindow)
{
    Start(Sample("carton.des3"));
    const std::vector<CSplitFrameAssembly*> windows = Frames<CSplitFrameAssembly>();
    ASSERT_EQ(windows.size(), 1u);
    CJov3DViewAssembly* view = windows[0]->GetViewAssembly();
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    const QImage picture = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    picture.save(QStringLiteral(JOV_SCREENSHOT_DIR "/sample-carton.png"));
    // A colour's shade: each channel over the largest one.
    const auto near = [](QRgb pixel, const QColor& colour) {
        const double p[3] = {double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel))};
        const double c[3] = {colour.redF(), colour.greenF(), colour.blueF()};
        const double pm = std::max({p[0], p[1], p[2]});
        const double cm = std::max({c[0], c[1], c[2]});
        if (pm < 40)
            return false;
        for (int i = 0; i < 3; ++i)
            if (std::abs(p[i] / pm - c[i] / cm) > 0.07)
                return false;
        return true;
    };
    int blue = 0, cream = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            blue += near(picture.pixel(x, y), QColor(40, 110, 180)) ? 1 : 0;
            cream += near(picture.pixel(x, y), QColor(245, 240, 225)) ? 1 : 0;
        }
    EXPECT_GT(blue, 100);
    EXPECT_GT(cream, 1000);
}

// The sample's exports through the Export commands and their dialog's Generate button: the
// dialog says it is done, and the outside readers take the files, the folded carton's extent
// where they give one.
TEST_F(DesignerSession, TheExportDialogWritesFilesTheOutsideReadersTake)
{
    struct Case
    {
        int command;
        std::string file;
    };
    const Case cases[] = {{CSplitFrame3D::ID_EXPORT_OBJ, "carton.obj"},
                          {CSplitFrame3D::ID_EXPORT_DAE, "carton.dae"},
                          {CSplitFrame3D::ID_EXPORT_PDF3D, "carton.3d.pdf"}};
    Start(Sample("carton.des3"));
    ASSERT_EQ(Frames<CSplitFrameAssembly>().size(), 1u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        QString output;
        QTimer::singleShot(0, [&output] {
            auto* dialog = dynamic_cast<CDlgExport*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // The file is not opened in another program afterwards.
            Jov3DTest::SetOpenAfterwards(*dialog, false);
            Jov3DTest::GenerateAndWait(*dialog, 120000);
            output = Jov3DTest::ConsoleOutput(*dialog);
            dialog->reject();
        });
        QAction* action = Action(c.command);
        ASSERT_NE(action, nullptr);
        app->UpdateCommandStates();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        const std::filesystem::path file = home.Path() / c.file;
        EXPECT_TRUE(output.contains(QString::fromStdString("Done: " + file.string()))) << output.toStdString();
        std::string log;
        if (c.command == CSplitFrame3D::ID_EXPORT_PDF3D)
        {
            EXPECT_EQ(TestSupport::RunProcess({"qpdf", "--check", file.string()}, log), 0) << log;
            EXPECT_EQ(TestSupport::RunProcess({"pdfinfo", file.string()}, log), 0) << log;
            continue;
        }
        if (c.command == CSplitFrame3D::ID_EXPORT_DAE)
        {
            const std::string checker = std::string(JOV_SOURCE_DIR) + "/ColladaWriter/tests/data/check_collada.py";
            EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), checker, file.string()}, log), 0) << log;
        }
        const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(file.string());
        ASSERT_TRUE(info.Read()) << info.report;
        EXPECT_GT(info.faces, 0);
        ASSERT_TRUE(info.hasBox) << info.report;
        std::vector<double> sides;
        for (int i = 0; i < 3; ++i)
            sides.push_back(info.maximum[i] - info.minimum[i]);
        std::sort(sides.begin(), sides.end());
        // The folded carton, with the board's thickness (the COLLADA scene's box holds its
        // animation as well).
        if (c.command != CSplitFrame3D::ID_EXPORT_OBJ)
            continue;
        using C = SampleCarton::CartonSample;
        EXPECT_NEAR(sides[0], C::B, 1.0);
        EXPECT_NEAR(sides[1], C::A, 1.0);
        EXPECT_NEAR(sides[2], C::H, 1.0);
    }
}

// A solid imported from an STL file into the sample, saved, and back after a reopening.
TEST_F(DesignerSession, AnImportedStlSolidIsSavedAndComesBack)
{
    const std::filesystem::path design = Sample("carton.des3");
    Start(design);
    AnswerImportWithWedge(home.Path());
    Trigger(DocumentCommands::ID_IMPORT_SOLID);
    CJov3DDocManager::SetModalRunner(nullptr);
    const auto wedges = [](const JovEntities::JovFactory& factory) {
        JovEntities::JovVisitorSelect select;
        const_cast<JovEntities::JovFactory&>(factory).ProcessVisitor(&select, JovEntities::JovFilter());
        int found = 0;
        for (const JovEntities::JovEntity* entity : select.GetEntities())
            if (const auto* shape = dynamic_cast<const JovEntities::JovShape*>(entity))
                found += shape->GetName() == "Wedge" ? 1 : 0;
        return found;
    };
    ASSERT_EQ(app->GetDocManager()->GetDocuments().size(), 1u);
    ASSERT_EQ(wedges(app->GetDocManager()->GetDocuments().front()->GetFactory()), 1);
    Trigger(57603);
    EXPECT_FALSE(app->GetDocManager()->GetDocuments().front()->IsModified());
    for (int i = 0; i < 4 && !app->GetDocManager()->GetDocuments().empty(); ++i)
        Trigger(57602);
    ASSERT_TRUE(app->GetDocManager()->GetDocuments().empty());
    Trigger(CMainFrame::kFirstRecentFile);
    ASSERT_EQ(app->GetDocManager()->GetDocuments().size(), 1u);
    EXPECT_EQ(app->GetDocManager()->GetDocuments().front()->GetPathName(), design.string());
    EXPECT_EQ(wedges(app->GetDocManager()->GetDocuments().front()->GetFactory()), 1);
}

// The carton at the 2D program's window (a process of its own): saved, exported as DXF and sent
// with "Send to 3D". Both files open here with no setting changed, and one click in the base panel
// makes the carton of 13 faces and 12 folds from each.
TEST_F(DesignerSession, TheCartonOfThe2DProgramFoldsFromItsDxfAndFromSendTo3D)
{
    using C = SampleCarton::CartonSample;
    const std::filesystem::path folder = home.Path() / "from 2D";
    std::filesystem::create_directories(folder);
    {
        std::ofstream strokes(folder / "strokes.txt");
        for (const SampleCarton::DieLineStroke& s : C::DieLine())
            strokes << s.x1 << ' ' << s.y1 << ' ' << s.x2 << ' ' << s.y2 << ' ' << static_cast<int>(s.type) << '\n';
    }
    // "Send to 3D" starts the program the 2D settings name: here one that writes down its arguments.
    const std::filesystem::path sent = folder / "sent.txt";
    WriteProgram(folder / "Jovalen3D", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + sent.string() + "'\n");
    std::string log;
    ASSERT_EQ(
        TestSupport::RunProcess(SuiteProgram({"timeout", "600", JOV_CARTON_SESSION, (folder / "strokes.txt").string(),
                                              folder.string(), (folder / "Jovalen3D").string()}),
                                log),
        0)
        << log;
    const std::filesystem::path dxf = folder / "carton.dxf";
    const std::filesystem::path des3 = folder / "carton.des3";
    EXPECT_EQ(ReadFile(sent), des3.string() + "\n");
    // As ezdxf reads the DXF: cuts on "Cut" (colour 1), creases on "Crease" (colour 5).
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c",
                                       "import sys, ezdxf, collections\n"
                                       "d = ezdxf.readfile(sys.argv[1])\n"
                                       "n = collections.Counter((e.dxf.layer, d.layers.get(e.dxf.layer).color)"
                                       " for e in d.modelspace())\n"
                                       "for k in sorted(n): print(*k, n[k])\n",
                                       dxf.string()},
                                      log),
              0)
        << log;
    EXPECT_EQ(log, "Crease 5 12\nCut 1 28\n");

    for (const std::filesystem::path& file : {dxf, des3})
    {
        SCOPED_TRACE(file.string());
        if (!app)
            Start(file);
        else
            ASSERT_TRUE(app->OpenDocumentFile(file.string()));
        QApplication::processEvents();
        const std::vector<CChildFrame*> flats = Frames<CChildFrame>();
        ASSERT_FALSE(flats.empty());
        auto* view = dynamic_cast<CJov2DView*>(flats.back()->GetActiveView());
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QApplication::processEvents();
        const std::size_t before = Frames<CSplitFrameShapeFoldable>().size();
        Trigger(32803, "Carton");
        Click(view, Point_2(C::GLUE + C::A / 2, C::FLAP + C::H / 2));
        const std::vector<CSplitFrameShapeFoldable*> windows = Frames<CSplitFrameShapeFoldable>();
        ASSERT_EQ(windows.size(), before + 1);
        auto* shape = dynamic_cast<JovEntities::JovShapeFoldable*>(windows.back()->GetViewShape()->GetShape());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetFaces().size(), 13u);
        EXPECT_EQ(shape->GetFolds().size(), 12u);
    }
}

// Results and texts as they are: an export whose file was written but that no viewer opens is
// done, with a warning of its own; the Languages menu names each language once; a new design's
// 2D window carries its name; the COLLADA page names no browser; the command list leaves no
// settings file.
TEST_F(DesignerSession, AnExportThatNoViewerOpensIsDoneWithAWarningAndTheTextsAreTheDesktops)
{
    for (const char* table : {"Jovalen3DENU.lang", "Jovalen3DFRA.lang"})
        std::filesystem::copy_file(std::filesystem::path(JOV_PROGRAM_DIR) / table, ProgramFolder() / table);
    // xdg-open's answer when no program opens the type.
    const std::filesystem::path fakeBin = home.Path() / "fake bin";
    WriteProgram(fakeBin / "xdg-open", "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(fakeBin.string() + ":") + path);
    Start(Sample("carton.des3"));

    QString output;
    QString colladaOpener;
    for (const int command : {CSplitFrame3D::ID_EXPORT_OBJ, CSplitFrame3D::ID_EXPORT_DAE})
    {
        QTimer::singleShot(0, [&output, &colladaOpener, command] {
            auto* dialog = dynamic_cast<CDlgExport*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            if (command == CSplitFrame3D::ID_EXPORT_DAE)
            {
                if (auto* box = qobject_cast<QCheckBox*>(
                        dialog->findChild<QWidget*>(QString::number(static_cast<int>(CDlgExportCOLLADA::ID_CHROME)))))
                    colladaOpener = box->text();
                dialog->reject();
                return;
            }
            // The file is to be opened once written.
            Jov3DTest::SetOpenAfterwards(*dialog, true);
            Jov3DTest::GenerateAndWait(*dialog, 120000);
            output = Jov3DTest::ConsoleOutput(*dialog);
            dialog->reject();
        });
        QAction* action = Action(command);
        ASSERT_NE(action, nullptr);
        app->UpdateCommandStates();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    qputenv("PATH", path);
    const std::string obj = (home.Path() / "carton.obj").string();
    EXPECT_TRUE(output.contains(QString::fromStdString("Done: " + obj + " was written."))) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromStdString("Warning: " + obj +
                                                       " was written but could not be opened: xdg-open ended with "
                                                       "status 3")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("The export failed"))) << output.toStdString();
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(obj);
    ASSERT_TRUE(info.Read()) << info.report;
    EXPECT_GT(info.faces, 0);
    EXPECT_EQ(colladaOpener, QStringLiteral("Open generated collada file in the web browser"));

    // The Languages menu: English once, French once.
    QAction* languages = Action(CJov3DApp::kLanguagesCommand);
    ASSERT_NE(languages, nullptr);
    ASSERT_NE(languages->menu(), nullptr);
    std::vector<std::string> names;
    for (const QAction* entry : languages->menu()->actions())
        names.push_back(entry->text().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Français"}));

    // A new design and its 2D window, titled after the design.
    Trigger(57600);
    const std::size_t flats = Frames<CChildFrame>().size();
    Trigger(DocumentCommands::ID_SHOW_2D);
    const std::vector<CChildFrame*> windows = Frames<CChildFrame>();
    ASSERT_EQ(windows.size(), flats + 1);
    const std::string title = windows.back()->windowTitle().toStdString();
    EXPECT_EQ(title, app->GetDocManager()->GetDocuments().back()->GetTitle() + " : 2D");
    EXPECT_NE(title.rfind(" : 2D", 0), 0u) << title;

    // The command list needs no settings and writes none.
    const std::filesystem::path listing = home.Path() / "listing home";
    std::filesystem::create_directories(listing);
    std::string listed;
    EXPECT_EQ(TestSupport::RunProcess(SuiteProgram({"env", "HOME=" + listing.string(),
                                                    "XDG_CONFIG_HOME=", JOV_JOVALEN3D_PROGRAM, "--list-commands"}),
                                      listed),
              0)
        << listed;
    EXPECT_FALSE(listed.empty());
    EXPECT_FALSE(std::filesystem::exists(listing / ".config")) << "the command list wrote settings";
}
