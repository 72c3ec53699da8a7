#pragma once

#include <string>
#include <vector>

// The texts the text dialog offers again, newest first: at most MaxRecentTexts, one program-wide
// list shared by the dialog and the text commands.
constexpr std::size_t MaxRecentTexts = 20;
std::vector<std::string>& RecentTexts();

// A text not yet in the list becomes its first entry, the others move down one place and the
// last beyond MaxRecentTexts is dropped. When the profile defines default texts ("ListeDefautTextes"
// / "Nb DefautTextes" greater than 0) the defaults stay where they are and only the first entry
// is replaced.
void AddRecentText(const std::string& text);

// The default texts of the program's profile: "ListeDefautTextes" / "Nb DefautTextes" (at most
// 19) entries "DefTexte %d" from 1, each into that place of the list with "|" as a line break
// (CR LF); an empty entry leaves its place as it was.
void LoadDefaultTexts();
// The same list from another settings file, copied into the program's profile ("Nb DefautTextes"
// written "%d "), empty entries included. False, with nothing changed, when the file has no
// entry.
bool LoadDefaultTextFile(const std::string& path);

// What the list shows: the entries in order, each up to its first line break followed by " ..."
// when it has several lines, the empty ones left out except the first (always shown, even when
// the list is empty). index is the entry's place in RecentTexts.
struct DefaultTextChoice
{
    std::size_t index = 0;
    std::string shown;
};
std::vector<DefaultTextChoice> DefaultTextChoices();
