#include <Services/CLanguageLibrary.h>
#include <LanguageFile/LanguageFile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <LanguageFile/LanguageIds.h>
#include <Profile/CProfile.h>
#include <TestSupport/FileFilter.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(LanguageFile, ParsesItsLanguageAndItsNumberedTexts)
{
    LanguageFile file;
    ASSERT_TRUE(file.Parse("\xEF\xBB\xBF# French\r\nlanguage 1036\r\n\r\n292\tCoupe\r\n"
                           "33005\tFond noir\\nFond d'écran noir\n7\t\\tC:\\\\Jovalen\n8\t\n"));
    EXPECT_EQ(file.GetLanguage(), 1036);
    const std::map<int, std::string> expected = {
        {7, "\tC:\\Jovalen"}, {8, ""}, {292, "Coupe"}, {33005, "Fond noir\nFond d'écran noir"}};
    EXPECT_EQ(file.GetTexts(), expected);
    EXPECT_EQ(file.Find(9), nullptr);

    LanguageFile undeclared;
    ASSERT_TRUE(undeclared.Parse("292\tCut\n"));
    EXPECT_EQ(undeclared.GetLanguage(), 0);
}

TEST(LanguageFile, RefusesAMalformedFileWhole)
{
    const char* const bad[] = {
        "language 1036\nlanguage 1040\n", // declared twice
        "292\tCut\nlanguage 1033\n",      // declared after the texts
        "language 0\n",
        "language 65536\n",
        "language fr\n",
        "292 Cut\n", // no tab
        "0\tnothing\n",
        "65536\ttoo far\n",
        "-3\tnegative\n",
        "+3\tsigned\n",
        "29x\tnot a number\n",
        "292\tCut\n292\tCoupe\n", // twice
        "292\tC:\\Jovalen\n",     // unknown escape
        "292\tends in a backslash\\\n",
        "61905\t\303\21161905\t&Editiondition\n", // a second field: a tab of its own
        "292\tCut\x01\n",                         // a control byte
    };
    for (const char* content : bad)
    {
        LanguageFile file;
        ASSERT_TRUE(file.Parse("language 1033\n1\tkept\n"));
        EXPECT_FALSE(file.Parse(content)) << content;
        EXPECT_EQ(file.GetLanguage(), 1033) << content;
        ASSERT_NE(file.Find(1), nullptr) << content;
    }
}

// The files the build writes beside the program: every table loads with its language, and every
// text has its translation.
TEST(LanguageFile, TheBuiltLanguageFilesCarryTheSameNumbers)
{
    const fs::path folder = JOVGEOM_PROGRAM_DIR;
    const std::map<std::string, uint16_t> languages = {{"ENU", 1033}, {"FRA", 1036}};
    std::map<std::string, std::vector<int>> numbers;
    for (const auto& [abbreviation, id] : languages)
    {
        LanguageFile file;
        ASSERT_TRUE(file.Read(folder / ("JovGEOM" + abbreviation + ".lang"))) << abbreviation;
        EXPECT_EQ(file.GetLanguage(), id);
        for (const auto& [number, text] : file.GetTexts())
        {
            numbers[abbreviation].push_back(number);
            EXPECT_FALSE(text.empty()) << abbreviation << " " << number;
        }
    }
    EXPECT_EQ(numbers["FRA"], numbers["ENU"]);
    // The built-in texts are the English table.
    LanguageFile english;
    ASSERT_TRUE(english.Read(folder / "JovGEOMENU.lang"));
    EXPECT_EQ(LanguageLibrary::BuiltInTexts().GetTexts(), english.GetTexts());
    EXPECT_EQ(LanguageLibrary::GetText(292), "Cut");
    EXPECT_EQ(LanguageLibrary::GetText(1), "");
}

// Every line of every language file both programs ship, read on its own: a malformed one fails
// with its file and line (a text with a second field once put "\u00c961905" into the French
// Edit menu).
TEST(LanguageFile, EveryLineOfEveryShippedLanguageFileIsWellFormed)
{
    const fs::path folder = JOVGEOM_PROGRAM_DIR;
    int files = 0;
    for (const char* program : {"JovGEOM", "Jovalen3D"})
        for (const char* abbreviation : {"ENU", "FRA"})
        {
            const fs::path path = folder / (std::string(program) + abbreviation + ".lang");
            std::ifstream in(path, std::ios::binary);
            ASSERT_TRUE(in) << path;
            ++files;
            int lineNumber = 0;
            for (std::string line; std::getline(in, line);)
            {
                ++lineNumber;
                LanguageFile alone;
                EXPECT_TRUE(alone.Parse(line)) << path.filename().string() << ":" << lineNumber << ": " << line;
            }
            LanguageFile whole;
            EXPECT_TRUE(whole.Read(path)) << path;
        }
    EXPECT_EQ(files, 4);
    LanguageFile french;
    ASSERT_TRUE(french.Read(folder / "JovGEOMFRA.lang"));
    ASSERT_NE(french.Find(61905), nullptr);
    EXPECT_EQ(*french.Find(61905), "&\u00c9dition");
}

// The catalogue browser and the options sheet's catalogue page ask for catalogues with text 45531:
// in every language it must show the catalogue files, written either case, and only them.
TEST(LanguageFile, TheCatalogueFilterShowsCatalogueFilesInEveryLanguage)
{
    const fs::path folder = JOVGEOM_PROGRAM_DIR;
    const std::pair<const char*, bool> names[] = {
        {"lids.CD", true}, {"lids.cd", true}, {"lids.cat", false}, {"box.des", false}, {"lidsCD", false}};
    for (const char* abbreviation : {"ENU", "FRA"})
    {
        LanguageFile file;
        ASSERT_TRUE(file.Read(folder / ("JovGEOM" + std::string(abbreviation) + ".lang"))) << abbreviation;
        const std::string* filter = file.Find(45531);
        ASSERT_NE(filter, nullptr) << abbreviation;
        for (const auto& [name, shown] : names)
            EXPECT_EQ(TestSupport::FirstFilterShows(*filter, name), shown) << abbreviation << " " << name;
    }
}

TEST(LanguageAbbreviation, StoredTextsAndLanguagesMatchTheProfileTable)
{
    const std::map<std::string, uint16_t> read = {
        {"FRA", 1036}, {" fra ", 1036}, {"ENU", 1033}, {"eng", 1033}, {"ESP", 1034},
        {"Spa", 1034}, {"CHN", 2052},   {"CHS", 1033}, {"ITA", 1040}, {"JPN", 1041},
        {"POL", 1045}, {"PLK", 1045},   {"DEU", 1033}, {"", 1033},    {"FRANCAIS", 1033},
    };
    for (const auto& [text, id] : read)
        EXPECT_EQ(CLanguageLibrary::LanguageFromAbbreviation(text), id) << "'" << text << "'";
    const std::map<uint16_t, std::string> written = {
        {1033, "ENU"}, {1034, "ESP"}, {1036, "FRA"}, {1040, "ITA"}, {1041, "JPN"},
        {1045, "PLK"}, {2052, "CHN"}, {1031, "ENU"}, {0, "ENU"},
    };
    for (const auto& [id, text] : written)
        EXPECT_EQ(CLanguageLibrary::AbbreviationFromLanguage(id), text) << id;
}

TEST(LanguageAbbreviation, TheSystemsNamesOfLanguages)
{
    struct Case
    {
        uint16_t id;
        const char* abbreviation;
        const char* name;
    };
    const Case cases[] = {
        {1033, "ENU", "English"}, {1036, "FRA", "Français"}, {2052, "CHS", "中文(简体)"},
        {1045, "PLK", "Polski"},  {1031, "DEU", "Deutsch"},  {1049, "", "1049 - ???"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LanguageIds::Abbreviation(c.id), c.abbreviation) << c.id;
        EXPECT_EQ(LanguageIds::DisplayName(c.id), c.name) << c.id;
    }
    const std::map<std::string, uint16_t> locales = {
        {"fr_FR.UTF-8", 1036},
        {"fr", 1036},
        {"en_GB.utf8", 2057},
        {"pl_PL", 1045},
        {"zh_CN.UTF-8", 2052},
        {"zh_TW.UTF-8", 0},
        {"ja_JP.eucjp", 1041},
        {"de_DE@euro", 1031},
        {"C", 0},
        {"POSIX", 0},
        {"", 0},
    };
    for (const auto& [locale, id] : locales)
        EXPECT_EQ(LanguageIds::FromLocaleName(locale), id) << locale;
}

namespace
{
// A program folder with language files, the program's settings and a recorder of the boxes.
class LanguageChoice : public ProgramProfileTest
{
protected:
    // A language file named with abbreviation that declares language (none for 0).
    void AddFile(const std::string& abbreviation, uint16_t language, const std::string& cut)
    {
        std::ofstream out(program.parent_path() / ("JovGEOM" + abbreviation + ".lang"), std::ios::binary);
        if (language)
            out << "language " << language << "\n";
        out << "292\t" << cut << "\n326\t" << cut << ": %1 next time\n";
    }

    TestSupport::ScopedTempDir folder;
    fs::path program = folder.Path() / "JovGEOM";
    TestSupport::MessageRecorder messages{IDOK};
};
} // namespace

TEST_F(LanguageChoice, StartUpTakesTheFirstLanguageWhoseFileLoads)
{
    struct Case
    {
        const char* what;
        const char* stored; // null: no setting
        std::map<std::string, uint16_t> files;
        CLanguageLibrary::SystemLanguages system;
        uint16_t language;
        const char* cut;
    };
    const Case cases[] = {
        {"stored FRA present", "FRA", {{"FRA", 1036}, {"ENU", 1033}}, {1040, 0, 0, 0}, 1036, "FRA"},
        {"stored FRA missing: the user's interface language",
         "FRA",
         {{"ITA", 1040}, {"ENU", 1033}},
         {1040, 1034, 0, 0},
         1040,
         "ITA"},
        {"then the system's interface language",
         "FRA",
         {{"ESP", 1034}, {"ENU", 1033}},
         {1036, 1034, 0, 0},
         1034,
         "ESP"},
        {"then the user's default", "FRA", {{"JPN", 1041}}, {0, 0, 1041, 1045}, 1041, "JPN"},
        {"then the system's default", "FRA", {{"PLK", 1045}}, {0, 0, 0, 1045}, 1045, "PLK"},
        {"then English", "FRA", {{"ENU", 1033}}, {1036, 1036, 1036, 1036}, 1033, "ENU"},
        {"a territory's variant without a file of its own: its language's",
         "ITA",
         {{"FRA", 1036}, {"ENU", 1033}},
         {3084, 0, 0, 0},
         1036,
         "FRA"},
        {"CHN is 2052 in file CHS", "CHN", {{"CHS", 2052}, {"ENU", 1033}}, {}, 2052, "CHS"},
        {"POL", "POL", {{"PLK", 1045}, {"ENU", 1033}}, {}, 1045, "PLK"},
        {"PLK", "PLK", {{"PLK", 1045}, {"ENU", 1033}}, {}, 1045, "PLK"},
        {"other text is English", "DEU", {{"FRA", 1036}, {"ENU", 1033}}, {1036, 0, 0, 0}, 1033, "ENU"},
        {"no setting is English", nullptr, {{"FRA", 1036}, {"ENU", 1033}}, {}, 1033, "ENU"},
        {"no file at all: the own language and texts", "FRA", {}, {1036, 1033, 0, 0}, 0, "Cut"},
    };
    for (const Case& c : cases)
    {
        TestSupport::ScopedTempDir caseFolder;
        program = caseFolder.Path() / "JovGEOM";
        for (const auto& [abbreviation, language] : c.files)
            AddFile(abbreviation, language, abbreviation);
        Profile::CProfile settings;
        if (c.stored)
            settings.WriteProfileString("preferences", "LANGUAGE", c.stored);
        SetProgramProfile(&settings);
        {
            CLanguageLibrary library(program, c.system);
            library.SelectLanguageDll();
            EXPECT_EQ(library.GetCurrentLanguage(), c.language) << c.what;
            EXPECT_EQ(library.IsLibraryLoaded(), c.language != 0) << c.what;
            EXPECT_EQ(LanguageLibrary::GetText(292), c.cut) << c.what;
        }
        EXPECT_EQ(LanguageLibrary::GetText(292), "Cut") << c.what << ": unloaded with the library";
        SetProgramProfile(&profile);
    }
}

TEST_F(LanguageChoice, AFileThatDoesNotLoadKeepsTheLanguageInUse)
{
    AddFile("FRA", 1036, "Coupe");
    {
        std::ofstream(folder.Path() / "JovGEOMITA.lang") << "language 1040\nnot a text\n";
    }
    CLanguageLibrary library(program, {});
    library.SetCurrentLanguage(1036);
    ASSERT_TRUE(library.LoadLanguageLibrary());
    for (const uint16_t language : {1040, 1049}) // unreadable file; no abbreviation
    {
        library.SetCurrentLanguage(language);
        EXPECT_FALSE(library.LoadLanguageLibrary()) << language;
        EXPECT_EQ(LanguageLibrary::GetText(292), "Coupe") << language;
    }
    library.SetCurrentLanguage(0);
    EXPECT_FALSE(library.TryCurrentLanguage());
    EXPECT_EQ(LanguageLibrary::GetText(292), "Coupe");
    EXPECT_EQ(library.GetLibraryPath(2052), folder.Path() / "JovGEOMCHS.lang");
    EXPECT_EQ(library.GetLibraryPath(1049), fs::path());
    // The abbreviation of the help file's name.
    for (const auto& [language, abbreviation] :
         std::map<uint16_t, std::string>{{2052, "CHS"}, {1036, "FRA"}, {1049, "ENU"}, {0, "ENU"}})
    {
        library.SetCurrentLanguage(language);
        EXPECT_EQ(library.GetLanguageAbbreviation(), abbreviation) << language;
    }
}

TEST_F(LanguageChoice, TheListHoldsTheLanguageEachFileDeclares)
{
    AddFile("FRA", 1040, "Taglio"); // named French, declares Italian
    AddFile("ENU", 1033, "Cut");
    AddFile("XYZ", 0, "none");      // declares no language
    AddFile("DE", 1031, "Schnitt"); // not three letters
    {
        std::ofstream(folder.Path() / "OtherFRA.lang") << "language 1036\n";
    }
    {
        std::ofstream(folder.Path() / "JovGEOMESP.txt") << "language 1034\n";
    }
    CLanguageLibrary library(program, {});
    EXPECT_EQ(library.GetOwnLanguage(), 0);
    library.SetCurrentLanguage(1040);
    const auto menu = library.BuildLanguageMenu();
    EXPECT_EQ(library.GetLanguages(), (std::vector<uint16_t>{1033, 1040}));
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].commandId, 28416);
    EXPECT_EQ(menu[0].name, "English");
    EXPECT_FALSE(menu[0].checked);
    EXPECT_EQ(menu[1].commandId, 28417);
    EXPECT_EQ(menu[1].name, "Italiano");
    EXPECT_TRUE(menu[1].checked);
}

TEST_F(LanguageChoice, AChosenLanguageIsStoredAndAnnouncedInItsOwnTexts)
{
    AddFile("ENU", 1033, "Cut");
    AddFile("FRA", 1036, "Coupe");
    AddFile("PLK", 1045, "Cięcie");
    CLanguageLibrary library(program, {});
    library.SelectLanguageDll();
    ASSERT_EQ(library.GetCurrentLanguage(), 1033);
    library.EnumerateLanguages();
    ASSERT_EQ(library.GetLanguages(), (std::vector<uint16_t>{1033, 1036, 1045}));

    library.SelectLanguageByCommand(28416 + 2);
    EXPECT_EQ(profile.GetProfileString("Preferences", "language"), "PLK");
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Cięcie: JovGEOM next time");
    EXPECT_EQ(messages.boxes[0].style, MB_OK | MB_ICONINFORMATION);
    // The choice takes effect at the next start.
    EXPECT_EQ(library.GetCurrentLanguage(), 1033);
    EXPECT_EQ(LanguageLibrary::GetText(292), "Cut");

    for (const int outside : {28416 - 1, 28416 + 3})
        library.SelectLanguageByCommand(outside);
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(profile.GetProfileString("Preferences", "language"), "PLK");
}
