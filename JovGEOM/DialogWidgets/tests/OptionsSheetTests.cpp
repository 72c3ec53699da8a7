// The options sheet driven through its pages' controls.
#include <DialogWidgets/OptionsSheet.h>

#include "DialogTestSupport.h"

#include <Services/ProgramProfile.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace
{
// Replaces the folder, file and colour choosers with fixed answers, so that a click on a browse
// button returns at once instead of opening a second modal dialog. A test changes the public
// fields before the click that uses them.
class ScriptedOptions : public Coptions
{
public:
    using Coptions::Coptions;
    std::string folder = "/chosen/";
    std::string file = "/cat/tools.cat";
    int32_t colour = 0x0000FF;

    std::string AskFolder(int32_t) override { return folder; }
    std::string AskFile(int32_t, int32_t, const std::string&) override { return file; }
    bool ChooseColour(int32_t& chosen) override
    {
        chosen = colour;
        return true;
    }
};

// Gives each test an empty profile in its own temporary folder and makes it the program's profile.
// The members are built before the constructor body runs, so the pointer handed to
// SetProgramProfile is already valid.
class OptionsSheet : public ::testing::Test
{
protected:
    OptionsSheet()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
    }
    // Withdraws the pointer while the profile still exists; the members are destroyed after this
    // body.
    ~OptionsSheet() override { SetProgramProfile(nullptr); }
    std::string Text(const char* section, const char* key) { return profile.GetProfileString(section, key, "<none>"); }
    int32_t Int(const char* section, const char* key) { return profile.GetProfileInt(section, key, -99); }
    static void ShowPage(QWidget* top, int index) { Control<QTabWidget>(top, "pages")->setCurrentIndex(index); }
    static QCheckBox* Box(QWidget* top, const char* id) { return Control<QCheckBox>(top, id); }
    static void SetEdit(QWidget* top, const char* id, const char* text) { Control<QLineEdit>(top, id)->setText(text); }

    // Must stay declared before profile, whose path is taken from it. Destruction runs in reverse,
    // so the profile goes before its folder.
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    TestSupport::MessageRecorder quiet{IDOK};
};
} // namespace

TEST_F(OptionsSheet, WithoutAnEngineTheGridIsOffAndOkWritesOnlyTheDisplayPage)
{
    // A stored theme of 25 does not survive OK: the sheet writes 2 in its place.
    profile.WriteProfileInt("Preferences", "Theme", 25);
    bool gridShown = true;
    std::string stepX;
    WhenModal([&](QWidget* top) {
        gridShown = Box(top, "1165")->isChecked();
        stepX = EditText(top, "1168");
        Click(top, "1");
    });
    // With no engine to read a grid from, the grid box opens unticked and the X step shows 10. OK
    // then leaves the grid keys unwritten, and pages that were never shown write nothing either.
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(gridShown);
    EXPECT_EQ(stepX, "10");
    EXPECT_EQ(Int("Preferences", "Theme"), 2);
    EXPECT_EQ(Text("Preferences", "language"), "<none>") << "the language was not changed";
    EXPECT_EQ(Text("Preferences", "Grille X"), "<none>");
    EXPECT_EQ(Text("FILES", "REP TRAVAUX"), "<none>") << "the folders page was never shown";
    EXPECT_EQ(Int("Preferences", "FichiersNettoyer"), -99);
}

TEST_F(OptionsSheet, TheOriginBoxActsAtOnceAndAGridStepOfZeroIsRefused)
{
    CEG engine;
    engine.SetGrid(1, 5.0f, 5.0f);
    bool stillOpen = false;
    WhenModal([&](QWidget* top) {
        // This box changes the engine on the click itself, so the later Cancel leaves the origin
        // off while the profile key stays unwritten. The grid step waits for OK, so it is still 5
        // at the end.
        Box(top, "1257")->click(); // origin off
        SetEdit(top, "1168", "0");
        // OK with a step of 0 raises one message and keeps the sheet open, which is why the script
        // has to leave through Cancel.
        Click(top, "1");
        stillOpen = top->isVisible();
        Click(top, "2");
    });
    ScriptedOptions sheet(nullptr, nullptr, &engine);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(quiet.Count(), 1);
    EXPECT_EQ(engine.GetShowOrigin(), 0) << "cancel does not undo the origin box";
    EXPECT_EQ(Int("Preferences", "Origine"), -99);
    EXPECT_EQ(engine.GetGridStepX(), 5.0f);
}

TEST_F(OptionsSheet, OkWritesTheEngineGridAndAPickedGridColour)
{
    CEG engine;
    engine.SetGrid(1, 5.0f, 5.0f);
    LoadParamPen();
    const int32_t before = GetPenColour(15, 0);
    ScriptedOptions sheet(nullptr, nullptr, &engine);
    // Flipping the low 16 bits yields a colour that differs from the current one whatever that is,
    // so the check on pen 15 cannot pass without a real change.
    sheet.colour = before ^ 0x00FFFF;
    WhenModal([&](QWidget* top) {
        SetEdit(top, "1167", "2.5");
        // Page 0 is the display page. The pick asks the sheet for a colour, which reaches the
        // ChooseColour override and takes sheet.colour.
        static_cast<COptionsAffichage*>(sheet.GetPage(0))->PickPreviewColour(0);
        Click(top, "1");
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The profile keeps the step as text with three decimals, "2.500", while the engine gets the
    // number 2.5.
    EXPECT_EQ(Text("Preferences", "Grille Y"), "2.500");
    EXPECT_EQ(engine.GetGridStepY(), 2.5f);
    EXPECT_EQ(GetPenColour(15, 0), before ^ 0x00FFFF);
    // The pen table is shared by the whole test program, so the old colour is put back. The checks
    // above are EXPECTs, which do not return early, so this line is reached even when one fails.
    SetPenColour(15, before, 0);
}

TEST_F(OptionsSheet, TheFoldersPageWritesItsRules)
{
    // A stored period makes the autosave box open ticked, so the click below turns it off. The
    // period field is then disabled and 0 is saved in place of 300.
    profile.WriteProfileInt("Preferences", "sauvegarde auto", 300);
    bool periodEnabled = true;
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    WhenModal([&](QWidget* top) {
        ShowPage(top, 1);
        Box(top, "1250")->click(); // autosave off
        periodEnabled = Control<QLineEdit>(top, "1251")->isEnabled();
        // An empty work folder is not stored as empty: OK writes the temporary directory instead.
        SetEdit(top, "1260", "");
        Click(top, "1445"); // default folder chosen
        // The catalogue page numbers an edit 1010 too: the tolerance is the folders page's.
        Control<QLineEdit>(sheet.GetPage(1), "1010")->setText("abc");
        Box(top, "1409")->click(); // construction box cleared
        Click(top, "1");
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(periodEnabled);
    EXPECT_EQ(Int("Preferences", "sauvegarde auto"), 0);
    EXPECT_EQ(Text("FILES", "REP TRAVAUX"), Pathes::GetTempDirectory());
    EXPECT_EQ(Text("FILES", "REP DEFAUT"), "/chosen/");
    EXPECT_EQ(Text("Preferences", "PRECPTINT"), "0.000");
    // The stored flag is the reverse of the box: clearing it writes 1.
    EXPECT_EQ(Int("construction", "Segment droite"), 1);
}

TEST_F(OptionsSheet, AnAutosavePeriodAbove1000IsRefused)
{
    bool stillOpen = false;
    WhenModal([&](QWidget* top) {
        ShowPage(top, 1);
        // Nothing is stored under the autosave key, so here the click turns autosave on and the
        // period gets checked.
        Box(top, "1250")->click();
        // The first value past the limit. OK leaves the sheet open, and after Cancel the key still
        // reads as unwritten.
        SetEdit(top, "1251", "1001");
        Click(top, "1");
        stillOpen = top->isVisible();
        Click(top, "2");
    });
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Int("Preferences", "sauvegarde auto"), -99);
}

TEST_F(OptionsSheet, ForcingTheOlderFormatLeavesSubDrawingsOutUntilReleased)
{
    bool forcedChecked = true, forcedEnabled = true, releasedChecked = false, releasedEnabled = false;
    bool askEnabled = true;
    WhenModal([&](QWidget* top) {
        ShowPage(top, 2);
        askEnabled = Box(top, "1395")->isEnabled();
        // Forcing the older format unticks box 1393 and disables it. The second click on 1392
        // releases it, and 1393 comes back both ticked and enabled.
        Box(top, "1392")->click();
        forcedChecked = Box(top, "1393")->isChecked();
        forcedEnabled = Box(top, "1393")->isEnabled();
        Box(top, "1392")->click();
        releasedChecked = Box(top, "1393")->isChecked();
        releasedEnabled = Box(top, "1393")->isEnabled();
        Box(top, "1397")->click(); // error messages box checked: stored 0
        Click(top, "1");
    });
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(askEnabled);
    EXPECT_FALSE(forcedChecked);
    EXPECT_FALSE(forcedEnabled);
    EXPECT_TRUE(releasedChecked);
    EXPECT_TRUE(releasedEnabled);
    // Stored reversed: a ticked box writes 0. FichiersForcerV8 is 0 because the two clicks on 1392
    // cancel out.
    EXPECT_EQ(Int("Preferences", "FichiersAfficheMsgErr"), 0);
    EXPECT_EQ(Int("Preferences", "FichiersForcerV8"), 0);
}

TEST_F(OptionsSheet, ExchangeAndCataloguePagesWriteTheirFields)
{
    WhenModal([&](QWidget* top) {
        ShowPage(top, 3);
        Control<QRadioButton>(top, "1408")->click();
        SetEdit(top, "1506", "12");
        ShowPage(top, 4);
        // Goes through AskFile, so the catalogue path saved under CAT8 is the scripted sheet.file.
        Click(top, "1350");
        Control<QRadioButton>(top, "1444")->click();
        Click(top, "1");
    });
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(Int("Preferences", "ImportColorDXF"), 1);
    EXPECT_EQ(Int("Traceur", "texte"), 12);
    EXPECT_EQ(Int("Preferences", "DXFConvType"), 1);
    EXPECT_EQ(Text("DEFAUTCATALOGUES", "CAT8"), "/cat/tools.cat");
    EXPECT_EQ(Int("DEFAUTCATALOGUES", "CATALOGUESAFFTYPEWIN"), 1);
}

namespace
{
// Returns the texts the list displays, top to bottom. These are short names, not the stored paths,
// so path checks go through the profile or edit 1418.
std::vector<std::string> Lines(QWidget* page)
{
    std::vector<std::string> lines;
    auto* list = Control<QListWidget>(page, "1410");
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}
bool Enabled(QWidget* page, const char* id) { return Control<QPushButton>(page, id)->isEnabled(); }
} // namespace

TEST_F(OptionsSheet, TechnicalSheetsSkipEmptyPathsAndApplyTheRemainingCount)
{
    // The count says 3 but "FicheTec 2" is left out. The page skips the gap and lists two lines,
    // and OK renumbers: the count becomes 2 and the third path moves to "FicheTec 2".
    profile.WriteProfileInt("Preferences", "NbFichesTechniques", 3);
    profile.WriteProfileString("Preferences", "FicheTec 1", "/s/box 12.des");
    profile.WriteProfileString("Preferences", "FicheTec 3", "C:\\fiches\\Lid.v2.des");
    std::vector<std::string> lines;
    bool up = true, down = false;
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    // The recorder answers IDOK, which does not count as a Yes, so the duplicate is not added and
    // the count on OK stays at 2.
    sheet.file = "/s/box 12.des"; // listed already: the question is answered No
    WhenModal([&](QWidget* top) {
        ShowPage(top, 5);
        QWidget* page = sheet.GetPage(5);
        lines = Lines(page);
        up = Enabled(page, "1413");
        down = Enabled(page, "1414");
        Click(page, "1411");
        Click(top, "1");
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Both slash and backslash end a folder name, and only the last extension is cut: "Lid.v2.des"
    // keeps its ".v2".
    EXPECT_EQ(lines, (std::vector<std::string>{"box 12", "Lid.v2"}));
    // The first line is selected on opening, so there is nowhere to move up to, but the line below
    // it allows down.
    EXPECT_FALSE(up);
    EXPECT_TRUE(down);
    EXPECT_EQ(quiet.Count(), 1);
    EXPECT_EQ(Int("Preferences", "NbFichesTechniques"), 2);
    EXPECT_EQ(Text("Preferences", "FicheTec 2"), "C:\\fiches\\Lid.v2.des");
}

TEST_F(OptionsSheet, RemovingTechnicalSheetsSelectsTheLineBeforeAndEmptiesTheButtons)
{
    profile.WriteProfileInt("Preferences", "NbFichesTechniques", 2);
    profile.WriteProfileString("Preferences", "FicheTec 1", "/s/a.des");
    profile.WriteProfileString("Preferences", "FicheTec 2", "/s/b.des");
    std::string afterFirstRemove;
    bool remove = true, replace = true, down = true;
    std::vector<std::string> afterAdd;
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    sheet.file = "/s/c.des";
    WhenModal([&](QWidget* top) {
        ShowPage(top, 5);
        QWidget* page = sheet.GetPage(5);
        // Removing a.des leaves b.des as the only line and selects it, so edit 1418 shows its
        // path. The second removal empties the list, and remove, replace and down are then
        // disabled.
        Click(page, "1412"); // the first: b becomes the first line
        afterFirstRemove = EditText(page, "1418");
        Click(page, "1412");
        remove = Enabled(page, "1412");
        replace = Enabled(page, "1416");
        down = Enabled(page, "1414");
        // The first click adds c.des to the empty list. The second finds it already there and
        // changes nothing, so one entry is saved.
        Click(page, "1411");
        Click(page, "1411"); // added again after No: unchanged
        afterAdd = Lines(page);
        Click(top, "1");
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(afterFirstRemove, "/s/b.des");
    EXPECT_FALSE(remove);
    EXPECT_FALSE(replace);
    EXPECT_FALSE(down);
    EXPECT_EQ(afterAdd, (std::vector<std::string>{"c"}));
    EXPECT_EQ(Int("Preferences", "NbFichesTechniques"), 1);
    EXPECT_EQ(Text("Preferences", "FicheTec 1"), "/s/c.des");
}

TEST_F(OptionsSheet, ApplyWritesAtOnceAndIsEnabledAgainByTheNextChange)
{
    bool before = true, afterChange = false, afterApply = true;
    WhenModal([&](QWidget* top) {
        // Apply is disabled until something changes. It saves without closing the sheet and is
        // then disabled again, having nothing left to write.
        before = Enabled(top, "apply");
        Box(top, "1636")->click(); // inches
        afterChange = Enabled(top, "apply");
        Click(top, "apply");
        afterApply = Enabled(top, "apply");
        Click(top, "2");
    });
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(before);
    EXPECT_TRUE(afterChange);
    EXPECT_FALSE(afterApply);
    EXPECT_EQ(Int("Preferences", "conv_unit"), 1) << "cancel keeps what Apply wrote";
}

TEST_F(OptionsSheet, MovedAndReplacedSheetsAreWrittenInListOrder)
{
    profile.WriteProfileInt("Preferences", "NbFichesTechniques", 2);
    profile.WriteProfileString("Preferences", "FicheTec 1", "/s/a.des");
    profile.WriteProfileString("Preferences", "FicheTec 2", "/s/b.des");
    bool up = false, down = true;
    std::vector<std::string> lines;
    ScriptedOptions sheet(nullptr, nullptr, nullptr);
    sheet.file = "/s/c.des";
    WhenModal([&](QWidget* top) {
        ShowPage(top, 5);
        QWidget* page = sheet.GetPage(5);
        // The order goes from a, b to b, a, and the selection follows a to the last line, so up
        // becomes possible and down does not.
        Click(page, "1414"); // a below b, still selected
        up = Enabled(page, "1413");
        down = Enabled(page, "1414");
        // Replacing acts on the selected line only and keeps its place: b, a becomes b, c, and the
        // numbered keys are saved in that order.
        Click(page, "1416"); // a replaced by c
        lines = Lines(page);
        Click(top, "1");
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(up);
    EXPECT_FALSE(down);
    EXPECT_EQ(lines, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Text("Preferences", "FicheTec 1"), "/s/b.des");
    EXPECT_EQ(Text("Preferences", "FicheTec 2"), "/s/c.des");
}
