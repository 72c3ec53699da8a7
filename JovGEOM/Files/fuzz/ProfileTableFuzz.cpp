// Fuzz harness: the ".PRF" profile table reader takes arbitrary bytes as the file's content and
// must return, never write past the table; a table it accepted holds exactly the file's count.

#include <Files/ImportUtilities.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ProfileTable table{};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (ReadProfileTableBytes(bytes, table))
    {
        const int32_t count = table[0];
        if (count < 0 || count > kProfileTableSize - 1 || bytes.size() < 2 + 2 * static_cast<size_t>(count))
            std::abort();
    }
    else if (table[0] != 0)
        std::abort();
    return 0;
}
