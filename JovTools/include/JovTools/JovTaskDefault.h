#pragma once

#include <JovTools/JovTask.h>

namespace JovTools
{
// The kind of task a manager falls back to; views derive their default task from it.
class JovTaskDefault : public JovTask
{
};
} // namespace JovTools
