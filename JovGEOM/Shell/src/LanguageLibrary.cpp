/*
 * Looks up drawing terms by number in a fixed English table, built on the first request and
 * unchanged afterwards. An unknown number gives an empty string, not an error, so a caller that
 * needs a text must test for it.
 */
#include <Shell/LanguageLibrary.h>

#include <map>

namespace
{
const std::map<int, std::string>& BuiltInTexts()
{
    static const std::map<int, std::string> texts = {
        {292, "Cut"},
        {293, "Perforated crease"},
        {294, "Construction"},
        {295, "Perforation"},
        {296, "Half cut"},
        {297, "Crease"},
        {298, "Axis"},
        {299, "Dimension"},
        {317, "Reversed crease"},
        {318, "Anti-cut"},
        {319, "Area"},
        {320, "Stripping"},
        {321, "Text"},
    };
    return texts;
}
}  // namespace

std::string LanguageLibrary::GetText(int number)
{
    const auto& texts = BuiltInTexts();
    const auto it = texts.find(number);
    return it == texts.end() ? std::string() : it->second;
}
