/*
 * Reads, edits and queries one node of a pugixml tree through a reference that pairs the raw node
 * with the shared DocumentState. Names, values and attributes come straight from pugixml, while
 * child counts and child positions come from the state. A method that changes the children of a
 * node therefore tells the state once the change has succeeded. Removal moves a node into the
 * attic, a holder inside the same tree, so the methods that look at parents, siblings or whole
 * documents test for the attic to keep removed nodes out of sight.
 */
#include <XmlDom/CXmlNodeWrapper.h>

#include "DocumentState.h"
#include <XmlDom/CXmlDocumentWrapper.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace
{
// Called before the tree is touched, so a refused name leaves the document unchanged. The
// operation is the public method's name and opens the message.
void RequireName(const char* operation, const std::string& name)
{
    if (!XmlDom::IsXmlName(name))
        throw std::invalid_argument(std::string(operation) + ": \"" + name + "\" is not an XML name");
}

bool IsText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// A child takes its parent's namespace: under a prefixed parent an unprefixed name gets the
// parent's prefix; under an unprefixed one it needs nothing, the default namespace reaches it.
std::string NameInParentNamespace(pugi::xml_node parent, const std::string& name)
{
    // Under "x:list" the name "item" becomes "x:item", since the prefix is taken with its colon.
    // "y:item" has a prefix of its own and stays, and under "list" nothing is added.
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
    // Negative values are refused before the cast, which would turn -1 into a huge position.
    if (!m_node || index < 0)
        return {};
    const pugi::xml_node child =
        m_node.m_state->ChildAt(pugi::xml_node(m_node.m_node), static_cast<std::size_t>(index));
    if (!child)
        return {};
    return CXmlNodeRef(m_node.m_state, child.internal_object());
}

namespace
{
template <typename Value>
std::string Formatted(const char* format, Value value)
{
    // The longest "%f" text, that of the largest negative double, has 317 characters and fits.
    // snprintf returns the length it wanted to write, so the minimum below keeps the copy inside
    // the buffer even for a longer text.
    char text[512];
    const int length = std::snprintf(text, sizeof text, format, value);
    return length < 0 ? std::string()
                      : std::string(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
}

// The n-th attribute, or none.
pugi::xml_attribute AttributeAt(pugi::xml_node node, int index)
{
    // pugixml also keeps attributes on a declaration; the type test leaves those out, so that
    // positions exist for elements alone. The attributes form a linked list, so reaching index n
    // takes n steps, and running off its end gives the null attribute.
    if (index < 0 || node.type() != pugi::node_element)
        return {};
    pugi::xml_attribute attribute = node.first_attribute();
    for (int i = 0; attribute && i < index; ++i)
        attribute = attribute.next_attribute();
    return attribute;
}

// "x:item" gives "item"; a name without a colon is returned whole.
std::string WithoutPrefix(const char* name)
{
    const std::string_view view(name);
    const std::size_t colon = view.find(':');
    return std::string(colon == std::string_view::npos ? view : view.substr(colon + 1));
}
} // namespace

namespace
{
struct NodeKind
{
    pugi::xml_node_type type;
    const char* name; // null: the node's own name, without prefix
    const char* typeString;
};
// One row per node type, shared by GetName and GetTypeString so that the two cannot disagree. An
// XML declaration is reported as a processing instruction.
constexpr NodeKind kNodeKinds[] = {
    {pugi::node_element, nullptr, "element"},
    {pugi::node_pcdata, "#text", "text"},
    {pugi::node_cdata, "#cdata-section", "cdatasection"},
    {pugi::node_comment, "#comment", "comment"},
    {pugi::node_pi, nullptr, "processinginstruction"},
    {pugi::node_declaration, nullptr, "processinginstruction"},
    {pugi::node_document, "#document", "document"},
    {pugi::node_doctype, "doctype", "documenttype"},
};

// Null for a type without a row, such as that of a null node; callers turn it into an empty
// string.
const NodeKind* KindOf(pugi::xml_node node)
{
    for (const NodeKind& kind : kNodeKinds)
        if (kind.type == node.type())
            return &kind;
    return nullptr;
}
} // namespace

std::string CXmlNodeWrapper::GetName() const
{
    const pugi::xml_node node(m_node ? m_node.m_node : nullptr);
    const NodeKind* kind = m_node ? KindOf(node) : nullptr;
    if (!kind)
        return {};
    return kind->name ? kind->name : WithoutPrefix(node.name());
}

std::string CXmlNodeWrapper::GetTypeString() const
{
    const NodeKind* kind = m_node ? KindOf(pugi::xml_node(m_node.m_node)) : nullptr;
    return kind ? kind->typeString : std::string();
}

std::string CXmlNodeWrapper::GetText() const
{
    if (!m_node)
        return {};
    const pugi::xml_node node(m_node.m_node);
    // A comment or processing instruction gives its own value when asked directly, but the walk
    // below collects texts and CDATA only, so a comment inside an element adds nothing to that
    // element's text.
    if (IsText(node) || node.type() == pugi::node_comment || node.type() == pugi::node_pi)
        return node.value();
    std::string text;
    // Iterative, so that a deep document cannot exhaust the stack.
    for (pugi::xml_node n = node.first_child(); n && n != node;)
    {
        if (IsText(n))
            text += n.value();
        // Goes down before going sideways, which gives document order. The attic is not entered,
        // or the text of a document node would include removed nodes.
        if (n.first_child() && (n.type() == pugi::node_element || n.type() == pugi::node_document) &&
            !m_node.m_state->IsAttic(n))
        {
            n = n.first_child();
            continue;
        }
        // Climbs until a node has a next sibling or the start node is reached, which ends the
        // loop. In <a>x<b>y</b>z</a> the walk takes x, goes down into b for y, climbs back to b,
        // takes z and climbs to a, giving "xyz".
        while (n != node && !n.next_sibling())
            n = n.parent();
        if (n != node)
            n = n.next_sibling();
    }
    return text;
}

std::string CXmlNodeWrapper::GetXML() const
{
    if (!m_node)
        return {};
    std::string out;
    XmlDom::StringWriter writer(out);
    const pugi::xml_node node(m_node.m_node);
    // The document node is written child by child, because printing it whole would include the
    // attic.
    if (node.type() == pugi::node_document)
    {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (!m_node.m_state->IsAttic(child))
                child.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    }
    else
        node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

std::string CXmlNodeWrapper::GetValue(const std::string& name) const
{
    // A node that is no element gives "" here, where GetAttribute throws.
    if (!m_node || pugi::xml_node(m_node.m_node).type() != pugi::node_element)
        return {};
    return pugi::xml_node(m_node.m_node).attribute(name.c_str()).value();
}

void CXmlNodeWrapper::SetValue(const std::string& name, int16_t value) { SetAttribute(name, Formatted("%hd", value)); }

void CXmlNodeWrapper::SetValue(const std::string& name, double value) { SetAttribute(name, Formatted("%f", value)); }

int CXmlNodeWrapper::GetAttribCount() const
{
    if (!m_node)
        return 0;
    int count = 0;
    for (pugi::xml_attribute a = AttributeAt(pugi::xml_node(m_node.m_node), 0); a; a = a.next_attribute())
        ++count;
    return count;
}

std::string CXmlNodeWrapper::GetAttribName(int index) const
{
    // The null attribute that AttributeAt gives for a bad index has an empty name, so no further
    // test is needed.
    return m_node ? AttributeAt(pugi::xml_node(m_node.m_node), index).name() : std::string();
}

std::string CXmlNodeWrapper::GetAttribValue(int index) const
{
    return m_node ? AttributeAt(pugi::xml_node(m_node.m_node), index).value() : std::string();
}

CXmlNodeRef CXmlNodeWrapper::GetParent() const
{
    if (!m_node)
        return {};
    const pugi::xml_node parent = pugi::xml_node(m_node.m_node).parent();
    // The parent of a removed node is the attic, which is not to be handed out as a node of the
    // document.
    if (m_node.m_state->IsAttic(parent))
        return {};
    return CXmlNodeRef(m_node.m_state, parent.internal_object());
}

CXmlNodeRef CXmlNodeWrapper::GetPrevSibling() const
{
    if (!m_node)
        return {};
    const pugi::xml_node node(m_node.m_node);
    // Removed nodes are alone; the holder of removed nodes is no sibling.
    if (m_node.m_state->IsAttic(node.parent()))
        return {};
    return CXmlNodeRef(m_node.m_state, node.previous_sibling().internal_object());
}

CXmlNodeRef CXmlNodeWrapper::GetNextSibling() const
{
    if (!m_node)
        return {};
    const pugi::xml_node node(m_node.m_node);
    const pugi::xml_node next = node.next_sibling();
    // The first test is for a removed node, whose neighbours are other removed nodes; the second
    // is for a top-level node that the attic follows.
    if (m_node.m_state->IsAttic(node.parent()) || m_node.m_state->IsAttic(next))
        return {};
    return CXmlNodeRef(m_node.m_state, next.internal_object());
}

CXmlDocumentWrapper CXmlNodeWrapper::GetParentDocument() const
{
    if (!m_node)
        throw std::invalid_argument("GetParentDocument: empty node");
    // The state is shared, not copied, so edits through the returned wrapper change this same
    // tree.
    return CXmlDocumentWrapper(m_node.m_state);
}

bool CXmlNodeWrapper::IsParentOf(const CXmlNodeWrapper& child) const
{
    // Empty wrappers on either side give false, so RemoveNode and ReplaceNode need no test of
    // their own.
    return m_node && child.m_node && child.m_node.m_state == m_node.m_state &&
           pugi::xml_node(child.m_node.m_node).parent() == pugi::xml_node(m_node.m_node);
}

CXmlNodeRef CXmlNodeWrapper::InsertBefore(const CXmlNodeWrapper& reference, const std::string& name)
{
    if (!m_node)
        throw std::invalid_argument("InsertBefore: empty node");
    if (!IsParentOf(reference))
        return {};
    return InsertElement("InsertBefore", name, reference.m_node);
}

CXmlNodeRef CXmlNodeWrapper::InsertAfter(const CXmlNodeWrapper& reference, const std::string& name)
{
    if (!m_node)
        throw std::invalid_argument("InsertAfter: empty node");
    if (!IsParentOf(reference))
        return {};
    // "After" is turned into "before the next sibling". With children a and b, after a means
    // before b; after b there is no sibling, and the null reference means append.
    return InsertElement("InsertAfter", name, CXmlNodeWrapper(reference).GetNextSibling());
}

// Callers have checked that this wrapper is not empty and that a non-null before is a child of
// this node.
CXmlNodeRef CXmlNodeWrapper::InsertElement(const char* operation, const std::string& name, CXmlNodeRef before)
{
    RequireName(operation, name);
    pugi::xml_node node(m_node.m_node);
    if (node.type() == pugi::node_document)
        return {};
    if (node.type() != pugi::node_element)
        throw std::runtime_error(std::string(operation) + ": only an element can hold elements");
    const std::string qualified = NameInParentNamespace(node, name);
    const pugi::xml_node child = before ? node.insert_child_before(qualified.c_str(), pugi::xml_node(before.m_node))
                                        : node.append_child(qualified.c_str());
    if (!child)
        throw std::runtime_error(std::string(operation) + ": the document refused the element \"" + name + "\"");
    // Only the parent is reported, as the new child's position is not known here; InsertElementAt
    // knows it and reports it through ChildInserted.
    m_node.m_state->ChildPlaced(node);
    return CXmlNodeRef(m_node.m_state, child.internal_object());
}

CXmlNodeRef CXmlNodeWrapper::PlaceNode(const CXmlNodeWrapper& given, CXmlNodeRef before, bool copy)
{
    if (!given.m_node)
        return {};
    pugi::xml_node parent(m_node.m_node);
    const pugi::xml_node node(given.m_node.m_node);
    if (parent.type() != pugi::node_element || node.type() == pugi::node_document)
        return {};
    pugi::xml_node placed;
    // pugixml moves nodes only within one tree, so a node of another document is copied and its
    // original stays where it was.
    if (copy || given.m_node.m_state != m_node.m_state)
        placed = before ? parent.insert_copy_before(node, pugi::xml_node(before.m_node)) : parent.append_copy(node);
    else
    {
        // Read before the move, which changes it. A removed node has the attic as parent and
        // passes the test below, so it can be put back into the document.
        const pugi::xml_node oldParent = node.parent();
        // Neither the document element nor an ancestor of the new place can move there.
        if (!oldParent || oldParent.type() == pugi::node_document)
            return {};
        // The walk starts at the new parent itself, so it refuses both a node placed into itself
        // and one placed into its own descendant, either of which would cut a loop out of the
        // tree.
        for (pugi::xml_node up = parent; up; up = up.parent())
            if (up == node)
                return {};
        // Happens when node already follows the reference: it would be moved before itself, which
        // pugixml refuses, although it is in the right place.
        if (before && pugi::xml_node(before.m_node) == node)
            return given.m_node;
        placed = before ? parent.insert_move_before(node, pugi::xml_node(before.m_node)) : parent.append_move(node);
        // The old parent lost a child only when the node was moved, not when it was copied. A move
        // under the same parent reports both changes.
        if (placed)
            m_node.m_state->ChildRemoved(oldParent);
    }
    if (!placed)
        return {};
    m_node.m_state->ChildPlaced(parent);
    return CXmlNodeRef(m_node.m_state, placed.internal_object());
}

CXmlNodeRef CXmlNodeWrapper::InsertNode(int index, const CXmlNodeWrapper& node)
{
    if (!m_node)
        throw std::invalid_argument("InsertNode: empty node");
    // A negative index and one past the last child both end up as a null reference, which appends.
    // The node is copied even within one document.
    return PlaceNode(node, index < 0 ? CXmlNodeRef() : GetChildAt(index), true);
}

CXmlNodeRef CXmlNodeWrapper::InsertAfter(const CXmlNodeWrapper& reference, const CXmlNodeWrapper& node)
{
    if (!m_node)
        throw std::invalid_argument("InsertAfter: empty node");
    if (!IsParentOf(reference))
        return {};
    return PlaceNode(node, CXmlNodeWrapper(reference).GetNextSibling(), false);
}

CXmlNodeRef CXmlNodeWrapper::RemoveNode(const CXmlNodeWrapper& child)
{
    if (!IsParentOf(child))
        return {};
    // Remove needs a wrapper it may change, so it runs on a copy that shares the node. It refuses
    // the document element, and null is returned then.
    CXmlNodeWrapper removed(child);
    return removed.Remove() ? removed.m_node : CXmlNodeRef();
}

void CXmlNodeWrapper::ReplaceNode(const CXmlNodeWrapper& oldChild, const CXmlNodeWrapper& node)
{
    // Replacing a child by itself must stop here; otherwise the node would count as placed and
    // then be removed.
    if (!IsParentOf(oldChild) || (node.m_node.m_node == oldChild.m_node.m_node))
        return;
    // The new node goes in first, so when it cannot be placed the old child is still there.
    if (PlaceNode(node, oldChild.m_node, false))
        CXmlNodeWrapper(oldChild).Remove();
}

void CXmlNodeWrapper::RemoveNodes(const std::string& query)
{
    const CXmlNodeListRef found = SelectNodes(query);
    if (!found)
        return;
    // The list is complete before the first removal, and removed nodes stay allocated, so a match
    // inside an already removed match can still be taken from its own parent. Remove itself keeps
    // the document element.
    for (pugi::xml_node_struct* node : *found.m_nodes)
        CXmlNodeWrapper(CXmlNodeRef(m_node.m_state, node)).Remove();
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
    // With three children, index 1 finds the second one and the new element gets position 1. Index
    // -1 or 7 finds none, so the element is appended and gets position 3, the count before the
    // insertion.
    const std::size_t at = before ? static_cast<std::size_t>(index) : count;
    m_node.m_state->ChildInserted(node, at, child);
    return CXmlNodeRef(m_node.m_state, child.internal_object());
}

bool CXmlNodeWrapper::Remove()
{
    if (!m_node)
        return false;
    pugi::xml_node node(m_node.m_node);
    // Read before the move, after which parent() would give the attic.
    const pugi::xml_node parent = node.parent();
    // No parent means the document node. The other test keeps the document element and also
    // comments and processing instructions at the top level.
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
        // Three cases: an empty element gets a text node, unless the text is empty too; a single
        // text, as in <a>x</a>, gets a new value; other content, as in <a>x<b/></a>, throws before
        // anything is changed.
        pugi::xml_node first = node.first_child();
        if (!first)
        {
            if (!text.empty())
            {
                node.append_child(pugi::node_pcdata).set_value(text.c_str());
                // Reported here alone, because replacing the value of an existing text leaves the
                // children as they are.
                m_node.m_state->ChildAdded(node);
            }
            return;
        }
        if (IsText(first) && !first.next_sibling())
        {
            // The same node is kept, so wrappers that hold it see the new text, and a CDATA
            // section stays one.
            first.set_value(text.c_str());
            return;
        }
        throw std::logic_error("SetText: the element \"" + std::string(node.name()) + "\" holds more than a text");
    }
    // pugixml refuses a value on a node type that has none, such as the document node.
    if (!node.set_value(text.c_str()))
        throw std::runtime_error("SetText: this node holds no text");
}

void CXmlNodeWrapper::SetAttribute(const std::string& name, const std::string& value)
{
    if (!m_node)
        throw std::invalid_argument("SetAttribute: empty node");
    // The name is checked before the node type, so a bad name throws even on a text, where a good
    // one does nothing.
    RequireName("SetAttribute", name);
    pugi::xml_node node(m_node.m_node);
    if (node.type() != pugi::node_element)
        return;
    // An existing attribute is changed in place and keeps its position; a new one goes last.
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
    // pugixml throws on a query that does not compile; catching it here gives callers null
    // instead.
    try
    {
        const pugi::xpath_node found = pugi::xml_node(m_node.m_node).select_node(query.c_str());
        // An attribute match and no match at all both have a null node, which gives an empty
        // reference.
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
        // pugixml does not promise document order for the set it returns, so it is sorted before
        // the nodes are copied out.
        found.sort();
        auto nodes = std::make_shared<std::vector<pugi::xml_node_struct*>>();
        nodes->reserve(found.size());
        for (const pugi::xpath_node& n : found)
            if (n.node())
                nodes->push_back(n.node().internal_object());
        // A query that finds nothing gives a valid list of 0 nodes, which tells it apart from the
        // null of a failed query.
        return CXmlNodeListRef(m_node.m_state, std::move(nodes));
    }
    catch (const std::exception&)
    {
        return {};
    }
}
