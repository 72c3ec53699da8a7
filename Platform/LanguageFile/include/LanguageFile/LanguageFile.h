#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The numbered texts of one user-interface language, as a language file carries them beside the
// program. The file is UTF-8 text, one item a line (line ends LF or CR LF):
//   language 1036        the language it declares (1 to 65535); optional, once, before the texts
//   292<TAB>Coupe        a text by number (1 to 65535, each once); \n, \t and \\ stand for a
//                        line break, a tab and a backslash; a text holds no tab nor other
//                        control character of its own
// Blank lines and lines starting with '#' are comments.
class LanguageFile
{
public:
    // Takes the texts of a whole file; false, with this object unchanged, when any line breaks
    // the rules above.
    bool Parse(std::string_view content);
    // Parse of the file's content; false as well when it cannot be read or is larger than a
    // language file can sensibly be.
    bool Read(const std::filesystem::path& path);
    // The language a file declares: 0 when it declares none or is not a readable language file.
    static uint16_t ReadLanguage(const std::filesystem::path& path);

    uint16_t GetLanguage() const { return m_language; }
    // The text of a number, null when the file has none.
    const std::string* Find(int number) const;
    const std::map<int, std::string>& GetTexts() const { return m_texts; }

private:
    uint16_t m_language = 0;
    std::map<int, std::string> m_texts;
};
