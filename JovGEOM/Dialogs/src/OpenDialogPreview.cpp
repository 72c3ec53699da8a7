/*
 * Builds the preview shown while the user browses for a file. Load turns away missing, oversized
 * and unsuitable files, then reads a picture or a drawing into a database owned by the preview,
 * which is kept when the status is Shown. Drawings are read through global functions that work on
 * the attached database, so a guard swaps the preview's own in for the time of the read. For a
 * converted DXF the layer mapping is remembered too, and RefreshLayers can save changed rows and
 * read the work file again.
 */
#include <Dialogs/OpenDialogPreview.h>

#include <Compound/CBddSousDessin.h>
#include <Compound/AttributeFilter.h>
#include <Database/CBddDib.h>
#include <Database/CImage.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Files/FilePreview.h>
#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Database/CurrentBase.h>
#include <Profile/CProfile.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
constexpr int32_t SubDrawingType = 1001;
// Construction and dimension lines and the poses are not part of the preview.
constexpr const char* DrawingFilter = "PEN= 3,8;code=16";
constexpr const char* SubDrawingFilter = "PEN=3,8;";
// Machine files go through the post-processor choice, which must not open while the user browses.
constexpr const char* MachineExtension = "CNC";

enum StatusText : int32_t
{
    // The values run on from 41824 to 41828, so the order of the names fixes the text numbers.
    MissingText = 41824,
    TooLargeText,
    NotPreviewedText,
    UnreadableText,
    BusyText,
};

// The mapping files' tables keep a colour key as its number, the layer listing names it with a
// leading "C" (as the files and the importer do): one way in, one way out.
DxfMapping ColourKeysPrefixed(const DxfMapping& table)
{
    DxfMapping prefixed;
    // Key "7" becomes "C7"; ColourKeysBare turns it back into "7".
    for (const auto& [key, value] : table)
        prefixed.emplace("C" + key, value);
    return prefixed;
}

DxfMapping ColourKeysBare(const DxfMapping& listing)
{
    DxfMapping bare;
    // Keys without the leading "C", the empty key included, pass unchanged.
    for (const auto& [key, value] : listing)
        bare.emplace(!key.empty() && key[0] == 'C' ? key.substr(1) : key, value);
    return bare;
}

// The drawing read with the operations layer's database set aside, given back whatever happens.
class AttachedForReading
{
public:
    // The current base is remembered before it is detached, since the destructor has to put it
    // back. The two flags record how far the swap got, so that just the steps that succeeded are
    // undone.
    explicit AttachedForReading(CSuperBase* drawing) : m_remembered(BddSupprGetBase())
    {
        // If the current base cannot be detached, nothing is swapped and Ready() stays false.
        if (!GestBddDetachBase())
            return;
        m_detached = true;
        m_attached = GestBddAttachBase(drawing) != 0;
    }
    ~AttachedForReading()
    {
        // Undone in reverse order: the preview's database must be detached before the remembered
        // one can return.
        if (m_attached)
            GestBddDetachBase();
        if (m_detached)
            GestBddAttachBase(m_remembered);
    }
    // A copy would detach and attach a second time when destroyed.
    AttachedForReading(const AttachedForReading&) = delete;
    AttachedForReading& operator=(const AttachedForReading&) = delete;
    bool Ready() const { return m_attached; }

private:
    CSuperBase* m_remembered;
    bool m_detached = false;
    bool m_attached = false;
};
} // namespace

std::string UpperExtension(const std::string& path)
{
    // The folder part is dropped first, so that a dot in a folder name is not taken for the
    // extension: "a.b/plan" gives an empty text and "plan.old.dxf" gives "DXF".
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : strings::UpperAscii(name.substr(dot + 1));
}

// Reads two filter styles. "Pictures|*.bmp;*.jpg|..." takes the patterns between the first two
// bars, split at semicolons; "Pictures (*.bmp *.jpg)" takes those in the brackets, split at
// spaces. Both give BMP and JPG.
std::vector<std::string> FirstFilterExtensions(const std::string& filter)
{
    std::string patterns;
    char separator = ';';
    const std::size_t bar = filter.find('|');
    if (bar != std::string::npos)
    {
        const std::size_t end = filter.find('|', bar + 1);
        patterns = filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    }
    else
    {
        const std::size_t open = filter.find('(');
        const std::size_t close = filter.find(')', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && close != std::string::npos)
            patterns = filter.substr(open + 1, close - open - 1);
        separator = ' ';
    }
    std::vector<std::string> extensions;
    std::size_t start = 0;
    // Ends because start passes the size after the last item. Empty patterns still make one round,
    // whose empty item is dropped by the length test below.
    while (start <= patterns.size())
    {
        std::size_t end = patterns.find(separator, start);
        if (end == std::string::npos)
            end = patterns.size();
        std::string item = patterns.substr(start, end - start);
        if (item.size() > 2 && item.compare(0, 2, "*.") == 0)
            extensions.push_back(strings::UpperAscii(item.substr(2)));
        start = end + 1;
    }
    return extensions;
}

int32_t PreviewStatusText(OpenDialogPreview::Status status)
{
    switch (status)
    {
    case OpenDialogPreview::Status::Missing:
        return MissingText;
    case OpenDialogPreview::Status::TooLarge:
        return TooLargeText;
    case OpenDialogPreview::Status::NotPreviewed:
        return NotPreviewedText;
    case OpenDialogPreview::Status::Unreadable:
        return UnreadableText;
    case OpenDialogPreview::Status::Busy:
        return BusyText;
    default:
        // Zero stands for no message, as for Shown and None.
        return 0;
    }
}

OpenDialogPreview::OpenDialogPreview() = default;
OpenDialogPreview::~OpenDialogPreview() = default;

void OpenDialogPreview::SetMode(int32_t mode)
{
    // An unknown mode is ignored and the current one stays.
    if (mode == Drawings || mode == Pictures)
        m_mode = mode;
}

void OpenDialogPreview::Clear()
{
    // The work file, kind and mapping table are left in place; with m_hasLayers false,
    // RefreshLayers does not use them.
    m_drawing.reset();
    m_hasLayers = false;
    m_layers.clear();
    m_status = Status::None;
}

bool OpenDialogPreview::PictureExtensionListed(const std::string& extension) const
{
    const std::vector<std::string> listed = FirstFilterExtensions(m_filter);
    return std::find(listed.begin(), listed.end(), extension) != listed.end();
}

OpenDialogPreview::Status OpenDialogPreview::Load(const std::string& path)
{
    std::error_code ec;
    // The error_code overloads report a failure through ec instead of throwing, as a file can
    // vanish while the user browses.
    const bool file = !path.empty() && std::filesystem::is_regular_file(path, ec);
    if (!file)
    {
        Clear();
        m_status = path.empty() ? Status::None : Status::Missing;
        return m_status;
    }
    const uint64_t size = std::filesystem::file_size(path, ec);
    const std::string extension = UpperExtension(path);
    Status refused = Status::None;
    // A size that cannot be read is refused like one that is too large. A file of exactly
    // MaxPreviewBytes is accepted.
    if (ec || size > MaxPreviewBytes)
        refused = Status::TooLarge;
    else if (extension == MachineExtension || (m_mode == Pictures && !PictureExtensionListed(extension)))
        refused = Status::NotPreviewed;
    if (refused != Status::None)
    {
        // Clear resets the status to None, so the reason has to be set after it.
        Clear();
        m_status = refused;
        return m_status;
    }
    Clear();
    m_drawing = std::make_unique<CSuperBase>();
    m_status = m_mode == Pictures ? ReadPicture(path) : ReadDrawing(path);
    // By now the guard in ReadDrawing has ended, so the database is no longer attached when it is
    // freed.
    if (m_status != Status::Shown)
        m_drawing.reset();
    return m_status;
}

OpenDialogPreview::Status OpenDialogPreview::ReadPicture(const std::string& path)
{
    auto image = std::make_unique<CImage>();
    if (!image->Load(path))
        return Status::Unreadable;
    const PictureSize size = image->GetPixelSize();
    const auto width = static_cast<float>(size.cx);
    const auto height = static_cast<float>(size.cy);
    // The image is placed at one unit per pixel: 640 by 480 gives the corners (0, 480) and (640,
    // 0). After release() the unique_ptr no longer frees the image.
    m_drawing->AddEntity(new CBddDib(image.release(), 0.0f, height, width, 0.0f, 0, CListAsso(), 1, 1, 1, path));
    return Status::Shown;
}

OpenDialogPreview::Status OpenDialogPreview::ReadDrawing(const std::string& path)
{
    AttachedForReading attached(m_drawing.get());
    if (!attached.Ready())
        return Status::Busy;
    std::string work;
    int32_t kind = 0;
    // If the conversion or the layer listing does not succeed, control falls through to the
    // ordinary read of the original path.
    if (GestFicConvertForPreview(path, work, kind))
    {
        m_workFile = work;
        m_kind = kind;
        m_kindTable.clear();
        DxfMappingFileLoad(kind, m_kindTable);
        // Layers are matched by name just for PreviewDxfByLayer with ImportColorDXF at 0;
        // otherwise the keys are colours and need the "C" prefix for the listing.
        const int32_t byName =
            kind == PreviewDxfByLayer
                ? (GetProgramProfile().GetProfileInt("Preferences", "ImportColorDXF", 0) != 0 ? 0 : 1)
                : 0;
        DxfMapping listing;
        if (GestFicListDxfLayers(work, byName, byName ? m_kindTable : ColourKeysPrefixed(m_kindTable), listing))
        {
            m_layers = byName ? std::move(listing) : ColourKeysBare(listing);
            // Set before the read, so the layers stay available for RefreshLayers even when the
            // drawing turns out unreadable.
            m_hasLayers = true;
            return GestFicReadPreviewDxf(work, kind) ? Status::Shown : Status::Unreadable;
        }
    }
    if (!GestFicRead(path, nullptr))
        return Status::Unreadable;
    ApplyAttributeFilter(DrawingFilter, m_drawing.get());
    for (int32_t k = 1; k <= m_drawing->GetCount(); ++k)
    {
        CBdd* entity = m_drawing->GetEntityAt(k);
        // A sub-drawing has a database of its own, which the filter on the main drawing is not
        // given, so it gets a separate pass.
        if (entity != nullptr && entity->GetType() == SubDrawingType)
            if (auto* sub = dynamic_cast<CBddSousDessin*>(entity); sub && sub->GetBase())
                ApplyAttributeFilter(SubDrawingFilter, sub->GetBase());
    }
    return Status::Shown;
}

OpenDialogPreview::Status OpenDialogPreview::RefreshLayers(const DxfMapping& rows)
{
    if (!m_hasLayers)
        return m_status;
    // The rows are laid over the stored table, so keys that this drawing does not use survive the
    // save.
    DxfMapping merged = m_kindTable;
    for (const auto& [key, value] : rows)
        merged[key] = value;
    // Saved before the read below, which is given the work file and kind but not the rows.
    DxfMappingFileSave(m_kind, merged);
    m_kindTable = merged;
    m_layers = rows;
    m_drawing = std::make_unique<CSuperBase>();
    Status status = Status::Busy;
    {
        AttachedForReading attached(m_drawing.get());
        if (attached.Ready())
            status = GestFicReadPreviewDxf(m_workFile, m_kind) ? Status::Shown : Status::Unreadable;
    }
    if (status != Status::Shown)
        m_drawing.reset();
    m_status = status;
    return m_status;
}
