/*
 * Moves the settings of the option pages between the program profile and plain structures. Each
 * Load fills its fields with a default for a missing key, and the matching Save writes values
 * back, replacing out-of-range themes and empty folders on the way. Simple check boxes need no
 * code of their own: they are rows in tables, read and written by ReadOptionCheck and
 * WriteOptionCheck. Changes reach the profile when a Save or Write function is called, not before.
 */
#include <Dialogs/OptionSettings.h>
#include <Files/CFicDes99.h>

#include <Services/CLanguageLibrary.h>
#include <Services/ProgramProfile.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>
#include <Services/TextFormat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr const char* kPrefs = "Preferences";

Profile::CProfile& Prefs() { return GetProgramProfile(); }

// The abbreviation of the interface language in use; English before the program chose one.
std::string InUse()
{
    const std::string& current = CLanguageLibrary::GetRunLanguages().current;
    return current.empty() ? "ENU" : current;
}

std::string OrTemp(const std::string& folder) { return folder.empty() ? Pathes::GetTempDirectory() : folder; }
} // namespace

bool ReadOptionCheck(const OptionCheck& option)
{
    const bool set = Prefs().GetProfileInt(option.section, option.key, option.defaultValue) != 0;
    // An inverted option is ticked when the stored value is 0: a stored 1 with inverted set reads
    // as unticked.
    return set != option.inverted;
}

void WriteOptionCheck(const OptionCheck& option, bool checked)
{
    // The same comparison as in ReadOptionCheck, run backwards, so a tick that is written reads
    // back as the same tick.
    Prefs().WriteProfileInt(option.section, option.key, checked != option.inverted ? 1 : 0);
}

// A value outside 0 to 17 falls back to the default 2, not to the nearest limit: 18 gives 2.
int32_t ClampedTheme(int32_t stored) { return stored >= 0 && stored <= 17 ? stored : 2; }
// Works the same way for 0 to 5, with 1 as the fallback.
int32_t ClampedColourScheme(int32_t stored) { return stored >= 0 && stored <= 5 ? stored : 1; }

void DisplayOptions::Load()
{
    Profile::CProfile& profile = Prefs();
    whiteBackground = profile.GetProfileInt(kPrefs, "Fond Ecran", 0) != 0;
    origin = profile.GetProfileInt(kPrefs, "Origine", 1) != 0;
    inches = profile.GetProfileInt(kPrefs, "conv_unit", 0) != 0;
    menusWithIcons = profile.GetProfileInt(kPrefs, "MenusAvecIcones", 0) != 0;
    theme = ClampedTheme(profile.GetProfileInt(kPrefs, "Theme", 2));
    colourScheme = ClampedColourScheme(profile.GetProfileInt(kPrefs, "ThemeCouleur", 1));
    // The language in use among those that ship: a stored choice waiting for the next start, or
    // a language whose file is missing, is not what the interface shows.
    const CLanguageLibrary::RunLanguages& run = CLanguageLibrary::GetRunLanguages();
    // The list holds at least the language in use, so index 0 below is valid even when the search
    // finds nothing.
    languages = run.offered.empty() ? std::vector<std::string>{InUse()} : run.offered;
    const auto shown = std::find(languages.begin(), languages.end(), InUse());
    language = shown != languages.end() ? static_cast<int32_t>(shown - languages.begin()) : 0;
}

std::string DisplayOptions::LanguageCode() const
{
    // An index outside the list, such as -1 for no selection, gives the language in use, and Save
    // then leaves the stored language alone.
    return language >= 0 && language < static_cast<int32_t>(languages.size())
               ? languages[static_cast<std::size_t>(language)]
               : InUse();
}

void DisplayOptions::Save() const
{
    Profile::CProfile& profile = Prefs();
    profile.WriteProfileInt(kPrefs, "Origine", origin ? 1 : 0);
    profile.WriteProfileInt(kPrefs, "conv_unit", inches ? 1 : 0);
    profile.WriteProfileInt(kPrefs, "MenusAvecIcones", menusWithIcons ? 1 : 0);
    // Clamped again here because the field may have been changed since Load.
    profile.WriteProfileInt(kPrefs, "Theme", ClampedTheme(theme));
    profile.WriteProfileInt(kPrefs, "ThemeCouleur", ClampedColourScheme(colourScheme));
    // OK for another setting leaves the language as it was stored.
    if (LanguageCode() != InUse())
        profile.WriteProfileString(kPrefs, "language", LanguageCode());
}

// Brings typed text to three decimals: "0.03" becomes "0.030". Text that does not start with a
// number gives "0.000", and anything after the number is dropped.
std::string ToleranceText(const std::string& text)
{
    char buffer[64];
    const double value = std::strtod(text.c_str(), nullptr);
    // snprintf cuts a very long number to the buffer and still ends it with a null.
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

void FolderOptions::Load()
{
    Profile::CProfile& profile = Prefs();
    const std::string temp = Pathes::GetTempDirectory();
    defaultFolder = profile.GetProfileString("FILES", "REP DEFAUT", temp);
    workFolder = profile.GetProfileString("FILES", "REP TRAVAUX", temp);
    // One key holds both the switch and the period: 0 means off, and another value is the period
    // itself.
    const int32_t stored = profile.GetProfileInt(kPrefs, "sauvegarde auto", 0);
    autosave = stored != 0;
    period = stored;
    // The default goes through the same formatting, so the field shows "0.030" when nothing is
    // stored.
    tolerance = ToleranceText(profile.GetProfileString(kPrefs, "PRECPTINT", "0.03"));
}

void FolderOptions::Save() const
{
    Profile::CProfile& profile = Prefs();
    // An emptied folder field is saved as the temporary directory rather than as an empty path.
    profile.WriteProfileString("FILES", "REP TRAVAUX", OrTemp(workFolder));
    profile.WriteProfileString("FILES", "REP DEFAUT", OrTemp(defaultFolder));
    // Switching autosave off writes 0 over the period, so a period of 10 is not there at the next
    // Load. A period of 0 with autosave on also reads back as off.
    profile.WriteProfileInt(kPrefs, "sauvegarde auto", autosave ? period : 0);
    profile.WriteProfileString(kPrefs, "PRECPTINT", ToleranceText(tolerance));
}

// Each row gives an identifier, section, key, default and inverted flag. The table is static, so
// the returned reference stays valid after the call. The array size is part of the return type and
// must change together with the rows.
const std::array<OptionCheck, 6>& FolderChecks()
{
    static const std::array<OptionCheck, 6> checks{{
        {"1623", "FILES", "DIRINLASTSAVED", 0, false},
        {"1409", "construction", "Segment droite", 0, true},
        {"1627", kPrefs, "ZeroTable", 1, false},
        {"1648", kPrefs, "SymVertTableAuto", 0, false},
        {"1649", kPrefs, "SymHorizTableAuto", 0, false},
        {"1650", kPrefs, "SupprEntDoubleAuto", 0, false},
    }};
    return checks;
}

const std::array<OptionCheck, 7>& NativeFileChecks()
{
    static const std::array<OptionCheck, 7> checks{{
        {"1384", kPrefs, "FichiersNettoyer", CFicDes99::CleanUpByDefault, false},
        {"1383", kPrefs, "FichiersEntDoubles", CFicDes99::DuplicatesByDefault, false},
        {"1392", kPrefs, "FichiersForcerV8", 0, false},
        {"1393", kPrefs, "FichiersIncluSsd", 1, false},
        {"1394", kPrefs, "FichiersActuSsd", 0, false},
        {"1395", kPrefs, "FichiersActuSsdQuest", 0, false},
        {"1397", kPrefs, "FichiersAfficheMsgErr", 1, true},
    }};
    return checks;
}

const std::array<OptionCheck, 2>& ExchangeFileChecks()
{
    static const std::array<OptionCheck, 2> checks{{
        {"1382", kPrefs, "ExportDXFWMF", 0, false},
        {"1625", kPrefs, "DXFConvType", 1, true},
    }};
    return checks;
}

void ExchangeOptions::Load()
{
    // Any non-zero value is brought to 1, while the text height is taken as stored.
    importColour = Prefs().GetProfileInt(kPrefs, "ImportColorDXF", 0) != 0 ? 1 : 0;
    plotTextHeight = Prefs().GetProfileInt("Traceur", "texte", 8);
}

void ExchangeOptions::Save() const
{
    Prefs().WriteProfileInt(kPrefs, "ImportColorDXF", importColour);
    Prefs().WriteProfileInt("Traceur", "texte", plotTextHeight);
}

void CatalogueOptions::Load()
{
    Profile::CProfile& profile = Prefs();
    windowKind = profile.GetProfileInt("DEFAUTCATALOGUES", "CATALOGUESAFFTYPEWIN", 0);
    // Keys are numbered from 1 and the array from 0: paths[0] is stored under CAT1. A missing key
    // gives an empty path.
    for (std::size_t i = 0; i < paths.size(); ++i)
        paths[i] = profile.GetProfileString("DEFAUTCATALOGUES", "CAT" + std::to_string(i + 1), "");
}

void CatalogueOptions::Save() const
{
    Profile::CProfile& profile = Prefs();
    profile.WriteProfileInt("DEFAUTCATALOGUES", "CATALOGUESAFFTYPEWIN", windowKind);
    // Empty paths are written too, so that a cleared entry replaces the one stored earlier.
    for (std::size_t i = 0; i < paths.size(); ++i)
        profile.WriteProfileString("DEFAUTCATALOGUES", "CAT" + std::to_string(i + 1), paths[i]);
}

// Copies the grid switch and both steps from the engine to the profile; the engine is const and
// stays as it is.
void WriteEngineGrid(const CEG& engine)
{
    Profile::CProfile& profile = Prefs();
    profile.WriteProfileInt(kPrefs, "Grille", engine.IsGridOn());
    profile.WriteProfileString(kPrefs, "Grille X", FixedText(engine.GetGridStepX(), 5, 3));
    profile.WriteProfileString(kPrefs, "Grille Y", FixedText(engine.GetGridStepY(), 5, 3));
}
