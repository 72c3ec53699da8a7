#pragma once

#include <XmlDom/CXmlNodeRef.h>

#include <cstdint>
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
    // The largest file Load reads: the XML files of the programs are far smaller.
    static constexpr std::uintmax_t MaxFileSize = 16u * 1024u * 1024u;

    CXmlDocumentWrapper();
    virtual ~CXmlDocumentWrapper();
    CXmlDocumentWrapper(const CXmlDocumentWrapper&) = delete;
    CXmlDocumentWrapper& operator=(const CXmlDocumentWrapper&) = delete;
    // The moved-from wrapper holds nothing (IsValid false).
    CXmlDocumentWrapper(CXmlDocumentWrapper&& other) noexcept;
    CXmlDocumentWrapper& operator=(CXmlDocumentWrapper&& other) noexcept;

    bool IsValid() const;
    // Replaces the content by the parsed text; false, leaving an empty document, when the text is
    // not one well-formed document. Whitespace-only text between elements is dropped. No DTD is
    // read and no entity of one is expanded. The document then has no URL.
    bool LoadFromText(const std::string& text);
    // The same from a file of at most MaxFileSize bytes (a byte-order mark tells UTF-16 from
    // UTF-8); the path becomes the document's URL. False, leaving an empty document without URL,
    // when the file cannot be read or is not one well-formed document; GetLoadError says why.
    bool Load(const std::string& path);
    // Why the last Load or LoadFromText failed, with the line and column of a syntax error;
    // empty after a success.
    const std::string& GetLoadError() const { return m_loadError; }
    // The path the document was loaded from; empty when it was not loaded from a file. The
    // wrapper a node gives of its document shares it.
    std::string GetUrl() const;
    // The document element; null when there is none.
    CXmlNodeRef GetRootElement() const;
    // The document as Save writes it; empty for a wrapper that holds nothing.
    std::string GetXML() const;
    // A document of its own with the same content, loaded from this one's text; it has no URL.
    CXmlDocumentWrapper Clone() const;

    // The document as it is, without a byte-order mark. An empty path stands for the document's
    // URL; false when it has none.
    bool Save(const std::string& path = std::string(), EXmlFileAccess access = EXmlFileAccess::Usual) const;
    // UTF-8 with a byte-order mark, one element per line, children indented by a tab.
    bool SaveIndented(const std::string& path, EXmlFileAccess access = EXmlFileAccess::Usual) const;
    // Why the last Save or SaveIndented failed ("<step>: <reason>"); empty after a success.
    const std::string& GetSaveError() const { return m_saveError; }

private:
    friend class CXmlNodeWrapper;
    friend class CXmlNodeListWrapper;
    // A wrapper over a tree that nodes already share (a node's document).
    explicit CXmlDocumentWrapper(std::shared_ptr<XmlDom::DocumentState> state);
    bool Parse(const std::string& bytes, bool detectEncoding);

    std::shared_ptr<XmlDom::DocumentState> m_state;
    std::string m_loadError;
    mutable std::string m_saveError;
};
