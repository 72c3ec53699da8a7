#pragma once

#include <JovBasics/CGALFailureScope.h>

namespace JovTools
{
// Logs a CGAL failure at ERROR from "JovTools::_CGAL_error_handler": "_CGAL_error_handler: "
// then "CGAL error: <kind> violation!", "Expr: ...", "File: ...Line: n" and, when given,
// "Explanation..." on lines of their own.
void _CGAL_error_handler(const char* type, const char* expression, const char* file, int line, const char* explanation);

// While alive, failed CGAL checks go to _CGAL_error_handler and are then thrown (CONTINUE
// falls through to the exception). CGAL's settings are process-wide, so the previous ones are
// given back however the scope is left.
class CGALFailureScope : public JovBasics::CGALFailureScope
{
public:
    CGALFailureScope() : JovBasics::CGALFailureScope(CGAL::CONTINUE, _CGAL_error_handler) {}
};
} // namespace JovTools
