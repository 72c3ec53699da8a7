#include <Services/CLanguageLibrary.h>
#include <Services/Pathes.h>

#include <Services/ProgramProfile.h>
#include <LanguageFile/LanguageLibraries.h>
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
// What the system knows of each language the program has texts for.
struct KnownLanguage
{
    uint16_t id;
    const char* abbreviation;  // the system's, as in the file names
    const char* nativeName;
    const char* localeCode;    // the language part of a locale name
};
constexpr std::array<KnownLanguage, 7> kKnownLanguages = {{
    {1033, "ENU", "English", "en"},
    {1034, "ESP", "Español", "es"},
    {1036, "FRA", "Français", "fr"},
    {1040, "ITA", "Italiano", "it"},
    {1041, "JPN", "日本語", "ja"},
    {1045, "PLK", "Polski", "pl"},
    {2052, "CHS", "中文(简体)", "zh"},
}};

const KnownLanguage* FindKnown(uint16_t id)
{
    for (const KnownLanguage& known : kKnownLanguages)
        if (known.id == id)
            return &known;
    return nullptr;
}

struct StoredAbbreviation
{
    const char* text;
    uint16_t id;
};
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

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string FirstSet(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (std::string value = Environment(name); !value.empty())
            return value;
    return {};
}

// The LANG of the system's locale settings.
std::string SystemLocaleName()
{
    for (const char* file : {"/etc/locale.conf", "/etc/default/locale"})
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
        {
            if (line.rfind("LANG=", 0) != 0)
                continue;
            std::string value = line.substr(5);
            value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
            return value;
        }
    }
    return {};
}

std::string ReplaceFirstInsert(std::string text, const std::string& insert)
{
    for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at))
    {
        text.replace(at, 2, insert);
        at += insert.size();
    }
    return text;
}
} // namespace

CLanguageLibrary::CLanguageLibrary(std::filesystem::path programFile, SystemLanguages system)
    : m_programFile(std::move(programFile)), m_system(system),
      m_ownLanguage(GetFileLanguage(m_programFile))
{
}

CLanguageLibrary::~CLanguageLibrary() { UnloadLanguageLibrary(); }

void CLanguageLibrary::SelectLanguageDll()
{
    const std::string stored =
        GetProgramProfile().GetProfileString(kLanguageSection, kLanguageKey, "ENU");
    const uint16_t candidates[] = {LanguageFromAbbreviation(stored), m_system.userUI,
                                   m_system.systemUI, m_system.userDefault,
                                   m_system.systemDefault, kEnglish, m_ownLanguage};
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
    return m_currentLanguage != 0 && LoadLanguageLibrary();
}

bool CLanguageLibrary::LoadLanguageLibrary()
{
    if (m_currentLanguage == m_ownLanguage)
    {
        UnloadLanguageLibrary();
        return true;
    }
    std::unique_ptr<LanguageFile> library = LanguageLibraries::ReadLibrary(GetLibraryPath(m_currentLanguage));
    if (!library)
        return false;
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
        const bool current = !checked && m_languages[i] == m_currentLanguage;
        checked = checked || current;
        choices.push_back({kFirstLanguageCommand + static_cast<int>(i),
                           GetLanguageDisplayName(m_languages[i]), current});
    }
    return choices;
}

void CLanguageLibrary::SelectLanguageByCommand(int commandId)
{
    const int position = commandId - kFirstLanguageCommand;
    if (position < 0 || position >= static_cast<int>(m_languages.size()))
        return;
    const uint16_t chosen = m_languages[static_cast<std::size_t>(position)];
    GetProgramProfile().WriteProfileString(kLanguageSection, kLanguageKey,
                                           AbbreviationFromLanguage(chosen));
    const uint16_t previous = m_currentLanguage;
    m_currentLanguage = chosen;
    LoadLanguageLibrary();
    const std::string message = LanguageLibrary::GetText(kLanguageChangedText);
    m_currentLanguage = previous;
    LoadLanguageLibrary();
    AskMessageBox({ReplaceFirstInsert(message, kApplicationName), kApplicationName,
                   MB_OK | MB_ICONINFORMATION});
}

std::string CLanguageLibrary::GetLanguageAbbreviation() const
{
    const std::string abbreviation = SystemAbbreviation(m_currentLanguage);
    return abbreviation.empty() ? "ENU" : abbreviation;
}

std::filesystem::path CLanguageLibrary::GetLibraryPath(uint16_t language) const
{
    const std::filesystem::path beside = LanguageLibraries::LibraryPath(m_programFile, SystemAbbreviation(language));
    std::error_code error;
    // Only an installed program, whose folder holds no language file, reads the data folders'.
    if (beside.empty() || std::filesystem::exists(beside, error) ||
        !LanguageLibraries::FindLibraries(m_programFile).empty())
        return beside;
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

std::string CLanguageLibrary::GetLanguageDisplayName(uint16_t language)
{
    if (const KnownLanguage* known = FindKnown(language))
        return known->nativeName;
    return std::to_string(language) + " - ???";
}

std::string CLanguageLibrary::SystemAbbreviation(uint16_t language)
{
    const KnownLanguage* known = FindKnown(language);
    return known ? known->abbreviation : "";
}

uint16_t CLanguageLibrary::LanguageFromAbbreviation(std::string_view text)
{
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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

uint16_t CLanguageLibrary::LanguageFromLocaleName(std::string_view locale)
{
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    const std::size_t territoryStart = locale.find('_');
    const std::string_view territory =
        territoryStart == std::string_view::npos
            ? std::string_view()
            : locale.substr(territoryStart + 1, locale.find_first_of(".@", territoryStart) -
                                                    territoryStart - 1);
    // Traditional Chinese has texts of its own that the program does not carry.
    if (code == "zh" && (territory == "TW" || territory == "HK" || territory == "MO"))
        return 0;
    for (const KnownLanguage& known : kKnownLanguages)
        if (code == known.localeCode)
            return known.id;
    return 0;
}

std::filesystem::path CLanguageLibrary::RunningProgramFile()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

CLanguageLibrary::SystemLanguages CLanguageLibrary::QuerySystemLanguages()
{
    std::string userUI = Environment("LANGUAGE");
    userUI = userUI.substr(0, userUI.find(':'));
    if (userUI.empty())
        userUI = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
    const uint16_t system = LanguageFromLocaleName(SystemLocaleName());
    return {LanguageFromLocaleName(userUI), system,
            LanguageFromLocaleName(FirstSet({"LC_ALL", "LANG"})), system};
}
