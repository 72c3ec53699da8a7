// Fuzz harness: a mapping file of arbitrary bytes is parsed or refused, never crashes or hangs;
// what is read keeps the reader's rules (keys in lower case, no empty archive format) and is no
// larger than the input.

#include <Shell/XmlMapping.h>
#include <XmlDom/CXmlDocumentWrapper.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto Check = [](bool condition) {
        if (!condition)
            std::abort();
    };
    CXmlDocumentWrapper document;
    if (!document.LoadFromText(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    MappingFileContent content;
    ReadMappingDocument(document, content);
    Check(content.mapping.size() + content.archiveFormats.size() + content.billOfMaterials.size() <= size);
    for (const auto& [key, value] : content.mapping)
        Check(LowerText(key) == key && value.value.size() <= size && (value.hasValue || value.value.empty()));
    for (const std::string& format : content.archiveFormats)
        Check(!format.empty() && format.size() <= size);
    Check(content.hasDataSheet || content.templateName.empty());
    return 0;
}
