// A designer's sessions at the real main window: the frame's own actions are triggered, the
// drawing view gets mouse and key events, the dialogs the commands open are filled in as a user
// fills them in. Every file written is read back by an outside program.
#include "WindowScenarioFixture.h"

#include <DialogWidgets/ApplicationLook.h>
#include <DialogWidgets/DisplayFilterDialog.h>
#include <Services/LanguageLibrary.h>
#include <Services/Pathes.h>
#include <Services/ProgramProfile.h>
#include <ShellWidgets/CEnhStatusBar.h>

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <iostream>
#include <map>

namespace
{
constexpr int kCutAtCursor = 33620;
constexpr int kWhiteBackground = 33006;
constexpr int kBlackBackground = 33005;
constexpr int kInsertDrawing = 32980;
constexpr int kPointingPens = 33456;
constexpr int kTextToTitleBlock = 33622;
constexpr int kTitleBlockToText = 33623;
constexpr int kRemoveTechnicalSheet = 32778;
constexpr int kRemoveParametric = 33492;
constexpr int kFocusDrawing = 32889;
constexpr int kEndMarks = 33705;
constexpr int kHelp = 57667;
constexpr int kDisplayFilter = 32787;
constexpr int kEnclosingRectangle = 33108;
constexpr int kRemoteSupport = 33608;
constexpr int kDefaultBarLayout = 33498;

// Ghostscript's grey picture of the PDF's page at the resolution; a null image when it fails.
QImage PagePicture(const std::string& pdf, int dpi)
{
    const std::string png = pdf + ".png";
    std::string output;
    EXPECT_EQ(TestSupport::RunProcess({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray",
                                       "-r" + std::to_string(dpi), "-sOutputFile=" + png, pdf},
                                      output),
              0)
        << "scripts/setup installs ghostscript\n"
        << output;
    return QImage(QString::fromStdString(png));
}

TEST_F(WindowScenario, AFreshStartShowsNoWarningAndDrawsTextsWithTheShippedStrokeFont)
{
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_EQ(frame->windowTitle().toStdString().find("sansnom"), std::string::npos);
    EXPECT_NE(frame->windowTitle().toStdString().find("Untitled"), std::string::npos)
        << frame->windowTitle().toStdString();
    // The line-type box shows the type new lines take: cut.
    auto* lineTypes = frame->findChild<QComboBox*>(QString::number(CMainFrame::kPenCombo));
    ASSERT_NE(lineTypes, nullptr);
    EXPECT_TRUE(lineTypes->isEnabled());
    EXPECT_EQ(lineTypes->currentIndex(), LineTypes::Cut);

    // A text without a font face, fitted in the view: its strokes change the picture.
    const QImage before = view->Composed();
    Drawing().AddEntity(
        new CBddText(0.0f, 0.0f, 0.0f, 20.0f, 0, CListAsso(), 0, LineTypes::Cut, 0, 0.0f, 1, 1, "JOV 123", "", 400, 0));
    ASSERT_TRUE(Play({Trigger(kFit)}));
    const QImage after = view->Composed();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 200) << "the text drew no strokes";
}

TEST_F(WindowScenario, ADesignersSessionDrawsSavesAndReopensTheBlank)
{
    // 1. New drawing, then a 100 x 60 mm rectangle of cut lines: one corner clicked, the other
    // typed.
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(
        Play({Trigger(kRectangles), Click(0.0f, 0.0f), Key(Qt::Key_1), TypeCoordinates("R100", "R60"), EndCommand()}));
    const std::vector<std::string> rectangle{"1 lt1 0,30 r30 a90", "1 lt1 100,30 r30 a90", "1 lt1 50,0 r50 a0",
                                             "1 lt1 50,60 r50 a180"};
    ASSERT_EQ(Signatures(), rectangle) << "four cut edges, 60 and 100 mm long";
    const int cuts = Count(LineTypes::Cut);

    // 2. A line across it, made a crease at the cursor.
    ASSERT_TRUE(Play({Trigger(kSegments), Click(-10.0f, 30.0f), Click(110.0f, 30.0f), EndCommand()}));
    ASSERT_EQ(Count(LineTypes::Cut), cuts + 1);
    ASSERT_TRUE(Play({Hover(40.0f, 30.0f), Trigger(kCreaseAtCursor)}));
    EXPECT_EQ(Count(LineTypes::Crease), 1);
    EXPECT_EQ(Count(LineTypes::Cut), cuts);

    // 3. A dimension of the bottom edge, undone and redone.
    const std::vector<std::string> beforeDimension = Signatures();
    ASSERT_TRUE(Play(
        {Trigger(kDistanceDimension), Click(0.0f, 0.0f), Click(100.0f, 0.0f), Click(50.0f, -20.0f), EndCommand()}));
    const std::vector<std::string> withDimension = Signatures();
    ASSERT_EQ(withDimension.size(), beforeDimension.size() + 1) << "no dimension added";
    EXPECT_EQ(Count(LineTypes::Dimension), 1);
    ASSERT_TRUE(Play({Trigger(kUndo)}));
    EXPECT_EQ(Signatures(), beforeDimension);
    ASSERT_TRUE(Play({Trigger(kRedo)}));
    EXPECT_EQ(Signatures(), withDimension);

    // 4. Saved: the untitled drawing asks for a name, with no false write-protection error.
    const std::string native = (home.Path() / "blank.des").string();
    nextFile = native;
    ASSERT_TRUE(Play({Trigger(kSave)}));
    ASSERT_TRUE(fs::exists(native));
    for (const auto& box : boxes.boxes)
        EXPECT_EQ(box.text.find("protected"), std::string::npos) << box.text;
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().name, "Untitled");

    // 5. Saved as a second native file, exported as DXF and HPGL through the Export dialog: ezdxf
    // reads the four cut edges (320 mm) and the crease (120 mm), hp2xx the plot.
    const std::string copy = (home.Path() / "blank-copy.des").string();
    nextFile = copy;
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    EXPECT_TRUE(fs::exists(copy));
    const std::string dxf = (home.Path() / "blank.dxf").string();
    const std::string hpgl = (home.Path() / "blank.plt").string();
    for (const std::string& file : {dxf, hpgl})
    {
        nextFile = file;
        ASSERT_TRUE(Play({Trigger(kExport)}));
        ASSERT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_EQ(DxfLayerLengths(dxf), "Crease 1 120\nCut 4 320\n");
    {
        std::istringstream exported(PlotSummary(hpgl));
        int lines = 0;
        double length = 0.0;
        exported >> lines >> length;
        EXPECT_GE(lines, 5);
        EXPECT_GE(length, 440.0);
    }

    // 6. Plotted to a file, read by hp2xx: the four edges and the crease, 2 x 160 + 120 mm at
    // least (the dimension adds its own lines).
    const std::string plot = PlotToFile("blank.plt");
    std::istringstream summary(PlotSummary(plot));
    int lines = 0;
    double length = 0.0;
    summary >> lines >> length;
    EXPECT_GE(lines, 5);
    EXPECT_GE(length, 440.0);

    // 7. Closed (a new drawing) and reopened: the same entities.
    ASSERT_TRUE(Play({Trigger(kNew)}));
    EXPECT_TRUE(Signatures().empty());
    nextFile = native;
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    EXPECT_EQ(Signatures(), withDimension);
}

// The native save's two clean-up options, each set through the options sheet with the other one
// off: a segment drawn twice is merged, a segment shorter than the tolerance is dropped, only when
// the option is on. The save asks nothing either way. First, on a fresh profile, the sheet is only
// opened and closed with OK: it writes the boxes as it showed them, and the save must still keep
// the drawing as drawn, as it did before the sheet was ever opened.
TEST_F(WindowScenario, SavingCleansTheDrawingOnlyAsTheNativeFileOptionsAsk)
{
    const std::string line = "1 lt1 50,20 r50 a0";
    const std::string dot = "1 lt1 0,40 r0 a0";
    struct Case
    {
        std::vector<std::pair<const char*, bool>> options; // merge (1383) and clean-up (1384) boxes
        bool dotDrawn;                                     // else the line is drawn a second time
        std::vector<std::string> reopened;
    };
    const Case cases[] = {
        {{}, true, {dot, line}},
        {{{"1383", true}, {"1384", false}}, false, {line}},
        {{{"1383", false}, {"1384", false}}, false, {line, line}},
        {{{"1383", false}, {"1384", true}}, true, {line}},
        {{{"1383", false}, {"1384", false}}, true, {dot, line}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << ++n);
        ASSERT_TRUE(Play({Trigger(kNew)}));
        view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
        ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 20.0f), Click(100.0f, 20.0f), EndCommand()}));
        if (c.dotDrawn)
            ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 40.0f), Key(Qt::Key_1), TypeCoordinates("R0.01", "R0"),
                              EndCommand()}));
        else
            ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 20.0f), Click(100.0f, 20.0f), EndCommand()}));
        const std::vector<std::string> drawn{c.dotDrawn ? dot : line, line};
        ASSERT_EQ(Signatures(), drawn);

        ASSERT_TRUE(Play({Trigger(kOptions), SetOptionBoxes(kNativeFilesPage, c.options)}));
        const int boxesBefore = boxes.Count();
        const std::string file = (home.Path() / ("cleaned" + std::to_string(n) + ".des")).string();
        nextFile = file;
        ASSERT_TRUE(Play({Trigger(kSave)}));
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(boxes.Count(), boxesBefore) << "the save asked: " << boxes.boxes.back().text;

        ASSERT_TRUE(Play({Trigger(kNew)}));
        nextFile = file;
        ASSERT_TRUE(Play({Trigger(kOpen)}));
        EXPECT_EQ(Signatures(), c.reopened);
    }
}

// A folder given to File > Open is named as a folder, not as a drawing that could not be read;
// the drawing in the window stays.
TEST_F(WindowScenario, OpeningAFolderSaysItIsAFolder)
{
    const std::string folder = (home.Path() / "cartons").string();
    fs::create_directories(folder);
    const std::size_t before = Signatures().size();
    nextFile = folder;
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    std::string shown;
    for (const auto& box : boxes.boxes)
        shown += box.text + "\n";
    EXPECT_EQ(shown, folder + " is a folder, not a drawing file.\n");
    EXPECT_EQ(Signatures().size(), before);
}

TEST_F(WindowScenario, TheSampleCartonIsOpenedItsEdgeMovedAndPlotted)
{
    const std::string sample = (fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des").string();
    nextFile = sample;
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    const std::vector<std::string> opened = Signatures();
    ASSERT_GT(opened.size(), 10u);
    // The opened drawing is fitted: its extents lie inside the view.
    float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    CSuperBase& drawing = Drawing();
    CBdd* edge = nullptr;
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        if (CBdd* entity = drawing.GetEntityAt(key); entity && entity->GetType() == 1 &&
                                                     entity->GetLineType() == LineTypes::Cut &&
                                                     (edge == nullptr || entity->GetRadius() > edge->GetRadius()))
            edge = entity;
    ASSERT_NE(edge, nullptr) << "the sample has no cut segment";
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        if (CBdd* entity = drawing.GetEntityAt(key))
        {
            box[0] = std::min(box[0], entity->GetX());
            box[1] = std::min(box[1], entity->GetY());
            box[2] = std::max(box[2], entity->GetX());
            box[3] = std::max(box[3], entity->GetY());
        }
    const QRect client = view->rect();
    EXPECT_TRUE(client.contains(At(box[0], box[1]))) << box[0] << " " << box[1];
    EXPECT_TRUE(client.contains(At(box[2], box[3]))) << box[2] << " " << box[3];

    // The longest cut edge picked by a click on its middle, then moved 10 mm to the right.
    const float ex = edge->GetX();
    const float ey = edge->GetY();
    ASSERT_TRUE(Play({Trigger(kSelect), Click(ex, ey), EndCommand()}));
    EXPECT_EQ(CurSel.GetCount(), 1);
    ASSERT_TRUE(Play({Trigger(kMove), Click(ex, ey), Click(ex + 10.0f, ey), EndCommand()}));
    EXPECT_NEAR(edge->GetX(), ex + 10.0f, 0.5f);
    EXPECT_NEAR(edge->GetY(), ey, 0.5f);
    EXPECT_EQ(Signatures().size(), opened.size());

    const std::string plot = PlotToFile("carton.plt");
    std::istringstream summary(PlotSummary(plot));
    int lines = 0;
    summary >> lines;
    EXPECT_GT(lines, 10);
}

TEST_F(WindowScenario, PrintAndPrintPreviewPrintTheDrawingThroughTheToolkitsPrinter)
{
    const std::string sample = (fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des").string();
    nextFile = sample;
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    struct Case
    {
        int command;
        const char* file;
    };
    for (const Case& c : {Case{kPrint, "print.pdf"}, Case{kPrintPreview, "preview.pdf"}})
    {
        // The printer the print dialog would hand back, set to a PDF file.
        QPrinter printer(QPrinter::HighResolution);
        const std::string pdf = (home.Path() / c.file).string();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        CJovGEOMView::SetPrinterChooser([&printer](CJovGEOMView&, bool) { return &printer; });
        ASSERT_TRUE(Play({Trigger(c.command)}));
        CJovGEOMView::SetPrinterChooser(nullptr);
        std::string info;
        ASSERT_EQ(TestSupport::RunProcess({"pdfinfo", pdf}, info), 0) << "scripts/setup installs poppler-utils\n"
                                                                      << info;
        const std::size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
        // Ghostscript's picture of the page: the die lines leave dark pixels on the white page.
        const QImage page = PagePicture(pdf, 50);
        ASSERT_FALSE(page.isNull());
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
        EXPECT_GT(dark, 300) << c.file;
    }
}

// The footer's scale is the printed page's: a drawing 215 mm wide on an A4 page prints smaller
// than 1:1, and the footer says by how much.
TEST_F(WindowScenario, ThePrintFootersScaleIsThePrintedSize)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-20.0f, -20.0f, 240.0f, 130.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(0.0f, 100.0f), EndCommand()}));
    ASSERT_TRUE(Play({Trigger(kSegments), Click(215.0f, 0.0f), Click(215.0f, 100.0f), EndCommand()}));
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = (home.Path() / "scale.pdf").string();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    CJovGEOMView::SetPrinterChooser([&printer](CJovGEOMView&, bool) { return &printer; });
    const bool printed = Play({Trigger(kPrint)});
    CJovGEOMView::SetPrinterChooser(nullptr);
    ASSERT_TRUE(printed);

    std::string text;
    ASSERT_EQ(TestSupport::RunProcess({"pdftotext", "-layout", pdf, "-"}, text), 0)
        << "scripts/setup installs poppler-utils\n"
        << text;
    const std::size_t at = text.find("Scale ");
    ASSERT_NE(at, std::string::npos) << text;
    const float footerScale = std::stof(text.substr(at + 6));
    // The two uprights as Ghostscript draws the page, away from the header and the footer.
    constexpr int kDpi = 100;
    const QImage page = PagePicture(pdf, kDpi);
    ASSERT_FALSE(page.isNull());
    int left = page.width(), right = -1;
    for (int y = page.height() / 5; y < page.height() * 4 / 5; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GT(right, left) << "nothing printed";
    const float printedMm = static_cast<float>(right - left) * 25.4f / kDpi;
    EXPECT_LT(printedMm, 212.0f);
    EXPECT_NEAR(footerScale, printedMm / 215.0f, 0.01f) << text;
}

TEST_F(WindowScenario, ARightClickOnTheViewShowsItsContextMenu)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    Settle();
    auto* menu = view->findChild<QMenu*>(QStringLiteral("contextMenu373"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The items are the window's own actions: the same objects the menus and keys trigger.
    std::vector<QAction*> items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
        {
            items.push_back(action);
            EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
        }
    EXPECT_GE(items.size(), 8u);
    for (int id : {CJovGEOMView::kEditEntityCommand, kUndo, kRedo, kMove, kFit})
        EXPECT_NE(std::find(items.begin(), items.end(), Action(id)), items.end()) << id;
    // Nothing under the cursor: the edit entry is there but disabled.
    EXPECT_FALSE(Action(CJovGEOMView::kEditEntityCommand)->isEnabled());
    menu->hide();
}
// ----- the rough edges a new user met at the window -----

// The status bar's pane as the user reads it.
std::string Pane(CMainFrame& frame, int pane)
{
    auto* bar = frame.findChild<CEnhStatusBar*>();
    return bar != nullptr ? bar->GetPaneText(pane) : std::string("no status bar");
}

// The text fits its pane: nothing is cut off.
bool PaneShowsItWhole(CMainFrame& frame, int pane)
{
    auto* bar = frame.findChild<CEnhStatusBar*>();
    const QRect place = bar->GetItemRect(pane);
    const QString text = QString::fromStdString(bar->GetPaneText(pane));
    return bar->fontMetrics().horizontalAdvance(text) <= place.width();
}

// Cut line and crease from the menu or a bar, the cursor away from the view: the selection
// changes, else the lines picked one after the other until Esc; each change can be undone.
TEST_F(WindowScenario, CutLineAndCreaseFromTheMenuActOnTheSelectionOrAskForTheLine)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(100.0f, 0.0f), EndCommand()}));
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 40.0f), Click(100.0f, 40.0f), EndCommand()}));
    ASSERT_EQ(Count(LineTypes::Cut), 2);
    const auto awayFromTheView = [this] { QCursor::setPos(frame->mapToGlobal(QPoint(5, 5))); };

    // The selection, made with the select tool, becomes creases at once.
    ASSERT_TRUE(Play({Trigger(kSelect), Click(50.0f, 0.0f), EndCommand(), awayFromTheView, Trigger(kCreaseAtCursor)}));
    EXPECT_EQ(Count(LineTypes::Crease), 1);
    EXPECT_TRUE(app->GetDocument()->IsModified());
    EXPECT_EQ(CurSel.GetCount(), 0);

    // No selection: the command asks for the lines, with its own prompt, until Esc.
    std::string prompt;
    ASSERT_TRUE(Play({awayFromTheView, Trigger(kCutAtCursor), Hover(50.0f, 40.0f), [&] { prompt = Pane(*frame, 0); },
                      Click(50.0f, 40.0f), Click(50.0f, 0.0f), EndCommand()}));
    EXPECT_EQ(prompt, LanguageLibrary::GetText(62401));
    EXPECT_EQ(Count(LineTypes::Cut), 2);
    EXPECT_EQ(Count(LineTypes::Crease), 0);
    // Two picks, two states: one undo brings the crease back.
    ASSERT_TRUE(Play({Trigger(kUndo)}));
    EXPECT_EQ(Count(LineTypes::Crease), 1);
}

// The two background commands paint what their captions say, at once.
TEST_F(WindowScenario, TheBackgroundCommandsGiveTheBackgroundTheirCaptionsColour)
{
    for (const auto& [command, white] : {std::pair{kWhiteBackground, true}, std::pair{kBlackBackground, false}})
    {
        ASSERT_TRUE(Play({Trigger(command)}));
        EXPECT_EQ(GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", -1), white ? 1 : 0) << command;
        const QImage shown = view->Composed();
        EXPECT_EQ(QColor(shown.pixel(3, 3)), white ? QColor(Qt::white) : QColor(Qt::black)) << command;
        EXPECT_EQ(Action(command)->text().toStdString().find(white ? "White" : "Black"), 0u);
    }
}

// A drawing inserted into the open one: the open one keeps its name, and Save writes it there.
TEST_F(WindowScenario, InsertingADrawingKeepsTheOpenDocumentsName)
{
    const std::string part = (home.Path() / "part.des").string();
    const std::string box = (home.Path() / "box.des").string();
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(100.0f, 0.0f), EndCommand()}));
    nextFile = part;
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    ASSERT_TRUE(Play({Trigger(kNew)}));
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 40.0f), Click(100.0f, 40.0f), EndCommand()}));
    nextFile = box;
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    const std::size_t before = Signatures().size();

    ASSERT_TRUE(Play({Trigger(kInsertDrawing),
                      [&] {
                          auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                          ASSERT_NE(files, nullptr) << "no file dialog";
                          auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                          ASSERT_NE(name, nullptr);
                          name->setText(QString::fromStdString(part));
                          QTest::keyClick(name, Qt::Key_Return);
                      },
                      [] {
                          auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                          ASSERT_NE(dialog, nullptr) << "no group prompt";
                          auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("1039"));
                          ASSERT_NE(edit, nullptr);
                          edit->setText("0");
                          dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                      },
                      Click(0.0f, 0.0f), EndCommand()}));
    EXPECT_GT(Signatures().size(), before) << "nothing inserted";
    EXPECT_EQ(app->GetDocument()->GetPathName(), box);
    EXPECT_EQ(frame->windowTitle().toStdString().find("SansNom"), std::string::npos);
    EXPECT_NE(frame->windowTitle().toStdString().find("box"), std::string::npos) << frame->windowTitle().toStdString();
    EXPECT_TRUE(app->GetDocument()->IsModified());
    const std::size_t asked = dialogs.size();
    ASSERT_TRUE(Play({Trigger(kSave)}));
    EXPECT_EQ(dialogs.size(), asked) << "Save asked for a name: " << dialogs.back().name;
}

// Insert a drawing opens where the user's drawings are, never in the program's cache folder,
// which the work folder names until the user sets one: the home folder in a fresh home, then the
// folder a drawing was last opened from.
TEST_F(WindowScenario, InsertADrawingStartsInTheUsersFolders)
{
    GetProgramProfile().WriteProfileString("FILES", "REP TRAVAUX", Pathes::GetTempDirectory());
    const fs::path drawings = home.Path() / "drawings";
    fs::create_directories(drawings);
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(100.0f, 0.0f), EndCommand()}));
    nextFile = (drawings / "part.des").string();
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    const auto startFolder = [](QString& folder) {
        return [&folder] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr) << "no file dialog";
            folder = files->directory().absolutePath();
            files->reject();
        };
    };
    QString first, second;
    ASSERT_TRUE(Play({Trigger(kInsertDrawing), startFolder(first)}));
    EXPECT_EQ(fs::path(first.toStdString()), home.Path());

    nextFile = (drawings / "part.des").string();
    ASSERT_TRUE(Play({Trigger(kOpen)}));
    ASSERT_TRUE(Play({Trigger(kInsertDrawing), startFolder(second)}));
    EXPECT_EQ(fs::path(second.toStdString()), drawings);
}

// The pointing pens of a fresh home show number 1 for every line kind, as the output points
// them, and each legend shows its pen's name whole ("Perforated crease" is the longest).
TEST_F(WindowScenario, PointingPensShowTheirNumbersAndWholeNames)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    std::vector<std::string> shown, names;
    bool fits = true;
    ASSERT_TRUE(Play({Trigger(kPointingPens), [&] {
                          QWidget* dialog = QApplication::activeModalWidget();
                          ASSERT_NE(dialog, nullptr) << "no pointing pens dialog";
                          for (const char* id : {"1548", "1047", "1048", "1049", "1050", "1051", "1052", "1053"})
                              if (auto* combo = dialog->findChild<QComboBox*>(id))
                                  shown.push_back(combo->currentText().toStdString());
                          for (const char* id : {"1083", "1084", "1549", "1086", "1087", "1088", "1089", "1090"})
                              if (QWidget* legend = dialog->findChild<QWidget*>(id))
                              {
                                  const QString name = legend->accessibleName();
                                  names.push_back(name.toStdString());
                                  fits = fits && legend->width() > legend->fontMetrics().horizontalAdvance(name);
                              }
                          dialog->findChild<QPushButton*>("2")->click();
                      }}));
    ASSERT_EQ(shown.size(), 8u);
    for (const std::string& text : shown)
        EXPECT_EQ(text, "Number 1 (pen 1)");
    EXPECT_NE(std::find(names.begin(), names.end(), "Perforated crease"), names.end());
    EXPECT_TRUE(fits) << "a legend is narrower than its pen's name";
    EXPECT_FALSE(app->GetDocument()->IsModified());
}

// Prompts are read whole, leave with their command and name what the tool asks; the typed
// entry names its fields, and every digit key opens it.
TEST_F(WindowScenario, PromptsAreWholeRightAndGoneWhenTheirCommandEnds)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    std::string pointPrompt;
    bool whole = false;
    std::string pickPrompt;
    ASSERT_TRUE(Play({Trigger(kSegments), Hover(10.0f, 10.0f), Hover(12.0f, 10.0f),
                      [&] {
                          pointPrompt = Pane(*frame, 1);
                          whole = PaneShowsItWhole(*frame, 1);
                      },
                      EndCommand()}));
    EXPECT_EQ(pointPrompt, LanguageLibrary::GetText(277));
    EXPECT_TRUE(whole) << pointPrompt;
    EXPECT_EQ(Pane(*frame, 0), "");
    EXPECT_EQ(Pane(*frame, 1), "");

    ASSERT_TRUE(Play({Trigger(kSelect), Hover(10.0f, 10.0f), Hover(12.0f, 10.0f), [&] { pickPrompt = Pane(*frame, 0); },
                      EndCommand()}));
    EXPECT_EQ(pickPrompt.find("move"), std::string::npos) << pickPrompt;
    EXPECT_EQ(pickPrompt, LanguageLibrary::GetText(41455));
    EXPECT_EQ(Pane(*frame, 0), "");

    // Each digit opens the entry; it has a title and every field and box a caption.
    for (Qt::Key digit : {Qt::Key_0, Qt::Key_6, Qt::Key_3})
    {
        SCOPED_TRACE(testing::Message() << "key " << QKeySequence(digit).toString().toStdString());
        bool opened = false;
        ASSERT_TRUE(Play({Trigger(kSegments), Hover(10.0f, 10.0f), Key(digit),
                          [&] {
                              auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                              ASSERT_NE(dialog, nullptr) << "the typed entry did not open";
                              opened = true;
                              EXPECT_FALSE(dialog->windowTitle().isEmpty());
                              auto* form = dialog->findChild<QFormLayout*>();
                              ASSERT_NE(form, nullptr);
                              for (const char* field : {"1007", "1008"})
                              {
                                  auto* label = qobject_cast<QLabel*>(
                                      form->labelForField(dialog->findChild<QLineEdit*>(QString::fromUtf8(field))));
                                  ASSERT_NE(label, nullptr) << field;
                                  EXPECT_FALSE(label->text().isEmpty()) << field;
                              }
                              for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                                  EXPECT_GT(box->text().size(), 1) << box->objectName().toStdString();
                              dialog->reject();
                          },
                          EndCommand()}));
        EXPECT_TRUE(opened);
    }
}

// Commands that find nothing to act on say so, and a window they open has a caption.
TEST_F(WindowScenario, CommandsThatFindNothingToDoSayWhy)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    nextFile = (home.Path() / "named.des").string();
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    struct Case
    {
        int command;
        int text;
    };
    for (const Case& c : {Case{kTitleBlockToText, 62406}, Case{kTextToTitleBlock, 62405},
                          Case{kRemoveTechnicalSheet, 62407}, Case{kRemoveParametric, 62408}})
    {
        boxes.boxes.clear();
        ASSERT_TRUE(Play({Trigger(c.command)})) << c.command;
        ASSERT_EQ(boxes.Texts().size(), 1u) << c.command;
        EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(c.text)) << c.command;
        EXPECT_FALSE(InputLoopRunning) << c.command << " waits for a pick";
    }
    // The drawing keeps its name: nothing was removed.
    EXPECT_NE(frame->windowTitle().toStdString().find("named"), std::string::npos)
        << frame->windowTitle().toStdString();
    EXPECT_EQ(app->GetDocument()->GetPathName(), nextFile.empty() ? (home.Path() / "named.des").string() : nextFile);

    ASSERT_TRUE(Play({Trigger(kFocusDrawing)}));
    EXPECT_EQ(Pane(*frame, 0), LanguageLibrary::GetText(62409));

    // End marks: shown on the lines, said in the status bar, ticked in the menu.
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(100.0f, 0.0f), EndCommand()}));
    const QImage plain = view->Composed();
    ASSERT_TRUE(Play({Trigger(kEndMarks)}));
    EXPECT_EQ(Pane(*frame, 0), LanguageLibrary::GetText(62410));
    Settle();
    EXPECT_TRUE(Action(kEndMarks)->isChecked());
    const QImage marked = view->Composed();
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            changed += marked.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 10) << "no end marks drawn";
    ASSERT_TRUE(Play({Trigger(kEndMarks)}));
    EXPECT_EQ(Pane(*frame, 0), LanguageLibrary::GetText(62411));

    // Help without a browser: told where the guide is.
    CMainFrame::SetDesktopOpener([](const std::string&) { return false; });
    boxes.boxes.clear();
    ASSERT_TRUE(Play({Trigger(kHelp)}));
    CMainFrame::SetDesktopOpener(nullptr);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("JovGEOM_ENU.html"), std::string::npos) << boxes.Texts()[0];

    // The display filter: a caption, and every one of its boxes names what it filters.
    QtDisplayFilterDialogRunner filterDialog(nullptr);
    SetDisplayFilterDialogRunner(&filterDialog);
    int captioned = 0;
    ASSERT_TRUE(Play({Trigger(kDisplayFilter), [&] {
                          auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                          ASSERT_NE(dialog, nullptr);
                          EXPECT_FALSE(dialog->windowTitle().isEmpty());
                          for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                          {
                              EXPECT_FALSE(box->text().isEmpty()) << box->objectName().toStdString();
                              captioned += box->text().isEmpty() ? 0 : 1;
                          }
                          dialog->reject();
                      }}));
    SetDisplayFilterDialogRunner(nullptr);
    EXPECT_EQ(captioned, 34);
}

// The English interface speaks English: the enclosing rectangle, the printed page's header and
// footer, the remote-support message; the printed dimension text is readable.
TEST_F(WindowScenario, TheEnglishInterfaceShowsAndPrintsEnglishAndAReadableDimension)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(100.0f, 0.0f), EndCommand()}));
    ASSERT_TRUE(Play({Trigger(kEnclosingRectangle)}));
    EXPECT_EQ(Pane(*frame, 0).find(" Enclosing rectangle (X x Y) "), 0u) << Pane(*frame, 0);

    boxes.boxes.clear();
    ASSERT_TRUE(Play({Trigger(kRemoteSupport)}));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    for (const char* foreign : {".exe", "introuvable", "programme"})
        EXPECT_EQ(boxes.Texts()[0].find(foreign), std::string::npos) << boxes.Texts()[0];

    ASSERT_TRUE(Play(
        {Trigger(kDistanceDimension), Click(0.0f, 0.0f), Click(100.0f, 0.0f), Click(50.0f, -20.0f), EndCommand()}));
    QPrinter printer(QPrinter::HighResolution);
    const std::string pdf = (home.Path() / "page.pdf").string();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    CJovGEOMView::SetPrinterChooser([&printer](CJovGEOMView&, bool) { return &printer; });
    ASSERT_TRUE(Play({Trigger(kPrint)}));
    CJovGEOMView::SetPrinterChooser(nullptr);
    std::string text;
    ASSERT_EQ(TestSupport::RunProcess({"pdftotext", pdf, "-"}, text), 0) << "scripts/setup installs poppler-utils\n"
                                                                         << text;
    EXPECT_NE(text.find("File:"), std::string::npos) << text;
    EXPECT_NE(text.find("Scale"), std::string::npos) << text;
    for (const char* french : {"Fichier", "Echelle", "Imprim"})
        EXPECT_EQ(text.find(french), std::string::npos) << text;

    // Ghostscript's picture of the page at 150 dpi: the dimension's figures, in the middle of the
    // page's width between its long lines, are at least 1.2 mm high (7 rows), not a speck.
    const QImage page = PagePicture(pdf, 150);
    ASSERT_FALSE(page.isNull());
    const int left = page.width() * 2 / 5;
    const int right = page.width() * 3 / 5;
    int textRows = 0;
    for (int y = page.height() / 8; y < page.height() * 7 / 8; ++y)
    {
        int dark = 0;
        for (int x = left; x < right; ++x)
            dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
        // A row crossed by a dimension or extension line is dark all along the band.
        if (dark > 0 && dark < (right - left) / 2)
            ++textRows;
    }
    EXPECT_GE(textRows, 7) << "the dimension text is " << textRows << " rows high";
    // An untitled drawing prints under its title.
    EXPECT_EQ(text.find("sansnom"), std::string::npos) << text;
}

// Save As offers the drawing type, and "Default bar layout" brings the bars back as they were.
TEST_F(WindowScenario, SaveAsOffersDrawingsAndTheDefaultLayoutRestoresTheBars)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    ASSERT_FALSE(dialogs.empty());
    EXPECT_NE(CMainFrame::QtFilter(dialogs.back().filter).find("(*.des"), std::string::npos) << dialogs.back().filter;

    QToolBar* standard = frame->findChild<QToolBar*>(QStringLiteral("253"));
    QToolBar* poses = frame->findChild<QToolBar*>(QStringLiteral("367"));
    ASSERT_TRUE(standard && poses);
    const std::vector<int32_t> buttons = frame->BarButtons(253);
    const Qt::ToolBarArea area = frame->toolBarArea(standard);
    standard->hide();
    poses->show();
    frame->removeToolBar(standard);
    frame->addToolBar(Qt::LeftToolBarArea, standard);
    standard->show();
    frame->SetBarButtons(253, {57600});
    ASSERT_TRUE(Play({Trigger(kDefaultBarLayout)}));
    EXPECT_EQ(frame->toolBarArea(standard), area);
    EXPECT_FALSE(standard->isHidden());
    EXPECT_TRUE(poses->isHidden());
    EXPECT_EQ(frame->BarButtons(253), buttons);
}
// The options sheet: every control says what it sets, in the language's words (no profile key
// names, no bare numbers); a theme and a colour scheme chosen there change the window at once.
TEST_F(WindowScenario, TheOptionsSheetIsCaptionedAndAppliesItsLookAtOnce)
{
    const QString styleBefore = QApplication::style()->name();
    int pagesSeen = 0;
    ASSERT_TRUE(Play({Trigger(kOptions), [&] {
                          QWidget* sheet = QApplication::activeModalWidget();
                          ASSERT_NE(sheet, nullptr) << "the options sheet did not open";
                          auto* pages = sheet->findChild<QTabWidget*>(QStringLiteral("pages"));
                          ASSERT_NE(pages, nullptr);
                          for (int page = 0; page < pages->count(); ++page)
                          {
                              ++pagesSeen;
                              pages->setCurrentIndex(page);
                              QWidget* shown = pages->widget(page);
                              SCOPED_TRACE(pages->tabText(page).toStdString());
                              for (QAbstractButton* button : shown->findChildren<QAbstractButton*>())
                              {
                                  const std::string text = button->text().toStdString();
                                  EXPECT_GT(text.size(), 3u) << button->objectName().toStdString();
                                  EXPECT_EQ(text.find("Fichiers"), std::string::npos) << text;
                                  EXPECT_EQ(text.find("DIRIN"), std::string::npos) << text;
                              }
                              for (QWidget* field : shown->findChildren<QWidget*>())
                                  if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
                                      qobject_cast<QListWidget*>(field))
                                  {
                                      auto* label = shown->findChild<QLabel*>("label" + field->objectName());
                                      EXPECT_TRUE(label && !label->text().isEmpty())
                                          << field->objectName().toStdString();
                                  }
                              for (QGroupBox* frame : shown->findChildren<QGroupBox*>())
                                  EXPECT_FALSE(frame->title().isEmpty()) << frame->objectName().toStdString();
                          }
                          pages->setCurrentIndex(0);
                          auto* theme = pages->widget(0)->findChild<QComboBox*>(QStringLiteral("1621"));
                          auto* scheme = pages->widget(0)->findChild<QComboBox*>(QStringLiteral("1622"));
                          ASSERT_TRUE(theme && scheme);
                          ASSERT_EQ(theme->count(), 18);
                          ASSERT_EQ(scheme->count(), 6);
                          for (QComboBox* box : {theme, scheme})
                              for (int i = 0; i < box->count(); ++i)
                              {
                                  bool number = false;
                                  box->itemText(i).toInt(&number);
                                  EXPECT_FALSE(number) << box->itemText(i).toStdString();
                              }
                          EXPECT_EQ(theme->itemText(2).toStdString(), "Fusion, usual icons, icons only");
                          // Theme 13: the classic style, small icons, text under them; the dark scheme.
                          theme->setCurrentIndex(13);
                          scheme->setCurrentIndex(4);
                          QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
                      }}));
    EXPECT_EQ(pagesSeen, 6);
    EXPECT_EQ(GetProgramProfile().GetProfileInt("Preferences", "Theme", -1), 13);
    EXPECT_EQ(GetProgramProfile().GetProfileInt("Preferences", "ThemeCouleur", -1), 4);
    EXPECT_EQ(QApplication::style()->name().toLower().toStdString(), "windows");
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    QToolBar* standard = frame->findChild<QToolBar*>(QStringLiteral("253"));
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(standard->iconSize(), QSize(16, 16));

    // Back to the default look, as the next tests expect it.
    ApplyApplicationLook(2, 1);
    EXPECT_EQ(QApplication::style()->name(), styleBefore);
    EXPECT_EQ(standard->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// The dark scheme chosen in the options sheet: every bar button's icon stands out from its bar,
// the dark line art as much as the coloured lines, enabled or not. Back on the standard scheme
// the icons are drawn as they were.
TEST_F(WindowScenario, UnderTheDarkSchemeEveryBarIconStandsOutFromItsBar)
{
    const auto chooseScheme = [](int scheme) {
        return [scheme] {
            QWidget* sheet = QApplication::activeModalWidget();
            ASSERT_NE(sheet, nullptr) << "the options sheet did not open";
            auto* box = sheet->findChild<QComboBox*>(QStringLiteral("1622"));
            ASSERT_NE(box, nullptr);
            box->setCurrentIndex(scheme);
            QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        };
    };
    // The next tests expect the default look, whatever this one ends with.
    struct LookBack
    {
        ~LookBack() { ApplyApplicationLook(2, 1); }
    } lookBack;
    QToolBar* standard = frame->Toolbar(253);
    ASSERT_NE(standard, nullptr);
    QWidget* newButton = standard->widgetForAction(Action(kNew));
    ASSERT_NE(newButton, nullptr);
    const QImage light = newButton->grab().toImage();
    ASSERT_TRUE(Play({Trigger(kNew), Trigger(kOptions), chooseScheme(4)}));
    ASSERT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    // Every bar shown, in a window large enough that no button waits in an extension menu.
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        bar->show();
    frame->resize(2400, 1600);
    Settle();
    const auto brightness = [](QRgb pixel) {
        return 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
    };
    int measured = 0;
    std::ostringstream faint;
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
    {
        const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QAction* action : bar->actions())
        {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (button == nullptr || action->icon().isNull())
                continue;
            ASSERT_TRUE(button->isVisible()) << action->objectName().toStdString();
            // The bar's colour is the commonest in the button; the icon sits in its middle.
            const QImage face = shown.copy(button->geometry());
            std::map<QRgb, int> counts;
            for (int y = 0; y < face.height(); ++y)
                for (int x = 0; x < face.width(); ++x)
                    ++counts[face.pixel(x, y)];
            const QRgb background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                        return a.second < b.second;
                                    })->first;
            const QSize icon = button->iconSize();
            const QRect square(QPoint((face.width() - icon.width()) / 2, (face.height() - icon.height()) / 2), icon);
            int drawn = 0;
            double difference = 0;
            for (int y = square.top(); y <= square.bottom(); ++y)
                for (int x = square.left(); x <= square.right(); ++x)
                {
                    const QRgb pixel = face.pixel(x, y);
                    if (std::max({std::abs(qRed(pixel) - qRed(background)),
                                  std::abs(qGreen(pixel) - qGreen(background)),
                                  std::abs(qBlue(pixel) - qBlue(background))}) <= 4)
                        continue;
                    ++drawn;
                    difference += std::abs(brightness(pixel) - brightness(background));
                }
            // The mean over the drawn pixels, their smoothed edges with them: solid line art is
            // about 120 brighter than the dark bar, the same art left dark hardly 5.
            if (drawn < 8 || difference / drawn < 45.0)
                faint << " " << action->objectName().toStdString() << (action->isEnabled() ? "" : " (disabled)") << ": "
                      << drawn << " pixels, " << std::lround(drawn > 0 ? difference / drawn : 0.0);
            ++measured;
        }
    }
    EXPECT_GT(measured, 150);
    EXPECT_TRUE(faint.str().empty()) << "icons hard to see on the bar:" << faint.str();

    ASSERT_TRUE(Play({Trigger(kOptions), chooseScheme(1)}));
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);
    EXPECT_TRUE(newButton->grab().toImage() == light);
}

// A command bar shown from the customise sheet narrows the view: the drawing is drawn again at
// the new size at once, not left black until Refresh.
TEST_F(WindowScenario, ShowingACommandBarKeepsTheDrawingShown)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    ASSERT_TRUE(Play({Trigger(kSegments), Click(0.0f, 0.0f), Click(100.0f, 60.0f), EndCommand()}));
    const auto lit = [](const QImage& shown) {
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += qGray(shown.pixel(x, y)) > 60 ? 1 : 0;
        return count;
    };
    ASSERT_GT(lit(view->grab().toImage()), 50) << "nothing drawn";
    const QSize before = view->size();
    ASSERT_TRUE(Play({Trigger(CMainFrame::kCustomizeBars), [] {
                          auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                          ASSERT_NE(sheet, nullptr) << "the customise sheet did not open";
                          auto* bars = sheet->findChild<QListWidget*>(QStringLiteral("bars"));
                          ASSERT_NE(bars, nullptr);
                          const QList<QListWidgetItem*> texts = bars->findItems("Texts", Qt::MatchExactly);
                          ASSERT_EQ(texts.size(), 1);
                          texts.front()->setCheckState(Qt::Checked);
                          QTest::mouseClick(sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                            Qt::LeftButton);
                      }}));
    Settle();
    ASSERT_NE(view->size(), before) << "the bar did not take room from the view";
    const QImage shown = view->grab().toImage();
    view->RedrawNow();
    const QImage refreshed = view->grab().toImage();
    EXPECT_GT(lit(shown), 50) << "the drawing went black";
    EXPECT_TRUE(shown == refreshed) << "Refresh changed what the view showed";
}

// The customise sheet of the bars: a button added, one removed, one moved, a bar hidden; kept in
// the profile and found again at the next start; then every bar reset.
TEST_F(WindowScenario, TheCustomiseSheetChangesTheBarsAndTheProfileKeepsThem)
{
    const std::vector<int32_t> table = frame->BarButtons(253);
    ASSERT_GE(table.size(), 4u);
    // The bars' context menu offers the sheet.
    {
        const std::unique_ptr<QMenu> context(frame->createPopupMenu());
        EXPECT_TRUE(context->actions().contains(Action(CMainFrame::kCustomizeBars)));
    }

    const auto inSheet = [](const std::function<void(QDialog&)>& edit) {
        return [edit] {
            auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr) << "the customise sheet did not open";
            EXPECT_FALSE(sheet->windowTitle().isEmpty());
            edit(*sheet);
        };
    };
    const auto pick = [](QDialog& sheet, const char* list, int row) {
        auto* widget = sheet.findChild<QListWidget*>(QString::fromUtf8(list));
        ASSERT_NE(widget, nullptr) << list;
        widget->setCurrentRow(row);
    };
    const auto press = [](QDialog& sheet, const char* button) {
        auto* widget = sheet.findChild<QPushButton*>(QString::fromUtf8(button));
        ASSERT_NE(widget, nullptr) << button;
        QTest::mouseClick(widget, Qt::LeftButton);
    };
    const auto rowOf = [](QDialog& sheet, const char* list, int32_t id) {
        auto* widget = sheet.findChild<QListWidget*>(QString::fromUtf8(list));
        for (int row = 0; row < widget->count(); ++row)
            if (widget->item(row)->data(Qt::UserRole).toInt() == id)
                return row;
        return -1;
    };
    constexpr int32_t kAdded = 33108;
    ASSERT_TRUE(Play({Trigger(CMainFrame::kCustomizeBars), inSheet([&](QDialog& sheet) {
                          pick(sheet, "bars", 0); // the standard bar
                          pick(sheet, "buttons", 0);
                          press(sheet, "remove");
                          pick(sheet, "buttons", 0);
                          press(sheet, "down");
                          pick(sheet, "commands", rowOf(sheet, "commands", kAdded));
                          pick(sheet, "buttons", -1);
                          press(sheet, "add");
                          auto* bars = sheet.findChild<QListWidget*>(QStringLiteral("bars"));
                          bars->item(1)->setCheckState(Qt::Unchecked); // the edit bar hidden
                          QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                            Qt::LeftButton);
                      })}));
    std::vector<int32_t> expected(table.begin() + 1, table.end());
    std::swap(expected[0], expected[1]);
    expected.push_back(kAdded);
    EXPECT_EQ(frame->BarButtons(253), expected);
    EXPECT_TRUE(frame->findChild<QToolBar*>(QStringLiteral("515"))->isHidden());

    // The next start finds the bars as they were left.
    app->ExitInstance(0);
    app.reset();
    app = std::make_unique<CJovGEOMApp>(home.Path() / "bin" / "JovGEOM", CLanguageLibrary::SystemLanguages{});
    app->SetSplashPause([](int) {});
    ASSERT_TRUE(app->InitInstance({}));
    frame = app->GetMainFrame();
    view = frame->GetView();
    frame->showNormal();
    Settle();
    EXPECT_EQ(frame->BarButtons(253), expected);
    EXPECT_TRUE(frame->findChild<QToolBar*>(QStringLiteral("515"))->isHidden());

    // Reset: the table's buttons and bars again, kept as well.
    ASSERT_TRUE(Play({Trigger(CMainFrame::kCustomizeBars), inSheet([&](QDialog& sheet) {
                          press(sheet, "resetAll");
                          QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                            Qt::LeftButton);
                      })}));
    EXPECT_EQ(frame->BarButtons(253), table);
    EXPECT_FALSE(frame->findChild<QToolBar*>(QStringLiteral("515"))->isHidden());
    EXPECT_EQ(GetProgramProfile().GetProfileString("CommandBars16", "Layout-Buttons-253", ""), [&] {
        std::string text;
        for (int32_t id : table)
            text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }());
}
// A perforated line goes to DXF as the row of its cuts, on the cut layer, as the die maker's
// table cuts it: ezdxf reads the 16 cuts of a 100 mm line with the 3 mm skip and 3 mm cut
// pattern, and no entity on the perforation's own layer.
TEST_F(WindowScenario, APerforatedLineReachesDxfAsItsRowOfCuts)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    view->GetEngine()->SetWindow(-50.0f, -50.0f, 150.0f, 110.0f);
    auto* lineTypes = frame->findChild<QComboBox*>(QString::number(CMainFrame::kPenCombo));
    ASSERT_NE(lineTypes, nullptr);
    lineTypes->setCurrentIndex(LineTypes::Perfo);
    lineTypes->activated(LineTypes::Perfo);
    Settle();
    ASSERT_TRUE(
        Play({Trigger(kSegments), Click(0.0f, 0.0f), Key(Qt::Key_1), TypeCoordinates("R100", "R0"), EndCommand()}));
    ASSERT_EQ(Count(LineTypes::Perfo), 1);
    const std::string dxf = (home.Path() / "perforated.dxf").string();
    nextFile = dxf;
    ASSERT_TRUE(Play({Trigger(kExport)}));
    ASSERT_TRUE(fs::exists(dxf));
    const std::string lines = DxfLayerLengths(dxf);
    EXPECT_EQ(lines.rfind("Cut 16 ", 0), 0u) << lines;
    EXPECT_EQ(lines.find("Perfo"), std::string::npos) << lines;
}
} // namespace

// Remote support is an item of the Help menu: without a program named it says where to name
// one; with one named, choosing the item starts it.
TEST_F(WindowScenario, RemoteSupportIsInTheHelpMenuAndStartsTheProgramNamed)
{
    auto* help = frame->findChild<QMenu*>(QStringLiteral("menu_help"));
    ASSERT_NE(help, nullptr);
    QAction* item = Action(kRemoteSupport);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(help->actions().contains(item));
    EXPECT_FALSE(item->text().isEmpty());
    EXPECT_FALSE(item->icon().isNull());
    // As a user chooses it: the menu opened, then the item.
    const std::function<void()> choose = [help, item] {
        emit help->aboutToShow();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    };

    boxes.boxes.clear();
    ASSERT_TRUE(Play({choose}));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("RemoteSupport"), std::string::npos) << boxes.Texts()[0];

    // The program named: a script that leaves a mark and ends.
    const fs::path mark = home.Path() / "support-started";
    const fs::path script = home.Path() / "support.sh";
    std::ofstream(script) << "#!/bin/sh\necho started > '" << mark.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    GetProgramProfile().WriteProfileString("Preferences", "RemoteSupport", script.string());
    boxes.boxes.clear();
    ASSERT_TRUE(Play({choose}));
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts()[0];
    // The child runs on its own; its mark comes when it has run, however long that takes.
    QElapsedTimer clock;
    clock.start();
    while (!fs::exists(mark) && clock.elapsed() < 60000)
        QTest::qWait(20);
    ASSERT_TRUE(fs::exists(mark));
    EXPECT_FALSE(app->GetDocument()->IsModified());
}
