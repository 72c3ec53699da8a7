/*
 * Keeps one list of texts, shared by the whole program, that is fed from two sides. Texts used at
 * run time enter at the front through AddRecentText, while numbered default texts from a profile
 * are stored at the index equal to their entry number. The loaders start at entry 1, so index 0
 * stays free for the text used last. DefaultTextChoices turns the list into display rows that lead
 * back to the full texts by index.
 */
#include <Operations/RecentTexts.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <algorithm>

std::vector<std::string>& RecentTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

void AddRecentText(const std::string& text)
{
    std::vector<std::string>& texts = RecentTexts();
    // A text already listed keeps its place; it is not moved to the front.
    if (std::find(texts.begin(), texts.end(), text) != texts.end())
        return;
    // With default texts configured, only slot 0 is overwritten: an insertion would shift every
    // numbered entry away from its index.
    if (GetProgramProfile().GetProfileInt("ListeDefautTextes", "Nb DefautTextes", 0) > 0)
    {
        if (texts.empty())
            texts.push_back(text);
        else
            texts.front() = text;
        return;
    }
    texts.insert(texts.begin(), text);
    if (texts.size() > MaxRecentTexts)
        texts.resize(MaxRecentTexts);
}

namespace
{
constexpr const char* ListSection = "ListeDefautTextes";
constexpr const char* CountKey = "Nb DefautTextes";
constexpr int32_t MaxDefaultTexts = 19;

// Entries are stored on one line, so "a|b" becomes "a\r\nb".
std::string WithLineBreaks(const std::string& stored)
{
    std::string out;
    for (const char c : stored)
        if (c == '|')
            out += "\r\n";
        else
            out += c;
    return out;
}

void StoreEntry(std::size_t index, const std::string& text)
{
    std::vector<std::string>& texts = RecentTexts();
    // Growing fills the gap with empty strings: entry 1 stored in an empty list also creates an
    // empty slot 0.
    if (texts.size() <= index)
        texts.resize(index + 1);
    texts[index] = text;
}

std::string EntryKey(int32_t i) { return "DefTexte " + std::to_string(i); }
} // namespace

void LoadDefaultTexts()
{
    const Profile::CProfile& profile = GetProgramProfile();
    const int32_t count = std::min(profile.GetProfileInt(ListSection, CountKey, 0), MaxDefaultTexts);
    for (int32_t i = 1; i <= count; ++i)
    {
        const std::string value = profile.GetProfileString(ListSection, EntryKey(i), "");
        // An empty entry leaves its slot as it was, unlike in LoadDefaultTextFile, where it blanks
        // the slot.
        if (!value.empty())
            StoreEntry(static_cast<std::size_t>(i), WithLineBreaks(value));
    }
}

bool LoadDefaultTextFile(const std::string& path)
{
    const Profile::CProfile file(path);
    const int32_t count = std::min(file.GetProfileInt(ListSection, CountKey, 0), MaxDefaultTexts);
    // Without a positive count, neither the program profile nor the list is touched.
    if (count < 1)
        return false;
    Profile::CProfile& profile = GetProgramProfile();
    profile.WriteProfileString(ListSection, CountKey, std::to_string(count) + " ");
    for (int32_t i = 1; i <= count; ++i)
    {
        const std::string value = file.GetProfileString(ListSection, EntryKey(i), "");
        profile.WriteProfileString(ListSection, EntryKey(i), value);
        StoreEntry(static_cast<std::size_t>(i), WithLineBreaks(value));
    }
    return true;
}

std::vector<DefaultTextChoice> DefaultTextChoices()
{
    const std::vector<std::string>& texts = RecentTexts();
    std::vector<DefaultTextChoice> choices;
    // An empty list still gives one row, with index 0 and no text.
    const std::size_t count = std::max<std::size_t>(texts.size(), 1);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::string text = i < texts.size() ? texts[i] : std::string();
        const std::size_t cr = text.find('\r');
        // Only the first line is shown: "Hello\r\nWorld" gives "Hello ...".
        std::string shown = cr == std::string::npos ? text : text.substr(0, cr) + " ...";
        // Empty slots after the first are skipped, so a row's position can differ from its slot;
        // each choice therefore carries its own index.
        if (shown.empty() && i != 0)
            continue;
        choices.push_back({i, std::move(shown)});
    }
    return choices;
}
