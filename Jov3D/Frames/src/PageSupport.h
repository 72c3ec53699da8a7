#pragma once

// What the shape pages, the shape forms and the assembly window share: the logging of what a
// model operation throws, and numbers read from and written into their edits.

#include <Jov3D/LoggedCall.h>

#include <QString>

#include <cmath>
#include <optional>
#include <string>

namespace PageSupport
{
// Runs a model operation of a handler; what it throws is logged at ERROR under the handler's
// name, and the handler ends.
template <class Operation>
void Logged(const char* function, Operation operation)
{
    LoggedCall(function, operation);
}

// A finite decimal number typed into an edit (C locale); none for a text that holds no number.
inline std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

inline QString OneDecimal(double value) { return QString::asprintf("%.1lf", value); }

// A title or path up to its last "."; empty when it has none.
inline std::string Stem(const std::string& text)
{
    const std::size_t dot = text.rfind('.');
    return dot == std::string::npos ? std::string() : text.substr(0, dot);
}
} // namespace PageSupport
