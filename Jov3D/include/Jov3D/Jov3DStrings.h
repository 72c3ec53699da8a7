#pragma once

#include <optional>
#include <set>
#include <string>

class LanguageFile;

// The user-interface texts by number: from the language file made the source, else the program's
// own (the built-in language). A number neither has gives nothing, and the window text or item
// that would show it is left out.
std::optional<std::string> LoadJov3DString(int number);
// Makes a language's texts (not owned; null for the built-in texts alone) the source that
// LoadJov3DString reads first.
void SetJov3DStringSource(const LanguageFile* texts);
const LanguageFile* GetJov3DStringSource();
// The text of a number with its one "%s" replaced by insert; empty when the table lacks it.
std::string FormatJov3DString(int number, const std::string& insert);
// String 240 "Failed to load file \"%s\" for the following reason:\n %s." with the path and the reason.
std::string FormatLoadFailedText(const std::string& path, const std::string& reason);

// The active language's text for one of the program's English texts: the text is found in the
// built-in table and read by its number, so language files stay numbered. A text the table
// lacks comes back unchanged and is noted among MissingJov3DTexts.
std::string TranslateJov3DText(const std::string& english);
// The same without noting: nothing for a text the table lacks.
std::optional<std::string> FindJov3DText(const std::string& english);
// TranslateJov3DText with its one "%s" replaced by insert.
std::string FormatJov3DText(const std::string& english, const std::string& insert);
// The English texts asked for that have no number (a text to add to the table).
std::set<std::string> MissingJov3DTexts();
// Every number of the built-in table.
std::set<int> Jov3DStringNumbers();
