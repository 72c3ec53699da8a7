#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The preferences the options sheet edits, read from and written to the program's profile
// without widgets: the pages only show these values and read them back.

// A check box stored as an integer key; an inverted box is shown checked when the key holds 0.
struct OptionCheck
{
    const char* id; // the control's number
    const char* section;
    const char* key;
    int32_t defaultValue;
    bool inverted;
};

// Whether the box of option is checked for the profile's value.
bool ReadOptionCheck(const OptionCheck& option);
void WriteOptionCheck(const OptionCheck& option, bool checked);

// A stored theme outside 0..17 is 2; a colour scheme outside 0..5 is 1.
int32_t ClampedTheme(int32_t stored);
int32_t ClampedColourScheme(int32_t stored);

// Display page settings other than the grid, which the engine holds.
struct DisplayOptions
{
    bool whiteBackground = false;
    bool origin = true;
    bool inches = false;
    bool menusWithIcons = false;
    int32_t theme = 2;
    int32_t colourScheme = 1;
    // The interface languages that ship ("ENU", "FRA", ...), and the index of the one shown:
    // the language in use.
    std::vector<std::string> languages{"ENU"};
    int32_t language = 0;

    void Load();
    // "Origine", "conv_unit", "MenusAvecIcones", "Theme", "ThemeCouleur" and, only when another
    // language than the one in use was chosen, "language" (the background is stored by the
    // view's background commands).
    void Save() const;
    // The abbreviation of the language shown, the language in use for an index outside the list.
    std::string LanguageCode() const;
};

class CEG;

// The engine's grid written to "Preferences" ("Grille", "Grille X", "Grille Y" with "%5.3f").
void WriteEngineGrid(const CEG& engine);

// The folders page's texts and numbers (its check boxes are FolderChecks()).
struct FolderOptions
{
    static constexpr int32_t kMaxFolder = 100;
    static constexpr int32_t kMaxTolerance = 10;
    static constexpr int32_t kMaxPeriod = 1000;

    std::string defaultFolder;
    std::string workFolder;
    bool autosave = false;
    int32_t period = 0;
    std::string tolerance = "0.030";

    void Load();
    // An empty folder is written as the temporary folder; the period as 0 without autosave.
    void Save() const;
};

// "%.3f" of the text's number; a text that is no number is 0.000.
std::string ToleranceText(const std::string& text);

// The check boxes of the folders, native-file and exchange-file pages, in their control order.
const std::array<OptionCheck, 6>& FolderChecks();
const std::array<OptionCheck, 7>& NativeFileChecks();
const std::array<OptionCheck, 2>& ExchangeFileChecks();

// The exchange-file page's choice and number.
struct ExchangeOptions
{
    int32_t importColour = 0; // 0 or 1
    int32_t plotTextHeight = 8;

    void Load();
    void Save() const;
};

// The catalogue page: the kind of catalogue window and eight default catalogues.
struct CatalogueOptions
{
    static constexpr int32_t kMaxPath = 250;

    int32_t windowKind = 0;
    std::array<std::string, 8> paths;

    void Load();
    void Save() const;
};
