/*
 * Tests how the application picks, loads, lists and stores its display language. The tests write
 * small .lang files into the program folder, give the CJov3DApp object a stored, system or current
 * language, and judge the result by the current language id, the loaded flag and the text of
 * string 101. A choice made in the menu or the dialog goes to QSettings under LanguageId, the same
 * key that start-up detection reads. The dialog test builds the language menu first, since the
 * dialog's entries carry the menu's command ids.
 */
#include "ShellTestApp.h"

#include <Jov3DShell/DlgSelectLanguage.h>
#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3D/Jov3DStrings.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>

#include <fstream>
#include <string>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
// Language ids here are Windows ones: the low ten bits hold the main language and the bits above
// them the sublanguage. 1036 is 1 * 1024 + 12 and 3084 is 3 * 1024 + 12, so both share the main
// language 12.
constexpr uint16_t kEnglish = 1033;
constexpr const char* kEnglishRestart = "Please restart %1";

class Languages : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Set before the application object exists, because a default-constructed QSettings takes
        // its storage location from these two names.
        QCoreApplication::setOrganizationName("Dravino");
        QCoreApplication::setApplicationName("Jovalen3D");
        app = std::make_unique<CJov3DApp>(programFile);
        app->SetBuiltinLanguage(kEnglish);
        app->SetSystemLanguages({});
    }
    void TearDown() override
    {
        // The application was built on the base fixture's programFile, so it goes before that
        // fixture is torn down.
        app.reset();
        ShellTest::TearDown();
    }

    // A language file beside the program that declares language and translates the restart text.
    void WriteLanguage(const std::string& abbreviation, uint16_t language, const std::string& restart)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the application looks for it. "FRA" gives Jovalen3DFRA.lang; each text line is the
        // string id, a tab and the text.
        std::ofstream(ProgramFolder() / ("Jovalen3D" + abbreviation + ".lang"), std::ios::binary)
            << "language " << language << "\n101\t" << restart << "\n";
    }
    void Store(uint16_t language) { QSettings().setValue("LanguageId", static_cast<int>(language)); }
    // A missing string becomes an empty text, so a test fails on a plain comparison instead of
    // reading an empty optional.
    static std::string RestartText() { return LoadJov3DString(101).value_or(""); }

    std::unique_ptr<CJov3DApp> app;
};

TEST_F(Languages, StartUpTriesTheStoredLanguageItsVariantsThenTheSystemsThenTheBuiltInOne)
{
    // In files, each pair is an abbreviation and the language the file declares, with 0 standing
    // for a file that must be refused. restart is both the text written to the files and the text
    // expected afterwards.
    struct Case
    {
        const char* name;
        uint16_t stored;
        CJov3DApp::SystemLanguages system;
        std::vector<std::pair<std::string, uint16_t>> files;
        uint16_t current;
        const char* restart;
    };
    // In the fourth case the stored id and the first two system ids are 0, 1040 has no file, and
    // so 1036 is reached last and loads.
    const std::vector<Case> cases = {
        {"stored language with its file", 1036, {}, {{"FRA", 1036}}, 1036, "Redémarrez %1"},
        // 3084 has no file: 12 alone has no abbreviation, then 1036 loads.
        {"regional variant falls back to the main one", 3084, {}, {{"FRA", 1036}}, 1036, "Redémarrez %1"},
        {"no file for the stored language: the user's", 1036, {1031, 0, 0, 0}, {{"DEU", 1031}}, 1031, "Neu starten %1"},
        {"system default language after the others", 0, {0, 0, 1040, 1036}, {{"FRA", 1036}}, 1036, "Redémarrez %1"},
        {"nothing found: the built-in texts", 1040, {1031, 0, 0, 0}, {}, kEnglish, kEnglishRestart},
        {"stored built-in language loads nothing", kEnglish, {}, {{"FRA", 1036}}, kEnglish, kEnglishRestart},
        {"a file whose text is refused is skipped", 1036, {}, {{"FRA", 0}}, kEnglish, kEnglishRestart},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one program folder. Without this the DEU file of the third case would
        // still be there for the fifth, which has 1031 as a system language and expects nothing to
        // be found.
        for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
            if (entry.path().extension() == ".lang")
                std::filesystem::remove(entry.path());
        for (const auto& [abbreviation, language] : c.files)
        {
            // This file has neither a language line nor a tab after the id, so it must be passed
            // over even though its name matches.
            if (language == 0)
                std::ofstream(ProgramFolder() / ("Jovalen3D" + abbreviation + ".lang")) << "101 no tab\n";
            else
                WriteLanguage(abbreviation, language, c.restart);
        }
        Store(c.stored);
        app->SetSystemLanguages(c.system);
        app->DetectLanguage();
        EXPECT_EQ(app->GetCurrentLanguage(), c.current);
        EXPECT_EQ(app->IsLanguageLibraryLoaded(), c.current != kEnglish);
        EXPECT_EQ(RestartText(), c.restart);
        // Puts the built-in texts back, so that the next case cannot pass or fail on a text left
        // loaded by this one.
        app->UnloadLanguageLibrary();
    }
}

TEST_F(Languages, DefaultSublanguageIsNotTriedTwiceAndAChoiceOfTheBuiltInLanguageFreesTheLoadedOne)
{
    // 1036 has the default sublanguage: only 12 is tried after it, so the variant is not 1036 again.
    app->SetCurrentLanguage(1036);
    // With no file present both tries fail, and the current language stays at the last one tried:
    // 1036 without its sublanguage bits is 12.
    EXPECT_FALSE(app->TryLanguageWithFallbacks());
    EXPECT_EQ(app->GetCurrentLanguage(), 12);
    app->SetCurrentLanguage(0);
    EXPECT_FALSE(app->TryLanguageWithFallbacks());

    WriteLanguage("FRA", 1036, "Redémarrez %1");
    app->SetCurrentLanguage(1036);
    ASSERT_TRUE(app->TryLanguageWithFallbacks());
    ASSERT_TRUE(app->IsLanguageLibraryLoaded());
    app->SetCurrentLanguage(kEnglish);
    // Loading the built-in language succeeds without a file, and it must also drop the French
    // texts loaded just before.
    EXPECT_TRUE(app->LoadLanguageLibrary());
    EXPECT_FALSE(app->IsLanguageLibraryLoaded());
    EXPECT_EQ(RestartText(), kEnglishRestart);
}

// Each language once: the built-in one's own file and a second file of a language add nothing.
TEST_F(Languages, MenuListsTheBuiltInLanguageThenEachFileAndStoresTheChoiceWithTheMessageInIt)
{
    WriteLanguage("ENU", kEnglish, kEnglishRestart);
    WriteLanguage("FRA", 1036, "Redémarrez %1");
    WriteLanguage("FRC", 1036, "Redémarrez %1 (Canada)"); // declares the same language
    // Neither of these two names fits: one has four letters after the program name, the other a
    // different program name. Both declare 1031, so a wrong match would show up as a third
    // language below.
    std::ofstream(ProgramFolder() / "Jovalen3DLONG.lang") << "language 1031\n";
    std::ofstream(ProgramFolder() / "OtherFRA.lang") << "language 1031\n";
    QWidget owner;
    auto* item = new QAction("&Languages", &owner);
    app->SetCurrentLanguage(1036);
    app->BuildLanguageMenu(item);

    EXPECT_EQ(app->GetLanguages(), (std::vector<uint16_t>{kEnglish, 1036}));
    ASSERT_NE(item->menu(), nullptr);
    const QList<QAction*> entries = item->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    // Command ids count up from 28416 in list order, so the second language has 28417.
    EXPECT_EQ(entries[0]->objectName(), "28416");
    EXPECT_EQ(entries[1]->objectName(), "28417");
    EXPECT_EQ(entries[0]->text(), "English");
    EXPECT_EQ(entries[1]->text(), "Français");
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());

    // The running program keeps its (built-in) texts; the message comes in the chosen language.
    app->SetCurrentLanguage(kEnglish);
    entries[1]->trigger();
    EXPECT_EQ(QSettings().value("LanguageId").toInt(), 1036);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Redémarrez Jovalen3D");
    EXPECT_EQ(app->GetCurrentLanguage(), kEnglish);
    EXPECT_EQ(RestartText(), kEnglishRestart);

    // A rebuilt menu replaces the entries; ids outside the list do nothing.
    app->BuildLanguageMenu(item);
    EXPECT_EQ(item->menu()->actions().size(), 2);
    // With two entries the valid ids are 28416 and 28417. The ids tried are one below, one above
    // and 28671, which is 28416 + 255.
    for (const int id : {28415, 28418, 28671})
        app->SelectLanguageByIndex(id);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(QSettings().value("LanguageId").toInt(), 1036);
}

TEST_F(Languages, DialogSelectsTheCurrentLanguageAndOkStoresTheSelectedOne)
{
    WriteLanguage("DEU", 1031, "Neu starten %1");
    // Without a menu item the call still fills the language list that the dialog shows.
    app->BuildLanguageMenu(nullptr);
    app->SetCurrentLanguage(1031);
    CDlgSelectLanguage dialog(*app);
    QComboBox* list = dialog.findChild<QComboBox*>("1030");
    ASSERT_EQ(list, dialog.List());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(list->itemData(1).toInt(), 28417);

    list->setCurrentIndex(0);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QSettings().value("LanguageId").toInt(), kEnglish);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Please restart Jovalen3D");

    app->SetCurrentLanguage(1036); // not in the list: nothing selected, OK stores nothing
    CDlgSelectLanguage none(*app);
    EXPECT_EQ(none.List()->currentIndex(), -1);
    // The first dialog has already stored a value, so the key must be removed for the last check
    // to mean anything.
    QSettings().remove("LanguageId");
    none.OnOK();
    EXPECT_FALSE(QSettings().contains("LanguageId"));
}

TEST(LanguageNames, OwnNameElseTheNumber)
{
    EXPECT_EQ(CJov3DApp::GetLanguageDisplayName(1036), "Français");
    EXPECT_EQ(CJov3DApp::GetLanguageDisplayName(1031), "Deutsch");
    EXPECT_EQ(CJov3DApp::GetLanguageDisplayName(9999), "9999 - ???");
}
} // namespace
