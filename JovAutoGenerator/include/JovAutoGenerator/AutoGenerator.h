#pragma once

#include <string>
#include <vector>

namespace JovAutoGenerator
{
// Exit statuses of the program.
constexpr int kDone = 0;
constexpr int kNotFound = -1;
// A standard exception, or one of unknown type, reached main.
constexpr int kFailed = 1;
// The run itself failed: the input did not load, no panel lay at the reference point, or the
// result could not be written. Nothing was written then.
constexpr int kRunFailed = 2;

struct Settings
{
    std::string input;
    std::string output;
    double thickness = 1.0;
    double relative = 0.5;
    double x = 0.0;
    double y = 0.0;
    std::vector<std::string> models;
};

// The input path with its last extension replaced by ".des3": the file holds a native design.
std::string DefaultOutput(const std::string& input);
// Two numbers separated by white space; a number that cannot be read stays 0.
void ParseReferencePoint(const std::string& text, double& x, double& y);
// The paths of one value, word by word. Every extraction tried while the stream was still good
// is kept, so a value ending in white space yields one empty name last (it is passed over).
std::vector<std::string> ParseModelList(const std::string& text);

// Loads the input, builds one foldable shape "Foldable" from the panels around the reference
// point, copies the fold angles and materials of the first model whose first foldable shape
// matches its face tree and writes the design to the output. Reports on standard output and
// error; the listener of JovFactoryHelpers must be installed. Returns a status above.
int Run(const Settings& settings);
} // namespace JovAutoGenerator
