#pragma once

// The random sessions' lists of actions, as both programs' window tests and scripts/monkey share
// them: seeds and length from the environment (JOV_MONKEY_SEEDS "1,2,3", JOV_MONKEY_ACTIONS), a
// list replayed from a file (JOV_MONKEY_REPLAY), and each list written, one action a line, to
// JOV_MONKEY_OUT (or monkey/ in the folder the test runs in) before it runs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace TestSupport
{
inline std::vector<uint64_t> SessionSeeds(const char* fallback)
{
    std::vector<uint64_t> seeds;
    const char* text = std::getenv("JOV_MONKEY_SEEDS");
    std::istringstream in(text ? text : fallback);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty())
            seeds.push_back(std::strtoull(part.c_str(), nullptr, 10));
    return seeds;
}

inline int SessionLength(int fallback)
{
    const char* text = std::getenv("JOV_MONKEY_ACTIONS");
    return text ? std::max(1, std::atoi(text)) : fallback;
}

// The list to replay, or empty when none is asked for.
inline std::vector<std::string> ReplayedSession()
{
    std::vector<std::string> actions;
    if (const char* replay = std::getenv("JOV_MONKEY_REPLAY"))
    {
        std::ifstream in(replay);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                actions.push_back(line);
    }
    return actions;
}

inline void WriteSession(const std::string& name, const std::vector<std::string>& actions)
{
    const char* out = std::getenv("JOV_MONKEY_OUT");
    const std::filesystem::path folder = out ? std::filesystem::path(out) : std::filesystem::current_path() / "monkey";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream list(folder / (name + ".actions"));
    for (const std::string& action : actions)
        list << action << '\n';
}
} // namespace TestSupport
