#pragma once

#include <string>

namespace JovEntities
{
// Message sink of visitors and exporters; never owned by what reports to it. The base swallows everything.
class JovLogListener
{
public:
    virtual ~JovLogListener() = default;
    virtual void writeInfo(const std::string& message);
    virtual void writeError(const std::string& file, const long& line, const std::string& function,
                            const std::string& message);
};

// Prints both kinds of message on standard output, flushing every line.
class JovConsoleListener : public JovLogListener
{
public:
    void writeInfo(const std::string& message) override;
    void writeError(const std::string& file, const long& line, const std::string& function,
                    const std::string& message) override;
};
} // namespace JovEntities
