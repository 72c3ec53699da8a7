// Fuzz harness: loading arbitrary bytes as a design must return, never crash, hang or leak; what
// loads must save again.

#include <JovFuzz/LeadingFlags.h>
#include <JovFuzz/PrivateFolder.h>
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <JovFactory/JovFactory.h>
#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/StubTextureWrappers.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// A design load and save takes some ten thousand edges: the entropic schedule's count of them was
// a third of each run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return jovfuzz::PlainSchedule(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TestSupport::WrapperFactoryScope wrappers;
    static const std::string input = (jovfuzz::PrivateFolder() / "in.des3").string();
    static const std::string output = (jovfuzz::PrivateFolder() / "out.des3").string();
    // Half of the inputs get a stored length that matches, so that mutations reach the records
    // instead of stopping at the length check.
    std::vector<uint8_t> bytes(data, data + size);
    if (size >= 189 && size % 2 == 0)
    {
        const uint32_t stored = static_cast<uint32_t>(size);
        std::memcpy(&bytes[185], &stored, 4);
    }
    if (FILE* f = std::fopen(input.c_str(), "wb"))
    {
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    {
        JovEntities::JovFactory document;
        document.SetImageStore(new TestSupport::MemoryImageStore());
        std::string error;
        JovTools::JovDesLoader::LoadDocument(input, document, error);
        JovTools::JovVisitorDesSerializer::SaveDocument(document, output, error);
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    return 0;
}
