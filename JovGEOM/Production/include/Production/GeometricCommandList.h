#pragma once

#include <Database/CListe.h>

// The run-long working list of the geometric production commands, empty at start-up (no command
// reads it yet: each builds its own).
CListe& GeometricCommandList();
