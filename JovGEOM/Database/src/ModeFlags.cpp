#include <Database/ModeFlags.h>

#include <algorithm>
#include <iterator>

namespace
{
int32_t CommandModeFlags[ModeFlagCount] = {};
int32_t CurrentCommandMode = 0;

bool IsValidIndex(int32_t n) { return n >= 0 && n < ModeFlagCount; }
} // namespace

int32_t SetModeFlag(int32_t n)
{
    if (!IsValidIndex(n))
        return InvalidModeFlag;
    CurrentCommandMode = n;
    CommandModeFlags[n] = 1;
    return n;
}

int32_t ClearModeFlag(int32_t n)
{
    if (!IsValidIndex(n))
        return InvalidModeFlag;
    CommandModeFlags[n] = 0;
    return n;
}

int32_t GetCurrentMode() { return CurrentCommandMode; }

int32_t IsModeFlagClear(int32_t n)
{
    if (!IsValidIndex(n))
        return 0;
    return CommandModeFlags[n] == 0 ? 1 : 0;
}

void ResetModeFlags()
{
    std::fill(std::begin(CommandModeFlags), std::end(CommandModeFlags), 0);
    CommandModeFlags[0] = 1;
}
