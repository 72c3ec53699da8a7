// Fuzz harness: reading arbitrary bytes as a DXF file into a JovDxfLoader, as the 3D program reads
// one, must return or throw a standard exception (dxflib throws std::out_of_range on some malformed
// groups; callers catch it), never crash or hang, whatever the loader is handed.

#include <JovFactory/JovFactory.h>
#include <JovFuzz/LeadingFlags.h>
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/JovDxfLoader.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>

// libFuzzer grows its inputs up to the largest seed, the 16 KiB fixture. Each line costs the same
// wherever it stands, so inputs that large ran at less than half the pace and, in equal time,
// reached no more edges: inputs stay within 4 KiB. Seeds longer than the bound are cut at it, so
// the fixture's sections are seeds of their own. A feature counts as rare until it has been seen
// 4 times, not 255: the count of every hit of a rare one was a sixth of each run, and at equal runs
// the coverage is as high. Both change only which inputs are tried; a command line's flags win.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    jovfuzz::LeadingFlags(argc, argv, {"-max_len=4096", "-entropic_feature_frequency_threshold=4"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JovEntities::JovFactory document;
    const JovTools::AttributeInterpretorByLayer interpretor;
    const bool inch = (size % 2) == 1;
    JovTools::JovDxfLoader loader(&document, &interpretor, inch);
    // A few bytes of nested arrays ask for the full budget of copies, some microseconds each under
    // the sanitizers: a smaller one takes the same paths, the stop included, at a fuzzing pace.
    loader.SetCopyBudget(2000);
    // The bytes as an open file, without a file on disk.
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    const std::unique_ptr<std::FILE, FileCloser> file(::fmemopen(const_cast<uint8_t*>(data), size, "rb"));
    if (file == nullptr)
        return 0;
    try
    {
        JovTools::ReadDxfFile(file.get(), loader);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
