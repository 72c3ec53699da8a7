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
// Runs one of our shapely scripts (script path, then its arguments) with that interpreter, no
// shell in between; its exit status, or -1 when it could not run. A missing shapely is named on
// standard error with the package scripts/setup installs, so it never reads as a wrong answer.
int RunShapely(const std::string& script, const std::vector<std::string>& arguments);
} // namespace TestSupport
