#pragma once

// The trace lines of an operation that is missing what it works with; operation is the
// function's own name. The caller then answers 0 (or does nothing).

// "Dans <operation> pCWnd est nul"
void TraceNullWindow(const char* operation);
// "Dans <operation> pEG est nul " (with the trailing blank)
void TraceNullEngine(const char* operation);
// "Dans <operation> pDC est nul"
void TraceNullDC(const char* operation);
// "Dans <operation> pSB est nul" (a tool given no database)
void TraceNullDatabase(const char* operation);
// "Dans <operation> pCS est nul " (with the trailing blank; a missing selection criterion)
void TraceNullCriterion(const char* operation);

// The first of window, engine and database (in that order) that is null is traced with the line
// above; true when none is. Pass a database only where the operation needs one.
bool TraceFirstMissing(const char* operation, const void* window, const void* engine);
bool TraceFirstMissing(const char* operation, const void* window, const void* engine, const void* database);
