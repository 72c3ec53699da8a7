#include <XmlDom/CXmlDocumentWrapper.h>

#include "DocumentState.h"
#include <SafeSave/SafeSaveFile.h>

namespace
{
// Comments and processing instructions are nodes as the positions count them; a DOCTYPE is
// skipped, and pugixml reads no DTD and expands no entity of one.
constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

class StringWriter : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};

// One declaration naming the encoding, whatever the loaded text declared: both saves write UTF-8.
std::string Serialize(const XmlDom::DocumentState& state, bool indented)
{
    std::string out;
    if (indented)
        out = "\xEF\xBB\xBF";
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    StringWriter writer(out);
    const unsigned int flags = indented ? pugi::format_indent : pugi::format_raw;
    for (pugi::xml_node child = state.document.first_child(); child; child = child.next_sibling())
        if (child.type() != pugi::node_declaration && !state.IsAttic(child))
            child.print(writer, "\t", flags, pugi::encoding_utf8);
    return out;
}

bool IsOneDocument(const pugi::xml_document& document)
{
    int elements = 0;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
        elements += child.type() == pugi::node_element;
    return elements == 1;
}
} // namespace

CXmlDocumentWrapper::CXmlDocumentWrapper() : m_state(std::make_shared<XmlDom::DocumentState>()) {}

CXmlDocumentWrapper::~CXmlDocumentWrapper() = default;

bool CXmlDocumentWrapper::IsValid() const { return m_state != nullptr; }

bool CXmlDocumentWrapper::LoadFromText(const std::string& text)
{
    // A fresh tree: nodes that wrappers hold of the previous one stay valid.
    auto state = std::make_shared<XmlDom::DocumentState>();
    const pugi::xml_parse_result parsed =
        state->document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!parsed || !IsOneDocument(state->document))
    {
        m_state = std::make_shared<XmlDom::DocumentState>();
        return false;
    }
    m_state = std::move(state);
    return true;
}

CXmlNodeRef CXmlDocumentWrapper::GetRootElement() const
{
    return CXmlNodeRef(m_state, m_state->document.document_element().internal_object());
}

namespace
{
// A document holding a secret is owner-only whatever mode the file it replaces had.
bool SaveBytes(const std::string& path, const std::string& bytes, EXmlFileAccess access)
{
    if (access == EXmlFileAccess::OwnerOnly)
        return SafeSave::SaveFile(path, bytes, nullptr, 0600, SafeSave::SafeSaveFile::ModePolicy::Always);
    return SafeSave::SaveFile(path, bytes);
}
} // namespace

bool CXmlDocumentWrapper::Save(const std::string& path, EXmlFileAccess access) const
{
    return SaveBytes(path, Serialize(*m_state, false), access);
}

bool CXmlDocumentWrapper::SaveIndented(const std::string& path, EXmlFileAccess access) const
{
    return SaveBytes(path, Serialize(*m_state, true), access);
}
