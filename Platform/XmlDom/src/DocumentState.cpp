/*
 * Answers two questions about a node, how many children it has and which child is at an index,
 * with as few sibling walks as it can. ChildAt bounds the index with ChildCount, walks from the
 * nearest known start and hands the result to Keep for the next search. Both tables are keyed by
 * pugixml's node pointer, so a change to the tree must be reported here once it is made, or later
 * answers are off. The end of the code checks XML names.
 */
#include "DocumentState.h"

namespace XmlDom
{
std::size_t DocumentState::ChildCount(pugi::xml_node node)
{
    const auto found = m_childCounts.find(node.internal_object());
    if (found != m_childCounts.end())
        return found->second;
    std::size_t count = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        ++count;
    // A few children are counted again on each call: an entry for every element that holds any
    // would make the table as large as the document, and each look-up a miss of the caches.
    if (count >= kKeepFrom)
        m_childCounts.emplace(node.internal_object(), count);
    return count;
}

void DocumentState::ChildAdded(pugi::xml_node parent)
{
    // Without an entry there is nothing to correct: the next ChildCount walks the tree, which
    // holds the new child by then.
    const auto it = m_childCounts.find(parent.internal_object());
    if (it != m_childCounts.end())
        ++it->second;
}

void DocumentState::ChildRemoved(pugi::xml_node parent)
{
    const auto it = m_childCounts.find(parent.internal_object());
    if (it != m_childCounts.end() && it->second > 0)
        --it->second;
    // The removed child's index is not known: the parent starts afresh.
    m_keptChildren.erase(parent.internal_object());
}

void DocumentState::ChildPlaced(pugi::xml_node parent)
{
    // The count is still known, but any kept index may now be one too low, so the kept places go.
    ChildAdded(parent);
    m_keptChildren.erase(parent.internal_object());
}

pugi::xml_node DocumentState::ChildAt(pugi::xml_node parent, std::size_t index)
{
    const std::size_t count = ChildCount(parent);
    if (index >= count)
        return {};
    // The nearest start: the first child, the last, or a kept one.
    pugi::xml_node child = parent.first_child();
    std::size_t at = 0;
    std::size_t distance = index;
    // No underflow, as index is below count here. With 100 children, index 90 is 9 steps from the
    // last child and 90 from the first; a kept child at 85 would cut that to 5.
    if (count - 1 - index < distance)
    {
        child = parent.last_child();
        at = count - 1;
        distance = count - 1 - index;
    }
    const auto found = m_keptChildren.find(parent.internal_object());
    if (found != m_keptChildren.end())
        for (std::size_t k = 0; k < found->second.used; ++k)
        {
            const KeptChild& kept = found->second.kept[k];
            const std::size_t d = kept.index > index ? kept.index - index : index - kept.index;
            if (d < distance)
            {
                child = pugi::xml_node(kept.child);
                at = kept.index;
                distance = d;
            }
        }
    for (; at < index; ++at)
        child = child.next_sibling();
    for (; at > index; --at)
        child = child.previous_sibling();
    Keep(parent, index, child);
    return child;
}

void DocumentState::ChildInserted(pugi::xml_node parent, std::size_t index, pugi::xml_node child)
{
    // Comes before Keep, which asks ChildCount: a stored count must already include the new child.
    ChildAdded(parent);
    const auto found = m_keptChildren.find(parent.internal_object());
    if (found != m_keptChildren.end())
        for (std::size_t k = 0; k < found->second.used; ++k)
            if (found->second.kept[k].index >= index)
                ++found->second.kept[k].index;
    Keep(parent, index, child);
}

void DocumentState::Keep(pugi::xml_node parent, std::size_t index, pugi::xml_node child)
{
    if (ChildCount(parent) < kKeepFrom)
        return;
    KeptChildren& kept = m_keptChildren[parent.internal_object()];
    // One kept place per region: a place near a kept one moves it instead of taking another.
    for (std::size_t k = 0; k < kept.used; ++k)
    {
        const std::size_t other = kept.kept[k].index;
        // With a place kept at 20, index 28 moves it, while index 29 takes a place of its own.
        if ((other > index ? other - index : index - other) <= kNearby)
        {
            kept.kept[k] = {index, child.internal_object()};
            return;
        }
    }
    if (kept.used < kept.kept.size())
    {
        kept.kept[kept.used++] = {index, child.internal_object()};
        return;
    }
    // All four places are taken by other regions: they are overwritten in turn, starting with the
    // first.
    kept.kept[kept.next] = {index, child.internal_object()};
    kept.next = (kept.next + 1) % kept.kept.size();
}

pugi::xml_node DocumentState::Attic()
{
    if (!m_attic)
        m_attic = document.append_child("removed");
    return m_attic;
}

namespace
{
// Bytes from 0x80 up are the parts of non-ASCII characters in UTF-8, so such letters pass without
// being decoded.
bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }

bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool IsNcName(std::string_view part)
{
    if (part.empty() || !IsNameStart(static_cast<unsigned char>(part.front())))
        return false;
    for (char c : part)
        if (!IsNameChar(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

bool IsXmlName(std::string_view name)
{
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return IsNcName(name);
    // Split at the first colon only: for "a:b:c" the rest is "b:c", whose colon is no name
    // character, and ":a" fails on its empty first part.
    return IsNcName(name.substr(0, colon)) && IsNcName(name.substr(colon + 1));
}
} // namespace XmlDom
