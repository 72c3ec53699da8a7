// Fuzz harness: arbitrary bytes as a component source, as the component editor reads and saves
// it. A text read once is rewritten from what was read; the rewrite reads again, and a second
// rewrite of it changes nothing: the editor's save is stable, whatever the file held.

#include <Formulas/ComponentSourceText.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool Same(const ComponentContents& a, const ComponentContents& b)
{
    if (a.formulas != b.formulas || a.parameters.size() != b.parameters.size())
        return false;
    for (std::size_t k = 0; k < a.parameters.size(); ++k)
        if (a.parameters[k].name != b.parameters[k].name || a.parameters[k].text != b.parameters[k].text ||
            a.parameters[k].value != b.parameters[k].value)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ComponentContents first;
    if (!ReadComponentSource(text, first))
        return 0;
    const std::string saved = RewriteComponentSource(text, first);
    ComponentContents second;
    Check(ReadComponentSource(saved, second));
    Check(second.formulas == first.formulas);
    const std::string again = RewriteComponentSource(saved, second);
    ComponentContents third;
    Check(ReadComponentSource(again, third));
    Check(Same(second, third));
    Check(again == saved);
    return 0;
}
