/*
 * Chooses the language of the program's texts and keeps the matching language file loaded.
 * SelectLanguageDll runs its candidates through TryCurrentLanguage and LoadLanguageLibrary; the
 * file that loads is owned by m_library and registered with LanguageLibrary, whose GetText then
 * reads from it. The menu side works on m_languages, which must be filled before
 * SelectLanguageByCommand can turn a command into a language. A choice made there is stored in the
 * profile, and the language in use is put back.
 */
#include <Services/CLanguageLibrary.h>
#include <Services/Pathes.h>

#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <LanguageFile/LanguageLibraries.h>
#include <LanguageFile/LanguageIds.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace
{
struct StoredAbbreviation
{
    const char* text;
    uint16_t id;
};
// Two spellings can lead to one id, such as ENG and ENU to 1033. AbbreviationFromLanguage writes a
// single one of them, which must stay in this table for a stored choice to be read again.
constexpr std::array<StoredAbbreviation, 10> kStoredAbbreviations = {{
    {"FRA", 1036},
    {"ENU", 1033},
    {"ENG", 1033},
    {"ESP", 1034},
    {"SPA", 1034},
    {"CHN", 2052},
    {"ITA", 1040},
    {"JPN", 1041},
    {"POL", 1045},
    {"PLK", 1045},
}};

constexpr uint16_t kEnglish = 1033;
constexpr const char* kLanguageSection = "Preferences";
constexpr const char* kLanguageKey = "language";
constexpr const char* kApplicationName = "JovGEOM";

std::string ReplaceFirstInsert(std::string text, const std::string& insert)
{
    // The search resumes behind the inserted text, so a "%1" inside insert is not replaced again
    // and the loop ends.
    for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at))
    {
        text.replace(at, 2, insert);
        at += insert.size();
    }
    return text;
}
} // namespace

// The own language is read through the member because the parameter has been moved from;
// m_programFile must therefore be declared before m_ownLanguage.
CLanguageLibrary::CLanguageLibrary(std::filesystem::path programFile, SystemLanguages system)
    : m_programFile(std::move(programFile)), m_system(system), m_ownLanguage(GetFileLanguage(m_programFile))
{
}

CLanguageLibrary::~CLanguageLibrary() { UnloadLanguageLibrary(); }

void CLanguageLibrary::SelectLanguageDll()
{
    const std::string stored = GetProgramProfile().GetProfileString(kLanguageSection, kLanguageKey, "ENU");
    // In order of preference. A missing or unknown stored abbreviation reads as 1033, so the
    // system's languages are reached only when the first candidate and its fallbacks fail to load.
    const uint16_t candidates[] = {
        LanguageFromAbbreviation(stored), m_system.userUI, m_system.systemUI, m_system.userDefault,
        m_system.systemDefault,           kEnglish,        m_ownLanguage};
    for (const uint16_t language : candidates)
    {
        m_currentLanguage = language;
        if (TryCurrentLanguage())
            return;
    }
    // Not even the own language: the program runs on its built-in texts.
    m_currentLanguage = m_ownLanguage;
}

bool CLanguageLibrary::TryCurrentLanguage()
{
    // The fallback list is built once, from the language on entry, so overwriting
    // m_currentLanguage in the loop does not disturb it. On success the member names the language
    // that really loaded; on failure it holds the last one tried and the caller sets it again.
    for (const uint16_t language : LanguageIds::WithFallbacks(m_currentLanguage))
    {
        m_currentLanguage = language;
        if (LoadLanguageLibrary())
            return true;
    }
    return false;
}

bool CLanguageLibrary::LoadLanguageLibrary()
{
    // The own language needs no file: with none registered, GetText answers from the built-in
    // texts.
    if (m_currentLanguage == m_ownLanguage)
    {
        UnloadLanguageLibrary();
        return true;
    }
    std::unique_ptr<LanguageFile> library = LanguageLibraries::ReadLibrary(GetLibraryPath(m_currentLanguage));
    if (!library)
        return false;
    // The new file is already read here, so a failed read leaves the previous one in use.
    // Unloading comes first because it withdraws the registered pointer while the file behind it
    // still exists.
    UnloadLanguageLibrary();
    m_library = std::move(library);
    LanguageLibrary::SetResourceSource(m_library.get());
    return true;
}

void CLanguageLibrary::UnloadLanguageLibrary()
{
    if (!m_library)
        return;
    if (LanguageLibrary::GetResourceSource() == m_library.get())
        LanguageLibrary::SetResourceSource(nullptr);
    m_library.reset();
}

void CLanguageLibrary::EnumerateLanguages()
{
    m_languages.clear();
    if (m_ownLanguage != 0)
        m_languages.push_back(m_ownLanguage);
    // The files beside the program; an installed program, whose folder holds none, takes those
    // of the first data folder that has some.
    std::vector<std::filesystem::path> files = LanguageLibraries::FindLibraries(m_programFile);
    for (const std::string& folder : Pathes::GetInstalledDataDirectories())
    {
        if (!files.empty())
            break;
        files = LanguageLibraries::FindLibraries(std::filesystem::u8path(folder) / m_programFile.filename());
    }
    for (const auto& file : files)
        if (const uint16_t language = GetFileLanguage(file))
            m_languages.push_back(language);
}

std::vector<CLanguageLibrary::LanguageChoice> CLanguageLibrary::BuildLanguageMenu()
{
    EnumerateLanguages();
    std::vector<LanguageChoice> choices;
    bool checked = false;
    for (std::size_t i = 0; i < m_languages.size(); ++i)
    {
        // Two files may carry the same language; only the first match gets the check mark.
        const bool current = !checked && m_languages[i] == m_currentLanguage;
        checked = checked || current;
        choices.push_back(
            {kFirstLanguageCommand + static_cast<int>(i), LanguageIds::DisplayName(m_languages[i]), current});
    }
    return choices;
}

void CLanguageLibrary::SelectLanguageByCommand(int commandId)
{
    const int position = commandId - kFirstLanguageCommand;
    if (position < 0 || position >= static_cast<int>(m_languages.size()))
        return;
    const uint16_t chosen = m_languages[static_cast<std::size_t>(position)];
    GetProgramProfile().WriteProfileString(kLanguageSection, kLanguageKey, AbbreviationFromLanguage(chosen));
    // The chosen language is loaded just long enough to fetch the notice in it. If its file cannot
    // be read, the notice comes from the texts still loaded.
    const uint16_t previous = m_currentLanguage;
    m_currentLanguage = chosen;
    LoadLanguageLibrary();
    const std::string message = LanguageLibrary::GetText(kLanguageChangedText);
    m_currentLanguage = previous;
    LoadLanguageLibrary();
    AskMessageBox({ReplaceFirstInsert(message, kApplicationName), kApplicationName, MB_OK | MB_ICONINFORMATION});
}

std::string CLanguageLibrary::GetLanguageAbbreviation() const
{
    const std::string abbreviation = LanguageIds::Abbreviation(m_currentLanguage);
    return abbreviation.empty() ? "ENU" : abbreviation;
}

std::filesystem::path CLanguageLibrary::GetLibraryPath(uint16_t language) const
{
    const std::filesystem::path beside =
        LanguageLibraries::LibraryPath(m_programFile, LanguageIds::Abbreviation(language));
    std::error_code error;
    // Only an installed program, whose folder holds no language file, reads the data folders'.
    if (beside.empty() || std::filesystem::exists(beside, error) ||
        !LanguageLibraries::FindLibraries(m_programFile).empty())
        return beside;
    // The data folders are searched in order for the same file name. Without a match the path
    // beside the program is returned, though no file is there.
    for (const std::string& folder : Pathes::GetInstalledDataDirectories())
        if (const std::filesystem::path shipped = std::filesystem::u8path(folder) / beside.filename();
            std::filesystem::is_regular_file(shipped, error))
            return shipped;
    return beside;
}

uint16_t CLanguageLibrary::GetFileLanguage(const std::filesystem::path& file)
{
    return LanguageFile::ReadLanguage(file);
}

// Case and surrounding blanks do not matter: " fra " becomes "FRA" and gives 1036.
uint16_t CLanguageLibrary::LanguageFromAbbreviation(std::string_view text)
{
    const std::string upper = strings::UpperAscii(strings::Trim(text, strings::kWhiteSpace));
    for (const StoredAbbreviation& stored : kStoredAbbreviations)
        if (upper == stored.text)
            return stored.id;
    return kEnglish;
}

std::string CLanguageLibrary::AbbreviationFromLanguage(uint16_t language)
{
    switch (language)
    {
    case 1034:
        return "ESP";
    case 1036:
        return "FRA";
    case 1040:
        return "ITA";
    case 1041:
        return "JPN";
    case 1045:
        return "PLK";
    case 2052:
        return "CHN";
    default:
        return "ENU";
    }
}

namespace
{
CLanguageLibrary::RunLanguages& PublishedLanguages()
{
    static CLanguageLibrary::RunLanguages languages;
    return languages;
}
} // namespace

void CLanguageLibrary::PublishRunLanguages()
{
    EnumerateLanguages();
    RunLanguages& published = PublishedLanguages();
    published.current = AbbreviationFromLanguage(m_currentLanguage);
    published.offered.clear();
    for (const uint16_t language : m_languages)
    {
        // Languages without a case in AbbreviationFromLanguage share ENU, so codes are compared,
        // not ids, and each code is offered once.
        const std::string code = AbbreviationFromLanguage(language);
        if (std::find(published.offered.begin(), published.offered.end(), code) == published.offered.end())
            published.offered.push_back(code);
    }
    // The language in use is offered even without a file of its own (the built-in texts).
    if (std::find(published.offered.begin(), published.offered.end(), published.current) == published.offered.end())
        published.offered.insert(published.offered.begin(), published.current);
}

const CLanguageLibrary::RunLanguages& CLanguageLibrary::GetRunLanguages() { return PublishedLanguages(); }

std::filesystem::path CLanguageLibrary::RunningProgramFile()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}
