#pragma once

#include <Framework/CObject.h>

#include <array>
#include <cstdint>
#include <string>

class CBdd;
class CSuperBase;

// The attribute filter text decides which entities of a drawing are shown: terms separated by
// ";", each a keyword ("EFFACEE", "SELECTIONNEE", "COTATION", "FICHTECH", "TEXTE", or "NIV=",
// "PEN=", "GRP=", "CODE=" with a list of numbers, ranges "a..b" and "TOUSSAUF n"); a "!" before
// the keyword shows what the term names instead of hiding it. The parsed form holds a hide value
// and a mark per layer, line type, group and type slot, and for the five special terms.
class CAttributeFilter : public CObject
{
public:
    static constexpr int32_t TableSize = 256;
    static constexpr int32_t TypeSlots = 100;
    // The special terms, by index into the term tables.
    static constexpr int32_t Erased = 0;
    static constexpr int32_t Selected = 1;
    static constexpr int32_t Dimensions = 2;
    static constexpr int32_t Texts = 3;

    // Cleared: every value and mark 0.
    CAttributeFilter() = default;
    // Cleared, then every term of text parsed as it stands (neither upper-cased nor trimmed).
    explicit CAttributeFilter(const std::string& text);

    // The slot of a type code in the type tables: the code itself below 100, NURBS (1000) in
    // slot 5, every other code of 100 or more in slot 99.
    static int32_t TypeSlot(int32_t type);

    // The filter as a text: the special terms, the marked line types, layers and groups, and
    // the listed entity types whose value is set; marked items are written without negation.
    std::string ToString() const;

    std::array<int32_t, TableSize> layerValues{};
    std::array<int32_t, TableSize> lineTypeValues{};
    std::array<int32_t, TableSize> groupValues{};
    std::array<int32_t, TableSize> layerMarks{};
    std::array<int32_t, TableSize> lineTypeMarks{};
    std::array<int32_t, TableSize> groupMarks{};
    std::array<int32_t, TypeSlots> typeValues{};
    std::array<int32_t, TypeSlots> typeMarks{};
    std::array<int32_t, 4> termValues{};
    std::array<int32_t, 4> termMarks{};
    int32_t technicalSheetValue = 0;
    int32_t technicalSheetMark = 0;
};

// Parses one term into filter: 0 when it has no keyword or its list is empty, else 1 (also when
// every item was out of range).
int32_t ParseFilterTerm(const std::string& term, CAttributeFilter& filter);
// Sets the entity's hidden flag from the filter; entities no table entry concerns keep theirs.
void ApplyFilterToEntity(const CAttributeFilter& filter, CBdd& entity);
// Keeps text as the database's applied filter text, then applies it upper-cased and trimmed to
// every entity (an empty text shows every entity that is not erased) and tells the listeners
// that the display filter changed. 1, or 0 without a database.
int32_t ApplyAttributeFilter(const std::string& text, CSuperBase* database);
// The same, then into the contents of every sub-drawing that is no sheet, at every depth; 0 as
// soon as one application is refused.
int32_t ApplyAttributeFilterRecursive(const std::string& text, CSuperBase* database);
