#pragma once

// The string table lives in Jov3DCore, below the views; this name stays for the shell's users.
#include <Jov3D/Jov3DStrings.h>
