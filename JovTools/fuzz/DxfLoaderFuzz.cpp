// Fuzz harness: dxflib's parse into a JovDxfLoader over arbitrary bytes must return, never crash
// or hang, whatever the loader is handed.

#include <JovFactory/JovFactory.h>
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/JovDxfLoader.h>

#include <dl_dxf.h>

#include <cstdint>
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
    reader.in(stream, &loader);
    return 0;
}
