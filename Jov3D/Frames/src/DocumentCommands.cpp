/*
 * Carries out the commands that act on a whole design: importing solids and pictures, repeating a
 * solid, exporting to DXF and opening its windows. Run picks the handler for an id. The handlers
 * for a solid file, a picture and the DXF export ask the user first, then call ImportSolid,
 * ImportTexture or ExportDxf, which take their input as arguments and need no input dialog. Steps
 * run through Logged end in a log entry and a false result when they throw. DisabledReason and
 * ContentReason say why a command cannot run, with an empty text when it can.
 */
#include <Jov3DFrames/DocumentCommands.h>

#include <Jov3DFrames/Jov3DDocManager.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DFileLoader.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3D/SolidLib.h>
#include <Jov3DImport/DlgInsertImage.h>
#include <Jov3DImport/DlgInsertSolid.h>
#include <Jov3DViews/Jov2DView.h>
#include <Jov3DWidgets/DlgSolidLibrary.h>
#include <Jov3DWidgets/ProgressWnd.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovConditionSplitable.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovVisitorSelectConst.h>
#include <JovTools/JovVisitorBoundingBox2D.h>
#include <JovTools/JovVisitorDxfSerializer.h>
#include <JovTools/JovVisitorListGroups.h>

#include <DataPaths/DataPaths.h>
#include <Journal/CGlobalLog.h>

#include <QDialog>
#include <QSettings>

#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>

namespace DocumentCommands
{
namespace
{
constexpr int kFileNotFound = 162;
constexpr const char* kImageKey = "ImportImagePath";
constexpr const char* kSolidLibraryFile = "SolidLibrary/SolidLibrary.xml";
// A label and its pattern, each ended by a bar.
constexpr const char* kDxfFilter = "Autocad dxf (*.dxf)|*.dxf|";

// Runs a command step, logging what it throws under the command's name, as the commands do.
bool Logged(const char* name, const std::function<bool()>& step)
{
    try
    {
        // The step's own false is passed on without a log entry.
        return step();
    }
    catch (const std::exception& error)
    {
        JOV_LOG(nsCLog::ERROR, name, std::string("Exception (") + name + ") : " + error.what());
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, name, std::string("Unknown exception (") + name + ")");
    }
    // Reached only after an exception, so the caller sees the same false as for a step that gave
    // up by itself.
    return false;
}

// The loader gets the address of the local pointer and fills it while Begin runs. Null means that
// no shape was made, and callers must test for it.
JovEntities::JovShapeAsset* LoadAsset(CJov3DDoc& document, const std::string& path, const std::string& name)
{
    JovEntities::JovShapeAsset* shape = nullptr;
    // Declared before the loader, so it is destroyed after it: the loader holds its address as a
    // listener.
    CProgressWnd progress;
    Jov3DFileLoader loader(path, name, &document.GetFactory(), &shape);
    loader.AddListener(&progress);
    loader.Begin();
    loader.RemoveListener(&progress);
    return shape;
}

// A flat view paints from its cached drawing: the drawing is made again there.
void UpdateViews(CJov3DDoc& document)
{
    for (QWidget* view : document.GetViews())
        if (auto* flat = dynamic_cast<CJov2DView*>(view))
            flat->RefreshView();
        else
            view->update();
}

void OnImportSolid(CJov3DDoc& document)
{
    // The dialog keeps the validator's address, so the validator must be declared first and
    // outlive it.
    JovEntities::JovNameValidator validator(&document.GetFactory(), nullptr);
    CDlgInsertSolid dialog(&validator);
    if (CJov3DDocManager::RunModal(dialog) != QDialog::Accepted)
        return;
    ImportSolid(document, dialog._filePath, dialog._solidName, dialog._referential);
}

void OnImportSolidLibrary(CJov3DDoc& document)
{
    // Shipped data: beside the program in the build tree, under share/jov once installed.
    const std::filesystem::path library = DataPaths::FindDataFile(kSolidLibraryFile);
    if (library.empty())
    {
        JOV_LOG(nsCLog::ERROR, "CJov3DDoc::OnImportSolidLibrary", DataPaths::MissingDataMessage(kSolidLibraryFile));
        // The search returned an empty path, so the message names the place beside the program
        // where the file would be expected.
        CJov3DMessages::Get().ShowMessage(
            FormatJov3DString(kFileNotFound, (DataPaths::ProgramDir() / kSolidLibraryFile).string()),
            CJov3DMessages::Buttons::Ok);
        return;
    }
    CDlgSolidLibrary dialog;
    dialog.m_libraryPath = library.string();
    if (CJov3DDocManager::RunModal(dialog) != QDialog::Accepted)
        return;
    const SolidLib::SolidLibItem item = dialog.m_selectedItem;
    constexpr const char* kName = "CJov3DDoc::OnImportSolidLibrary";
    // An OK with no solid chosen imports nothing.
    if (item.GetAssetFile().empty())
        return;
    // An entry was chosen but its file is not there: unlike an empty choice, this is logged and
    // shown to the user.
    if (!item.IsValid())
    {
        JOV_LOG(nsCLog::ERROR, kName, "File " + item.GetAssetPath() + " could not be found!");
        CJov3DMessages::Get().ShowMessage(FormatJov3DString(kFileNotFound, item.GetAssetPath()),
                                          CJov3DMessages::Buttons::Ok);
        return;
    }
    Logged(kName, [&] {
        JovEntities::JovShapeAsset* shape = LoadAsset(document, item.GetAssetPath(), item.GetName());
        if (shape == nullptr)
            return false;
        // An index of -1 means that the library entry forces no dimension, and the shape keeps the
        // size it was loaded with.
        if (item.GetForcedDimIndex() != -1)
            shape->SetDim(static_cast<int16_t>(item.GetForcedDimIndex()), item.GetForcedDim(), true);
        // A library solid is always centred, while ImportSolid lets the caller choose the offset.
        shape->SetPositionOffset(JovEntities::JovShape::OFFSET_CENTER, nullptr);
        document.SetModifiedFlag(true);
        document.ShowShapeView(shape);
        return true;
    });
}

void OnImportTextureBitmap(CJov3DDoc& document)
{
    JovTools::JovVisitorBoundingBox2D box;
    document.GetFactory().ProcessVisitor(&box, JovEntities::JovFilter());
    JovTools::JovVisitorListGroups groups;
    document.GetFactory().ProcessVisitor(&groups, JovEntities::JovFilter());
    CDlgInsertImage dialog;
    QSettings settings;
    dialog._filePath = settings.value(kImageKey).toString().toStdString();
    std::error_code error;
    // A remembered picture that was moved or deleted since is not proposed again. The error_code
    // form keeps a bad path from throwing.
    if (!std::filesystem::is_regular_file(dialog._filePath, error))
        dialog._filePath.clear();
    const Bbox_2& extent = box.getBox();
    // The proposed picture covers the design with half a unit to spare on each side. For a design
    // from x = 0 to 100 this gives x = -0.5 and a width of 101, so the picture ends at 100.5.
    dialog._x = extent.xmin() - 0.5;
    dialog._y = extent.ymin() - 0.5;
    dialog._width = extent.xmax() - extent.xmin() + 1;
    dialog._height = extent.ymax() - extent.ymin() + 1;
    dialog._groups = groups.GetGroups();
    // The first group is proposed; a design without groups passes null on.
    dialog._group = dialog._groups.empty() ? nullptr : dialog._groups.front();
    if (CJov3DDocManager::RunModal(dialog) != QDialog::Accepted)
        return;
    // Remembered before the import, so a picture that then fails to load is still proposed next
    // time.
    settings.setValue(kImageKey, QString::fromStdString(dialog._filePath));
    ImportTexture(document, dialog._filePath, dialog._x, dialog._y, dialog._width, dialog._height, dialog._group);
}

void OnSolidCreationRepeat(CJov3DDoc& document)
{
    constexpr const char* kName = "CJov3DDoc::OnSolidCreationRepeat";
    JovEntities::JovFactory& factory = document.GetFactory();
    Logged(kName, [&] {
        JovEntities::JovShapeRepetition* repetition = factory.CreateNewShapeRepetition("Repetition", 0, true);
        if (repetition == nullptr)
            return false;
        // The first shape that is not the new repetition itself is repeated; without one the
        // repetition waits for the user to choose its shape in its window. A shape that holds the
        // repetition (the assembly its solid went into) would repeat it inside itself: passed over.
        JovEntities::JovVisitorSelectConst shapes;
        factory.ProcessVisitor(&shapes, JovEntities::JovFilter::FilterType);
        for (const JovEntities::JovEntity* entity : shapes.GetEntities())
            if (const auto* inner = dynamic_cast<const JovEntities::JovShape*>(entity);
                inner != nullptr && inner != repetition && repetition->CanContain(inner))
            {
                repetition->SetInnerShape(inner);
                break;
            }
        // The repetition is already in the factory, so the design has changed whether or not an
        // inner shape was found.
        document.SetModifiedFlag(true);
        document.ShowShapeView(repetition);
        return true;
    });
}

void OnFileExport(CJov3DDoc& document)
{
    std::string proposed = document.GetTitle();
    // Only the last extension goes: "box.v2.jov" becomes "box.v2" and is proposed as "box.v2.dxf".
    // A title without a dot is used whole.
    if (const std::size_t dot = proposed.rfind('.'); dot != std::string::npos)
        proposed.erase(dot);
    std::string path =
        CJov3DMessages::Get().PromptFileName(TranslateJov3DText("Export"), proposed + ".dxf", kDxfFilter);
    // An empty path means that the prompt was cancelled, which is no error and shows no message.
    if (path.empty())
        return;
    // "plan" becomes "plan.dxf", but "plan.v2" already has an extension and is kept as typed.
    if (std::filesystem::path(path).extension().empty())
        path += ".dxf";
    std::string reason;
    if (!ExportDxf(document, path, &reason))
    {
        // The file's own reason, when it has one, says what the user can do about it.
        std::string text = FormatJov3DText("The design could not be written to %s.", path);
        if (!reason.empty())
            text += "\n" + reason;
        CJov3DMessages::Get().ShowMessage(text, CJov3DMessages::Buttons::Ok);
    }
}

void OnShow3DView(CJov3DDoc& document)
{
    Logged("CJov3DDoc::OnShow3DView", [&] {
        JovEntities::JovFactory& factory = document.GetFactory();
        // A flat design gets its first, empty assembly to fold into.
        if (factory.GetAssemblies().empty())
        {
            if (factory.CreateNewAssembly() == nullptr)
                return false;
            document.SetModifiedFlag(true);
        }
        // The first assembly is shown even when the design has several. A design that already had
        // one is not marked as modified.
        document.ShowAssemblyView(factory.GetAssemblies().front());
        return true;
    });
}
} // namespace

// Built once on first use, so the returned reference stays valid. Run has a case for each of these
// ids; a new command needs an entry in both.
const std::vector<int>& Ids()
{
    static const std::vector<int> ids = {ID_IMPORT_3D,  ID_IMPORT_SOLID, ID_IMPORT_LIBRARY, ID_IMPORT_TEXTURE,
                                         ID_REPETITION, ID_EXPORT_DXF,   ID_SHOW_2D,        ID_SHOW_3D};
    return ids;
}

// Each command needs a document, so that is tested first, whatever the id. An empty text means
// that the command can run.
std::string DisabledReason(CJov3DDoc* document, int id)
{
    if (document == nullptr)
        return "needs an open design";
    return ContentReason(document, id);
}

// Only two commands depend on what the design holds. The others get an empty text even for a null
// document, which is why DisabledReason makes its own test.
std::string ContentReason(CJov3DDoc* document, int id)
{
    if (id != ID_REPETITION && id != ID_SPLIT_SOLID)
        return std::string();
    if (document == nullptr)
        return "needs an open design";
    if (id == ID_REPETITION)
        return document->HasSolids() ? std::string() : std::string("needs a solid in the design's first assembly");
    // The solids are the assemblies' own: the factory's walk does not reach them.
    const JovEntities::JovConditionSplitable splitable;
    // One solid that passes the condition in any assembly is enough, so the search stops at the
    // first.
    for (const JovEntities::JovAssembly* assembly : document->GetFactory().GetAssemblies())
        for (const JovEntities::JovSolid* solid : assembly->GetSolids())
            if (splitable.Accept(solid))
                return std::string();
    return "needs a repeated or composite solid";
}

// True means that the id is known here, not that the command succeeded: a cancelled dialog or a
// failed import returns true as well.
bool Run(CJov3DDoc& document, int id)
{
    switch (id)
    {
    case ID_IMPORT_3D:
    // Two ids share the import of a solid file.
    case ID_IMPORT_SOLID:
        OnImportSolid(document);
        return true;
    case ID_IMPORT_LIBRARY:
        OnImportSolidLibrary(document);
        return true;
    case ID_IMPORT_TEXTURE:
        OnImportTextureBitmap(document);
        return true;
    case ID_REPETITION:
        OnSolidCreationRepeat(document);
        return true;
    case ID_EXPORT_DXF:
        OnFileExport(document);
        return true;
    case ID_SHOW_2D:
        document.OnShow2DView();
        return true;
    case ID_SHOW_3D:
        OnShow3DView(document);
        return true;
    default:
        return false;
    }
}

bool ImportSolid(CJov3DDoc& document, const std::string& path, const std::string& name, int referential)
{
    return Logged("CJov3DDoc::OnImportSolid", [&] {
        JovEntities::JovShapeAsset* shape = LoadAsset(document, path, name);
        // Nothing was loaded, so the document is neither marked as modified nor given a new
        // window.
        if (shape == nullptr)
            return false;
        const JovEntities::JovShape::enuOffset modes[] = {JovEntities::JovShape::OFFSET_CENTER,
                                                          JovEntities::JovShape::OFFSET_MIN,
                                                          JovEntities::JovShape::OFFSET_ORIGIN};
        // The index picks centre, minimum or origin for 0, 1 and 2. Any other value, such as -1 or
        // 3, falls back to the centre.
        shape->SetPositionOffset(modes[referential >= 0 && referential < 3 ? referential : 0], nullptr);
        document.SetModifiedFlag(true);
        document.ShowShapeView(shape);
        return true;
    });
}

// Returns true only once the picture is in the design. This does not run through Logged, so what
// it throws reaches the caller.
bool ImportTexture(CJov3DDoc& document, const std::string& path, double x, double y, double width, double height,
                   const JovEntities::JovGroup* group)
{
    JovEntities::JovFactory& factory = document.GetFactory();
    // A factory without an image store is treated like a picture that cannot be read, with the
    // same message.
    const JovEntities::JovImage* image =
        factory.GetImageStore() != nullptr ? factory.GetImageStore()->LoadFromFile(path) : nullptr;
    // A picture that does not decode makes no entity without an image.
    if (image == nullptr)
    {
        CJov3DMessages::Get().ShowMessage(FormatJov3DText("The picture %s could not be loaded.", path),
                                          CJov3DMessages::Buttons::Ok);
        return false;
    }
    JovEntities::JovBitmap* bitmap = factory.CreateNewBitmap(group, Point_2(x, y), 0.0, width, height, image);
    // The factory refused the entity: the caller gets false, with no message and the document not
    // marked.
    if (bitmap == nullptr)
        return false;
    bitmap->SetLayer(factory.GetLayerById(0));
    // The picture lies on the flat design: its window comes forward, from a 3D window too.
    document.OnShow2DView();
    // Done after the picture has its layer and the 2D window has come forward, so that the flat
    // views redraw with the finished entity.
    UpdateViews(document);
    document.SetModifiedFlag(true);
    return true;
}

bool ExportDxf(CJov3DDoc& document, const std::string& path, std::string* reason)
{
    // The writer lives outside the logged step, so its error text can still be read after the step
    // has thrown.
    JovTools::JovVisitorDxfSerializer writer(path);
    const bool written = Logged("CJov3DDoc::OnFileExport", [&] {
        document.GetFactory().ProcessVisitor(&writer, JovEntities::JovFilter());
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    });
    // The reason is optional and is left untouched on success. After a failure it may be empty,
    // and OnFileExport then shows its general message alone.
    if (!written && reason != nullptr)
        *reason = writer.GetError();
    return written;
}
} // namespace DocumentCommands
