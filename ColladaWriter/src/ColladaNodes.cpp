/*
 * Small helpers over the XML wrapper that the writers share: finding a required child, inserting
 * elements by position, binding materials to an instance, and running postponed writes. The insert
 * helpers all end in InsertAt and return the new element, so callers build the tree from the top
 * down.
 */
#include "ColladaNodes.h"

#include <stdexcept>

namespace Collada
{
CXmlNodeWrapper FindChild(const CXmlNodeWrapper& parent, const std::string& name)
{
    CXmlNodeRef found = parent.SelectNode(name);
    if (!found)
        throw std::logic_error("The COLLADA document has no element " + name);
    return CXmlNodeWrapper(found);
}

CXmlNodeWrapper InsertAt(CXmlNodeWrapper& parent, int index, const std::string& name)
{
    return CXmlNodeWrapper(parent.InsertElementAt(index, name));
}

CXmlNodeWrapper Append(CXmlNodeWrapper& parent, const std::string& name)
{
    // The child count is the index just past the last child.
    return InsertAt(parent, parent.GetChildCount(), name);
}

CXmlNodeWrapper InsertText(CXmlNodeWrapper& parent, int index, const std::string& name, const std::string& text)
{
    CXmlNodeWrapper node = InsertAt(parent, index, name);
    node.SetText(text);
    return node;
}

namespace
{
// Url, symbols and targets are written exactly as given, so a caller includes the "#" of a local
// reference itself.
CXmlNodeWrapper InsertInstance(CXmlNodeWrapper& node, int position, const char* element, const std::string& url,
                               const std::vector<std::pair<std::string, std::string>>& bindings)
{
    CXmlNodeWrapper instance = InsertAt(node, position, element);
    instance.SetAttribute("url", url);
    CXmlNodeWrapper bind = InsertAt(instance, 0, "bind_material");
    CXmlNodeWrapper technique = InsertAt(bind, 0, "technique_common");
    int k = 0;
    for (const auto& binding : bindings)
    {
        CXmlNodeWrapper material = InsertAt(technique, k++, "instance_material");
        material.SetAttribute("symbol", binding.first);
        material.SetAttribute("target", binding.second);
    }
    return instance;
}
} // namespace

CXmlNodeWrapper InsertInstanceGeometry(CXmlNodeWrapper& node, int position, const std::string& url,
                                       const std::vector<std::pair<std::string, std::string>>& bindings)
{
    return InsertInstance(node, position, "instance_geometry", url, bindings);
}

CXmlNodeWrapper InsertInstanceController(CXmlNodeWrapper& node, int position, const std::string& url,
                                         const std::vector<std::pair<std::string, std::string>>& bindings)
{
    return InsertInstance(node, position, "instance_controller", url, bindings);
}

void RunDeferredWrites(std::vector<std::function<void()>>& writes)
{
    std::vector<std::function<void()>> taken;
    // The list is emptied before the first write runs. A write may therefore add new ones without
    // disturbing the loop; those wait for the next call. If a write throws, the ones after it are
    // dropped.
    taken.swap(writes);
    for (const auto& write : taken)
        write();
}

std::string Trimmed(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(' ');
    // Text of blanks only, or none at all; substr would throw on npos.
    if (first == std::string::npos)
        return std::string();
    const std::string::size_type last = text.find_last_not_of(' ');
    // "1 2 " has first 0 and last 2, so three characters are kept. Tabs and line breaks count as
    // text.
    return text.substr(first, last - first + 1);
}
} // namespace Collada
