/*
 * Converts formula parameters between text entries of the form [name]=description(value) and
 * arrays of items, and combines two such arrays. ReadEntries scans the text and hands each
 * finished entry to a callback, through which Parse appends items. Write produces the same form
 * from items, escaping the characters that ReadEntries treats as structure. Merge lays parsed
 * definitions over the parameters of a table.
 */
#include <Formulas/CParamItemParser.h>

#include <charconv>
#include <locale>
#include <sstream>

namespace
{
// As a stream extraction reads it: blanks skipped, 0 when no number starts there.
double ReadValue(const std::string& text)
{
    std::istringstream in(text);
    // The classic locale fixes the point as decimal sign, whatever locale the program runs under.
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value))
        return 0.0;
    return value;
}

void AppendEscaped(std::string& out, const std::string& text)
{
    for (const char c : text)
    {
        if (c == '[' || c == ']' || c == '=' || c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
}
} // namespace

void CParamItemParser::ReadEntries(const std::string& text, const EntryCallback& entry)
{
    if (text.size() < ShortestEntry)
        return;
    std::string buffer;
    std::string name;
    std::string description;
    // One buffer collects the text between marks, and each mark decides where it goes:
    // [L]=width(12.5) sets name to L at the ], description to width at the (, and calls entry with
    // 12.5 at the ).
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        switch (c)
        {
        case '\\':
            // The escaped character is taken as plain text, so \( does not end a description; a
            // lone backslash at the very end adds nothing.
            if (i + 1 < text.size())
                buffer += text[++i];
            break;
        case '[':
        case '=':
            buffer.clear();
            break;
        case ']':
            name = buffer;
            buffer.clear();
            break;
        case '(':
            description = buffer;
            buffer.clear();
            break;
        case ')':
            entry(name, description, ReadValue(buffer));
            buffer.clear();
            break;
        default:
            buffer += c;
            break;
        }
    }
}

bool CParamItemParser::Parse(const std::string& text, CParamItemArray& items)
{
    const std::size_t before = items.size();
    ReadEntries(text, [&items](const std::string& name, const std::string& description, double value) {
        CParamItem item;
        item.SetName(name);
        item.SetDescription(description);
        const float single = static_cast<float>(value);
        item.SetDefaultValue(single);
        item.SetCurrentValue(single);
        items.push_back(item);
    });
    return items.size() > before;
}

void CParamItemParser::Merge(const CParamItemArray& parsed, const CParamItemArray& fromTable, CParamItemArray& out)
{
    const auto find = [](const CParamItemArray& items, const std::string& name) -> const CParamItem* {
        for (const CParamItem& item : items)
            if (item.GetName() == name)
                return &item;
        return nullptr;
    };
    // Built apart from out, so out may be the same array as either input.
    CParamItemArray merged;
    for (const CParamItem& parameter : fromTable)
    {
        CParamItem item = parameter;
        // The table decides the order and the current value; a definition of the same name
        // supplies only description and default.
        if (const CParamItem* defined = find(parsed, parameter.GetName()))
        {
            item.SetDescription(defined->GetDescription());
            item.SetDefaultValue(defined->GetDefaultValue());
        }
        merged.push_back(item);
    }
    // Definitions the table lacks follow in their own order, the first of each name only.
    for (const CParamItem& defined : parsed)
        if (!find(fromTable, defined.GetName()) && !find(merged, defined.GetName()))
            merged.push_back(defined);
    out = std::move(merged);
}

bool CParamItemParser::Write(std::string& text, const CParamItemArray& items)
{
    text.clear();
    for (const CParamItem& item : items)
    {
        text += '[';
        AppendEscaped(text, item.GetName());
        text += "]=";
        AppendEscaped(text, item.GetDescription());
        // The shortest digits that read back as the same float.
        char digits[32];
        // Only the current value is written, and Parse later sets both default and current from
        // it.
        const auto written = std::to_chars(digits, digits + sizeof(digits), item.GetCurrentValue());
        text += '(';
        text.append(digits, written.ptr);
        text += ')';
    }
    return !items.empty();
}
