/*
 * Keeps a table of hatch types and carries an edit of one type over to the hatches drawn with it.
 * A hatch has no link to its type here: it belongs to one when its values are equal, so
 * UpdateHatchesOfType needs the values from before the edit as well as the new ones.
 */
#include <Dialogs/HatchPanelRules.h>

#include <Compound/CBddHachure.h>
#include <Database/CSuperBase.h>

namespace
{
constexpr int32_t HatchType = 49;
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawErased = 3;

// Characters of a UTF-8 text: the bytes that start one.
int32_t CharacterCount(const std::string& text)
{
    int32_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 count as
    // one character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}
} // namespace

int32_t MatchingHatchType(const HatchTypeTable& table, float angle, float spacing, int32_t lineType)
{
    if (table.empty())
        return -1;
    // Entry 0 is also the answer when nothing matches, and -1 is kept for an empty table. Among
    // equal entries the last one wins.
    int32_t match = 0;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].angle == angle && table[i].spacing == spacing && table[i].lineType == lineType)
            match = static_cast<int32_t>(i);
    return match;
}

bool IsValidHatchTypeName(const std::string& name)
{
    return !name.empty() && CharacterCount(name) <= MaxHatchTypeNameLength && name.find(';') == std::string::npos;
}

bool RemoveHatchType(HatchTypeTable& table, int32_t index)
{
    // The last remaining type cannot be removed.
    if (table.size() < 2 || index < 0 || index >= static_cast<int32_t>(table.size()))
        return false;
    table.erase(table.begin() + index);
    return true;
}

int32_t UpdateHatchesOfType(CSuperBase& database, const StructHatchType& old, const StructHatchType& now,
                            const std::function<void(CBdd&, int32_t)>& draw)
{
    int32_t changed = 0;
    // Entities are numbered from 1, so GetCount() itself is a valid index.
    for (int32_t k = 1; k <= database.GetCount(); ++k)
    {
        auto* hatch = dynamic_cast<CBddHachure*>(database.GetEntityAt(k));
        if (hatch == nullptr || hatch->GetType() != HatchType || hatch->IsErased())
            continue;
        if (hatch->GetHatchAngle() != old.angle || hatch->GetSpacing() != old.spacing ||
            hatch->GetAttribute1() != old.style || hatch->GetLineType() != old.lineType)
            continue;
        // Erase while the hatch still has its old values, otherwise the old strokes would not be
        // the ones drawn over. The callback may be empty.
        if (draw)
            draw(*hatch, DrawErased);
        hatch->SetHatchAngle(now.angle);
        hatch->SetSpacing(now.spacing);
        hatch->SetAttribute1(now.style);
        hatch->SetLineType(static_cast<LineType>(now.lineType));
        if (draw)
            draw(*hatch, DrawNormal);
        ++changed;
    }
    return changed;
}
