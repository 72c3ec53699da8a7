#pragma once

#include <CGAL/assertions_behaviour.h>

namespace JovTools
{
// Logs a CGAL failure at ERROR from "JovTools::_CGAL_error_handler": "_CGAL_error_handler: "
// then "CGAL error: <kind> violation!", "Expr: ...", "File: ...Line: n" and, when given,
// "Explanation..." on lines of their own.
void _CGAL_error_handler(const char* type, const char* expression, const char* file, int line,
                         const char* explanation);

// While alive, failed CGAL checks go to _CGAL_error_handler and are then thrown (CONTINUE
// falls through to the exception). CGAL's settings are process-wide, so the previous ones are
// given back however the scope is left.
class CGALFailureScope
{
public:
    CGALFailureScope();
    CGALFailureScope(const CGALFailureScope&) = delete;
    CGALFailureScope& operator=(const CGALFailureScope&) = delete;
    ~CGALFailureScope();

private:
    CGAL::Failure_behaviour m_behaviour;
    CGAL::Failure_function m_handler;
};
} // namespace JovTools
