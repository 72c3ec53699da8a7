#pragma once

#include <memory>
#include <vector>

namespace pugi
{
struct xml_node_struct;
}

namespace XmlDom
{
struct DocumentState;
}

// What the find and create operations of the wrappers hand out, to be given to a wrapper of the
// matching class. A reference shares the tree it points into, so a node stays valid as long as
// any wrapper holds it, even after its CXmlDocumentWrapper was destroyed or loaded anew.
class CXmlNodeRef
{
public:
    CXmlNodeRef() = default;
    explicit operator bool() const { return m_node != nullptr; }

private:
    friend class CXmlDocumentWrapper;
    friend class CXmlNodeWrapper;
    friend class CXmlNodeListWrapper;
    CXmlNodeRef(std::shared_ptr<XmlDom::DocumentState> state, pugi::xml_node_struct* node);

    std::shared_ptr<XmlDom::DocumentState> m_state;
    pugi::xml_node_struct* m_node = nullptr;
};

// The nodes a query found, in document order; null when the query failed.
class CXmlNodeListRef
{
public:
    CXmlNodeListRef() = default;
    explicit operator bool() const { return m_nodes != nullptr; }

private:
    friend class CXmlNodeWrapper;
    friend class CXmlNodeListWrapper;
    CXmlNodeListRef(std::shared_ptr<XmlDom::DocumentState> state,
                    std::shared_ptr<const std::vector<pugi::xml_node_struct*>> nodes);

    std::shared_ptr<XmlDom::DocumentState> m_state;
    std::shared_ptr<const std::vector<pugi::xml_node_struct*>> m_nodes;
};
