#pragma once

#include <string>
#include <vector>

namespace TestSupport
{
// Runs a program with an argument vector (no shell), collecting its standard output.
// argv[0] is looked up on the PATH unless it holds a '/'. Returns false when the program
// could not be started or did not exit normally; exitStatus receives its exit code.
bool RunProgram(const std::vector<std::string>& argv, std::string& output, int& exitStatus);

// The first interpreter of the list that exists: Debian's /usr/bin/python3 (where the suite's
// Python packages are installed) before whatever "python3" the PATH offers.
std::string PythonInterpreter();
}  // namespace TestSupport
