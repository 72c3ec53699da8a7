#pragma once

namespace JovTools
{
// The view behind a task manager: repaints when a task asks.
class JovTaskManagerListener
{
public:
    virtual ~JovTaskManagerListener() = default;
    virtual void RefreshView() = 0;
};
} // namespace JovTools
