// Fuzz harness: a batch command file of arbitrary bytes is read or refused, never crashes or
// hangs; nothing is run. What is read is no larger than the input and keeps the reader's rules
// (field keys in lower case, quit only for "true").

#include <Shell/BatchCommandFile.h>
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
    BatchCommandFile file;
    ReadBatchCommandDocument(document, file);
    Check(file.paths.size() <= size && file.tasks.size() <= size);
    Check(!file.quit || file.hasTasks);
    std::size_t parts = 0;
    for (const BatchTask& task : file.tasks)
        for (const BatchSubTask& sub : task.subTasks)
        {
            parts += 1 + sub.fields.size() + sub.outputPathRefs.size();
            for (const auto& [key, value] : sub.fields)
                Check(LowerText(key) == key && (value.hasValue || value.value.empty()));
        }
    Check(parts <= size);
    for (const auto& [id, path] : file.paths)
        Check(file.Lookup(id) == path);
    return 0;
}
