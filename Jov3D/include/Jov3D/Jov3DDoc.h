#pragma once

#include <Jov3D/CommandHistory.h>

#include <functional>
#include <memory>
#include <string>

#include <vector>

class CJov3DDocTemplate;
class CJov3DView;
class CJov3DViewAssembly;
class QMdiSubWindow;
class QWidget;

namespace JovEntities
{
class JovLookPosition;
class JovAssembly;
class JovDimension;
class JovFactory;
class JovFactoryListener;
class JovGroup;
class JovLayer;
class JovShape;
class JovSolid;
} // namespace JovEntities

// The document of the 3D program: one design (a factory with its image store), the undo and
// redo history of the 2D edits, the current group and layer for new 2D entities and the path of
// the flat design read into it. It opens ".des3" designs itself, hands flat designs to
// Load2DFile, and saves only ".des3". Prompts and messages go through CJov3DMessages.
// The document follows its design itself: every change the design tells of (shapes, solids,
// assemblies, steps, names, the entities) and every command the history keeps, undoes or redoes
// marks it modified, whichever window or none made it. Main thread only.
class CJov3DDoc
{
public:
    // A factory with a new image store; empty history (limit 100); no current group or layer.
    CJov3DDoc();
    CJov3DDoc(const CJov3DDoc&) = delete;
    CJov3DDoc& operator=(const CJov3DDoc&) = delete;
    // The history goes first (its commands may hold entities of the factory), then the factory.
    virtual ~CJov3DDoc();

    // The GUID generator and the texture-wrapper factory every design needs; installed once by
    // the program at start-up (and by tests), never per open.
    static void InstallProcessServices();
    // The listener attached to the factory after every new or opened document (the model tree);
    // not owned, null for none.
    static void SetModelTree(JovEntities::JovFactoryListener* tree);

    virtual bool OnNewDocument();
    // A ".des3" is read into a fresh factory that replaces the document's only when the whole
    // file was read; a flat design goes to Load2DFile. On success the path becomes the path name
    // and the document is unmodified, whatever kind of file it came from.
    virtual bool OnOpenDocument(const std::string& path);
    // Opens path with the design already read from it (ReadNativeDesign): the document takes the
    // factory over instead of reading the file again. A null design opens path as above.
    bool OnOpenDocument(const std::string& path, std::unique_ptr<JovEntities::JovFactory> design);
    // A native design read to its end into a fresh factory with its own image store; null (the
    // reason logged, nobody told) when the file could not be read.
    static std::unique_ptr<JovEntities::JovFactory> ReadNativeDesign(const std::string& path);
    // Writes the whole design to path (replaced only when everything was written). On failure
    // the user is told, the modified flag stays and the result is false.
    virtual bool OnSaveDocument(const std::string& path);
    // Save (path = the path name) and save-as (path null): always a ".des3" name; the file-name
    // prompt comes when the file of that name exists or on save-as. replace: the saved name
    // becomes the path name.
    virtual bool DoSave(const std::string* path, bool replace = true);
    // Told of every file DoSave wrote, after the writing (the manager takes the file from any
    // other document that stood for it); null for none.
    using FileWritten = std::function<void(CJov3DDoc& writer, const std::string& path)>;
    static void SetFileWrittenListener(FileWritten listener);
    // Whether the first assembly holds a solid; false on any exception.
    virtual bool HasSolids();

    // Reads a flat design (".des", ".des3", ".cf2", ".dxf", ".ai", ".eps", ".pdf") into the
    // factory; false (the user told) when it could not be read or has no reader. The drawing read
    // replaces the document's, which is a change (only the opening of a file leaves it unmodified).
    bool Load2DFile(const std::string& path);

    // A fresh file name with that extension in the process's private work folder (the first three
    // characters of prefix, unique characters; the empty ".tmp" file that reserved it stays). Empty
    // on failure (logged).
    static std::string GetTempFilePath(const std::string& prefix, const std::string& extension);
    // A new, empty folder in the work folder named after the title; empty on failure (logged).
    std::string GetTempDirPath();

    // The first group (layer) of the factory until another is chosen; null for a design without any.
    const JovEntities::JovGroup* GetCurrentGroup();
    const JovEntities::JovLayer* GetCurrentLayer();
    void SetCurrentGroup(const JovEntities::JovGroup* group) { _currentGroup = group; }
    void SetCurrentLayer(const JovEntities::JovLayer* layer) { _currentLayer = layer; }

    JovEntities::JovFactory& GetFactory() { return *_factory; }
    const JovEntities::JovFactory& GetFactory() const { return *_factory; }
    UNDO::CommandHistory& GetHistory() { return _history; }
    const std::string& GetFlatDesignPath() const { return _flatDesignPath; }
    // True only while a DXF made by the PostScript conversion is read.
    const bool& IsConvertedFile() const { return _convertedFile; }

    const std::string& GetPathName() const { return _pathName; }
    // The title becomes the file name of path.
    void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return _title; }
    void SetTitle(const std::string& title) { _title = title; }
    bool IsModified() const { return _modified; }
    // False: the design as it stands counts as saved.
    void SetModifiedFlag(bool modified = true) { _modified = modified; }

    // The views that show the document, in the order they were added (each window adds its
    // views when it is made and removes them when it goes).
    void AddView(QWidget* view);
    void RemoveView(QWidget* view);
    const std::vector<QWidget*>& GetViews() const { return _views; }

    // The document's windows: find the window that shows a thing and bring it to the front, or
    // open one from the template that suits it. Defined with the windows (library Jov3DFrames),
    // which only programs with windows link.
    void OnShow2DView();
    void ShowAssemblyView(JovEntities::JovAssembly* assembly);
    CJov3DViewAssembly* GetAssemblyView(JovEntities::JovAssembly* assembly);
    void ShowShapeView(JovEntities::JovShape* shape);
    QMdiSubWindow* CreateShapeFrame(CJov3DDocTemplate* docTemplate, JovEntities::JovShape* shape);
    void EditShape(JovEntities::JovShape* shape);
    void SelectSolidInView(JovEntities::JovSolid* solid, CJov3DViewAssembly* view);
    // Runs "Edit dimension..." on the dimension with the assembly view's animation; on OK the
    // dimension takes the dialog's values.
    void EditDimension(JovEntities::JovDimension* dimension, CJov3DViewAssembly* view);

    // The exports of the shape windows (kind: 0 PDF 3D, 2 DAE, 3 ZAE, 4 FBX, 5 OBJ, 6 STL) and
    // the export of materials of an assembly window run the dialogs that the windows' library
    // installs here (this library has none); without them each logs that it is missing.
    using ShapeExporter = std::function<void(CJov3DDoc&, int kind, CJov3DView* view)>;
    using MaterialsExporter = std::function<void(CJov3DDoc&, unsigned int assemblyId)>;
    static void SetWindowExports(ShapeExporter shape, MaterialsExporter materials);
    virtual void ExportShape(int kind, CJov3DView* view);
    // Writes a new native design holding only a clone of shape, in an assembly 0 "Default" with
    // one solid placed at each step (a foldable shape's N steps from flat to folded) and look as
    // the point of view of step 0; lastStep gets N (0 for a shape without steps). False (logged)
    // when it could not be written.
    virtual bool SaveDocumentWithShape(const std::string& path, const JovEntities::JovShape& shape,
                                       const JovEntities::JovLookPosition& look, unsigned int& lastStep);
    virtual void On3dtoolsExportMaterials(unsigned int assemblyId);

private:
    class DesignWatch;

    void AttachModelTree();
    bool OpenNativeDesign(const std::string& path);
    void TakeOverDesign(std::unique_ptr<JovEntities::JovFactory> design);
    bool LoadDxf(const std::string& path);
    bool LoadPostScript(const std::string& path);

    // Declared first so that it is destroyed last.
    std::unique_ptr<JovEntities::JovFactory> _factory;
    // Attached to the factory for the document's life (moved to a design taken over).
    std::unique_ptr<DesignWatch> _watch;
    UNDO::CommandHistory _history;
    const JovEntities::JovGroup* _currentGroup;
    const JovEntities::JovLayer* _currentLayer;
    bool _convertedFile;
    std::string _flatDesignPath;

    std::string _pathName;
    std::string _title;
    bool _modified;
    std::vector<QWidget*> _views;
};

// Converts an ".ai", ".eps" or ".pdf" file to a DXF file with the pstoedit program (Ghostscript
// in its safe mode); false with the reason in error when it failed or left no DXF.
bool ConvertPostScriptToDxf(const std::string& source, const std::string& target, std::string& error);
