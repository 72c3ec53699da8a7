#pragma once

#include <cstdint>
#include <utility>

// Which entry of CommandModeFlags gates a command: the command is enabled exactly while its
// entry is clear, so that a running command cannot be started a second time.
struct CommandGate
{
    int32_t command;
    int32_t modeEntry;
};

// The frame's gating table, in command order.
const CommandGate* CommandGates(int32_t& count);
// The entry that gates command, -1 when none does.
int32_t GateOfCommand(int32_t command);
