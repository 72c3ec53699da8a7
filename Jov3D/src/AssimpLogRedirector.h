#pragma once

// Private to the loader: it includes Assimp.
#include <assimp/LogStream.hpp>

// Hands each of Assimp's log messages to the program's log (and so to the "Log console" pane).
// Made on Assimp's heap and owned by Assimp's default logger.
class AssimpToLogPaneStream : public Assimp::LogStream
{
public:
    // Logs "Assimp -> " and the message at WARNING.
    void write(const char* message) override;
};

// Assimp's default logger with all of its messages (debug, info, warning, error) routed to a
// new AssimpToLogPaneStream and no log file; the logger goes when the object does.
class AssimpLogRedirector
{
public:
    AssimpLogRedirector();
    ~AssimpLogRedirector();
    AssimpLogRedirector(const AssimpLogRedirector&) = delete;
    AssimpLogRedirector& operator=(const AssimpLogRedirector&) = delete;
};
