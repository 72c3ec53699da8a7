#pragma once

#include <LanguageFile/LanguageFile.h>
#include <LanguageFile/LanguageIds.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The choice of the user-interface language. Each language's texts live in a language file
// beside the program, named after the program file with the language's three-letter
// abbreviation and ".lang" (JovGEOMFRA.lang beside JovGEOM for 1036); the language a file holds
// is the one it declares, not the one of its name. The loaded file is made the resource source
// of LanguageLibrary::GetText; the program's own texts stand in while none is loaded. Language
// ids are the classic 16-bit ones (1033 English, 1036 French, ...).
class CLanguageLibrary
{
public:
    // The four languages the system offers, in the order the start-up choice tries them after
    // the stored one.
    using SystemLanguages = LanguageIds::SystemLanguages;
    // An entry of the language submenu and of the language choice dialog's list.
    struct LanguageChoice
    {
        int commandId; // kFirstLanguageCommand + position in the language list
        std::string name;
        bool checked; // the current language (its first entry only)
    };

    static constexpr int kFirstLanguageCommand = 28416;
    static constexpr int kLanguageChangedText = 326;

    // Reads the own language from the program file.
    explicit CLanguageLibrary(std::filesystem::path programFile = RunningProgramFile(),
                              SystemLanguages system = LanguageIds::QuerySystemLanguages());
    // Gives the resources back to the program and frees the loaded file.
    ~CLanguageLibrary();
    CLanguageLibrary(const CLanguageLibrary&) = delete;
    CLanguageLibrary& operator=(const CLanguageLibrary&) = delete;

    // The start-up choice: the stored language, the system's four, 1033, then the own language.
    void SelectLanguageDll();
    // Loads the current language, else its language without a territory, else the language's
    // main variant (LanguageIds::WithFallbacks), which then becomes current; false for 0.
    bool TryCurrentLanguage();
    // Loads the file of the current language (none needed for the own language); on failure the
    // file loaded before stays in use.
    bool LoadLanguageLibrary();
    void UnloadLanguageLibrary();
    // Refills the language list: the own language (when not 0), then the language each
    // "<program>???.lang" file declares (none for a file that declares none), in name order.
    void EnumerateLanguages();

    // The menu entries of the language list, enumerated afresh.
    std::vector<LanguageChoice> BuildLanguageMenu();
    // Stores the language of a menu or list entry for the next start and tells the user, in that
    // language where its file loads, with text 326; an id outside the list does nothing.
    void SelectLanguageByCommand(int commandId);

    // The system's abbreviation of the current language, "ENU" when it has none.
    std::string GetLanguageAbbreviation() const;
    // The file that holds a language, empty when the system has no abbreviation for it.
    std::filesystem::path GetLibraryPath(uint16_t language) const;

    uint16_t GetOwnLanguage() const { return m_ownLanguage; }
    uint16_t GetCurrentLanguage() const { return m_currentLanguage; }
    void SetCurrentLanguage(uint16_t language) { m_currentLanguage = language; }
    const std::vector<uint16_t>& GetLanguages() const { return m_languages; }
    bool IsLibraryLoaded() const { return m_library != nullptr; }

    uint16_t GetUserUILanguage() const { return m_system.userUI; }
    uint16_t GetSystemUILanguage() const { return m_system.systemUI; }

    static uint16_t GetFileLanguage(const std::filesystem::path& file);
    // The abbreviations of "Preferences"/"language" (which differ from the system's for 2052).
    static uint16_t LanguageFromAbbreviation(std::string_view text);
    static std::string AbbreviationFromLanguage(uint16_t language);

    static std::filesystem::path RunningProgramFile();

    // The languages of this run, as "Preferences"/"language" stores them: the one in use and
    // those that ship (the own language and each language file's), each once.
    struct RunLanguages
    {
        std::string current;
        std::vector<std::string> offered;
    };
    // Records the current language and the enumerated ones for the options (empty before).
    void PublishRunLanguages();
    static const RunLanguages& GetRunLanguages();

private:
    std::filesystem::path m_programFile;
    SystemLanguages m_system;
    std::vector<uint16_t> m_languages;
    uint16_t m_ownLanguage = 0;
    uint16_t m_currentLanguage = 0;
    std::unique_ptr<LanguageFile> m_library;
};
