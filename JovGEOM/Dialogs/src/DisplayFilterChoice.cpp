/*
 * Turns a filter text into the ticks of a dialog and the ticks back into a text. Parse clears
 * everything, feeds the terms between semicolons to a CAttributeFilter and copies its values into
 * the flags; Build writes one term per flag or list. Layers and groups are indexed by their number
 * from 0, pens from 1.
 */
#include <Dialogs/DisplayFilterChoice.h>

#include <Compound/AttributeFilter.h>
#include <Services/StringHelpers.h>

#include <algorithm>

namespace
{
// "<keyword> a, b, c;" of the ticked entries, or nothing.
template <typename Flags, typename Value>
void AppendList(std::string& text, const char* keyword, const Flags& flags, Value valueOf)
{
    // Decides between keyword and comma, and at the end whether a list was begun: ticks at 1 and 3
    // under "NIV=" give "NIV= 1, 3;".
    bool first = true;
    for (std::size_t i = 0; i < flags.size(); ++i)
    {
        if (!flags[i])
            continue;
        text += first ? std::string(keyword) + " " : ", ";
        text += std::to_string(valueOf(i));
        first = false;
    }
    if (!first)
        text += ";";
}
} // namespace

void DisplayFilterChoice::Clear(int32_t layerCount, int32_t groupCount)
{
    erased = dimensions = selected = technicalSheets = texts = noFilter = 0;
    lineTypes.fill(0);
    kinds.fill(0);
    // At least one entry is kept, even for a count of zero or less.
    layers.assign(static_cast<std::size_t>(std::max(layerCount, 1)), 0);
    groups.assign(static_cast<std::size_t>(std::max(groupCount, 1)), 0);
}

void DisplayFilterChoice::Parse(const std::string& text, int32_t layerCount, int32_t groupCount)
{
    Clear(layerCount, groupCount);
    // The terms are compared in capitals, so the "Code=" that Build writes arrives as "CODE=".
    const std::string filterText = strings::UpperAscii(strings::Trim(text, strings::kSpaces));
    if (filterText.empty())
        return;
    CAttributeFilter filter;
    std::size_t start = 0;
    while (start <= filterText.size())
    {
        // Without a further semicolon find gives npos, which min cuts to the text's end; start
        // then passes the size and the loop stops.
        const std::size_t end = std::min(filterText.find(';', start), filterText.size());
        ParseFilterTerm(filterText.substr(start, end - start), filter);
        start = end + 1;
    }
    erased = filter.termValues[CAttributeFilter::Erased];
    dimensions = filter.termValues[CAttributeFilter::Dimensions];
    selected = filter.termValues[CAttributeFilter::Selected];
    texts = filter.termValues[CAttributeFilter::Texts];
    technicalSheets = filter.technicalSheetValue;
    // Entry i stands for pen i + 1, the same shift as in Build.
    for (std::size_t i = 0; i < lineTypes.size(); ++i)
        lineTypes[i] = filter.lineTypeValues[i + 1];
    // The filter keeps its type values by slot, so each type number is translated first.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = filter.typeValues[static_cast<std::size_t>(CAttributeFilter::TypeSlot(kKindTypes[i]))];
    // Stops at the shorter of the two, as the drawing may have more or fewer layers than the
    // filter.
    for (std::size_t id = 0; id < layers.size() && id < filter.layerValues.size(); ++id)
        layers[id] = filter.layerValues[id];
    for (std::size_t id = 0; id < groups.size() && id < filter.groupValues.size(); ++id)
        groups[id] = filter.groupValues[id];
    noFilter = 0;
}

std::string DisplayFilterChoice::Build() const
{
    // noFilter overrides all other ticks and gives a single blank, whereas no ticks at all give an
    // empty text.
    if (noFilter)
        return " ";
    std::string text;
    if (erased)
        text += "EFFACEE;";
    if (dimensions)
        text += "COTATION;";
    if (selected)
        text += "SELECTIONNEE;";
    if (technicalSheets)
        text += "FICHTECH;";
    if (texts)
        text += "TEXTE;";
    AppendList(text, "PEN=", lineTypes, [](std::size_t i) { return static_cast<int32_t>(i) + 1; });
    AppendList(text, "NIV=", layers, [](std::size_t i) { return static_cast<int32_t>(i); });
    AppendList(text, "GRP=", groups, [](std::size_t i) { return static_cast<int32_t>(i); });
    AppendList(text, "Code=", kinds, [](std::size_t i) { return kKindTypes[i]; });
    return text;
}
