#pragma once

// The trace lines of a command given no view, engine or database, as each command words them
// (their blanks differ from command to command).
struct MissingArgumentLines
{
    const char* window;
    const char* engine;
    const char* database;
};

// The line of the first of window, engine and database (in that order) that is null is traced;
// true when none is.
bool CheckCommandArguments(const void* window, const void* engine, const void* database,
                           const MissingArgumentLines& lines);
