/*
 * Checks the language table from the outside: locale names to identifiers and file names, menu
 * names and fallbacks, and the choice among the environment's variables and the system's files.
 * The environment is passed in as a function and the system's files are temporary ones, so the
 * results do not depend on the machine's own language settings.
 */
#include <LanguageFile/LanguageIds.h>
#include <LanguageFile/LanguageLibraries.h>

#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace
{
// Both programs name their language files after the identifier's abbreviation.
std::string FileOf(const char* program, uint16_t language)
{
    // The folder is made up and need not exist, since LibraryPath just composes a name.
    return LanguageLibraries::LibraryPath(std::filesystem::path("/opt/bin") / program,
                                          LanguageIds::Abbreviation(language))
        .filename()
        .string();
}
} // namespace

TEST(LanguageIds, ALocaleGivesOneLanguageAndOneFileToBothPrograms)
{
    struct Case
    {
        const char* locale;
        uint16_t id;
        const char* name; // of the 3D program's file; the 2D program's differs only in its stem
    };
    // The rows cover codesets, a modifier, both separators, territories without a row of their own
    // (en_AU and es_MX end at the main variant) and names that give no language.
    const Case cases[] = {
        {"en_US.UTF-8", 1033, "Jovalen3DENU.lang"},
        {"en_GB.utf8", 2057, "Jovalen3DENG.lang"},
        {"en_AU", 1033, "Jovalen3DENU.lang"},
        {"de_DE@euro", 1031, "Jovalen3DDEU.lang"},
        {"de_AT.UTF-8", 3079, "Jovalen3DDEA.lang"},
        {"de_CH", 2055, "Jovalen3DDES.lang"},
        {"fr_FR.UTF-8", 1036, "Jovalen3DFRA.lang"},
        {"fr", 1036, "Jovalen3DFRA.lang"},
        {"fr_CA.UTF-8", 3084, "Jovalen3DFRC.lang"},
        {"fr_BE", 2060, "Jovalen3DFRB.lang"},
        {"fr-CH", 4108, "Jovalen3DFRS.lang"},
        {"es_MX.UTF-8", 1034, "Jovalen3DESP.lang"},
        {"it_IT", 1040, "Jovalen3DITA.lang"},
        {"ja_JP.eucjp", 1041, "Jovalen3DJPN.lang"},
        {"pl_PL", 1045, "Jovalen3DPLK.lang"},
        {"pt_BR.UTF-8", 1046, "Jovalen3DPTB.lang"},
        {"pt_PT", 2070, "Jovalen3DPTG.lang"},
        {"zh_CN.UTF-8", 2052, "Jovalen3DCHS.lang"},
        {"zh_TW.UTF-8", 0, ""},
        {"zh_HK", 0, ""},
        {"sw_KE", 0, ""},
        {"C", 0, ""},
        {"C.UTF-8", 0, ""},
        {"POSIX", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases)
    {
        const uint16_t id = LanguageIds::FromLocaleName(c.locale);
        EXPECT_EQ(id, c.id) << c.locale;
        // For identifier 0 the abbreviation is empty, so LibraryPath returns an empty path, whose
        // file name matches the "" of the table.
        EXPECT_EQ(FileOf("Jovalen3D", id), c.name) << c.locale;
        std::string geom = c.name;
        // The guard keeps an empty name empty; replace would turn it into "JovGEOM".
        if (!geom.empty())
            geom.replace(0, std::string("Jovalen3D").size(), "JovGEOM");
        EXPECT_EQ(FileOf("JovGEOM", id), geom) << c.locale;
    }
}

TEST(LanguageIds, NamesAndFallbacks)
{
    const std::map<uint16_t, std::string> names = {
        {1033, "English"}, {1036, "Français"}, {3084, "Français (Canada)"}, {2052, "中文(简体)"}, {1049, "1049 - ???"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(LanguageIds::DisplayName(id), name) << id;

    // A territory's variant falls back on its language, then the language's main variant.
    const std::map<uint16_t, std::vector<uint16_t>> fallbacks = {
        {3084, {3084, 12, 1036}}, {2057, {2057, 9, 1033}}, {1036, {1036, 12}}, {12, {12, 1036}}, {0, {}},
    };
    // 3084 & 0x3FF is 12, and 12 | 0x400 is 1036. For 12 itself the first step is a repeat and is
    // left out.
    for (const auto& [id, tried] : fallbacks)
        EXPECT_EQ(LanguageIds::WithFallbacks(id), tried) << id;
}

TEST(LanguageIds, TheSystemIsAskedInTheOrderOfItsVariables)
{
    TestSupport::ScopedTempDir folder;
    // A file that can be read but names no LANG, so the search has to go on past it.
    const std::string empty = (folder.Path() / "empty.conf").string();
    const std::string conf = (folder.Path() / "locale.conf").string();
    std::ofstream(empty) << "# no language here\n";
    // The LC_TIME line must be passed over and the quotes removed; pl_PL then gives the 1045 that
    // each case expects for the system.
    std::ofstream(conf) << "LC_TIME=en_GB.UTF-8\nLANG=\"pl_PL.UTF-8\"\n";

    struct Case
    {
        const char* what;
        std::map<std::string, std::string> environment;
        // In the order userUI, systemUI, userDefault, systemDefault.
        LanguageIds::SystemLanguages expected;
    };
    // Each case sets the variables apart by language, so the identifier shows which variable won:
    // in the second, 1040 means LC_ALL, 1041 would be LC_MESSAGES and 1034 LANG.
    const Case cases[] = {
        {"LANGUAGE's first entry for the interface, LANG for the locale",
         {{"LANGUAGE", "fr_CA:en"}, {"LANG", "de_DE.UTF-8"}},
         {3084, 1045, 1031, 1045}},
        {"LC_ALL over LC_MESSAGES over LANG",
         {{"LC_ALL", "it_IT"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "es_ES"}},
         {1040, 1045, 1040, 1045}},
        {"LC_MESSAGES names the interface only",
         {{"LC_MESSAGES", "ja_JP"}, {"LANG", "es_ES"}},
         {1041, 1045, 1034, 1045}},
        {"an empty LANGUAGE is not set", {{"LANGUAGE", ""}, {"LANG", "fr_FR"}}, {1036, 1045, 1036, 1045}},
        {"nothing set", {}, {0, 1045, 0, 1045}},
        {"the C locale", {{"LC_ALL", "C.UTF-8"}}, {0, 1045, 0, 1045}},
    };
    for (const Case& c : cases)
    {
        // Stands in for getenv: an unset variable gives an empty string, as the Environment type
        // asks.
        const auto environment = [&c](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::string() : found->second;
        };
        // The missing file and the one without LANG come first, so the system's answer shows that
        // both were passed over.
        const LanguageIds::SystemLanguages got =
            LanguageIds::QuerySystemLanguages(environment, {(folder.Path() / "missing.conf").string(), empty, conf});
        EXPECT_EQ(got.userUI, c.expected.userUI) << c.what;
        EXPECT_EQ(got.systemUI, c.expected.systemUI) << c.what;
        EXPECT_EQ(got.userDefault, c.expected.userDefault) << c.what;
        EXPECT_EQ(got.systemDefault, c.expected.systemDefault) << c.what;
    }
}
