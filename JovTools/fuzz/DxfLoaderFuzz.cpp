// Fuzz harness: dxflib's parse into a JovDxfLoader over arbitrary bytes must return or throw a
// standard exception (dxflib throws std::out_of_range on some malformed groups; callers catch it),
// never crash or hang, whatever the loader is handed.

#include <JovFactory/JovFactory.h>
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/JovDxfLoader.h>

#include <dl_dxf.h>

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    JovEntities::JovFactory document;
    const JovTools::AttributeInterpretorByLayer interpretor;
    const bool inch = (size % 2) == 1;
    JovTools::JovDxfLoader loader(&document, &interpretor, inch);
    DL_Dxf reader;
    try
    {
        reader.in(stream, &loader);
        loader.Finish();
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
