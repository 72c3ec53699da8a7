#pragma once

#include <optional>
#include <string>

// The program's own user-interface texts by number (the built-in language). A number the table
// lacks gives nothing, and the window text or item that would show it is left out.
std::optional<std::string> LoadJov3DString(int number);
// The text of a number with its one "%s" replaced by insert; empty when the table lacks it.
std::string FormatJov3DString(int number, const std::string& insert);
// String 240 "Failed to load file \"%s\" for the following reason:\n %s." with the path and the reason.
std::string FormatLoadFailedText(const std::string& path, const std::string& reason);
