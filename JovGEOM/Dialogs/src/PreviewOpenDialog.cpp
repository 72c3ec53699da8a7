/*
 * Keeps one shared dialog pointer, null until set and not owned here.
 */
#include <Dialogs/PreviewOpenDialog.h>

namespace
{
PreviewOpenDialog* installed = nullptr;
} // namespace

void SetPreviewOpenDialog(PreviewOpenDialog* dialog) { installed = dialog; }

PreviewOpenDialog* GetPreviewOpenDialog() { return installed; }
