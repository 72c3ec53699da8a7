#pragma once

#include <initializer_list>
#include <vector>

// For a harness's LLVMFuzzerInitialize: libFuzzer flags of the harness's own, put ahead of the
// command line's, so that a flag given there still wins (libFuzzer takes the last of a name).
// libFuzzer reads the flags after LLVMFuzzerInitialize returns, and re-runs the program with the
// same list where it forks: a flag put twice is still one setting.
namespace jovfuzz
{
inline void LeadingFlags(int* argc, char*** argv, std::initializer_list<const char*> flags)
{
    // Lives as long as the program: libFuzzer keeps the pointers. argv[0], the program, stays first.
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    std::vector<char*> leading;
    for (const char* flag : flags)
        leading.push_back(const_cast<char*>(flag));
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), leading.begin(), leading.end());
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
}

// libFuzzer's default schedule (entropic) counts every feature of every run, to favour the inputs
// that reach rare ones. For a reader that takes thousands of edges with each input, that count
// costs more than a fifth of a run. The plain schedule runs and checks every input the same way;
// a command line's -entropic=1 still picks the other. For LLVMFuzzerInitialize.
inline int PlainSchedule(int* argc, char*** argv)
{
    LeadingFlags(argc, argv, {"-entropic=0"});
    return 0;
}
} // namespace jovfuzz
