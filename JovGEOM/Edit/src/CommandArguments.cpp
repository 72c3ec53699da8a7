/*
 * Checks a command's three pointers in a fixed order, so several nulls still give a single trace
 * line.
 */
#include "CommandArguments.h"

#include <Services/TraceLog.h>

bool CheckCommandArguments(const void* window, const void* engine, const void* database,
                           const MissingArgumentLines& lines)
{
    const char* missing = !window ? lines.window : !engine ? lines.engine : !database ? lines.database : nullptr;
    if (missing)
        TraceLog(missing);
    return missing == nullptr;
}
