#pragma once

// The entity copy rules live in the public header, so that the compound entities share them.
#include <Database/EntityCopy.h>
