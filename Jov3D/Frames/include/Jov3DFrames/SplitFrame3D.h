#pragma once

#include <Jov3DFrames/Jov3DFrame.h>

#include <JovBasics/_3dmath/unitquaternion.h>

#include <JovFactory/JovLookPosition.h>

#include <QSplitter>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CJov3DView;
class CJov3DViewAssembly;
class CJov3DViewShape;
class CFormViewPlayer;
class CShapeFormView;
class JovStateManager3D;
class QDialog;

namespace JovEntities
{
class JovAssembly;
class JovGroup;
class JovStrategyAnimation;
} // namespace JovEntities

namespace JovTools
{
class JovIntersector;
}

// A window split in two rows: the 3D view above and the form beside it below, whose height the
// kind keeps after every resize. Carries the view commands of every 3D window.
class CSplitFrame3D : public CJov3DFrame
{
public:
    // The commands of the 3D windows that the window itself handles.
    enum Command
    {
        ID_XY_PLANE = 32810,
        ID_YZ_PLANE = 32811,
        ID_ZX_PLANE = 32812,
        ID_ISO_VIEW = 32813,
        ID_EXPORT_PDF3D = 32885,
        ID_EXPORT_DAE = 32973,
        ID_EXPORT_ZAE = 32974,
        ID_EXPORT_FBX = 32999,
        ID_EXPORT_OBJ = 33003,
        ID_EXPORT_STL = 32872,
        ID_EXPORT_MATERIALS = 32990
    };
    // The framework's first pane id.
    static constexpr int kFirstPaneId = 0xE900;
    // The lower pane's height when it is made.
    static constexpr int kInitialFormHeight = 225;

    explicit CSplitFrame3D(CJov3DDoc* document, QWidget* parent = nullptr);
    ~CSplitFrame3D() override;

    // The upper pane.
    virtual CJov3DView* GetView3D() const = 0;
    // The document's export of the shape shown here (kind: 0 PDF 3D, 2 DAE, 3 ZAE, 4 FBX, 5 OBJ,
    // 6 STL); nothing without a view or document.
    virtual void ExportShape(int kind);
    // The lower pane's height after a resize (the right pane's width for a window split in
    // columns).
    virtual int LowerPaneHeight() const = 0;
    // Rows (Qt::Vertical, the view above) or columns (Qt::Horizontal, the view on the left).
    virtual Qt::Orientation PaneOrientation() const { return Qt::Vertical; }

    QWidget* GetActiveView() const override;
    void OnInitialUpdate() override;
    // The 3D view's window text.
    void OnUpdateFrameTitle() override;

    // The view commands (plane and ISO views, drawing modes, display flags, fit, exports); true
    // when the command is one of this window's.
    bool OnCommand(int id) override;
    // Whether the command's item is checked.
    bool IsCommandChecked(int id) const override;
    bool HandlesCommand(int id) const override;
    // The commands of every 3D window (the export of materials: of an assembly window only).
    static bool Takes(int id);

    QSplitter* GetSplitter() const { return m_splitter; }
    bool IsReady() const { return m_ready; }
    // The rotations of the plane and ISO views.
    static _3dmath::unitquaternion PlaneRotation(int id);

    // Keeps the lower pane's height once the client area has a size.
    void OnSize();

protected:
    // Makes the splitter with the view above and the form below (the form's view linked by
    // the caller); false when a pane is missing.
    bool OnCreateClient(CJov3DView* view, QWidget* form);

private:
    QSplitter* m_splitter = nullptr;
    bool m_ready = false;
};

// A shape's window: a shape view above its kind's form.
class CSplitFrameShape : public CSplitFrame3D
{
public:
    CSplitFrameShape(CJov3DDoc* document, CShapeFormView* form, int lowerPaneHeight, bool linkSheet,
                     QWidget* parent = nullptr);
    ~CSplitFrameShape() override;

    CJov3DView* GetView3D() const override;
    CJov3DViewShape* GetViewShape() const { return m_view; }
    CShapeFormView* GetForm() const { return m_form; }
    // The form's height, or more when its controls need more; the view keeps a third of the window.
    int LowerPaneHeight() const override;

private:
    CJov3DViewShape* m_view;
    CShapeFormView* m_form;
    int m_lowerPaneHeight;
};

class CSplitFrameShapeFoldable : public CSplitFrameShape
{
public:
    static constexpr int ID_PROJECTED_WIREFRAME = 32845;

    explicit CSplitFrameShapeFoldable(CJov3DDoc* document, QWidget* parent = nullptr);

    // Also "Generate projected wireframe": the line-projection dialog, then the shape's
    // projection opened as a new flat design ("Group 0", "Layer 0").
    bool OnCommand(int id) override;
    bool HandlesCommand(int id) const override;
    static bool Takes(int id) { return id == ID_PROJECTED_WIREFRAME; }
};

class CSplitFrameAsset : public CSplitFrameShape
{
public:
    explicit CSplitFrameAsset(CJov3DDoc* document, QWidget* parent = nullptr);
};

class CSplitFrameRevolution : public CSplitFrameShape
{
public:
    explicit CSplitFrameRevolution(CJov3DDoc* document, QWidget* parent = nullptr);
};

class CSplitFrameExtrusion : public CSplitFrameShape
{
public:
    explicit CSplitFrameExtrusion(CJov3DDoc* document, QWidget* parent = nullptr);
};

class CSplitFrameShapeRepetition : public CSplitFrameShape
{
public:
    explicit CSplitFrameShapeRepetition(CJov3DDoc* document, QWidget* parent = nullptr);
};

// The assembly window: the assembly view on the left, the player form 340 pixels wide on the
// right, and the assembly's tools: intersections, splitting a solid, moving a solid face to face,
// 3D dimensions, points of view, the change of reference, reversing the animation, video, exports
// and uploads. What a command's model operation throws is logged under the command's name.
class CSplitFrameAssembly : public CSplitFrame3D
{
public:
    enum AssemblyCommand
    {
        ID_SPLIT_SOLID = 32870,
        ID_FOLDABLE_INTERSECTION = 32796,
        ID_PLANE_INTERSECTION = 32795,
        ID_UPLOAD_AUGMENT = 32969,
        ID_UPLOAD_SKETCHFAB = 33000,
        ID_UPLOAD_KLEE3D = 33002,
        ID_VIDEO = 32919,
        ID_REVERSE_STEPS = 32931,
        ID_INSERT_REVERSED_STEPS = 32932,
        ID_CHANGE_REFERENCE = 32970,
        ID_SAVE_POSITION = 32997,
        ID_SAVE_POSITION_ALL_STEPS = 32998,
        ID_STORE_POINT_OF_VIEW = 33009,
        ID_APPLY_POINT_OF_VIEW = 33010,
        ID_MOVE_FACE_TO_FACE = 32995,
        ID_ADD_DIMENSION = 32996
    };
    // The player's width: the second pane's extent across the split.
    static constexpr int kPlayerWidth = 340;

    explicit CSplitFrameAssembly(CJov3DDoc* document, QWidget* parent = nullptr);
    ~CSplitFrameAssembly() override;

    CJov3DView* GetView3D() const override;
    CJov3DViewAssembly* GetViewAssembly() const { return m_view; }
    CFormViewPlayer* GetPlayer() const { return m_player; }
    int LowerPaneHeight() const override { return kPlayerWidth; }
    Qt::Orientation PaneOrientation() const override { return Qt::Horizontal; }

    bool OnCommand(int id) override;
    // Also: the face-to-face and dimension buttons are pressed while their state runs.
    bool IsCommandChecked(int id) const override;
    bool HandlesCommand(int id) const override;
    // The commands only an assembly window has.
    static bool Takes(int id);

    // The exports (type: 0 PDF 3D, 2 DAE, 3 ZAE, 4 FBX, 5 OBJ, 6 STL) of the assembly.
    void ExportShape(int kind) override { On3dtoolsExport(kind); }
    void On3dtoolsExport(int type);
    // command: ID_UPLOAD_AUGMENT, ID_UPLOAD_SKETCHFAB or ID_UPLOAD_KLEE3D.
    void OnUpload(int command);
    void OnFoldableIntersection();
    void OnPlaneIntersection();
    // mode 4 reverses every solid's steps, 5 follows them with their reverse (asked first).
    void ModifyAnimation(int mode);
    void OnSaveCurrentPosition(bool allSteps);
    void OnStorePointOfView();
    void OnApplyPointOfView();
    void OnChangeReference();
    void OnSplitSolid();
    void OnMoveFaceToFace();
    void OnAddDimension();
    void OnVideo();
    // The view's point of view becomes the assembly's for step 0 when it has none.
    void SaveLookPositionIfNone();

    // How the frame runs its modal dialogs (Accepted or Rejected); QDialog::exec unless a test
    // answers them.
    std::function<int(QDialog&)> m_runModal;

protected:
    // The export and upload dialogs, with what the frame prepared for them.
    struct ExportRequest
    {
        std::string designPath;
        std::string documentPath;
        unsigned int assemblyId = 0;
        std::vector<std::pair<int, JovEntities::JovLookPosition>> lookPositions;
        int type = 0;
        int lastStep = 0;
        int currentStep = 0;
    };
    virtual void RunExportDialog(const ExportRequest& request);
    struct UploadRequest
    {
        int command = 0;
        std::string documentPath;
        std::string picturePath;
        std::string title;
        std::string description;
        double sizes[3] = {0.0, 0.0, 0.0};
        int lastStep = 0;
        unsigned int assemblyId = 0;
    };
    virtual void RunUploadDialog(const UploadRequest& request);

private:
    JovEntities::JovAssembly* Assembly() const;
    JovEntities::JovStrategyAnimation* Animation() const;
    // The view's state manager, made on first need; null without one.
    JovStateManager3D* StateManager() const;
    int RunModal(QDialog& dialog) const;
    // The intersection's job with a progress window; validated unless the user aborted.
    void RunIntersection(JovTools::JovIntersector& intersector, const JovEntities::JovGroup* group);

    CJov3DViewAssembly* m_view;
    CFormViewPlayer* m_player;
};

// The splitter of the split windows: tells its window of every resize.
class CSplitterWnd : public QSplitter
{
public:
    CSplitterWnd(CSplitFrame3D* frame, Qt::Orientation orientation, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CSplitFrame3D* m_frame;
};
