#include <XmlDom/CXmlNodeWrapper.h>

#include "DocumentState.h"

#include <stdexcept>

namespace
{
void RequireName(const char* operation, const std::string& name)
{
    if (!XmlDom::IsXmlName(name))
        throw std::invalid_argument(std::string(operation) + ": \"" + name + "\" is not an XML name");
}

bool IsText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// A child takes its parent's namespace: under a prefixed parent an unprefixed name gets the
// parent's prefix; under an unprefixed one it needs nothing, the default namespace reaches it.
std::string NameInParentNamespace(pugi::xml_node parent, const std::string& name)
{
    const std::string_view parentName = parent.name();
    const std::size_t colon = parentName.find(':');
    if (colon == std::string_view::npos || name.find(':') != std::string::npos)
        return name;
    return std::string(parentName.substr(0, colon + 1)) + name;
}
} // namespace

CXmlNodeWrapper::CXmlNodeWrapper(CXmlNodeRef node, bool) : m_node(std::move(node)) {}

CXmlNodeWrapper::~CXmlNodeWrapper() = default;

int CXmlNodeWrapper::GetChildCount() const
{
    if (!m_node)
        return 0;
    return static_cast<int>(m_node.m_state->ChildCount(pugi::xml_node(m_node.m_node)));
}

CXmlNodeRef CXmlNodeWrapper::GetChildAt(int index) const
{
    if (!m_node || index < 0)
        return {};
    const pugi::xml_node child =
        m_node.m_state->ChildAt(pugi::xml_node(m_node.m_node), static_cast<std::size_t>(index));
    if (!child)
        return {};
    return CXmlNodeRef(m_node.m_state, child.internal_object());
}

CXmlNodeRef CXmlNodeWrapper::InsertElementAt(int index, const std::string& name)
{
    if (!m_node)
        throw std::invalid_argument("InsertElementAt: empty node");
    RequireName("InsertElementAt", name);
    pugi::xml_node node(m_node.m_node);
    // The document node belongs to no document of its own.
    if (node.type() == pugi::node_document)
        return {};
    if (node.type() != pugi::node_element)
        throw std::runtime_error("InsertElementAt: only an element can hold elements");
    const std::string qualified = NameInParentNamespace(node, name);
    // Counted before the insertion, so that a first count cannot include the new child.
    const std::size_t count = m_node.m_state->ChildCount(node);
    const pugi::xml_node before =
        index < 0 ? pugi::xml_node() : m_node.m_state->ChildAt(node, static_cast<std::size_t>(index));
    const pugi::xml_node child =
        before ? node.insert_child_before(qualified.c_str(), before) : node.append_child(qualified.c_str());
    if (!child)
        throw std::runtime_error("InsertElementAt: the document refused the element \"" + name + "\"");
    const std::size_t at = before ? static_cast<std::size_t>(index) : count;
    m_node.m_state->ChildInserted(node, at, child);
    return CXmlNodeRef(m_node.m_state, child.internal_object());
}

bool CXmlNodeWrapper::Remove()
{
    if (!m_node)
        return false;
    pugi::xml_node node(m_node.m_node);
    const pugi::xml_node parent = node.parent();
    if (!parent || parent.type() == pugi::node_document)
        return false;
    // Moved, not destroyed: the tree frees its nodes only with the document state.
    if (!m_node.m_state->Attic().append_move(node))
        return false;
    m_node.m_state->ChildRemoved(parent);
    return true;
}

void CXmlNodeWrapper::SetText(const std::string& text)
{
    if (!m_node)
        return;
    pugi::xml_node node(m_node.m_node);
    if (node.type() == pugi::node_element)
    {
        pugi::xml_node first = node.first_child();
        if (!first)
        {
            if (!text.empty())
            {
                node.append_child(pugi::node_pcdata).set_value(text.c_str());
                m_node.m_state->ChildAdded(node);
            }
            return;
        }
        if (IsText(first) && !first.next_sibling())
        {
            first.set_value(text.c_str());
            return;
        }
        throw std::logic_error("SetText: the element \"" + std::string(node.name()) + "\" holds more than a text");
    }
    if (!node.set_value(text.c_str()))
        throw std::runtime_error("SetText: this node holds no text");
}

void CXmlNodeWrapper::SetAttribute(const std::string& name, const std::string& value)
{
    if (!m_node)
        throw std::invalid_argument("SetAttribute: empty node");
    RequireName("SetAttribute", name);
    pugi::xml_node node(m_node.m_node);
    if (node.type() != pugi::node_element)
        return;
    pugi::xml_attribute attribute = node.attribute(name.c_str());
    if (!attribute)
        attribute = node.append_attribute(name.c_str());
    if (!attribute || !attribute.set_value(value.c_str()))
        throw std::runtime_error("SetAttribute: the document refused the attribute \"" + name + "\"");
}

void CXmlNodeWrapper::SetAttribute(const std::string& name, int32_t value)
{
    SetAttribute(name, std::to_string(value));
}

std::string CXmlNodeWrapper::GetAttribute(const std::string& name) const
{
    if (!m_node)
        return {};
    const pugi::xml_node node(m_node.m_node);
    if (node.type() != pugi::node_element)
        throw std::runtime_error("GetAttribute: this node has no attributes");
    return node.attribute(name.c_str()).value();
}

CXmlNodeRef CXmlNodeWrapper::SelectNode(const std::string& query) const
{
    if (!m_node)
        return {};
    try
    {
        const pugi::xpath_node found = pugi::xml_node(m_node.m_node).select_node(query.c_str());
        return CXmlNodeRef(m_node.m_state, found.node().internal_object());
    }
    catch (const std::exception&)
    {
        return {};
    }
}

CXmlNodeListRef CXmlNodeWrapper::SelectNodes(const std::string& query) const
{
    if (!m_node)
        return {};
    try
    {
        pugi::xpath_node_set found = pugi::xml_node(m_node.m_node).select_nodes(query.c_str());
        found.sort();
        auto nodes = std::make_shared<std::vector<pugi::xml_node_struct*>>();
        nodes->reserve(found.size());
        for (const pugi::xpath_node& n : found)
            if (n.node())
                nodes->push_back(n.node().internal_object());
        return CXmlNodeListRef(m_node.m_state, std::move(nodes));
    }
    catch (const std::exception&)
    {
        return {};
    }
}
