// A harness for the fuzz driver's own test: every input returns at once except those that hold a
// marker, which never return: one working, as a reader caught in an endless loop would, one
// waiting, as a reader blocked on something that never comes.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.find("never-returns") != std::string::npos)
    {
        volatile uint64_t turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (input.find("never-wakes") != std::string::npos)
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    return 0;
}
