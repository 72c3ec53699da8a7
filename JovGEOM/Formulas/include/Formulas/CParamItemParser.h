#pragma once

#include <Formulas/CParamItem.h>

#include <cstddef>
#include <functional>
#include <string>

// The parameter definition text of a design: entries "[" name "]" "=" description "(" value ")",
// one after the other (anything between entries, line breaks included, is passed over). In names
// and descriptions a backslash takes the next character as it is, so that "[", "]", "=", "(", ")"
// and the backslash itself survive a write and a read: "Length \(mm\)". The value is a decimal
// number; one that cannot be read is 0.
class CParamItemParser
{
public:
    // The length of the shortest entry, "[ ]= ( )".
    static constexpr std::size_t ShortestEntry = 8;

    // Calls entry(name, description, value) for each entry of text in order. A text shorter than
    // ShortestEntry has none.
    using EntryCallback = std::function<void(const std::string& name, const std::string& description, double value)>;
    static void ReadEntries(const std::string& text, const EntryCallback& entry);

    // Appends one item per entry: name, description, default and current value the entry's.
    static bool Parse(const std::string& text, CParamItemArray& items);
    // The items a parameter dialog edits: the design's parameters (fromTable) in their order,
    // each with its description and default from the definition text (parsed) when it defines
    // the name and its current value the table's; then the defined names the design no longer
    // uses, as parsed, so that writing the dialog's items back loses no definition.
    static void Merge(const CParamItemArray& parsed, const CParamItemArray& fromTable, CParamItemArray& out);
    // One entry per item with its current value, written so that it reads back as the same float.
    static bool Write(std::string& text, const CParamItemArray& items);
};
