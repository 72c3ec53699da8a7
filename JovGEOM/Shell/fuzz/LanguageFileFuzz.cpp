// Fuzz harness: a language file of arbitrary bytes must be taken or refused whole, never crash or
// hang; what it takes keeps the rules of the format, and a refused file leaves the texts read
// before untouched.

#include <LanguageFile/LanguageFile.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto Check = [](bool condition) {
        if (!condition)
            std::abort();
    };
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    LanguageFile file;
    Check(file.Parse("language 1033\n1\tkept\n"));
    if (!file.Parse(content))
    {
        Check(file.GetLanguage() == 1033 && file.Find(1) && *file.Find(1) == "kept");
        return 0;
    }
    for (const auto& [number, text] : file.GetTexts())
        Check(number >= 1 && number <= 65535 && text.size() <= size);
    LanguageFile again;
    Check(again.Parse(content) && again.GetTexts() == file.GetTexts() && again.GetLanguage() == file.GetLanguage());
    return 0;
}
