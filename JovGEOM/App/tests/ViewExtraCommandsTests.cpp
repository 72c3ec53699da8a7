/*
 * Runs view commands against a new document and compares the drawing, profile, undo history,
 * modified flag and output files before and after. The fixture builds a document and a 200 by 150
 * view on a test profile, and a test then writes its settings, installs replacements for devices
 * or dialogs, and calls ExecuteCommand. Commands that wait for input get it in advance, as key
 * events posted to the view or as an action registered with WhenModal. The tablet driver, input
 * hooks, kernel state, Bezier settings and current selection are shared by the whole process, so a
 * test that changes them has to put them back for the next one.
 */
#include "AppFixture.h"
#include "DialogTestSupport.h"

#include <App/CJovGEOMView.h>
#include <App/JovGEOMDocument.h>
#include <App/ViewExtraCommands.h>

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Files/CFicDes99.h>
#include <Files/MetafileExport.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Input/CSAISIE.h>
#include <Input/TabletDevice.h>
#include <Operations/DeletionCommands.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/StatusRecorder.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <Services/Pathes.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace AppTest;

namespace
{
// The view is built with a pointer to the document member, so the document must outlive it.
// Declaring the document first and resetting the view in TearDown both keep that order.
class ExtraCommands : public AppTestBase
{
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        UseProfile();
        ASSERT_TRUE(document.OnNewDocument());
        view = std::make_unique<CJovGEOMView>(&document);
        view->resize(200, 150);
        view->OnInitialUpdate();
        // Cleared last, after the new document and the first update of the view, so that a later
        // IsModified answer comes from the command under test.
        document.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // The view goes before the base class takes down what SetUp prepared for it.
        view.reset();
        AppTestBase::TearDown();
    }

    JovGEOMDocument document;
    std::unique_ptr<CJovGEOMView> view;
};

// A tablet that is there but opens nothing, or is absent: the digitizing creates nothing.
class AbsentTablet : public TabletDriver
{
public:
    // The object registers itself as the process's driver and its destructor sets the driver back
    // to null, so a local variable keeps it installed for exactly one test body.
    AbsentTablet() { SetTabletDriver(this); }
    ~AbsentTablet() override { SetTabletDriver(nullptr); }
    bool DefaultContext(TabletContextInfo&) override
    {
        // Counts how often the digitizing got as far as asking for a tablet. A count of 0 shows
        // that it stopped earlier, on its settings.
        ++asked;
        return false;
    }
    std::unique_ptr<TabletContext> Open(QObject*, const TabletContextInfo&, bool) override { return nullptr; }
    int asked = 0;
};

// A tablet that opens and sends nothing: only the keys posted to the view reach the loop.
class SilentTablet : public TabletDriver
{
public:
    SilentTablet() { SetTabletDriver(this); }
    ~SilentTablet() override { SetTabletDriver(nullptr); }
    bool DefaultContext(TabletContextInfo& info) override
    {
        // Default values with a true result are enough for the tool to go on to Open, where
        // AbsentTablet stops it with false.
        info = TabletContextInfo();
        return true;
    }
    std::unique_ptr<TabletContext> Open(QObject* window, const TabletContextInfo& info, bool enable) override
    {
        // The context is created on the window passed in and takes the caller's enable flag; the
        // unique_ptr hands it over to the caller.
        auto context = std::make_unique<TabletContext>(info, window);
        context->Enable(enable);
        return context;
    }
};

// What pdfinfo (installed by scripts/setup) reports of the file; empty when it cannot run.
std::string PdfInfo(const std::filesystem::path& file)
{
    // The quotes keep a path with spaces as one argument. Error output is merged into the result,
    // so a failed check on the text prints the reason.
    const std::string command = "pdfinfo '" + file.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    ::pclose(pipe);
    return out;
}
} // namespace

TEST_F(ExtraCommands, DigitizingNeedsATableAndLeavesTheHistoryWithoutEntities)
{
    AbsentTablet tablet;
    const struct
    {
        const char* height;
        const char* width;
        bool message;
    } cases[] = {{"abc", "0", true}, {nullptr, nullptr, true}, {"0", "300", false}, {"200", "300", false}};
    // The message cases expect no request to the tablet. With "0" and "300" there is no message
    // and still no request, while "200" and "300" reach the driver once, which answers false.
    for (const auto& c : cases)
    {
        if (c.height)
        {
            profile->WriteProfileString("TABLE", "THAUT", c.height);
            profile->WriteProfileString("TABLE", "TLARG", c.width);
        }
        // Both records are emptied for each case, since the checks below count what one run of the
        // command produced.
        boxes.boxes.clear();
        tablet.asked = 0;
        const int32_t states = view->GetUndoHistory().GetStateCount();
        EXPECT_TRUE(view->ExecuteCommand(DigitizingCommand));
        ASSERT_EQ(boxes.Texts().size(), c.message ? 1u : 0u) << (c.height ? c.height : "unset");
        // The expected text is cut into adjacent literals because a hexadecimal escape takes in
        // every hex digit after it: an E or e directly behind \x81 or \xA9 would become part of
        // the escape.
        if (c.message)
        {
            EXPECT_EQ(boxes.Texts()[0], "Table \xC2\x81"
                                        "EDigitaliser mal configur\xC3\xA9"
                                        "e");
        }
        // With one of the two set the tool runs, and refuses a width or height of 0 itself.
        EXPECT_EQ(tablet.asked, c.message || std::string(c.height) == "0" ? 0 : 1);
        EXPECT_EQ(view->GetUndoHistory().GetStateCount(), states);
        EXPECT_FALSE(document.IsModified());
    }
}

TEST_F(ExtraCommands, ADeletionFromTheTabletMarksTheDocumentAndSavesAState)
{
    SilentTablet tablet;
    profile->WriteProfileString("TABLE", "THAUT", "300");
    profile->WriteProfileString("TABLE", "TLARG", "400");
    // The hook in place before the digitizing comes back after it.
    int32_t outside = 0;
    // The hooks are global. The copy is put back at the end, because the counting hook refers to a
    // local variable of this test.
    const InputHooks saved = GetInputHooks();
    GetInputHooks().deleteAt = [&outside](CInputView*, CEG*, int32_t, int32_t) { ++outside; };
    const struct
    {
        // When false, no deletion function is installed: the Delete key is still sent, but no
        // call, state or modified flag may follow.
        bool deletionSet;
        std::vector<int32_t> answers; // one Delete key each
        // One state is expected for each answer of 1. The answers 1, 0, 1 give 2 states, and a
        // single 0 gives none and leaves the document unmodified.
        int32_t states;
    } cases[] = {{true, {1, 0, 1}, 2}, {true, {0}, 0}, {false, {1}, 0}};
    for (const auto& c : cases)
    {
        size_t calls = 0;
        bool sameView = true;
        if (c.deletionSet)
        {
            // The lambda refers to variables of this pass of the loop, so it must be replaced
            // before it could be called again. The next pass or the call after the loop does that.
            SetTabletDeletion([&](CWnd* window, CEG* engine, int32_t, int32_t) {
                sameView = sameView && window == view.get() && engine == view->GetEngine();
                // Answers are handed out in order. The index stays inside the vector as long as
                // one Delete key leads to one call, which the check on calls confirms.
                return c.answers[calls++];
            });
        }
        else
            SetTabletDeletion(nullptr);
        document.SetModifiedFlag(false);
        // The bound is inclusive to get one extra turn for Escape: three answers post Delete three
        // times and then Escape.
        for (size_t i = 0; i <= c.answers.size(); ++i)
        {
            // The keystrokes: Delete for each answer, then Escape.
            const Qt::Key key = i < c.answers.size() ? Qt::Key_Delete : Qt::Key_Escape;
            // The keys are queued before the command starts, because ExecuteCommand returns only
            // after its own input loop has ended, and Escape is what ends it.
            QCoreApplication::postEvent(view.get(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
            QCoreApplication::postEvent(view.get(), new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
        }
        const int32_t states = view->GetUndoHistory().GetStateCount();
        EXPECT_TRUE(view->ExecuteCommand(DigitizingCommand));
        // Drops events the loop left unread, which would otherwise reach the view in the next
        // case.
        QCoreApplication::removePostedEvents(view.get());
        EXPECT_EQ(calls, c.deletionSet ? c.answers.size() : 0u);
        EXPECT_TRUE(sameView);
        EXPECT_EQ(view->GetUndoHistory().GetStateCount(), states + c.states);
        EXPECT_EQ(document.IsModified(), c.states > 0);
    }
    // Leaves BddSuppr installed as the tablet deletion in place of the test's own function.
    SetTabletDeletion(&BddSuppr);
    // Calls the current hook once by hand. A total of exactly 1 shows two things: the counting
    // hook is back in place, and it was not called while the digitizing ran.
    GetInputHooks().deleteAt(nullptr, nullptr, 0, 0);
    EXPECT_EQ(outside, 1) << "the digitizing put the hook it replaced back";
    GetInputHooks() = saved;
}

TEST_F(ExtraCommands, TableSetupWritesTheFieldsBackAfterOkOrCancel)
{
    profile->WriteProfileString("TABLE", "THAUT", "250");
    // Cancel: the values as read, the missing ones with their defaults.
    WhenModal([](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); });
    EXPECT_TRUE(view->ExecuteCommand(TableSetupCommand));
    // The "?" fallback tells a key that was never written from one that was. TLARG and the two
    // scales had no value before, so finding "0" and "0.01" proves that Cancel wrote them.
    EXPECT_EQ(profile->GetProfileString("TABLE", "THAUT", "?"), "250");
    EXPECT_EQ(profile->GetProfileString("TABLE", "TLARG", "?"), "0");
    EXPECT_EQ(profile->GetProfileString("TABLE", "ExSize", "?"), "0.01");
    EXPECT_EQ(profile->GetProfileString("TABLE", "EySize", "?"), "0.01");
    const TableSettings read = ReadTableSettings();
    EXPECT_FLOAT_EQ(read.height, 250.0f);
    EXPECT_FLOAT_EQ(read.xScale, 0.01f);
}

TEST_F(ExtraCommands, BridgeSwitchesShowTheirPanesAndNeedTheBridgesShown)
{
    TestSupport::StatusRecorder status;
    KernelState& kernel = GetKernelState();
    // The bridge settings belong to the whole process, so they are copied here and restored at the
    // end.
    const KernelState saved = kernel;
    using Pane = TestSupport::StatusRecorder::PaneText;
    // Looks for a pane number and text pair anywhere in what was recorded since the last clear, so
    // texts must be cleared wherever an older entry could satisfy or spoil a check.
    auto shown = [&](const Pane& pane) {
        return std::find(status.texts.begin(), status.texts.end(), pane) != status.texts.end();
    };

    // Start with the gaps hidden but circles on, so that a refused 129 is visible: had it
    // switched, the circles value would drop to 0.
    kernel.showBridgeGaps = 0;
    kernel.bridgeGapPen = 0;
    kernel.bridgeGapCircles = 1;
    // Marks and circles while hidden: nothing changes, text 3032.
    for (int32_t id : {33307, 129})
    {
        status.texts.clear();
        EXPECT_TRUE(view->ExecuteCommand(id));
        EXPECT_TRUE(shown({0, LanguageLibrary::GetText(3032)})) << id;
        EXPECT_EQ(kernel.bridgeGapPen, 0);
        EXPECT_EQ(kernel.bridgeGapCircles, 1);
        ViewCommandState state;
        ASSERT_TRUE(view->UpdateCommand(id, state));
        EXPECT_FALSE(state.enabled) << id;
    }
    // Shown with circles on: pane 5 the bridges text, 6 mode T, 7 " C ".
    status.texts.clear();
    // Command 127 flips showBridgeGaps, here from 0 to 1. Pen 0 is shown as " T ", and the circles
    // setting kept while hidden now appears in pane 7.
    EXPECT_TRUE(view->ExecuteCommand(127));
    EXPECT_EQ(kernel.showBridgeGaps, 1);
    EXPECT_TRUE(shown({5, LanguageLibrary::GetText(3066)}));
    EXPECT_TRUE(shown({6, " T "}));
    EXPECT_TRUE(shown({7, " C "}));
    ViewCommandState state;
    ASSERT_TRUE(view->UpdateCommand(127, state));
    EXPECT_TRUE(state.checked);
    // Mode P, then the circles off.
    EXPECT_TRUE(view->ExecuteCommand(33307));
    // With the gaps shown, the same command that was refused above flips the pen from 0 to 1 and
    // pane 6 changes to " P ".
    EXPECT_EQ(kernel.bridgeGapPen, 1);
    EXPECT_TRUE(shown({0, LanguageLibrary::GetText(3031)}));
    EXPECT_TRUE(shown({6, " P "}));
    EXPECT_TRUE(view->ExecuteCommand(129));
    EXPECT_EQ(kernel.bridgeGapCircles, 0);
    EXPECT_TRUE(shown({7, " "}));
    ASSERT_TRUE(view->UpdateCommand(129, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.checked);
    // Shown again with circles off: pane 7 stays blank.
    EXPECT_TRUE(view->ExecuteCommand(127));
    EXPECT_EQ(kernel.showBridgeGaps, 0);
    // The clear is needed because " C " was recorded when the gaps were first shown, and the check
    // below would find that old entry.
    status.texts.clear();
    EXPECT_TRUE(view->ExecuteCommand(127));
    EXPECT_FALSE(shown({7, " C "}));
    kernel = saved;
}

TEST_F(ExtraCommands, PlotsNeedAPortAndMarginsAndMarkTheDocument)
{
    const std::filesystem::path port = home.Path() / "plotter.out";
    // The temporary stream closes at the end of the statement, so the three bytes are on disk
    // before the command runs. A size still at 3 later means the port was not written.
    std::ofstream(port) << "old";
    profile->WriteProfileString("FILES", "REP DEFAUT", home.Path().string());
    // Margins all 0: nothing sent, even by the command that does not use them.
    profile->WriteProfileString("Traceur", "port", port.string());
    EXPECT_TRUE(view->ExecuteCommand(PlotInPlaceCommand));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(std::filesystem::file_size(port), 3u);
    // A margin of -5 alone counts.
    const int32_t states = view->GetUndoHistory().GetStateCount();
    profile->WriteProfileString("Traceur", "gauche", "-5");
    profile->WriteProfileInt("Traceur", "temps", 0);
    // The same command now sends data, since a negative margin is also different from 0. It marks
    // the document as modified yet adds no undo state.
    EXPECT_TRUE(view->ExecuteCommand(PlotInPlaceCommand));
    EXPECT_TRUE(document.IsModified());
    EXPECT_GT(std::filesystem::file_size(port), 3u);
    EXPECT_EQ(view->GetUndoHistory().GetStateCount(), states);
}

TEST_F(ExtraCommands, CurveSettingsEditTheBezierToolsSettingsAndLeaveTheDrawing)
{
    CBezierConfig& config = GetBezierConfig();
    // The reference above is to the shared settings; this copy restores them when the test ends.
    const CBezierConfig kept = config;
    const int32_t states = view->GetUndoHistory().GetStateCount();
    for (const bool ok : {false, true})
    {
        // Reset on both passes so they start alike. The dialog sets 40 either way: button "2" must
        // leave 25 in the settings and the profile, button "1" must store 40 in both.
        config.Courbure = 25;
        WhenModal([ok](QWidget* sheet) {
            sheet->findChild<QSpinBox*>("1501")->setValue(40);
            sheet->findChild<QAbstractButton*>(ok ? "1" : "2")->click();
        });
        EXPECT_TRUE(view->ExecuteCommand(33408));
        EXPECT_EQ(config.Courbure, ok ? 40 : 25) << ok;
        // Written to the profile whatever the outcome.
        EXPECT_EQ(profile->GetProfileString("Bezier", "Courbure", "?"), ok ? "40" : "25") << ok;
        EXPECT_EQ(IsModeFlagClear(179), 1) << ok;
    }
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(view->GetUndoHistory().GetStateCount(), states);
    config = kept;
}

TEST_F(ExtraCommands, ThePointToleranceReadsTheLeadingNumber)
{
    // The null case has to come first, while the key is still missing and the default of 0.03
    // applies. Text after the number is ignored, as in "0.03f", but text with no leading number
    // gives 0 and not the default.
    const struct
    {
        const char* text;
        float tolerance;
    } cases[] = {{nullptr, 0.03f}, {"0.03f", 0.03f}, {"0.5", 0.5f}, {"abc", 0.0f}};
    for (const auto& c : cases)
    {
        if (c.text)
            profile->WriteProfileString("Preferences", "PRECPTINT", c.text);
        EXPECT_FLOAT_EQ(PointTolerance(), c.tolerance) << (c.text ? c.text : "unset");
    }
}

TEST_F(ExtraCommands, APenChangeRetypesTheSelectionButDimensionLinesAndConstructionSegments)
{
    CSuperBase* database = document.GetDatabase();
    auto* dimensionLine = new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Dimension, 0, 0, 0);
    auto* constructionSegment = new CBddSeg(0, 20, 0, 10, 0, CListAsso(), 1, LineTypes::Construction, 0, 0, 0);
    auto* constructionArc = new CBddArc(0, 40, 0, 10, 0, CListAsso(), 1, LineTypes::Construction, 0, 0, 0, 90);
    // The casts give the braced list one element type; a range loop cannot deduce it from pointers
    // to different classes.
    for (CBdd* entity : {static_cast<CBdd*>(dimensionLine), static_cast<CBdd*>(constructionSegment),
                         static_cast<CBdd*>(constructionArc)})
        database->AddEntity(entity);
    const int32_t states = view->GetUndoHistory().GetStateCount();

    // Nothing selected: the pen is taken, no entity changes, no state.
    EXPECT_EQ(OnCurrentPenChanged(*view, 6), 0);
    EXPECT_EQ(view->GetEngine()->GetCurrentLineType(), 6);
    EXPECT_EQ(profile->GetProfileInt("Attributs Courants", "Stylo", 0), 6);
    EXPECT_EQ(view->GetUndoHistory().GetStateCount(), states);
    EXPECT_FALSE(document.IsModified());

    for (CBdd* entity : {static_cast<CBdd*>(dimensionLine), static_cast<CBdd*>(constructionSegment),
                         static_cast<CBdd*>(constructionArc)})
        CurSel.Toggle(entity, 1);
    // Three entities are selected but just the arc changes, which shows that the Construction line
    // type protects segments and not arcs. The whole change makes a single undo state, labelled
    // 206, and empties the selection.
    EXPECT_EQ(OnCurrentPenChanged(*view, 2), 1);
    EXPECT_EQ(dimensionLine->GetLineType(), LineTypes::Dimension);
    EXPECT_EQ(constructionSegment->GetLineType(), LineTypes::Construction);
    EXPECT_EQ(static_cast<int32_t>(constructionArc->GetLineType()), 2);
    EXPECT_EQ(view->GetUndoHistory().GetStateCount(), states + 1);
    EXPECT_EQ(view->GetUndoHistory().GetLabelId(view->GetUndoHistory().GetCurrentIndex()), 206);
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_EQ(IsModeFlagClear(206), 1);
    EXPECT_TRUE(document.IsModified());
    // A push gives the engine the view's pen, the one chosen.
    view->PushAttributes();
    EXPECT_EQ(view->GetEngine()->GetCurrentLineType(), 2);
}

TEST_F(ExtraCommands, TheCommandBarFieldsGiveTheEngineItsImposedValues)
{
    FollowDirectionField(*view, 30.0f);
    FollowDimensionField(*view, 12.5f);
    EXPECT_FLOAT_EQ(view->GetEngine()->GetImposedDirection(), 30.0f);
    EXPECT_FLOAT_EQ(view->GetEngine()->GetImposedDimension(), 12.5f);
    // Setting the values on the view must reach the engine too, so the 12.5 given through the
    // field is replaced by 0.
    view->SetImposedValues(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(view->GetEngine()->GetImposedDimension(), 0.0f);
}

TEST_F(ExtraCommands, PrintToPdfWritesOneA4PageTurnedAsTheDrawingAndOpensIt)
{
    // The name is the last part of the path without its extension. The dot in the folder "a.b"
    // does not count, and a dot at the very start of the name does not begin an extension.
    EXPECT_EQ(ProposedPdfName("/jobs/a.b/box.des"), "box");
    EXPECT_EQ(ProposedPdfName("/jobs/.hidden"), ".hidden");
    EXPECT_EQ(ProposedPdfName("/jobs/plain"), "plain");
    // Extents are two corners, x before y. The page is landscape only when the width is strictly
    // greater than the height: 200 by 0 is, while a square or an empty drawing stays portrait.
    const struct
    {
        float extents[4];
        bool landscape;
    } pages[] = {{{0, 0, 200, 100}, true},
                 {{0, 0, 100, 100}, false},
                 {{0, 0, 100, 200}, false},
                 {{0, 50, 200, 50}, true},
                 {{0, 0, 0, 0}, false}};
    for (const auto& page : pages)
        EXPECT_EQ(PdfPageIsLandscape(page.extents), page.landscape);

    CSuperBase* database = document.GetDatabase();
    database->AddEntity(new CBddSeg(100, 50, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
    const std::filesystem::path pdf = home.Path() / "out.pdf";
    std::vector<std::string> opened;
    FileDialogRequest asked;
    bool accept = false;
    // Replaces the file dialog: it keeps the request for the checks and answers with whatever
    // accept holds at that moment, so one chooser serves both the cancelled and the accepted run.
    SetPdfPathChooser([&](const FileDialogRequest& request) {
        asked = request;
        FileDialogAnswer answer;
        answer.accepted = accept;
        answer.path = pdf.string();
        return answer;
    });
    SetPdfOpener([&](const std::string& path) { opened.push_back(path); });
    TakeAsOpened(*view);
    // Cancelled: no file, nothing opened.
    EXPECT_TRUE(view->ExecuteCommand(PrintToPdfCommand));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(asked.defaultExtension, "pdf");
    EXPECT_FALSE(asked.open);

    accept = true;
    EXPECT_TRUE(view->ExecuteCommand(PrintToPdfCommand));
    // Both functions refer to local variables, so they are removed before the first ASSERT that
    // could leave the test early.
    SetPdfPathChooser(nullptr);
    SetPdfOpener(nullptr);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], pdf.string());
    std::ifstream in(pdf, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.compare(0, 5, "%PDF-"), 0);
    // One A4 page, landscape for the wide drawing: 842 x 595 points, as the PDF reader sees it.
    const std::string info = PdfInfo(pdf);
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ExtraCommands, CopyPutsThePictureOnTheClipboardAndTheEntitiesInThePasteFile)
{
    CSuperBase* database = document.GetDatabase();
    auto* first = new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
    auto* second = new CBddSeg(0, 20, 90, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0);
    database->AddEntity(first);
    database->AddEntity(second);
    ViewCommandState state;
    // With nothing selected the command is disabled; selecting the two segments then enables Cut.
    ASSERT_TRUE(view->UpdateCommand(CopyCommand, state));
    EXPECT_FALSE(state.enabled);
    CurSel.Toggle(first, 1);
    CurSel.Toggle(second, 1);
    ASSERT_TRUE(view->UpdateCommand(CutCommand, state));
    EXPECT_TRUE(state.enabled);
    const std::string paste = Pathes::GetTempDirectory() + "/$Paste.des";
    // Removes any paste file left from earlier, so the one read back below must come from this
    // Copy.
    std::filesystem::remove(paste);

    TakeAsOpened(*view);
    EXPECT_TRUE(view->ExecuteCommand(CopyCommand));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_GT(data->data(MetafileMimeType).size(), 40);
    EXPECT_TRUE(data->hasImage());
    // The file is read into a separate database, so the count of 2 concerns the paste file and not
    // the drawing.
    CSuperBase copies;
    CFicDes99 file(paste, &copies);
    EXPECT_EQ(file.Read(0), CFicDes99::ReadComplete);
    EXPECT_EQ(copies.GetCount(), 2);
    // The drawing keeps its own entities; the selection is cleared.
    EXPECT_EQ(database->GetCount(), 2);
    EXPECT_EQ(CurSel.GetCount(), 0);
    EXPECT_FALSE(document.IsModified());
    std::filesystem::remove(paste);
}

// The window's picture is a whole BMP of the view's size; a write that fails part way keeps the
// file the user agreed to replace and leaves no temporary beside it.
TEST_F(ExtraCommands, WindowBitmapIsWholeOrTheOldFileStays)
{
    const std::string path = (home.Path() / "window.bmp").string();
    ASSERT_TRUE(view->SaveWindowBitmap(path));
    std::string identified;
    ASSERT_EQ(TestSupport::RunProcess({"identify", "-format", "%m %w %h", path}, identified), 0)
        << "identify (scripts/setup installs imagemagick): " << identified;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // accepts a format name with a suffix after BMP.
    EXPECT_EQ(identified.rfind("BMP", 0), 0u) << identified;
    // The width and height are those SetUp gave the view.
    EXPECT_NE(identified.find(" 200 150"), std::string::npos) << identified;

    // In this process: the view is painted on Qt's thread pool.
    TestSupport::ExpectFailedWriteKeepsOldFileInProcess(
        "drawing.bmp", [&](const std::string& target) { return view->SaveWindowBitmap(target); });
}
