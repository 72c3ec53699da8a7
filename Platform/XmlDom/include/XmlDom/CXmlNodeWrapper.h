#pragma once

#include <XmlDom/CXmlNodeRef.h>

#include <cstdint>
#include <string>

// One node of a CXmlDocumentWrapper's document, or none (an empty wrapper). Copies share the
// node. Failures of the document are thrown as standard exceptions with an English message.
class CXmlNodeWrapper
{
public:
    CXmlNodeWrapper() = default;
    // release is taken for the callers' sake: a reference frees itself with its last holder.
    CXmlNodeWrapper(CXmlNodeRef node, bool release = true);
    virtual ~CXmlNodeWrapper();
    CXmlNodeWrapper(const CXmlNodeWrapper&) = default;
    CXmlNodeWrapper& operator=(const CXmlNodeWrapper&) = default;

    // Children of every kind (elements, texts, comments); 0 for an empty wrapper.
    int GetChildCount() const;
    // Null for an empty wrapper and where there is no child at index.
    CXmlNodeRef GetChildAt(int index) const;
    // A new element named name, in this element's namespace, inserted before the child at
    // index; appended when index is negative or at or past GetChildCount. Appending, inserting
    // at 0 and inserting near one of the last few places reached under this parent take
    // constant time. Null on the document node itself. Throws
    // std::invalid_argument on an empty wrapper or for a name that is not an XML name, and
    // std::runtime_error on a node that cannot hold elements.
    CXmlNodeRef InsertElementAt(int index, const std::string& name);
    // Takes this node, with its content, out of the document: it is no longer saved, counted
    // or found from the document element, and wrappers that hold it stay valid. False for an
    // empty wrapper, the document element and the document node, which are kept.
    bool Remove();
    // Replaces the content by the text; no effect on an empty wrapper. Throws std::logic_error
    // on an element whose content is more than one text (wrappers may still hold those nodes)
    // and std::runtime_error on a node that holds no text.
    void SetText(const std::string& text);
    // Creates or replaces the attribute; nothing on a node without attributes (a text). Throws
    // std::invalid_argument on an empty wrapper or for a name that is not an XML name.
    void SetAttribute(const std::string& name, const std::string& value);
    void SetAttribute(const std::string& name, int32_t value);
    // "" when there is no such attribute and for an empty wrapper; throws std::runtime_error on a
    // node without attributes.
    std::string GetAttribute(const std::string& name) const;
    // The first, or all, nodes an XPath query from this node finds, in document order (a bare
    // name selects the child elements of that name, whatever their default namespace). Null for
    // an empty wrapper and for a query that does not compile; never throws. Attributes found by
    // a query are left out: they are no nodes here.
    CXmlNodeRef SelectNode(const std::string& query) const;
    CXmlNodeListRef SelectNodes(const std::string& query) const;

private:
    CXmlNodeRef m_node;
};
