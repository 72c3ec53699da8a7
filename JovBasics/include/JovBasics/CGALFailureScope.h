#pragma once

#include <CGAL/assertions_behaviour.h>

#include <string>

namespace JovBasics
{
// While alive, failed CGAL checks go to handler and then behave as behaviour says. CGAL's
// settings are process-wide, so the previous ones are given back however the scope is left.
class CGALFailureScope
{
public:
    CGALFailureScope(CGAL::Failure_behaviour behaviour, CGAL::Failure_function handler);
    CGALFailureScope(const CGALFailureScope&) = delete;
    CGALFailureScope& operator=(const CGALFailureScope&) = delete;
    ~CGALFailureScope();

private:
    CGAL::Failure_behaviour m_behaviour;
    CGAL::Failure_function m_handler;
};

// The text the CGAL error handlers log: "_CGAL_error_handler: CGAL error: <kind> violation!",
// then "Expr: ...", "File: ...Line: n" and, when given, "Explanation..." on lines of their own.
std::string CGALFailureText(const char* type, const char* expression, const char* file, int line,
                            const char* explanation);
} // namespace JovBasics
