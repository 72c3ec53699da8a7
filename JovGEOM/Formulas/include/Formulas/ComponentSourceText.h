#pragma once

// What a component source (the C# text the component source generator writes for a parametric
// design) holds of its design: the parameters of its parameter stack, with their texts and
// defaults, and its formula statements. Reading and rewriting work on the text alone, with no
// other part of the program, so that the component generator plug-in uses the same code.

#include <string>
#include <string_view>
#include <vector>

struct ComponentParameter
{
    std::string name;
    std::string text;
    double value = 0.0;
};

struct ComponentContents
{
    std::vector<ComponentParameter> parameters;
    // The formula statements as the design writes them ("w = L / 2", "if ..."), in order.
    std::vector<std::string> formulas;
};

// Reads the CreateDoubleParameter statements and the statements of the first "// formulas"
// section; false when the text has no parameter stack (it is no component source) or a parameter
// whose name the source cannot declare or whose default is no finite number.
bool ReadComponentSource(const std::string& text, ComponentContents& out);
// The text with its parameter statements, its (first) free variables and its (first) formula
// statements written anew from source, every other line kept as it was (with the text's own line ends).
std::string RewriteComponentSource(const std::string& text, const ComponentContents& source);
// The formula text of a design holding the statements, one a line.
std::string ComponentFormulaText(const ComponentContents& source);

// A name the source can declare: ASCII letters, digits and underscores, not a digit first.
bool IsSourceIdentifier(std::string_view text);
// A C# string literal's contents: backslash, quote, control and non-ASCII characters escaped,
// so that no text can end the literal or the line.
std::string EscapeStringLiteral(const std::string& text);
// The text of a C# string literal's contents (EscapeStringLiteral undone); false for an escape
// it does not write.
bool UnescapeStringLiteral(const std::string& literal, std::string& text);
