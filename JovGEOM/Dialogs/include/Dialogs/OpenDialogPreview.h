#pragma once

#include <Files/ImportSettings.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSuperBase;

// The open dialog's preview without its widgets: the drawing (or picture) of the file the user
// selects, read into a database of its own through the program's readers, and for the files of
// the layered import (DWG, DXF, PDF, EPS, AI) their layers or colours with the pen and layer each
// is given. The database of the operations layer is the caller's again after every call: the
// preview drawing is attached only while it is read.
class OpenDialogPreview
{
public:
    enum Mode : int32_t
    {
        Drawings = 0,
        Pictures = 1
    };
    // Why there is no preview, for the frame to say.
    enum class Status : int32_t
    {
        None,         // nothing selected, or the preview is off
        Shown,        // a preview drawing exists
        Missing,      // no file at the path
        TooLarge,     // larger than MaxPreviewBytes
        NotPreviewed, // a kind the preview does not read (machine files, pictures of other kinds)
        Unreadable,   // the reader refused it
        Busy          // the operations layer's database could not be set aside
    };
    // Browsing must not stall on a huge file: larger ones are opened, not previewed.
    static constexpr uint64_t MaxPreviewBytes = 256ull * 1024 * 1024;

    OpenDialogPreview();
    ~OpenDialogPreview();
    OpenDialogPreview(const OpenDialogPreview&) = delete;
    OpenDialogPreview& operator=(const OpenDialogPreview&) = delete;

    // 0 or 1; other values are ignored.
    void SetMode(int32_t mode);
    int32_t GetMode() const { return m_mode; }
    // The dialog's filter text; in picture mode the patterns of its first entry say which
    // extensions are previewed.
    void SetFilter(const std::string& filter) { m_filter = filter; }

    // Builds the preview of path (see Status for what may stop it).
    Status Load(const std::string& path);
    // The layer rows edited: merged into the kind's saved table, which is saved, then the work
    // file is read again with it.
    Status RefreshLayers(const DxfMapping& rows);
    // The preview drawing deleted.
    void Clear();

    CSuperBase* GetDrawing() const { return m_drawing.get(); }
    Status GetStatus() const { return m_status; }
    // Whether the layer panel is shown, and its rows.
    bool HasLayers() const { return m_hasLayers; }
    const DxfMapping& Layers() const { return m_layers; }
    int32_t GetImportKind() const { return m_kind; }

private:
    Status ReadDrawing(const std::string& path);
    Status ReadPicture(const std::string& path);
    bool PictureExtensionListed(const std::string& extension) const;

    int32_t m_mode = Drawings;
    std::string m_filter;
    std::unique_ptr<CSuperBase> m_drawing;
    Status m_status = Status::None;
    bool m_hasLayers = false;
    DxfMapping m_layers;
    DxfMapping m_kindTable;
    std::string m_workFile;
    int32_t m_kind = 0;
};

// The extension after the last dot (of the file name, not of a folder), upper-cased.
std::string UpperExtension(const std::string& path);
// The patterns of the first entry of a filter, either "name|*.a;*.b|..." or "name (*.a *.b);;...",
// as upper-cased extensions ("*.bmp" gives "BMP").
std::vector<std::string> FirstFilterExtensions(const std::string& filter);
// The text the preview frame shows for a status without a drawing; empty when it shows nothing.
int32_t PreviewStatusText(OpenDialogPreview::Status status);
