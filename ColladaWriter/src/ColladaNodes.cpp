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
    return InsertAt(parent, parent.GetChildCount(), name);
}

CXmlNodeWrapper InsertText(CXmlNodeWrapper& parent, int index, const std::string& name, const std::string& text)
{
    CXmlNodeWrapper node = InsertAt(parent, index, name);
    node.SetText(text);
    return node;
}

std::string Trimmed(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const std::string::size_type last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}
} // namespace Collada
