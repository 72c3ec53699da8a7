// Fuzz harness: the IGES and STEP read and the meshing over arbitrary bytes: the first byte picks
// the format (even STEP, odd IGES), the rest is the file. Open CASCADE's readers crash and loop on
// some bad files; the program is safe from that as it runs them in a process of its own, and so
// the read is first done here in a child process with a time limit. A file read there is meshed
// here, where it must either fail, leaving no file, or write an STL of whole facets.
#include "SolidMesherCore.h"

#include <JovFuzz/PrivateFolder.h>
#include <ProgramStart/GuardedCall.h>

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace
{
// Well within the driver's 10 s for one input.
constexpr double kReadSeconds = 3;

// The STL's length follows from its facet count: 80 bytes of header, the count, 50 bytes a facet.
bool WholeStl(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char count[4] = {};
    const bool read = std::fseek(file, 80, SEEK_SET) == 0 && std::fread(count, 1, 4, file) == 4;
    std::fclose(file);
    const std::uintmax_t facets = count[0] | count[1] << 8 | count[2] << 16 | std::uintmax_t(count[3]) << 24;
    return read && facets > 0 && size == 84 + 50 * facets;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
        std::cout.setstate(std::ios::failbit);
        std::cerr.setstate(std::ios::failbit);
        return true;
    }();
    (void)quiet;
    if (size < 1)
        return 0;
    const std::filesystem::path folder = jovfuzz::PrivateFolder();
    const std::filesystem::path input = folder / (data[0] % 2 == 0 ? "in.stp" : "in.igs");
    const std::filesystem::path output = folder / "out.stl";
    if (std::FILE* file = std::fopen(input.c_str(), "wb"))
    {
        if (size > 1)
            std::fwrite(data + 1, 1, size - 1, file);
        std::fclose(file);
    }
    const auto read = [&input] {
        TopoDS_Shape shape;
        return SolidMesher::ReadShape(input, shape);
    };
    if (ProgramStart::RunGuarded(read, kReadSeconds) != ProgramStart::GuardedResult::Succeeded)
    {
        std::error_code error;
        std::filesystem::remove(input, error);
        return 0;
    }
    int status = 1;
    try
    {
        status = SolidMesher::Mesh(input, output.string(), 0.01);
    }
    catch (const Standard_Failure&)
    {
    }
    catch (const std::exception&)
    {
    }
    std::error_code error;
    const bool written = std::filesystem::exists(output, error);
    // Success and a whole STL go together; a failure leaves no file.
    if (status == 0 ? !WholeStl(output) : written)
        std::abort();
    std::filesystem::remove(output, error);
    std::filesystem::remove(input, error);
    return 0;
}
