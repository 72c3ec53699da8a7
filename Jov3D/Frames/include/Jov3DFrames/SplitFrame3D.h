#pragma once

#include <Jov3DFrames/Jov3DFrame.h>

#include <JovBasics/_3dmath/unitquaternion.h>

#include <QSplitter>

class CJov3DView;
class CJov3DViewAssembly;
class CJov3DViewShape;
class CFormViewPlayer;
class CShapeFormView;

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
    // The lower pane's height after a resize.
    virtual int LowerPaneHeight() const = 0;

    QWidget* GetActiveView() const override;
    void OnInitialUpdate() override;
    // The 3D view's window text.
    void OnUpdateFrameTitle() override;

    // The view commands (plane and ISO views, drawing modes, display flags, fit, exports); true
    // when the command is one of this window's.
    bool OnCommand(int id) override;
    // Whether the command's item is checked.
    bool IsCommandChecked(int id) const override;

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
    int LowerPaneHeight() const override { return m_lowerPaneHeight; }

private:
    CJov3DViewShape* m_view;
    CShapeFormView* m_form;
    int m_lowerPaneHeight;
};

class CSplitFrameShapeFoldable : public CSplitFrameShape
{
public:
    explicit CSplitFrameShapeFoldable(CJov3DDoc* document, QWidget* parent = nullptr);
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

// The assembly window: the assembly view above the player form.
class CSplitFrameAssembly : public CSplitFrame3D
{
public:
    explicit CSplitFrameAssembly(CJov3DDoc* document, QWidget* parent = nullptr);
    ~CSplitFrameAssembly() override;

    CJov3DView* GetView3D() const override;
    CJov3DViewAssembly* GetViewAssembly() const { return m_view; }
    CFormViewPlayer* GetPlayer() const { return m_player; }
    int LowerPaneHeight() const override { return kInitialFormHeight; }

private:
    CJov3DViewAssembly* m_view;
    CFormViewPlayer* m_player;
};

// The splitter of the split windows: tells its window of every resize.
class CSplitterWnd : public QSplitter
{
public:
    CSplitterWnd(CSplitFrame3D* frame, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CSplitFrame3D* m_frame;
};
