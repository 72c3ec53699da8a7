#include <Dialogs/CatalogueItems.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Files/Catalogue.h>
#include <Framework/CDC.h>
#include <Services/ProgramProfile.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Profile/CProfile.h>
#include <Services/TraceLog.h>

#include <cmath>
#include <filesystem>

namespace
{
constexpr int32_t kSegmentType = 1;
// Far above what a catalogue's int16 record count can address (32767 records of 24 bytes) and
// its 70 text records of 82 bytes.
constexpr std::uintmax_t kLargestCatalogueFile = 4u << 20;

// Only a regular file of a catalogue's size is read: a drawing names its catalogues, and a
// device or a pipe under that name must not hang the browser.
bool IsReadableCatalogueFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestCatalogueFile)
    {
        TraceLog("Catalogue: " + path + " is no catalogue file");
        return false;
    }
    return true;
}
} // namespace

CatalogueItems::CatalogueItems()
{
    for (auto& drawing : m_drawings)
        drawing = std::make_unique<CSuperBase>();
}

CatalogueItems::~CatalogueItems() = default;

void CatalogueItems::EmptyDrawings()
{
    for (auto& drawing : m_drawings)
        drawing->RemoveAll();
}

void CatalogueItems::Clear()
{
    EmptyDrawings();
    scales.fill(0.0f);
    cutModes.fill(0.0f);
    for (std::string& d : descriptions)
        d.clear();
}

bool CatalogueItems::Load(const std::string& recordPath)
{
    Clear();
    CSuperBase* lists[kCount];
    for (int32_t k = 0; k < kCount; ++k)
        lists[k] = m_drawings[static_cast<std::size_t>(k)].get();
    if (!IsReadableCatalogueFile(recordPath) || !IsReadableCatalogueFile(CatalogueTextPath(recordPath)) ||
        !LoadCatalogueDrawings(kCount, recordPath, lists, scales.data(), cutModes.data()))
    {
        // Nothing half-read stays: an unreadable catalogue shows no items.
        Clear();
        return false;
    }
    ReadCatalogueIndex(recordPath, descriptions.data());
    return true;
}

bool CatalogueItems::IsFilled(int32_t k) const { return k >= 0 && k < kCount && Drawing(k)->GetCount() > 0; }

int32_t CatalogueItems::FirstFilled() const
{
    for (int32_t k = 0; k < kCount; ++k)
        if (IsFilled(k))
            return k;
    return -1;
}

std::string CatalogueItems::DescriptionOf(int32_t k) const
{
    return k >= 0 && k < kCount ? descriptions[static_cast<std::size_t>(k)] : std::string();
}

bool WhitePreviewBackground() { return GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0; }

void DrawCatalogueDrawing(CDC* dc, const DeviceRect& box, int32_t inset, CSuperBase* drawing, bool withConstruction)
{
    if (!dc || !drawing || drawing->GetCount() == 0)
        return;
    CEG engine(drawing);
    float extents[4];
    drawing->GetExtents(&engine, extents);
    // A drawing of hidden entities only has no extents to fit.
    if (!(extents[0] <= extents[2] && extents[1] <= extents[3]) || !std::isfinite(extents[2] - extents[0]) ||
        !std::isfinite(extents[3] - extents[1]))
        return;
    // A drawing of one point (or of coincident points) gets a window of its own size around it.
    if (extents[2] - extents[0] < 1e-6f && extents[3] - extents[1] < 1e-6f)
    {
        extents[0] -= 1.0f;
        extents[1] -= 1.0f;
        extents[2] += 1.0f;
        extents[3] += 1.0f;
    }
    engine.SetViewport(box.left + inset, box.top + inset, box.right - inset, box.bottom - inset, extents[0], extents[1],
                       extents[2], extents[3]);
    KernelState& kernel = GetKernelState();
    const int32_t clipOn = kernel.clipOn;
    const int32_t endMarks = kernel.endMarks;
    kernel.clipOn = 0;
    kernel.endMarks = 0;
    WhiteBackgroundFlag = WhitePreviewBackground() ? 1 : 0;
    for (int32_t key = 1; key <= drawing->GetCount(); ++key)
    {
        CBdd* entity = drawing->GetEntityAt(key);
        if (!entity)
            continue;
        if (!withConstruction && entity->GetType() == kSegmentType && entity->GetLineType() == LineTypes::Construction)
            continue;
        entity->Draw(dc, &engine, 0, nullptr);
    }
    kernel.clipOn = clipOn;
    kernel.endMarks = endMarks;
}
