// Fuzz harness: an answer of the layout program of arbitrary bytes is parsed or refused, never
// crashes or hangs; what is read is no larger than the input.

#include <Shell/AutomaticLayout.h>
#include <XmlDom/CXmlDocumentWrapper.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CXmlDocumentWrapper document;
    if (!document.LoadFromText(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const LayoutAnswer answer = ReadLayoutAnswer(document);
    if (answer.order.size() + answer.file.size() > size)
        std::abort();
    return 0;
}
