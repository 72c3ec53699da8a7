#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The byte-string helpers of the 2D program. Texts are bytes: case folds ASCII letters only
// (a byte of a multi-byte character never changes), whatever the C locale is. Each caller says
// which characters are blank for it by naming one of the sets below, so that the few meanings
// the files and dialogs have stay apart under one implementation.
namespace strings
{
// What std::isspace takes in the "C" locale.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
// The blanks of a line read from a file that may come with Windows line ends.
inline constexpr std::string_view kSpacesTabsAndReturns = " \t\r";
inline constexpr std::string_view kSpacesTabsAndLineEnds = " \t\r\n";
inline constexpr std::string_view kSpacesAndNewlines = " \n";

inline bool IsIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
inline bool IsWhiteSpace(char c) { return IsIn(c, kWhiteSpace); }

// True when text holds nothing but characters of blanks (so also when it is empty).
bool IsEmptyOrOnly(std::string_view text, std::string_view blanks);

// text without the characters of blanks at both ends, or at its end only.
std::string_view Trim(std::string_view text, std::string_view blanks);
std::string_view TrimEnd(std::string_view text, std::string_view blanks);

std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Whether a dot that starts a file name begins an extension (".png" is a PNG picture) or is
// part of the name (".profile" has no extension).
enum class LeadingDot
{
    StartsExtension,
    PartOfName
};

// The index in path of the dot that starts its file name's extension, or npos. The file name
// follows the last '/' or '\\': drawings name folders either way.
std::size_t ExtensionDot(std::string_view path, LeadingDot leadingDot);
// The extension after that dot, upper-cased; empty without one.
std::string UpperExtension(std::string_view path, LeadingDot leadingDot);
} // namespace strings
