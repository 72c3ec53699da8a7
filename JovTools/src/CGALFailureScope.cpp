/*
 * Logs a failed CGAL check as an error, then returns to its caller without a throw of its own.
 */
#include <JovTools/CGALFailureScope.h>

#include <Journal/CGlobalLog.h>

namespace JovTools
{
void _CGAL_error_handler(const char* type, const char* expression, const char* file, int line, const char* explanation)
{
    JOV_LOG(nsCLog::ERROR, "JovTools::_CGAL_error_handler",
            JovBasics::CGALFailureText(type, expression, file, line, explanation));
}
} // namespace JovTools
