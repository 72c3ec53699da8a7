/*
 * Swaps in CGAL's global error behaviour and handler for the life of an object and puts the
 * previous pair back in the destructor, so nested scopes must end in reverse order of creation. A
 * separate function turns the details of a failure into one message.
 */
#include <JovBasics/CGALFailureScope.h>

namespace JovBasics
{
namespace
{
// Appending a null pointer to a std::string is undefined behaviour, so null becomes empty text.
const char* Text(const char* s) { return s ? s : ""; }
} // namespace

CGALFailureScope::CGALFailureScope(CGAL::Failure_behaviour behaviour, CGAL::Failure_function handler)
    : m_behaviour(CGAL::set_error_behaviour(behaviour)), m_handler(CGAL::set_error_handler(handler))
{
}

CGALFailureScope::~CGALFailureScope()
{
    CGAL::set_error_handler(m_handler);
    CGAL::set_error_behaviour(m_behaviour);
}

std::string CGALFailureText(const char* type, const char* expression, const char* file, int line,
                            const char* explanation)
{
    std::string text = "_CGAL_error_handler: CGAL error: ";
    text += Text(type);
    text += " violation!\nExpr: ";
    text += Text(expression);
    text += "\nFile: ";
    text += Text(file);
    text += "Line: " + std::to_string(line) + "\n";
    if (explanation && *explanation)
        text += std::string("Explanation") + explanation + "\n";
    return text;
}
} // namespace JovBasics
