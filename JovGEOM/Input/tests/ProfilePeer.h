#pragma once

#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The keys and values of one section of a settings file as Python's configparser reads them, in
// file order (names as written). A file configparser refuses fails the calling test.
inline std::vector<std::pair<std::string, std::string>> ReadSectionWithPython(const std::filesystem::path& file,
                                                                              const std::string& section)
{
    static const char* const script = R"(
import configparser, sys
parser = configparser.RawConfigParser()
parser.optionxform = str
with open(sys.argv[1], encoding='cp1252') as f:
    parser.read_file(f)
for key, value in parser.items(sys.argv[2]):
    print(key + '\t' + value)
)";
    std::string output;
    const int status = TestSupport::RunProcess({TestSupport::Python3(), "-c", script, file.string(), section}, output);
    EXPECT_EQ(status, 0) << "configparser refused " << file << ":\n" << output;
    std::vector<std::pair<std::string, std::string>> entries;
    if (status != 0)
        return entries;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            entries.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return entries;
}
