#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace XmlDom
{
// One document's tree and what the wrappers keep beside it. The wrappers never free a node of
// the tree, so every node a reference points to lives as long as the reference.
struct DocumentState
{
    pugi::xml_document document;

    // The number of children of a node. pugixml counts by walking the children; the writers
    // append at the position that GetChildCount gives, which must not cost a walk each time.
    // Counts are taken on first use and kept up to date by the wrappers' insertions.
    std::size_t ChildCount(pugi::xml_node node);
    void ChildAdded(pugi::xml_node parent);
    void ChildRemoved(pugi::xml_node parent);
    // Where removed nodes are kept, so that wrappers still holding them stay valid: an element
    // after the document element, created on first use, that the saves leave out.
    pugi::xml_node Attic();
    bool IsAttic(pugi::xml_node node) const { return m_attic && node == m_attic; }

private:
    std::unordered_map<const pugi::xml_node_struct*, std::size_t> m_childCounts;
    pugi::xml_node m_attic;
};

// An XML name in its namespace form: letters, digits, '_', '-', '.', any non-ASCII character,
// not starting with a digit, '-' or '.', and at most one ':' that neither starts nor ends it.
bool IsXmlName(std::string_view name);
} // namespace XmlDom
