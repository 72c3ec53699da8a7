#pragma once

#include <XmlDom/CXmlNodeRef.h>

#include <cstdint>
#include <string>

class CXmlDocumentWrapper;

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

    bool IsValid() const { return static_cast<bool>(m_node); }
    // The node that is held, to be given to another wrapper.
    const CXmlNodeRef& Interface() const { return m_node; }

    // The name without its namespace prefix: an element's or attribute's; "#text", "#comment",
    // "#cdata-section" and "#document" for the other kinds. Empty for an empty wrapper.
    std::string GetName() const;
    // "element", "text", "cdatasection", "comment", "processinginstruction", "document",
    // "documenttype"; empty for an empty wrapper.
    std::string GetTypeString() const;
    // The texts of the node and of all its descendants, in document order.
    std::string GetText() const;
    // The node written as XML, unindented.
    std::string GetXML() const;
    // The attribute's value; "" when there is none, for a node without attributes and for an
    // empty wrapper.
    std::string GetValue(const std::string& name) const;
    // SetAttribute with the value written as text: "%ld" and "%hd" for integers, "%f" for
    // floating values (1.5 gives "1.500000"), "True" or "False" for a boolean.
    void SetValue(const std::string& name, const std::string& value) { SetAttribute(name, value); }
    void SetValue(const std::string& name, const char* value) { SetAttribute(name, std::string(value)); }
    void SetValue(const std::string& name, int32_t value) { SetAttribute(name, value); }
    void SetValue(const std::string& name, int16_t value);
    void SetValue(const std::string& name, double value);
    void SetValue(const std::string& name, float value) { SetValue(name, static_cast<double>(value)); }
    void SetValue(const std::string& name, bool value) { SetAttribute(name, value ? "True" : "False"); }
    // The attributes by position; 0 and "" for a node without attributes, an index outside them
    // and an empty wrapper.
    int GetAttribCount() const;
    std::string GetAttribName(int index) const;
    std::string GetAttribValue(int index) const;

    // Null where there is no such node and for an empty wrapper. A removed node has no parent.
    CXmlNodeRef GetParent() const;
    CXmlNodeRef GetPrevSibling() const;
    CXmlNodeRef GetNextSibling() const;
    // The document the node belongs to. Throws std::invalid_argument on an empty wrapper.
    CXmlDocumentWrapper GetParentDocument() const;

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
    // The same before the child reference, or after it (appended after the last child); null
    // when reference is not a child of this node.
    CXmlNodeRef InsertBefore(const CXmlNodeWrapper& reference, const std::string& name);
    CXmlNodeRef InsertAfter(const CXmlNodeWrapper& reference, const std::string& name);
    // A copy of node with all its content (from this document or another) inserted before the
    // child at index, or appended as InsertElementAt places it; null when node cannot go there
    // (an empty node, a document, a node under a text). Throws std::invalid_argument on an
    // empty wrapper.
    CXmlNodeRef InsertNode(int index, const CXmlNodeWrapper& node);
    // node itself, moved after the child reference; copied when it belongs to another document.
    // Null when reference is not a child of this node or node cannot go there (this node or one
    // of its ancestors, the document element). Throws std::invalid_argument on an empty wrapper.
    CXmlNodeRef InsertAfter(const CXmlNodeWrapper& reference, const CXmlNodeWrapper& node);
    // Removes child, when it is a child of this node, as Remove does, and gives it back; null
    // and nothing removed otherwise.
    CXmlNodeRef RemoveNode(const CXmlNodeWrapper& child);
    // Puts node (moved, or copied from another document, as InsertAfter does) in the place of
    // the child oldChild, which is removed; nothing when oldChild is not a child of this node or
    // node cannot go there.
    void ReplaceNode(const CXmlNodeWrapper& oldChild, const CXmlNodeWrapper& node);
    // Removes every node the query finds, each from its own parent; the document element is kept.
    // Nothing for an empty wrapper or a query that does not compile.
    void RemoveNodes(const std::string& query);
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
    // Inserts the new element before `before`, or appends it when before is null.
    CXmlNodeRef InsertElement(const char* operation, const std::string& name, CXmlNodeRef before);
    // node moved (or copied across documents) before `before`, or appended; null when it
    // cannot go there.
    CXmlNodeRef PlaceNode(const CXmlNodeWrapper& node, CXmlNodeRef before, bool copy);
    bool IsParentOf(const CXmlNodeWrapper& child) const;

    CXmlNodeRef m_node;
};
