#pragma once

#include <XmlDom/CXmlNodeRef.h>

#include <cstddef>

class CXmlDocumentWrapper;

// The nodes a query found.
class CXmlNodeListWrapper
{
public:
    CXmlNodeListWrapper() = default;
    CXmlNodeListWrapper(CXmlNodeListRef list);
    virtual ~CXmlNodeListWrapper();

    // False for an empty wrapper, as a query that did not compile gives.
    bool IsValid() const { return static_cast<bool>(m_list); }
    int GetCount() const;
    // Null for an empty wrapper and where there is no node at index.
    CXmlNodeRef GetItem(int index) const;
    // A walk of the list: Start goes back to the first node, Next gives the next one, null after
    // the last.
    void Start() { m_next = 0; }
    CXmlNodeRef Next();
    // A new document whose document element "NodeList" holds copies of the nodes, in order;
    // a wrapper that holds nothing for an empty wrapper.
    CXmlDocumentWrapper AsDocument() const;

private:
    CXmlNodeListRef m_list;
    std::size_t m_next = 0;
};
