#pragma once

#include <XmlDom/CXmlNodeWrapper.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Collada
{
// The first child element of parent named name. The skeleton holds every element the writers
// look up; a document without it is refused with std::logic_error rather than written into blind.
CXmlNodeWrapper FindChild(const CXmlNodeWrapper& parent, const std::string& name);
// A new element at position index of parent (appended at or past the end).
CXmlNodeWrapper InsertAt(CXmlNodeWrapper& parent, int index, const std::string& name);
// A new element after the last child of parent.
CXmlNodeWrapper Append(CXmlNodeWrapper& parent, const std::string& name);
// A new element holding only the text.
CXmlNodeWrapper InsertText(CXmlNodeWrapper& parent, int index, const std::string& name, const std::string& text);
// An instance_geometry of url at position of node, binding each (symbol, target) pair in order.
CXmlNodeWrapper InsertInstanceGeometry(CXmlNodeWrapper& node, int position, const std::string& url,
                                       const std::vector<std::pair<std::string, std::string>>& bindings);
// The same for an instance_controller.
CXmlNodeWrapper InsertInstanceController(CXmlNodeWrapper& node, int position, const std::string& url,
                                         const std::vector<std::pair<std::string, std::string>>& bindings);
// Runs the element writes a visitor kept, once: the list is empty afterwards.
void RunDeferredWrites(std::vector<std::function<void()>>& writes);
// Drops blanks at both ends.
std::string Trimmed(const std::string& text);
} // namespace Collada
