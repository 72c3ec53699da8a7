#pragma once

#include <XmlDom/CXmlNodeRef.h>

// The nodes a query found.
class CXmlNodeListWrapper
{
public:
    CXmlNodeListWrapper() = default;
    CXmlNodeListWrapper(CXmlNodeListRef list);
    virtual ~CXmlNodeListWrapper();

    int GetCount() const;
    // Null for an empty wrapper and where there is no node at index.
    CXmlNodeRef GetItem(int index) const;

private:
    CXmlNodeListRef m_list;
};
