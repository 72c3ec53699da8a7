/*
 * Turns a filter text such as "NIV=3,5..7;!GRP=2" into value and mark tables, then uses them to
 * set the hidden flag of a database's entities. The text is cut at ';' into terms, ParseFilterTerm
 * finds the keyword of a term and stores its numbers, and ApplyFilterToEntity reads the tables
 * back for one entity. A stored value of 1 hides and 0, given by a leading '!', shows; a mark says
 * that a term spoke about the entry at all. Terms are stored in text order, so a later one
 * overwrites an earlier one on the same entry. The recursive form repeats the whole pass inside
 * ordinary sub-drawings.
 */
#include <Compound/AttributeFilter.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Services/StringHelpers.h>
#include <Geometry/ArithmeticString.h>

#include <algorithm>

namespace
{
// The keywords in the order a term is tested against them.
enum class Keyword
{
    Erased,
    Selected,
    Dimensions,
    TechnicalSheet,
    Texts,
    Layer,
    LineType,
    Group,
    Type,
    None
};
struct KeywordText
{
    Keyword keyword;
    const char* text;
};
// The first entry found anywhere in a term wins, so the order decides when a term holds two
// keywords: "TEXTE NIV=3" is a text term and its layer number is ignored.
constexpr KeywordText kKeywords[] = {
    {Keyword::Erased, "EFFACEE"},      {Keyword::Selected, "SELECTIONNEE"},
    {Keyword::Dimensions, "COTATION"}, {Keyword::TechnicalSheet, "FICHTECH"},
    {Keyword::Texts, "TEXTE"},         {Keyword::Layer, "NIV="},
    {Keyword::LineType, "PEN="},       {Keyword::Group, "GRP="},
    {Keyword::Type, "CODE="},
};
// The length of this word is counted by the literal 8 in StoreListItem and StoreTypeItem; changing
// the word means changing both.
constexpr const char* kAllBut = "TOUSSAUF";
constexpr int32_t kLastEntry = CAttributeFilter::TableSize - 1;
constexpr int32_t kLastSlot = CAttributeFilter::TypeSlots - 1;
constexpr int32_t kLinkKindQuestionnaire = 5;

// Truncated toward zero; empty items and items without a number are 0.
int32_t Number(const std::string& text) { return EvalArithmeticStringInt(text); }

// Two parallel arrays of the filter, borrowed for the time of one term; nothing here is owned.
struct Table
{
    int32_t* values;
    int32_t* marks;
};

// The mark is set even for value 0, which keeps "shown by a term" apart from "not mentioned". The
// index is not checked here, so callers bound it first.
void Store(Table t, int32_t i, int32_t v)
{
    t.values[i] = v;
    t.marks[i] = 1;
}

// Stores one comma-separated item of a layer, group or line type list. Numbers out of range are
// dropped without an error.
void StoreListItem(Table t, const std::string& item, int32_t v)
{
    if (const auto at = item.find(kAllBut); at != std::string::npos)
    {
        // The number stands after the keyword and the one character that follows it.
        const std::size_t from = at + 8 + 1;
        const int32_t n = Number(from < item.size() ? item.substr(from) : std::string());
        if (n < 1 || n > kLastEntry)
            return;
        // With v = 1, "TOUSSAUF 5" stores 1 in every entry from 1 up except entry 5, which gets 0;
        // a negated term stores the reverse. Entry 0 is left as it was.
        for (int32_t i = 1; i <= kLastEntry; ++i)
            Store(t, i, i == n ? 1 - v : v);
        return;
    }
    if (const auto at = item.find(".."); at != std::string::npos)
    {
        const int32_t a = Number(item.substr(0, at));
        const int32_t b = Number(item.substr(at + 2));
        // One bound out of range drops the whole range rather than clipping it, and 0 is no valid
        // bound although it is accepted as a single number.
        if (a < 1 || a > kLastEntry || b < 1 || b > kLastEntry)
            return;
        // "5..7" stores 5, 6 and 7; a reversed range such as "7..5" runs no step and stores
        // nothing.
        for (int32_t i = a; i <= b; ++i)
            Store(t, i, v);
        return;
    }
    const int32_t n = Number(item);
    // Entry 0 is allowed here, so the blank item in "NIV=3,,5" also stores layer 0.
    if (n >= 0 && n <= kLastEntry)
        Store(t, n, v);
}

// Like StoreListItem but for type codes, whose table is shorter than the range of codes: a single
// number past the end goes to the last slot, the one TypeSlot gives to large types.
void StoreTypeItem(Table t, const std::string& item, int32_t v)
{
    if (const auto at = item.find(kAllBut); at != std::string::npos)
    {
        const std::size_t from = at + 8 + 1;
        const int32_t n = Number(from < item.size() ? item.substr(from) : std::string());
        if (n > kLastSlot)
            Store(t, kLastSlot, v);
        else if (n >= 1)
            for (int32_t i = 1; i <= kLastSlot; ++i)
                Store(t, i, i == n ? 1 - v : v);
        return;
    }
    if (const auto at = item.find(".."); at != std::string::npos)
    {
        const int32_t a = Number(item.substr(0, at));
        const int32_t b = Number(item.substr(at + 2));
        if (a >= 1 && a <= kLastSlot && b >= 1 && b <= kLastSlot)
            for (int32_t i = a; i <= b; ++i)
                Store(t, i, v);
        else if (a > kLastSlot || b > kLastSlot)
            Store(t, kLastSlot, v);
        return;
    }
    const int32_t n = Number(item);
    if (n > kLastSlot)
        Store(t, kLastSlot, v);
    else if (n >= 1)
        Store(t, n, v);
}

// Calls each with the pieces between separators, untrimmed and including empty ones: "a,,b" gives
// "a", "" and "b", and an empty text gives one empty piece.
template <class Each>
void ForEachPiece(const std::string& text, char separator, Each each)
{
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t at = text.find(separator, from);
        each(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return;
        from = at + 1;
    }
}

bool IsDimension(int32_t type) { return type >= 20 && type <= 33; }

// Both the link kind and the target's type must match. Associations are numbered from 1.
bool IsLinkedToQuestionnaire(CBdd& entity)
{
    CListAsso& list = entity.GetAssoList();
    for (int32_t k = 1; k <= list.GetCount(); ++k)
    {
        const CBdd* target = list.GetTargetAt(k);
        if (list.GetKindAt(k) == kLinkKindQuestionnaire && target && target->GetType() == des99::kTypeQuestionnaire)
            return true;
    }
    return false;
}

// Gives the linked entities the same hidden flag, 0 showing them again. Null and erased targets
// are skipped, so an erased entity keeps the flag it had.
void HideLiveTargets(CBdd& entity, int32_t hidden)
{
    CListAsso& list = entity.GetAssoList();
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        if (CBdd* target = list.GetTargetAt(k); target && !target->IsErased())
            target->SetHidden(hidden);
}

// Writes the marked indices as one term: marks at 3 and 7 with "NIV=" give "NIV= 3, 7;". Without a
// mark nothing is written, not even the keyword.
void AppendNumbers(std::string& out, const char* keyword, const int32_t* marks, int32_t count)
{
    bool first = true;
    for (int32_t i = 0; i < count; ++i)
    {
        if (!marks[i])
            continue;
        out += first ? std::string(keyword) + " " : std::string(", ");
        out += std::to_string(i);
        first = false;
    }
    if (!first)
        out += ';';
}
} // namespace

// The text is parsed as it stands, and the keyword search is case-sensitive: unlike
// ApplyAttributeFilter, this does not convert to upper case first.
CAttributeFilter::CAttributeFilter(const std::string& text)
{
    ForEachPiece(text, ';', [this](const std::string& term) { ParseFilterTerm(term, *this); });
}

// Maps a type code to its table index: NURBS curves share slot 5, codes past the table share the
// last slot and negative codes fall to 0. Look-ups by entity type must pass through here to stay
// inside the table.
int32_t CAttributeFilter::TypeSlot(int32_t type)
{
    if (type == des99::kTypeNurbs)
        return 5;
    if (type >= TypeSlots)
        return kLastSlot;
    return type < 0 ? 0 : type;
}

std::string CAttributeFilter::ToString() const
{
    std::string out;
    if (termMarks[Erased])
        out += "EFFACEE;";
    if (termMarks[Dimensions])
        out += "COTATION;";
    if (termMarks[Selected])
        out += "SELECTIONNEE;";
    if (technicalSheetMark)
        out += "FICHTECH;";
    if (termMarks[Texts])
        out += "TEXTE;";
    AppendNumbers(out, "PEN=", lineTypeMarks.data(), TableSize);
    AppendNumbers(out, "NIV=", layerMarks.data(), TableSize);
    AppendNumbers(out, "GRP=", groupMarks.data(), TableSize);
    // Type codes are tested by value through TypeSlot, not by mark, so a code appears when its
    // slot holds a nonzero value.
    static constexpr int32_t kListed[] = {2, 1, 5, 8, 67, 18, 90, 49, 16, 69, 1001};
    bool first = true;
    for (int32_t type : kListed)
    {
        if (!typeValues[TypeSlot(type)])
            continue;
        out += (first ? "Code= " : ", ") + std::to_string(type);
        first = false;
    }
    if (!first)
        out += ';';
    return out;
}

// Returns 1 when a keyword was recognised and, for the list keywords, something follows it, even
// if each item is then rejected; otherwise 0, with the filter unchanged.
int32_t ParseFilterTerm(const std::string& term, CAttributeFilter& filter)
{
    const auto bang = term.find('!');
    // Whatever stands before the '!' is dropped with it; "!NIV=3" leaves "NIV=3" and v = 0, so
    // layer 3 is marked and shown.
    const std::string body = bang == std::string::npos ? term : term.substr(bang + 1);
    const int32_t v = bang == std::string::npos ? 1 : 0;
    Keyword keyword = Keyword::None;
    std::size_t at = std::string::npos;
    std::size_t length = 0;
    // The break keeps at on the keyword that matched; going on would overwrite it with the next
    // search's result.
    for (const KeywordText& k : kKeywords)
        if ((at = body.find(k.text)) != std::string::npos)
        {
            keyword = k.keyword;
            length = std::char_traits<char>::length(k.text);
            break;
        }
    switch (keyword)
    {
    case Keyword::None:
        return 0;
    case Keyword::Erased:
        filter.termValues[CAttributeFilter::Erased] = v, filter.termMarks[CAttributeFilter::Erased] = 1;
        return 1;
    case Keyword::Selected:
        filter.termValues[CAttributeFilter::Selected] = v, filter.termMarks[CAttributeFilter::Selected] = 1;
        return 1;
    case Keyword::Dimensions:
        filter.termValues[CAttributeFilter::Dimensions] = v, filter.termMarks[CAttributeFilter::Dimensions] = 1;
        return 1;
    case Keyword::Texts:
        filter.termValues[CAttributeFilter::Texts] = v, filter.termMarks[CAttributeFilter::Texts] = 1;
        return 1;
    case Keyword::TechnicalSheet:
        filter.technicalSheetValue = v, filter.technicalSheetMark = 1;
        return 1;
    default:
        break;
    }
    const std::string list = body.substr(at + length);
    // A list of blanks is as empty as no list; inside a list a blank item is 0, as an empty one.
    if (strings::IsEmptyOrOnly(list, strings::kWhiteSpace))
        return 0;
    Table table{};
    switch (keyword)
    {
    case Keyword::Layer:
        table = {filter.layerValues.data(), filter.layerMarks.data()};
        break;
    case Keyword::LineType:
        table = {filter.lineTypeValues.data(), filter.lineTypeMarks.data()};
        break;
    case Keyword::Group:
        table = {filter.groupValues.data(), filter.groupMarks.data()};
        break;
    default:
        table = {filter.typeValues.data(), filter.typeMarks.data()};
        break;
    }
    const bool types = keyword == Keyword::Type;
    ForEachPiece(list, ',', [&](const std::string& item) {
        if (types)
            StoreTypeItem(table, item, v);
        else
            StoreListItem(table, item, v);
    });
    return 1;
}

// Rules run from strongest to weakest: erased, then layer, group, line type, dimension, text and
// type code. The first marked one of these settles the entity and returns, while the selection and
// technical sheet steps set a flag that a later rule may still overwrite.
void ApplyFilterToEntity(const CAttributeFilter& f, CBdd& e)
{
    const int32_t type = e.GetType();
    auto* subDrawing = type == des99::kTypeSubDrawing ? dynamic_cast<CBddSousDessin*>(&e) : nullptr;
    // An erased term decides alone and the other terms are ignored. Value 1 shows live entities
    // and hides erased ones, value 0 does the opposite; an erased sub-drawing or title block text
    // linked to a questionnaire keeps its flag.
    if (f.termMarks[CAttributeFilter::Erased])
    {
        const int32_t value = f.termValues[CAttributeFilter::Erased];
        const bool linked =
            (type == des99::kTypeSubDrawing || type == des99::kTypeTitleBlockText) && IsLinkedToQuestionnaire(e);
        if (!e.IsErased())
            e.SetHidden(1 - value);
        else if (!linked)
            e.SetHidden(value);
        return;
    }
    if (e.IsErased())
        return;
    if (f.termMarks[CAttributeFilter::Selected] && (e.IsSelected() || e.IsMarked()))
        e.SetHidden(f.termValues[CAttributeFilter::Selected]);
    // The value is applied without looking at its mark, so these entities get the field's current
    // value even when the text has no FICHTECH term.
    if (type == des99::kTypeQuestionnaire)
    {
        e.SetHidden(f.technicalSheetValue);
        HideLiveTargets(e, f.technicalSheetValue);
    }
    else if ((subDrawing && subDrawing->IsTechnicalSheet()) || type == des99::kTypeTitleBlockText)
        e.SetHidden(f.technicalSheetValue);
    // The three attributes are bytes used directly as indices, so the tables must have an entry
    // for each value from 0 to 255.
    const uint8_t layer = e.GetLayer();
    const uint8_t group = e.GetGroup();
    const uint8_t lineType = e.GetLineType();
    if (f.layerMarks[layer])
        return e.SetHidden(f.layerValues[layer]);
    if (f.groupMarks[group])
        return e.SetHidden(f.groupValues[group]);
    if (f.lineTypeMarks[lineType])
        return e.SetHidden(f.lineTypeValues[lineType]);
    if (IsDimension(type) && f.termMarks[CAttributeFilter::Dimensions])
    {
        // A dimension in the construction line type keeps its flag, and the return stops the type
        // code rule from reaching it too.
        if (lineType != LineTypes::Construction)
            e.SetHidden(f.termValues[CAttributeFilter::Dimensions]);
        return;
    }
    if ((type == des99::kTypeText || type == des99::kTypeTitleBlockText) && f.termMarks[CAttributeFilter::Texts])
        return e.SetHidden(f.termValues[CAttributeFilter::Texts]);
    const int32_t slot = CAttributeFilter::TypeSlot(type);
    // The linked entities follow the profile when it is hidden; a value of 0 leaves their flags
    // alone.
    if (type == des99::kTypeProfile && f.typeValues[slot])
        HideLiveTargets(e, f.typeValues[slot]);
    if (f.typeMarks[slot])
        e.SetHidden(f.typeValues[slot]);
}

// Returns 0 for a null database, else 1. The text is recorded as typed, before trimming and
// upper-casing, which serve the parsing alone.
int32_t ApplyAttributeFilter(const std::string& text, CSuperBase* database)
{
    if (!database)
        return 0;
    database->SetAppliedFilterText(text);
    const std::string upper = strings::UpperAscii(strings::Trim(text, strings::kWhiteSpace));
    const int32_t count = database->GetCount();
    // An empty filter shows all live entities again; erased ones are not touched.
    if (upper.empty())
    {
        for (int32_t key = 1; key <= count; ++key)
            if (CBdd* e = database->GetEntityAt(key); e && !e->IsErased())
                e->SetHidden(0);
        return 1;
    }
    CAttributeFilter filter;
    ForEachPiece(upper, ';', [&](const std::string& term) { ParseFilterTerm(term, filter); });
    for (int32_t key = 1; key <= count; ++key)
        if (CBdd* e = database->GetEntityAt(key))
            ApplyFilterToEntity(filter, *e);
    database->NotifyFilterChanged();
    return 1;
}

// Filters the database itself, then descends, so each nested database also records the text as its
// own applied filter.
int32_t ApplyAttributeFilterRecursive(const std::string& text, CSuperBase* database)
{
    if (!ApplyAttributeFilter(text, database))
        return 0;
    const int32_t count = database->GetCount();
    for (int32_t key = 1; key <= count; ++key)
    {
        // The cast gives null for empty keys and other kinds of entity. Sheets, technical sheets
        // and sub-drawings without a base are not entered; hidden or erased sub-drawings are, as
        // neither flag is tested.
        auto* sub = dynamic_cast<CBddSousDessin*>(database->GetEntityAt(key));
        if (!sub || sub->GetSheetFlag() || sub->IsTechnicalSheet() || !sub->GetBase())
            continue;
        if (!ApplyAttributeFilterRecursive(text, sub->GetBase()))
            return 0;
    }
    return 1;
}
