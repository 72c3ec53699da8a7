// Fuzz harness: XML text of arbitrary bytes is taken or refused whole, never crashes or hangs; a
// taken document can be walked and read through every reading operation, and what it saves
// reads back to the same text.

#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeListWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto Check = [](bool condition) {
        if (!condition)
            std::abort();
    };
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXmlDocumentWrapper document;
    if (!document.LoadFromText(text))
    {
        Check(!document.GetLoadError().empty() && !document.GetRootElement());
        return 0;
    }
    Check(document.GetLoadError().empty());

    // Every node once, without recursion, so that deep documents cannot exhaust the stack.
    std::vector<CXmlNodeRef> pending{document.GetRootElement()};
    std::size_t visited = 0;
    while (!pending.empty())
    {
        const CXmlNodeWrapper node(pending.back());
        pending.pop_back();
        Check(node.IsValid() && ++visited <= size);
        Check(node.GetText().size() <= size && node.GetXML().size() <= 8 * size + 64);
        node.GetName();
        node.GetTypeString();
        node.GetValue("a");
        for (int i = 0; i <= node.GetAttribCount(); ++i)
            Check((node.GetAttribName(i).empty()) == (i == node.GetAttribCount()));
        node.GetPrevSibling();
        node.GetNextSibling();
        Check(static_cast<bool>(node.GetParent()));
        for (int i = node.GetChildCount() - 1; i >= 0; --i)
            pending.push_back(node.GetChildAt(i));
        Check(!node.GetChildAt(node.GetChildCount()));
    }
    const CXmlNodeWrapper root(document.GetRootElement());
    CXmlNodeListWrapper found(root.SelectNodes(".//*"));
    Check(found.IsValid() && static_cast<std::size_t>(found.GetCount()) < visited);
    Check(found.AsDocument().IsValid());

    const std::string saved = document.GetXML();
    CXmlDocumentWrapper again;
    Check(again.LoadFromText(saved) && again.GetXML() == saved);
    return 0;
}
