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
