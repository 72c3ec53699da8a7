#include <Files/MetafileExport.h>

#include <Files/GestFic.h>

#include <Database/CBdd.h>
#include <Framework/CPainterDC.h>
#include <Database/CCurrentSelect.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/MetafileDC.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PlotSetup.h>
#include <Output/SaturatingInt.h>
#include <Services/MessageBox.h>
#include <Services/TraceLog.h>

#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// A metafile that is not written says so: the batch's log and the user learn why.
int32_t MetafileNotWritten(const std::string& path, const std::string& reason)
{
    TraceLog("Metafichier non ecrit " + path + " : " + reason);
    AskMessageBox({"Failed to write the metafile " + path + ": " + reason, "Message", MB_OK | MB_ICONEXCLAMATION});
    return 0;
}
} // namespace

int32_t ExportMetafile(CEG* engine, int32_t drawMode, const std::string& path)
{
    if (!engine)
        return MetafileNotWritten(path, "no view to draw the drawing");
    // A device not sized yet would give an empty mapping: one unit at least on each axis.
    const int32_t width = std::max(engine->GetDeviceRight(), 1);
    const int32_t height = std::max(engine->GetDeviceBottom(), 1);
    CMetaFileDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(width, height);
    // The file gets the drawing only: no grid, origin or marks of the screen.
    KernelState& kernel = GetKernelState();
    const int32_t screenOnly = kernel.printJobUnderWay;
    kernel.printJobUnderWay = 1;
    const int32_t drawn = BddDrawAll(&dc, engine, drawMode);
    kernel.printJobUnderWay = screenOnly;
    if (!drawn)
        return MetafileNotWritten(path, "the drawing could not be drawn");
    MetafilePlacement placement;
    placement.right = static_cast<int16_t>(std::min(width, 32767));
    placement.bottom = static_cast<int16_t>(std::min(height, 32767));
    // Screen pixels at 96 to the inch keep the drawing's size on the page.
    placement.unitsPerInch = 96;
    std::string error;
    if (!WriteMetafileFile(path, dc.Close(), placement, &error))
        return MetafileNotWritten(path, error);
    return 1;
}

int32_t MetafileExportRoute(CEG* engine, const std::string& path, uint16_t) { return ExportMetafile(engine, 0, path); }

void InstallMetafileExportRoute() { SetExportWriter(ExportRoute::Metafile, MetafileExportRoute); }

namespace
{
// Screen pixels per inch: the window units of a picture count as pixels of the screen.
int32_t ScreenDotsPerInch()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return std::max(1, static_cast<int32_t>(std::lround(screen->logicalDotsPerInch())));
    return 96;
}

// Draws the selected entities with the kernel on its metafile target (world units, y mirrored
// about the device y factor), the code and the factor given back afterwards.
void DrawSelection(CDC& dc, CCurrentSelect& selection, CEG& engine, float flipHeight)
{
    OutputSettings& settings = GetOutputSettings();
    const float flip = settings.plotScale;
    const uint16_t code = OutputDeviceCode;
    settings.plotScale = flipHeight;
    OutputDeviceCode = 7;
    for (int32_t i = 1; i <= selection.GetCount(); ++i)
        if (CBdd* entity = selection.GetAt(i))
            entity->Draw(&dc, &engine, 0, nullptr);
    OutputDeviceCode = code;
    settings.plotScale = flip;
}
} // namespace

std::unique_ptr<MetafilePicture> BuildSelectionMetafilePicture(CCurrentSelect* selection, CEG* engine, int32_t, int32_t)
{
    if (!selection || !engine || selection->GetCount() < 0)
        return nullptr;
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int32_t i = 1; i <= selection->GetCount(); ++i)
        if (CBdd* entity = selection->GetAt(i))
            entity->UpdateExtents(engine, box);
    if (box[0] > box[2] || box[1] > box[3])
        return nullptr;
    const float flipHeight = box[3] * 1.1f;
    // The mirrored drawing starts at the flip height less the top; the window starts there so
    // that a selection far from the x axis stays inside it.
    const double orgX = box[0], orgY = flipHeight - box[3];
    const double extX = (box[2] - box[0]) * 1.1f, extY = (box[3] - box[1]) * 1.1f;
    const int32_t dotsPerInch = ScreenDotsPerInch();
    // The window, its far corner and the size in hundredths of a millimetre are integers of the
    // metafile: a selection beyond them has no picture.
    for (const double value :
         {orgX, orgY, extX, extY, orgX + extX, orgY + extY, extX * 2540.0 / dotsPerInch, extY * 2540.0 / dotsPerInch})
        if (!(std::fabs(value) < 2147483647.0))
            return nullptr;
    auto picture = std::make_unique<MetafilePicture>();
    picture->windowOrgX = static_cast<int32_t>(orgX);
    picture->windowOrgY = static_cast<int32_t>(orgY);
    // A selection without width or height would give an empty mapping: one unit at least.
    picture->windowExtX = std::max(1, static_cast<int32_t>(extX));
    picture->windowExtY = std::max(1, static_cast<int32_t>(extY));
    CMetaFileDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(picture->windowOrgX, picture->windowOrgY);
    dc.SetWindowExt(picture->windowExtX, picture->windowExtY);
    DrawSelection(dc, *selection, *engine, flipHeight);
    picture->metafile = dc.Close();
    picture->dotsPerInch = dotsPerInch;
    picture->xExtent = static_cast<int32_t>(std::lround(picture->windowExtX * 2540.0 / picture->dotsPerInch));
    picture->yExtent = static_cast<int32_t>(std::lround(picture->windowExtY * 2540.0 / picture->dotsPerInch));
    picture->flipHeight = flipHeight;
    return picture;
}

std::vector<uint8_t> MetafilePictureFile(const MetafilePicture& picture)
{
    MetafilePlacement placement;
    const auto clamp16 = [](int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    placement.left = clamp16(picture.windowOrgX);
    placement.top = clamp16(picture.windowOrgY);
    placement.right = clamp16(picture.windowOrgX + picture.windowExtX);
    placement.bottom = clamp16(picture.windowOrgY + picture.windowExtY);
    placement.unitsPerInch = static_cast<uint16_t>(std::clamp(picture.dotsPerInch, 1, 65535));
    return PlaceableMetafile(picture.metafile, placement);
}

QMimeData* CopySelectionAsMetafile(CCurrentSelect* selection, CEG* engine, int32_t a, int32_t b)
{
    const std::unique_ptr<MetafilePicture> picture = BuildSelectionMetafilePicture(selection, engine, a, b);
    if (!picture)
        return nullptr;
    const std::vector<uint8_t> file = MetafilePictureFile(*picture);
    auto* data = new QMimeData;
    data->setData(MetafileMimeType,
                  QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())));
    // The same drawing as pixels for the programs that take no metafile: one pixel per unit,
    // within a size a clipboard can carry.
    constexpr int32_t kMaxSide = 4096;
    const double scale =
        std::min(1.0, static_cast<double>(kMaxSide) / std::max(picture->windowExtX, picture->windowExtY));
    QImage image(std::max(1, static_cast<int32_t>(picture->windowExtX * scale)),
                 std::max(1, static_cast<int32_t>(picture->windowExtY * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.translate(-picture->windowOrgX, -picture->windowOrgY);
        CPainterDC dc(painter);
        DrawSelection(dc, *selection, *engine, picture->flipHeight);
    }
    data->setImageData(image);
    return data;
}
