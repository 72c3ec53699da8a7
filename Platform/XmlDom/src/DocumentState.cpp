#include "DocumentState.h"

namespace XmlDom
{
std::size_t DocumentState::ChildCount(pugi::xml_node node)
{
    const auto [it, added] = m_childCounts.try_emplace(node.internal_object(), 0);
    if (added)
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            ++it->second;
    return it->second;
}

void DocumentState::ChildAdded(pugi::xml_node parent)
{
    const auto it = m_childCounts.find(parent.internal_object());
    if (it != m_childCounts.end())
        ++it->second;
}

void DocumentState::ChildRemoved(pugi::xml_node parent)
{
    const auto it = m_childCounts.find(parent.internal_object());
    if (it != m_childCounts.end() && it->second > 0)
        --it->second;
}

pugi::xml_node DocumentState::Attic()
{
    if (!m_attic)
        m_attic = document.append_child("removed");
    return m_attic;
}

namespace
{
bool IsNameStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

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
    return IsNcName(name.substr(0, colon)) && IsNcName(name.substr(colon + 1));
}
} // namespace XmlDom
