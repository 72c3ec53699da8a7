#pragma once

#include <optional>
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
