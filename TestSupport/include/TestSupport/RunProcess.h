#pragma once

#include <string>
#include <vector>

namespace TestSupport
{
// Runs argv[0] (searched on PATH when it has no slash) with the given arguments, no shell in
// between; the child shares our standard output and error. Returns its exit status, or -1
// when it could not be started or did not exit normally.
int RunProcess(const std::vector<std::string>& argv);
// As RunProcess, with the child's standard output and error gathered into output instead.
int RunProcess(const std::vector<std::string>& argv, std::string& output);

// The Python 3 interpreter that has the peer modules of the tests (shapely, ezdxf, ...).
std::string Python3();
} // namespace TestSupport
