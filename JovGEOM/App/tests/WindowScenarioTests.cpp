// A designer's sessions at the real main window: the frame's own actions are triggered, the
// drawing view gets mouse and key events, the dialogs the commands open are filled in as a user
// fills them in. Every file written is read back by an outside program.
#include "WindowScenarioFixture.h"

namespace
{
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
        const std::string png = pdf + ".png";
        std::string output;
        ASSERT_EQ(TestSupport::RunProcess({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r50",
                                           "-sOutputFile=" + png, pdf},
                                          output),
                  0)
            << output;
        const QImage page(QString::fromStdString(png));
        ASSERT_FALSE(page.isNull());
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
        EXPECT_GT(dark, 300) << c.file;
    }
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
} // namespace
