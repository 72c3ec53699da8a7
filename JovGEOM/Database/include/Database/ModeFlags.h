#pragma once

#include <cstdint>

// The process-wide table of which interactive command or modeless panel is active
// (CommandModeFlags, 255 entries, 1 active) and the number of the mode set last
// (CurrentCommandMode). User-interface thread only.
constexpr int32_t ModeFlagCount = 255;
// Answer of SetModeFlag and ClearModeFlag for an index outside 0 .. 254; nothing changes.
constexpr int32_t InvalidModeFlag = -1;

// CurrentCommandMode := n, then entry n := 1; returns n.
int32_t SetModeFlag(int32_t n);
// Entry n := 0 (the current mode stays); returns n.
int32_t ClearModeFlag(int32_t n);
int32_t GetCurrentMode();
// 1 when entry n is 0, else 0; 0 for an index outside the table, so no command can run on it.
int32_t IsModeFlagClear(int32_t n);
// Every entry 0, then entry 0 := 1; the current mode stays.
void ResetModeFlags();
