/*
 * Holds a dialogs pointer, null until set and never deleted here, and one settings object shared
 * by all callers.
 */
#include <Edit/EditDialogs.h>

namespace
{
EditDialogs* installedDialogs = nullptr;
}

void SetEditDialogs(EditDialogs* dialogs) { installedDialogs = dialogs; }

EditDialogs* GetEditDialogs() { return installedDialogs; }

DimensionChangeSettings& CurrentDimensionChange()
{
    static DimensionChangeSettings settings;
    return settings;
}
