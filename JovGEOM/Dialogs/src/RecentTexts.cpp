/*
 * Keeps a process-wide list of texts in a function-local static that callers reach by reference,
 * adding new texts at the front up to a limit; a positive profile count makes a new text replace
 * the front entry instead.
 */
#include <Dialogs/RecentTexts.h>

#include <Framework/ProgramProfile.h>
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
