#pragma once

#include <Journal/CGlobalLog.h>

#include <exception>

// Runs a command of a form, page or dialog: what the model throws is logged at ERROR under the
// command's name (a standard exception with its text, any other with unknownText) and the
// command ends there; the user sees nothing.
template <class Operation>
void LoggedCall(const char* function, Operation operation, const char* unknownText = "Unknown exception")
{
    try
    {
        operation();
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, function, e.what());
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, function, unknownText);
    }
}
