#include <XmlDom/CXmlNodeListWrapper.h>

CXmlNodeListWrapper::CXmlNodeListWrapper(CXmlNodeListRef list) : m_list(std::move(list)) {}

CXmlNodeListWrapper::~CXmlNodeListWrapper() = default;

int CXmlNodeListWrapper::GetCount() const { return m_list ? static_cast<int>(m_list.m_nodes->size()) : 0; }

CXmlNodeRef CXmlNodeListWrapper::GetItem(int index) const
{
    if (!m_list || index < 0 || static_cast<std::size_t>(index) >= m_list.m_nodes->size())
        return {};
    return CXmlNodeRef(m_list.m_state, (*m_list.m_nodes)[static_cast<std::size_t>(index)]);
}
