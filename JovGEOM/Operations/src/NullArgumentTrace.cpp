/*
 * Writes a trace line naming the operation that was given a null window, engine, drawing context
 * or database.
 */
#include <Operations/NullArgumentTrace.h>

#include <Shell/TraceLog.h>

void TraceNullWindow(const char* operation) { TraceLog("Dans %s pCWnd est nul", operation); }
void TraceNullEngine(const char* operation) { TraceLog("Dans %s pEG est nul ", operation); }
void TraceNullDC(const char* operation) { TraceLog("Dans %s pDC est nul", operation); }
void TraceNullDatabase(const char* operation) { TraceLog("Dans %s pSB est nul", operation); }
