#pragma once

#include <XmlDom/CXmlNodeRef.h>

#include <memory>
#include <string>

// Who may read a saved file.
enum class EXmlFileAccess
{
    Usual,    // the mode of the file that is replaced; 0644 for a new file
    OwnerOnly // 0600, for files that hold a password or a token
};

// One XML document, built through CXmlNodeWrapper and saved as a whole. Texts are UTF-8.
// Both saves write a temporary file beside the target and rename it over the target only when
// all of it was written, so a failed save leaves the previous file as it was.
class CXmlDocumentWrapper
{
public:
    CXmlDocumentWrapper();
    virtual ~CXmlDocumentWrapper();
    CXmlDocumentWrapper(const CXmlDocumentWrapper&) = delete;
    CXmlDocumentWrapper& operator=(const CXmlDocumentWrapper&) = delete;

    bool IsValid() const;
    // Replaces the content by the parsed text; false, leaving an empty document, when the text is
    // not one well-formed document. Whitespace-only text between elements is dropped. No DTD is
    // read and no entity of one is expanded.
    bool LoadFromText(const std::string& text);
    // The document element; null when there is none.
    CXmlNodeRef GetRootElement() const;

    // The document as it is, without a byte-order mark. An empty path (the place the document
    // was loaded from) is refused: documents here are only ever loaded from text.
    bool Save(const std::string& path, EXmlFileAccess access = EXmlFileAccess::Usual) const;
    // UTF-8 with a byte-order mark, one element per line, children indented by a tab.
    bool SaveIndented(const std::string& path, EXmlFileAccess access = EXmlFileAccess::Usual) const;

private:
    std::shared_ptr<XmlDom::DocumentState> m_state;
};
