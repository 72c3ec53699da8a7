/*
 * Gives the nodes of a query result by index, as a walk or copied into a new document, and hands
 * out references that share the state of the queried tree.
 */
#include <XmlDom/CXmlNodeListWrapper.h>

#include "DocumentState.h"
#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

CXmlNodeListWrapper::CXmlNodeListWrapper(CXmlNodeListRef list) : m_list(std::move(list)) {}

CXmlNodeListWrapper::~CXmlNodeListWrapper() = default;

int CXmlNodeListWrapper::GetCount() const { return m_list ? static_cast<int>(m_list.m_nodes->size()) : 0; }

CXmlNodeRef CXmlNodeListWrapper::GetItem(int index) const
{
    if (!m_list || index < 0 || static_cast<std::size_t>(index) >= m_list.m_nodes->size())
        return {};
    return CXmlNodeRef(m_list.m_state, (*m_list.m_nodes)[static_cast<std::size_t>(index)]);
}

CXmlNodeRef CXmlNodeListWrapper::Next()
{
    if (!m_list || m_next >= m_list.m_nodes->size())
        return {};
    // The position moves only when a node is given, so calls past the end keep giving null until
    // Start.
    return CXmlNodeRef(m_list.m_state, (*m_list.m_nodes)[m_next++]);
}

CXmlDocumentWrapper CXmlNodeListWrapper::AsDocument() const
{
    if (!m_list)
        return CXmlDocumentWrapper(nullptr);
    CXmlDocumentWrapper document;
    document.LoadFromText("<NodeList></NodeList>");
    CXmlNodeWrapper root(document.GetRootElement());
    // InsertNode copies, so the queried document is unchanged, and the child count as index
    // appends, which keeps the order.
    for (int i = 0; i < GetCount(); ++i)
        root.InsertNode(root.GetChildCount(), CXmlNodeWrapper(GetItem(i)));
    return document;
}
