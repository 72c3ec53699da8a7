/*
 * Parses XML bytes into a pugixml tree and writes the tree back as text or as a file. The tree,
 * with its URL, lives in a DocumentState that the wrapper shares with the node references it hands
 * out. A load builds a fresh state and swaps it in, so references into the previous tree keep that
 * tree alive. Text output, cloning and both saves go through Serialize, and the saves then hand
 * its bytes to SafeSave.
 */
#include <XmlDom/CXmlDocumentWrapper.h>

#include "DocumentState.h"
#include <SafeSave/SafeSaveFile.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace
{
// Comments and processing instructions are nodes as the positions count them; a DOCTYPE is
// skipped, and pugixml reads no DTD and expands no entity of one.
constexpr unsigned int kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

// One declaration naming the encoding, whatever the loaded text declared: both saves write UTF-8.
std::string Serialize(const XmlDom::DocumentState& state, bool indented)
{
    std::string out;
    if (indented)
        out = "\xEF\xBB\xBF";
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    XmlDom::StringWriter writer(out);
    const unsigned int flags = indented ? pugi::format_indent : pugi::format_raw;
    // The text's own declaration is skipped because one was written above. The attic, which holds
    // removed nodes, is itself a child of the document, and printing it would bring those nodes
    // back into the output.
    for (pugi::xml_node child = state.document.first_child(); child; child = child.next_sibling())
        if (child.type() != pugi::node_declaration && !state.IsAttic(child))
            child.print(writer, "\t", flags, pugi::encoding_utf8);
    return out;
}

// "line L, column C" of a byte offset, both counted from 1.
std::string Place(const std::string& bytes, std::ptrdiff_t offset)
{
    std::size_t line = 1;
    std::size_t column = 1;
    // A negative offset is taken as 0 and one past the end as the end, so the loop stays inside
    // bytes.
    const std::size_t end = std::min(bytes.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    for (std::size_t i = 0; i < end; ++i)
    {
        if (bytes[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// pugixml accepts several elements at the top level, so "<a/><b/>" parses without an error, counts
// 2 here and is refused. Comments and processing instructions beside the document element do not
// count.
bool IsOneDocument(const pugi::xml_document& document)
{
    int elements = 0;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
        elements += child.type() == pugi::node_element;
    return elements == 1;
}
} // namespace

// A new document starts with an empty tree, not a null state, so it is valid but has no root
// element.
CXmlDocumentWrapper::CXmlDocumentWrapper() : m_state(std::make_shared<XmlDom::DocumentState>()) {}

// A null state makes the wrapper that holds nothing, as a failed Clone returns it.
CXmlDocumentWrapper::CXmlDocumentWrapper(std::shared_ptr<XmlDom::DocumentState> state) : m_state(std::move(state)) {}

CXmlDocumentWrapper::~CXmlDocumentWrapper() = default;

CXmlDocumentWrapper::CXmlDocumentWrapper(CXmlDocumentWrapper&& other) noexcept = default;

CXmlDocumentWrapper& CXmlDocumentWrapper::operator=(CXmlDocumentWrapper&& other) noexcept = default;

bool CXmlDocumentWrapper::IsValid() const { return m_state != nullptr; }

bool CXmlDocumentWrapper::Parse(const std::string& bytes, bool detectEncoding)
{
    m_loadError.clear();
    // A fresh tree: nodes that wrappers hold of the previous one stay valid.
    auto state = std::make_shared<XmlDom::DocumentState>();
    // Text is read as UTF-8 without guessing; detection is for files, whose first bytes may tell
    // another encoding.
    const pugi::xml_parse_result parsed = state->document.load_buffer(
        bytes.data(), bytes.size(), kParseOptions, detectEncoding ? pugi::encoding_auto : pugi::encoding_utf8);
    if (!parsed || !IsOneDocument(state->document))
    {
        m_loadError = parsed ? std::string("the text is not one XML document with one document element")
                             : Place(bytes, parsed.offset) + ": " + parsed.description();
        // A failure drops the old content too, so a caller cannot take the previous document for
        // the new one.
        m_state = std::make_shared<XmlDom::DocumentState>();
        return false;
    }
    // The URL is part of the state, so it goes with the old one; Load sets it again afterwards.
    m_state = std::move(state);
    return true;
}

bool CXmlDocumentWrapper::LoadFromText(const std::string& text) { return Parse(text, false); }

bool CXmlDocumentWrapper::Load(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path file(path);
    std::string failure;
    std::string bytes;
    // The tests run from cheap to costly: kind of file, then measured size, then content. The
    // error code is looked at before the size, because a failed measurement returns the largest
    // integer and would otherwise be reported as a file that is too large.
    if (!std::filesystem::is_regular_file(file, error))
        failure = "it is not a file that can be read";
    else if (const std::uintmax_t size = std::filesystem::file_size(file, error); error || size > MaxFileSize)
        failure = error ? error.message() : "it is larger than " + std::to_string(MaxFileSize / (1024 * 1024)) + " MB";
    else
    {
        // A failed open sets the fail bit but not the end bit, which the test after the read
        // reports as "it cannot be read".
        std::ifstream in(file, std::ios::binary);
        bytes.reserve(static_cast<std::size_t>(size));
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The file may have grown since it was measured.
        if (!in.good() && !in.eof())
            failure = "it cannot be read";
        else if (bytes.size() > MaxFileSize)
            failure = "it is larger than " + std::to_string(MaxFileSize / (1024 * 1024)) + " MB";
    }
    if (failure.empty() && Parse(bytes, true))
    {
        // Set only after Parse, which has just replaced the state.
        m_state->url = path;
        return true;
    }
    // Needed when reading failed: Parse did not run then, and the old tree is still in place.
    m_state = std::make_shared<XmlDom::DocumentState>();
    m_loadError = "\"" + path + "\": " + (failure.empty() ? m_loadError : failure);
    return false;
}

std::string CXmlDocumentWrapper::GetUrl() const { return m_state ? m_state->url : std::string(); }

CXmlNodeRef CXmlDocumentWrapper::GetRootElement() const
{
    if (!m_state)
        return {};
    // Without a document element the pointer is null, and CXmlNodeRef turns that into an empty
    // reference.
    return CXmlNodeRef(m_state, m_state->document.document_element().internal_object());
}

std::string CXmlDocumentWrapper::GetXML() const { return m_state ? Serialize(*m_state, false) : std::string(); }

CXmlDocumentWrapper CXmlDocumentWrapper::Clone() const
{
    // The copy goes through the text, so a document without a document element, which does not
    // parse back, gives a wrapper that holds nothing.
    CXmlDocumentWrapper copy;
    if (!m_state || !copy.LoadFromText(GetXML()))
        return CXmlDocumentWrapper(nullptr);
    return copy;
}

namespace
{
// A document holding a secret is owner-only whatever mode the file it replaces had.
bool SaveBytes(const std::string& path, const std::string& bytes, EXmlFileAccess access, std::string& error)
{
    error.clear();
    if (access == EXmlFileAccess::OwnerOnly)
        return SafeSave::SaveFile(path, bytes, &error, 0600, SafeSave::SafeSaveFile::ModePolicy::Always);
    return SafeSave::SaveFile(path, bytes, &error);
}
} // namespace

bool CXmlDocumentWrapper::Save(const std::string& path, EXmlFileAccess access) const
{
    if (!m_state)
        return false;
    // The URL is read but not changed: saving under another path leaves GetUrl as it was.
    const std::string& target = path.empty() ? m_state->url : path;
    if (target.empty())
    {
        m_saveError = "open: no file name";
        return false;
    }
    return SaveBytes(target, Serialize(*m_state, false), access, m_saveError);
}

bool CXmlDocumentWrapper::SaveIndented(const std::string& path, EXmlFileAccess access) const
{
    // The document's URL does not stand in for an empty path here, as it does in Save.
    return m_state && SaveBytes(path, Serialize(*m_state, true), access, m_saveError);
}
