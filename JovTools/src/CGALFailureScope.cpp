#include <JovTools/CGALFailureScope.h>

#include <Journal/CGlobalLog.h>

#include <string>

namespace JovTools
{
namespace
{
const char* Text(const char* s)
{
    return s ? s : "";
}
} // namespace

void _CGAL_error_handler(const char* type, const char* expression, const char* file, int line,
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
    JOV_LOG(nsCLog::ERROR, "JovTools::_CGAL_error_handler", text);
}

CGALFailureScope::CGALFailureScope()
    : m_behaviour(CGAL::set_error_behaviour(CGAL::CONTINUE)), m_handler(CGAL::set_error_handler(_CGAL_error_handler))
{
}

CGALFailureScope::~CGALFailureScope()
{
    CGAL::set_error_handler(m_handler);
    CGAL::set_error_behaviour(m_behaviour);
}
} // namespace JovTools
