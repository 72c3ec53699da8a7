#pragma once

#include <Jov3DViews/JovStateManager2D.h>
#include <Jov3DViews/WindowStatusRelay.h>

#include <JovMFCUtilities/CJovGraphicsGdiPlus.h>
#include <JovTools/JovTaskManagerListener.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class CJov3DDoc;
class QComboBox;
class QPrinter;

namespace JovEntities
{
class JovEntity;
class JovGroup;
class JovLayer;
} // namespace JovEntities

namespace JovTools
{
class JovStateManagerListener;
}

// The view of the flat drawing: the axes and the entities of the visible groups and layers are
// drawn into a cached image, which every paint copies to the window before the current state
// draws its overlay (rubber bands) on top; input goes to the 2D state manager; the 2D tool
// commands start states or apply at once to the selection.
class CJov2DView : public QWidget, public JovTools::JovTaskManagerListener
{
public:
    enum Command
    {
        ID_SELECT = 32934,
        ID_DELETE = 32935,
        ID_CREATE_SEGMENT = 32936,
        ID_CREATE_POLYLINE = 32937,
        ID_CREATE_RECTANGLE = 32938,
        ID_CREATE_CIRCLE = 32939,
        ID_CREATE_ARC = 32940,
        ID_CREATE_ARC_3PTS = 32941,
        ID_CREATE_CHAMFER = 32942,
        ID_CREATE_ROUNDING = 32943,
        ID_CUT_ENTITIES = 32944,
        ID_CONNECT = 32945,
        ID_MODIFY = 32946,
        ID_CHANGE_GROUP = 32949,
        ID_CHANGE_PEN_TYPE = 32950,
        ID_NEW_GROUP = 32951,
        ID_NEW_LAYER = 32952,
        ID_SELECT_WINDOW = 32968,
        ID_FIT = 32808,
        ID_SELECT_PEN_TYPE = 32963,
        ID_SELECT_GROUP = 32964,
        ID_SELECT_LAYER = 32966,
        ID_PRINT = 57607,
        ID_PRINT_DIRECT = 57608,
        ID_PRINT_PREVIEW = 57609,
        ID_UNDO = 57643,
        ID_REDO = 57644,
        ID_COPY = 57634,
        ID_CUT = 57635,
        ID_PASTE = 57637
    };

    // The axes' colour (0x00BBGGRR).
    static constexpr unsigned long kAxisColour = 0x00CBC0FF;

    explicit CJov2DView(CJov3DDoc* document, QWidget* parent = nullptr);
    ~CJov2DView() override;

    // Wires the manager, makes the default state current, shows every group and layer and fits
    // the drawing. Nothing without a document.
    virtual void OnInitialUpdate();
    // Axes, filtered drawing and, with overlay, the current state's drawing, through renderer
    // (which is given painter; the painter's device is cleared to white first).
    void OnDraw(QPainter* painter, CJovGraphicsGdiPlus& renderer, bool overlay);
    // The visible drawing's box widened by 1% on each side; the default box for an empty one.
    bool FitToDrawing();
    void OnCommand(int id);
    bool IsCommandChecked(int id) const;
    bool IsCommandEnabled(int id) const;
    // Activated: the group and layer combo boxes show the factory's lists with the document's
    // current ones; deactivated: they are emptied.
    void OnActivateView(bool activate);
    void OnCreateNewGroup();
    void OnCreateNewLayer();

    // The whole drawing again.
    void RefreshView() override;
    // Only the state's overlay again, over the cached drawing.
    void RefreshOverlay();
    // One page: the drawing fitted to the printer's page.
    void Print(QPrinter* printer);
    void PrintPreview();

    // Where the toolbar combo boxes of the commands 32963, 32964 and 32966 are found (the main
    // frame's); a choice in the group or layer box becomes the document's current one. Without
    // a lookup the view takes the boxes of its window, named by their command ids, and fills
    // them with its design's groups and layers whenever it comes to the front.
    void SetToolbarComboLookup(std::function<QComboBox*(int)> lookup);
    QComboBox* ToolbarCombo(int commandId) const;
    void SetStatusListener(JovTools::JovStateManagerListener* listener) { _pStatusListener = listener; }

    void SetVisibleGroups(std::vector<const JovEntities::JovGroup*> groups) { _visibleGroups = std::move(groups); }
    void SetVisibleLayers(std::vector<const JovEntities::JovLayer*> layers) { _visibleLayers = std::move(layers); }
    const std::vector<const JovEntities::JovGroup*>& GetVisibleGroups() const { return _visibleGroups; }
    const std::vector<const JovEntities::JovLayer*>& GetVisibleLayers() const { return _visibleLayers; }

    CJov3DDoc* GetDocument() const { return _pDocument; }
    CJovGraphicsGdiPlus& GetRenderer() { return _renderer; }
    JovStateManager2D& GetStateManager() { return _manager; }
    // The drawing as last cached (axes and entities, no overlay).
    const QImage& CachedImage() const { return _cache; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RenderCache();
    // The selection taken at once by 32935, 32944 and 32950; false when the command's state is due.
    bool ApplyToSelection(int id);
    std::vector<JovEntities::JovEntity*> SelectedEntities() const;
    // Copy and Cut take the selection to the clipboard, Cut deletes it as one undoable step;
    // Paste adds the clipboard's entities as one undoable step.
    void OnClipboardCommand(int id);
    void OnComboSelection(int id);
    // The window's boxes heard once; the view that came last to the front answers them.
    void AttachWindowCombos();
    void ComeToFront();

    CJov3DDoc* _pDocument;
    CJovGraphicsGdiPlus _renderer;
    // Before the manager, which holds it to the end.
    CWindowStatusRelay _statusRelay{this};
    JovStateManager2D _manager;
    std::vector<const JovEntities::JovGroup*> _visibleGroups;
    std::vector<const JovEntities::JovLayer*> _visibleLayers;
    std::function<QComboBox*(int)> _comboLookup;
    bool _windowCombosAttached = false;
    bool _activationHooked = false;
    JovTools::JovStateManagerListener* _pStatusListener = nullptr;
    QImage _cache;
    bool _cacheDirty = true;
};
