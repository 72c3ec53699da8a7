/*
 * Writes a trace line naming the operation that was given a null argument, and lets callers test
 * their pointers in one call. The operation name must not be null, as it is joined into a string
 * even when no trace file is open.
 */
#include <Services/NullArgumentTrace.h>

#include <Services/TraceLog.h>

#include <string>

namespace
{
void TraceNull(const char* operation, const char* missing) { TraceLog(std::string("Dans ") + operation + missing); }
} // namespace

void TraceNullWindow(const char* operation) { TraceNull(operation, " pCWnd est nul"); }
void TraceNullEngine(const char* operation) { TraceNull(operation, " pEG est nul "); }
void TraceNullDC(const char* operation) { TraceNull(operation, " pDC est nul"); }
void TraceNullDatabase(const char* operation) { TraceNull(operation, " pSB est nul"); }
void TraceNullCriterion(const char* operation) { TraceNull(operation, " pCS est nul "); }

// Reports at most one null, the window before the engine; true means both are present.
bool TraceFirstMissing(const char* operation, const void* window, const void* engine)
{
    if (window == nullptr)
        TraceNullWindow(operation);
    else if (engine == nullptr)
        TraceNullEngine(operation);
    return window != nullptr && engine != nullptr;
}

bool TraceFirstMissing(const char* operation, const void* window, const void* engine, const void* database)
{
    // The database is looked at only once window and engine are present, so a single line is
    // written here too.
    if (!TraceFirstMissing(operation, window, engine))
        return false;
    if (database == nullptr)
        TraceNullDatabase(operation);
    return database != nullptr;
}
