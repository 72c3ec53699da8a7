/*
 * Runs xmllint for XPath queries, well-formedness, schema validation and formatting, returning its
 * status with the combined output.
 */
#include <TestSupport/XmlLint.h>

#include <TestSupport/RunProcess.h>

#include <vector>

namespace TestSupport
{
namespace
{
XmlLintResult Run(const std::vector<std::string>& argv)
{
    XmlLintResult result;
    result.status = RunProcess(argv, result.output);
    return result;
}
} // namespace

XmlLintResult XmlLintXPath(const std::filesystem::path& file, const std::string& expression)
{
    XmlLintResult result = Run({"xmllint", "--noblanks", "--xpath", expression, file.string()});
    // Drops one trailing newline so that a query result compares directly with the expected text.
    if (!result.output.empty() && result.output.back() == '\n')
        result.output.pop_back();
    return result;
}

XmlLintResult XmlLintWellFormed(const std::filesystem::path& file)
{
    return Run({"xmllint", "--noout", file.string()});
}

XmlLintResult XmlLintValidate(const std::filesystem::path& file, const std::filesystem::path& schema)
{
    return Run({"xmllint", "--noout", "--schema", schema.string(), file.string()});
}

XmlLintResult XmlLintFormat(const std::filesystem::path& file) { return Run({"xmllint", "--format", file.string()}); }

std::string AnyNamespace(const std::string& path)
{
    std::string out;
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string step = path.substr(start, end - start);
        out += '/';
        // Attributes, empty steps and steps with a parenthesis, such as text(), pass through
        // unchanged.
        if (step.empty() || step[0] == '@' || step.find('(') != std::string::npos)
            out += step;
        else
        {
            const std::size_t bracket = step.find('[');
            // Without a bracket, substr takes the whole step.
            out += "*[local-name()='" + step.substr(0, bracket) + "']";
            if (bracket != std::string::npos)
                out += step.substr(bracket);
        }
        start = end + 1;
    }
    return out;
}
} // namespace TestSupport
