#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The words and number forms of the material task file, shared by its writer and its reader.
// Every number is written and read in the "C" locale, whatever the process's locale.
namespace MaterialTask
{
// The task's namespace (every element is in it, without prefix) and the schema it names.
extern const char* const kNamespace;
extern const char* const kSchemaFile;

// The standard stream's default form (6 significant digits: 0.5, 1, 0.333333, 1e-07); for a
// double that is also what "%g" prints.
std::string FormatReal(double value);
// Four floats (red, green, blue, alpha) in that form, separated by single blanks.
std::string ColorToString(const float* rgba);
// Two numbers separated by one blank.
std::string FormatPair(double a, double b);
std::string FormatPair(unsigned int a, unsigned int b);
// "true" or "false".
const char* FormatFlag(bool flag);

// The text cut at every single blank: two blanks in a row give an empty part.
std::vector<std::string> SplitAtBlanks(const std::string& text);
// The leading number of text as atof and atoi read it in the "C" locale (0 when the text does
// not begin with one); the integer saturates at the limits of int32_t.
double LeadingReal(const std::string& text);
int32_t LeadingInt(const std::string& text);
// The first count parts of a list converted into values; false, values untouched, when the
// list has fewer parts.
bool ReadReals(const std::string& text, std::size_t count, double* values);
bool ReadFloats(const std::string& text, std::size_t count, float* values);
bool ReadInts(const std::string& text, std::size_t count, int32_t* values);
// Letter case ignored (ASCII only).
bool SameWord(const std::string& a, const char* b);

// A name that names a file directly inside a folder: not empty, no separator ('/' or '\'),
// neither "." nor "..".
bool IsPlainFileName(const std::string& name);
// A picture the collect mode writes: a GUID (8-4-4-4-12 hexadecimal digits) with the extension
// bmp, jpg or png.
bool IsCollectedImageName(const std::string& name);
} // namespace MaterialTask
