#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace XmlDom
{
// One document's tree and what the wrappers keep beside it. The wrappers never free a node of
// the tree, so every node a reference points to lives as long as the reference.
struct DocumentState
{
    pugi::xml_document document;
    // The file the document was loaded from; empty for a document made from text.
    std::string url;

    // The number of children of a node. pugixml counts by walking the children; the writers
    // append at the position that GetChildCount gives, which must not cost a walk each time.
    // Counts of many children are kept from their first use and kept up to date by the
    // wrappers' insertions; a few are counted by the walk.
    std::size_t ChildCount(pugi::xml_node node);
    void ChildAdded(pugi::xml_node parent);
    void ChildRemoved(pugi::xml_node parent);
    // After a child was put under parent at a place whose index is not known.
    void ChildPlaced(pugi::xml_node parent);
    // The child at index, or none. pugixml reaches it by walking siblings, so the children found
    // under a long parent are kept with their index and the next search starts from the nearest
    // of them or of the two ends: the writers fill several regions of one element in turn (the
    // sources, samplers and channels of an animation), each near where it last wrote.
    pugi::xml_node ChildAt(pugi::xml_node parent, std::size_t index);
    // After child was inserted at index: counted, and the kept children from index on move one on.
    void ChildInserted(pugi::xml_node parent, std::size_t index, pugi::xml_node child);
    // Where removed nodes are kept, so that wrappers still holding them stay valid: an element
    // after the document element, created on first use, that the saves leave out.
    pugi::xml_node Attic();
    bool IsAttic(pugi::xml_node node) const { return m_attic && node == m_attic; }

private:
    struct KeptChild
    {
        std::size_t index = 0;
        pugi::xml_node_struct* child = nullptr;
    };
    struct KeptChildren
    {
        std::array<KeptChild, 4> kept;
        std::size_t used = 0;
        std::size_t next = 0; // the one replaced when all are used
    };
    // Below this many children a walk is cheap and nothing is kept (neither count nor places).
    static constexpr std::size_t kKeepFrom = 16;
    // Places this close count as one region.
    static constexpr std::size_t kNearby = 8;
    void Keep(pugi::xml_node parent, std::size_t index, pugi::xml_node child);

    std::unordered_map<const pugi::xml_node_struct*, std::size_t> m_childCounts;
    std::unordered_map<const pugi::xml_node_struct*, KeptChildren> m_keptChildren;
    pugi::xml_node m_attic;
};

// Appends what pugixml prints to a string.
class StringWriter : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};

// An XML name in its namespace form: letters, digits, '_', '-', '.', any non-ASCII character,
// not starting with a digit, '-' or '.', and at most one ':' that neither starts nor ends it.
bool IsXmlName(std::string_view name);
} // namespace XmlDom
