#pragma once

#include <string>

namespace JovTools
{
// Shows the current state's status text (a main frame's status bar). The manager never
// deletes a listener.
class JovStateManagerListener
{
public:
    virtual void UpdateStatusText(const std::string& text) = 0;

protected:
    ~JovStateManagerListener() = default;
};
} // namespace JovTools
