#pragma once

#include <Framework/DocumentFrame.h>

#include <cstdint>

// The program's open dialog with the preview of the selected drawing or picture, as the main
// frame and the picture commands ask for it. The program installs the one it shows with
// SetPreviewOpenDialog; without one the frame's plain dialog serves.
class PreviewOpenDialog
{
public:
    virtual ~PreviewOpenDialog() = default;
    // mode: what is previewed, drawings or pictures (OpenDialogPreview::Mode).
    virtual FileDialogAnswer Run(const FileDialogRequest& request, int32_t mode) = 0;
};

// Installs the dialog (not owned; null removes it).
void SetPreviewOpenDialog(PreviewOpenDialog* dialog);
PreviewOpenDialog* GetPreviewOpenDialog();
