#pragma once

#include <filesystem>
#include <string>

namespace TestSupport
{
// xmllint (libxml2-utils, installed by scripts/setup) run on a file; status is its exit status,
// -1 when it could not be started, so a missing xmllint fails every check made with it.
struct XmlLintResult
{
    int status = -1;
    std::string output; // standard output and error together
};

// What xmllint --xpath prints for the expression: a string, or the nodes found serialised one
// after the other (attributes as ` name="value"` lines), without the final line break.
// Whitespace-only text is dropped first.
XmlLintResult XmlLintXPath(const std::filesystem::path& file, const std::string& expression);
// xmllint --noout: status 0 when the file is well-formed XML.
XmlLintResult XmlLintWellFormed(const std::filesystem::path& file);
// xmllint --noout --schema: status 0 when the file is valid against the schema.
XmlLintResult XmlLintValidate(const std::filesystem::path& file, const std::filesystem::path& schema);
// xmllint --format: the file reindented.
XmlLintResult XmlLintFormat(const std::filesystem::path& file);

// A location path of plain element names ("Job/Tasks/Task[2]/@id") as one that matches those
// names in any namespace ("/*[local-name()='Job']/*[local-name()='Tasks']/..."). Steps that
// start with '@' or contain '(' are kept as they are.
std::string AnyNamespace(const std::string& path);
} // namespace TestSupport
