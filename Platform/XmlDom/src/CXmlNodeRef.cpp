/*
 * Builds references that pair pugixml nodes with the shared state that keeps their tree alive.
 */
#include <XmlDom/CXmlNodeRef.h>

#include "DocumentState.h"

// A null node drops the state, so an empty reference keeps no tree alive.
CXmlNodeRef::CXmlNodeRef(std::shared_ptr<XmlDom::DocumentState> state, pugi::xml_node_struct* node)
    : m_state(node ? std::move(state) : nullptr), m_node(node)
{
}

CXmlNodeListRef::CXmlNodeListRef(std::shared_ptr<XmlDom::DocumentState> state,
                                 std::shared_ptr<const std::vector<pugi::xml_node_struct*>> nodes)
    : m_state(std::move(state)), m_nodes(std::move(nodes))
{
}
