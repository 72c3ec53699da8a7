/*
 * Holds the one installed dialog provider, null until set and not owned.
 */
#include <Operations/EntityDialogs.h>

namespace
{
EntityDialogs* InstalledDialogs = nullptr;
}

void SetEntityDialogs(EntityDialogs* dialogs) { InstalledDialogs = dialogs; }

EntityDialogs* GetEntityDialogs() { return InstalledDialogs; }
