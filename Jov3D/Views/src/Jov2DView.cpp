/*
 * Shows a document's 2D drawing and turns input and commands into tools or undoable changes. The
 * drawing is rendered into a cached image, and the current tool state is painted over it at each
 * paint, so moving the mouse does not redraw the entities. Mouse and key events go to _manager,
 * which passes them to the current state; OnCommand swaps that state or runs a command through the
 * document's history. OnInitialUpdate has to run before the view is used, since it connects the
 * renderer, factory and view to the manager. Several views can share one window's group and layer
 * boxes, and g_frontView decides which view they act on.
 */
#include <Jov3DViews/Jov2DView.h>

#include <Jov3DViews/Clipboard2D.h>

#include <Jov3DViews/JovStateChangePenType2D.h>
#include <Jov3DViews/JovStateCreate2D.h>
#include <Jov3DViews/JovStateDefault2D.h>
#include <Jov3DViews/JovStateDelete2D.h>
#include <Jov3DViews/JovStateModifyEntities2D.h>
#include <Jov3DViews/JovStatePickPair2D.h>
#include <Jov3DViews/JovStateSelectWindow2D.h>
#include <Jov3DViews/Win32Input.h>

#include <Jov3D/CommandChangePenType.h>
#include <Jov3D/CommandCutEntities.h>
#include <Jov3D/CommandDelete.h>
#include <Jov3D/Jov3DDoc.h>
#include <Jov3DWidgets/ComboPen.h>
#include <Jov3DWidgets/DlgCreateGroup.h>

#include <JovTools/JovVisitorBoundingBox2D.h>
#include <JovTools/JovVisitorCollectSelectedEntities.h>

#include <JovBasics/BboxHelpers.h>
#include <JovFactory/JovConditionGroupsAndLayers.h>
#include <JovFactory/JovConditionIs2D.h>
#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactory.h>

#include <Journal/CGlobalLog.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QWheelEvent>

#include <exception>

namespace
{
const char* const kSource = "Jov2DView";

// Builds the filter used for both drawing and measuring, so that the fitted box covers the
// entities the two lists let through.
JovEntities::JovFilter GroupsAndLayers(const std::vector<const JovEntities::JovGroup*>& groups,
                                       const std::vector<const JovEntities::JovLayer*>& layers)
{
    return JovEntities::JovFilter(new JovEntities::JovConditionGroupsAndLayers(groups, layers));
}

// Keeps exceptions from travelling through Qt's event loop, which does not support that. The
// logged line number is that of this helper, so the function name is what identifies the caller.
template <class Create>
void Guarded(const char* function, Create create)
{
    try
    {
        create();
    }
    catch (const std::exception& e)
    {
        Journal::CGlobalLog::writeLog(kSource, __LINE__, function, nsCLog::ERROR, e.what());
    }
    catch (...)
    {
        Journal::CGlobalLog::writeLog(kSource, __LINE__, function, nsCLog::ERROR, "Unknown error");
    }
}
} // namespace

CJov2DView::CJov2DView(CJov3DDoc* document, QWidget* parent) : QWidget(parent), _pDocument(document)
{
    // Without strong focus neither the key events nor the focus event that brings the view to the
    // front would come from a click.
    setFocusPolicy(Qt::StrongFocus);
    // Tools follow the pointer even while no button is held.
    setMouseTracking(true);
    // The cached image covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace
{
// The 2D view that last came to the front: the one the window's shared boxes speak to.
const CJov2DView* g_frontView = nullptr;
} // namespace

CJov2DView::~CJov2DView()
{
    // No stale pointer may stay behind: other views compare themselves with it.
    if (g_frontView == this)
        g_frontView = nullptr;
    // Ends the current tool while the renderer and the other members it may use still exist.
    _manager.ClearState();
}

// Connects the manager fully before the first state starts, so that the state finds a renderer, a
// factory and a view, and the listeners hear of it from the beginning.
void CJov2DView::OnInitialUpdate()
{
    if (_pDocument == nullptr)
        return;
    _renderer.SetSize(size());
    _manager.SetRenderer(&_renderer);
    _manager.SetFactory(&_pDocument->GetFactory());
    _manager.SetView(this);
    _statusRelay.SetDirectListener(_pStatusListener);
    _manager.AddListener(&_statusRelay);
    if (_pStatusListener != nullptr)
        _manager.AddListener(_pStatusListener);
    _manager.ChangeState(new JovStateDefault2D(JovStateDefault2D::kStateId));
    // Copies of the lists as they are now. They must be set before FitToDrawing, which measures
    // through them.
    _visibleGroups = _pDocument->GetFactory().GetGroups();
    _visibleLayers = _pDocument->GetFactory().GetLayers();
    FitToDrawing();
    RefreshView();
}

// Shared by the window cache and the printer, which is why the painter and the renderer are passed
// in. Axes go first, so the entities lie on top of them.
void CJov2DView::OnDraw(QPainter* painter, CJovGraphicsGdiPlus& renderer, bool overlay)
{
    if (_pDocument == nullptr)
        return;
    renderer.SetGdiPlusGraphics(painter);
    renderer.SetPen(kAxisColour, 1.0f, JovEntities::JovGraphics::PenStyleSolid);
    // The axes run across the whole visible box: one at x = 0 from bottom to top, the other at y =
    // 0 from left to right.
    const Bbox_2& box = renderer.GetDrawingBox();
    renderer.DrawSegment2D(Point_2(0, box.ymin()), Point_2(0, box.ymax()));
    renderer.DrawSegment2D(Point_2(box.xmin(), 0), Point_2(box.xmax(), 0));
    // An entity must pass both the visible groups and layers and the manager's own filter.
    _pDocument->GetFactory().Draw(&renderer,
                                  GroupsAndLayers(_visibleGroups, _visibleLayers) && _manager.GetJovFilter());
    // A state that has asked to quit is no longer drawn.
    if (overlay && _manager.GetCurrentState() != nullptr && !_manager.QuitRequired())
        _manager.GetCurrentState()->Draw(&renderer);
    // The painter belongs to the caller and may be gone after this call, so the renderer must not
    // keep it.
    renderer.SetGdiPlusGraphics(nullptr);
}

void CJov2DView::RenderCache()
{
    // A new QImage holds undefined pixels. The painter is active when it reaches the renderer,
    // which therefore clears the image before drawing.
    _cache = QImage(size(), QImage::Format_ARGB32);
    QPainter painter(&_cache);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The tool is left out, as it changes far more often than the drawing and is painted live.
    OnDraw(&painter, _renderer, false);
    _cacheDirty = false;
}

void CJov2DView::paintEvent(QPaintEvent*)
{
    if (_pDocument == nullptr || width() == 0 || height() == 0)
        return;
    // The size is compared as well, so an image made for another widget size is never shown.
    if (_cacheDirty || _cache.size() != size())
        RenderCache();
    // The renderer clears only a painter that is already active: this one is handed over before
    // it begins, so the cached drawing stays under the overlay.
    QPainter painter;
    _renderer.SetGdiPlusGraphics(&painter);
    painter.begin(this);
    painter.drawImage(0, 0, _cache);
    if (_manager.GetCurrentState() != nullptr && !_manager.QuitRequired())
        _manager.GetCurrentState()->Draw(&_renderer);
    painter.end();
    _renderer.SetGdiPlusGraphics(nullptr);
}

// A size of zero, as a collapsed window may have, leaves the renderer and the cache as they were.
void CJov2DView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() != 0 && height() != 0)
    {
        _renderer.SetSize(size());
        _cacheDirty = true;
    }
}

// Sets the drawing box only; the caller has to call RefreshView to see it. The result is true even
// without a document.
bool CJov2DView::FitToDrawing()
{
    if (_pDocument == nullptr)
        return true;
    JovTools::JovVisitorBoundingBox2D visitor;
    const JovEntities::JovFactoryBase& factory = _pDocument->GetFactory();
    factory.ProcessVisitor(&visitor, GroupsAndLayers(_visibleGroups, _visibleLayers));
    Bbox_2 box = visitor.getBox();
    JovBasics::BboxHelpers::Extend(box, 0.01);
    _renderer.SetDrawingBox(box);
    return true;
}

// For changes to the drawing itself: the cache is rebuilt at the next paint, however many calls
// come before it.
void CJov2DView::RefreshView()
{
    _cacheDirty = true;
    update();
}

// For changes to the tool only: the cached drawing is reused.
void CJov2DView::RefreshOverlay() { update(); }

// Runs the command on what is already selected and returns true. False means that another tool is
// active or nothing is selected, and the caller then starts the tool that lets the user pick
// entities. The document must not be null; OnCommand has checked that.
bool CJov2DView::ApplyToSelection(int id)
{
    if (dynamic_cast<JovStateDefault2D*>(_manager.GetCurrentState()) == nullptr || IsSelectionEmpty2D(&_manager))
        return false;
    JovTools::JovVisitorCollectSelectedEntities visitor;
    JovEntities::JovFactory& factory = _pDocument->GetFactory();
    factory.ProcessVisitor(&visitor, JovEntities::JovFilter(new JovEntities::JovConditionIs2D()));
    const std::vector<JovEntities::JovEntity*> selected = visitor.GetEntities();
    if (id == ID_DELETE)
        _pDocument->GetHistory().Run(new UNDO::CommandDelete(ID_DELETE, &factory, selected));
    else if (id == ID_CUT_ENTITIES)
        _pDocument->GetHistory().Run(new UNDO::CommandCutEntities(ID_CUT_ENTITIES, &factory, selected));
    else
    {
        std::vector<JovEntities::JovEntity2D*> entities;
        // Valid because the filter let only 2D entities through.
        for (JovEntities::JovEntity* entity : selected)
            entities.push_back(static_cast<JovEntities::JovEntity2D*>(entity));
        _pDocument->GetHistory().Run(new UNDO::CommandChangePenType(ID_CHANGE_PEN_TYPE, &factory, entities));
    }
    RefreshView();
    return true;
}

// Most ids start a new tool state. Delete, cut entities and change pen type first try the present
// selection and start their tool only when that does not apply.
void CJov2DView::OnCommand(int id)
{
    if (_pDocument == nullptr)
        return;
    switch (id)
    {
    case ID_SELECT:
        _manager.ChangeState(new JovStateDefault2D(ID_SELECT));
        break;
    case ID_DELETE:
        if (!ApplyToSelection(id))
            _manager.ChangeState(new JovStateDelete2D(ID_DELETE));
        break;
    case ID_CUT_ENTITIES:
        if (!ApplyToSelection(id))
            _manager.ChangeState(new JovStateCutEntities2D(ID_CUT_ENTITIES));
        break;
    case ID_CHANGE_PEN_TYPE:
        if (!ApplyToSelection(id))
            _manager.ChangeState(new JovStateChangePenType2D(ID_CHANGE_PEN_TYPE));
        break;
    case ID_CREATE_SEGMENT:
        _manager.ChangeState(new JovStateCreateSegment2D(id));
        break;
    case ID_CREATE_POLYLINE:
        _manager.ChangeState(new JovStateCreatePolyline2D(id));
        break;
    case ID_CREATE_RECTANGLE:
        _manager.ChangeState(new JovStateCreateRectangle2D(id));
        break;
    case ID_CREATE_CIRCLE:
        _manager.ChangeState(new JovStateCreateCircle2D(id));
        break;
    case ID_CREATE_ARC:
        _manager.ChangeState(new JovStateCreateArc2D(id));
        break;
    case ID_CREATE_ARC_3PTS:
        _manager.ChangeState(new JovStateCreateArc3Pts2D(id));
        break;
    case ID_CREATE_CHAMFER:
        _manager.ChangeState(new JovStateCreateChamfer2D(id));
        break;
    case ID_CREATE_ROUNDING:
        _manager.ChangeState(new JovStateCreateRounding2D(id));
        break;
    case ID_CONNECT:
        _manager.ChangeState(new JovStateConnectEntities2D(id));
        break;
    case ID_CHANGE_GROUP:
        _manager.ChangeState(new JovStateChangeGrpLayer(id));
        break;
    case ID_MODIFY:
    {
        // The pointer is used again after the manager has taken the state, since the cursor is
        // updated only once the state is active.
        auto* state = new JovStateModifyEntities2D(ID_MODIFY);
        _manager.ChangeState(state);
        state->UpdateCursor(true);
        break;
    }
    case ID_SELECT_WINDOW:
        _manager.ChangeState(new JovStateSelectWindow2D(ID_SELECT_WINDOW));
        break;
    case ID_NEW_GROUP:
        OnCreateNewGroup();
        break;
    case ID_NEW_LAYER:
        OnCreateNewLayer();
        break;
    case ID_FIT:
        FitToDrawing();
        RefreshView();
        break;
    case ID_COPY:
    case ID_CUT:
    case ID_PASTE:
        OnClipboardCommand(id);
        break;
    case ID_UNDO:
        // Repaints only when a step was really undone.
        if (_pDocument->GetHistory().Undo())
            RefreshView();
        break;
    case ID_REDO:
        if (_pDocument->GetHistory().Redo())
            RefreshView();
        break;
    case ID_SELECT_GROUP:
    case ID_SELECT_LAYER:
        OnComboSelection(id);
        break;
    case ID_PRINT:
    case ID_PRINT_DIRECT:
    {
        QPrinter printer;
        if (id == ID_PRINT)
        {
            // Only ID_PRINT asks the user; ID_PRINT_DIRECT prints with the default printer.
            // Cancelling leaves the switch without printing.
            QPrintDialog dialog(&printer, this);
            if (dialog.exec() != QDialog::Accepted)
                break;
        }
        Print(&printer);
        break;
    }
    case ID_PRINT_PREVIEW:
        PrintPreview();
        break;
    default:
        break;
    }
}

// Tells whether the tool of this command is the active one.
bool CJov2DView::IsCommandChecked(int id) const
{
    // The range test relies on the numeric order of the ids: one placed between ID_SELECT and
    // ID_MODIFY counts as a tool here.
    const bool stateCommand = (id >= ID_SELECT && id <= ID_MODIFY) || id == ID_CHANGE_GROUP ||
                              id == ID_CHANGE_PEN_TYPE || id == ID_SELECT_WINDOW;
    return stateCommand && _manager.GetCurrentStateID() == id;
}

// Commands without a rule of their own are enabled whenever there is a document.
bool CJov2DView::IsCommandEnabled(int id) const
{
    if (_pDocument == nullptr)
        return false;
    if (id == ID_UNDO)
        return _pDocument->GetHistory().CanUndo();
    if (id == ID_REDO)
        return _pDocument->GetHistory().CanRedo();
    if (id == ID_COPY || id == ID_CUT)
        return !SelectedEntities().empty();
    if (id == ID_PASTE)
        return !Clipboard2D::Get().IsEmpty();
    return true;
}

// Collects selected 2D entities only, so the clipboard commands leave other kinds alone.
std::vector<JovEntities::JovEntity*> CJov2DView::SelectedEntities() const
{
    if (_pDocument == nullptr)
        return {};
    JovTools::JovVisitorCollectSelectedEntities visitor;
    _pDocument->GetFactory().ProcessVisitor(&visitor, JovEntities::JovFilter(new JovEntities::JovConditionIs2D()));
    return visitor.GetEntities();
}

// Paste works from the clipboard alone; copy and cut start from the selection and differ only in
// the deletion at the end.
void CJov2DView::OnClipboardCommand(int id)
{
    JovEntities::JovFactory& factory = _pDocument->GetFactory();
    if (id == ID_PASTE)
    {
        if (Clipboard2D::Get().IsEmpty())
            return;
        // The current group and layer are passed along as a substitute for names that this design
        // does not have.
        _pDocument->GetHistory().Run(new UNDO::CommandPaste2D(ID_PASTE, &factory, Clipboard2D::Get().Contents(),
                                                              _pDocument->GetCurrentGroup(),
                                                              _pDocument->GetCurrentLayer()));
        _pDocument->SetModifiedFlag(true);
        RefreshView();
        return;
    }
    const std::vector<JovEntities::JovEntity*> selected = SelectedEntities();
    // Copy comes first, so a cut deletes nothing when nothing could be taken, as with a selection
    // that has no segment or arc.
    if (Clipboard2D::Get().Copy(selected) == 0 || id != ID_CUT)
        return;
    _pDocument->GetHistory().Run(new UNDO::CommandDelete(ID_CUT, &factory, selected));
    _pDocument->SetModifiedFlag(true);
    RefreshView();
}

// The box's index is used directly as an index into the factory's list, so the box has to be
// filled in that same order, as OnActivateView does.
void CJov2DView::OnComboSelection(int id)
{
    const QComboBox* combo = ToolbarCombo(id);
    if (combo == nullptr || _pDocument == nullptr)
        return;
    const int index = combo->currentIndex();
    JovEntities::JovFactory& factory = _pDocument->GetFactory();
    if (id == ID_SELECT_GROUP)
    {
        const auto groups = factory.GetGroups();
        // An empty box reports -1, and a box not yet refilled may point past the end; both leave
        // the current group alone.
        if (index >= 0 && static_cast<std::size_t>(index) < groups.size())
            _pDocument->SetCurrentGroup(groups[static_cast<std::size_t>(index)]);
    }
    else
    {
        const auto layers = factory.GetLayers();
        if (index >= 0 && static_cast<std::size_t>(index) < layers.size())
            _pDocument->SetCurrentLayer(layers[static_cast<std::size_t>(index)]);
    }
}

// Fills both boxes afresh from the document, which also makes new groups and layers appear in
// them.
void CJov2DView::OnActivateView(bool activate)
{
    if (_pDocument == nullptr)
        return;
    JovEntities::JovFactory& factory = _pDocument->GetFactory();
    FillGroupToolbarCombo(ToolbarCombo(ID_SELECT_GROUP), factory.GetGroups(), _pDocument->GetCurrentGroup(), !activate);
    FillLayerToolbarCombo(ToolbarCombo(ID_SELECT_LAYER), factory.GetLayers(), _pDocument->GetCurrentLayer(), !activate);
}

void CJov2DView::OnCreateNewGroup()
{
    Guarded("CJov2DView::OnCreateNewGroup", [&] {
        // Back to the default tool first, so that no half-finished one is active while the dialog
        // is open.
        _manager.ChangeState(new JovStateDefault2D(JovStateDefault2D::kStateId));
        CDlgCreateGroup dialog(this);
        dialog.m_kind = 0;
        dialog.m_factory = &_pDocument->GetFactory();
        if (dialog.exec() == QDialog::Accepted)
        {
            _pDocument->GetFactory().CreateNewGroup(dialog.m_name);
            // Refills the boxes, as the new group is not in them yet.
            OnActivateView(true);
        }
    });
}

void CJov2DView::OnCreateNewLayer()
{
    Guarded("CJov2DView::OnCreateNewLayer", [&] {
        _manager.ChangeState(new JovStateDefault2D(JovStateDefault2D::kStateId));
        CDlgCreateGroup dialog(this);
        // The same dialog serves both: kind 1 stands for a layer, kind 0 for a group.
        dialog.m_kind = 1;
        dialog.m_factory = &_pDocument->GetFactory();
        if (dialog.exec() == QDialog::Accepted)
        {
            _pDocument->GetFactory().CreateNewLayer(dialog.m_name);
            OnActivateView(true);
        }
    });
}

// Prints without the tool overlay. Nothing happens if the printer cannot be opened.
void CJov2DView::Print(QPrinter* printer)
{
    if (_pDocument == nullptr || printer == nullptr)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // The same box fitted to the page, so the print shows what the window shows.
    CJovGraphicsGdiPlus pageRenderer(_renderer);
    // The printable area in printer pixels: 8 by 10 inches at 300 dots per inch give 2400 by 3000.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    // Only the copy of the renderer is resized, so the window's own keeps its size.
    pageRenderer.SetSize(page.size());
    OnDraw(&painter, pageRenderer, false);
    painter.end();
}

void CJov2DView::PrintPreview()
{
    QPrintPreviewDialog dialog(this);
    // The dialog asks for the pages whenever it needs them, and the same Print serves preview and
    // paper.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { Print(printer); });
    dialog.exec();
}

// With a lookup given, the view connects to those boxes directly, without asking whether it is in
// front.
void CJov2DView::SetToolbarComboLookup(std::function<QComboBox*(int)> lookup)
{
    _comboLookup = std::move(lookup);
    for (const int id : {ID_SELECT_GROUP, ID_SELECT_LAYER})
        if (QComboBox* combo = ToolbarCombo(id))
            connect(combo, &QComboBox::activated, this, [this, id](int) { OnComboSelection(id); });
}

// Without a lookup, the box is searched in the top-level window under the command id written as
// its object name. Null when it is not found or the view is itself the window.
QComboBox* CJov2DView::ToolbarCombo(int commandId) const
{
    if (_comboLookup)
        return _comboLookup(commandId);
    const QWidget* frame = window();
    return frame != this ? frame->findChild<QComboBox*>(QString::number(commandId)) : nullptr;
}

// Does nothing when a lookup was given or the boxes are already connected, since a second
// connection would handle each choice twice.
void CJov2DView::AttachWindowCombos()
{
    if (_comboLookup || _windowCombosAttached)
        return;
    for (const int id : {ID_SELECT_GROUP, ID_SELECT_LAYER})
        if (QComboBox* combo = ToolbarCombo(id))
        {
            // Set only when a box was found, so a window that has none yet is tried again next
            // time.
            _windowCombosAttached = true;
            connect(combo, &QComboBox::activated, this, [this, id](int) {
                // Each view in the window is connected to the same boxes, and only the one in
                // front may answer.
                if (g_frontView == this)
                    OnComboSelection(id);
            });
        }
}

// Marks this view as the front one before the boxes are filled and the listeners told, so that
// they speak for this view.
void CJov2DView::ComeToFront()
{
    g_frontView = this;
    AttachWindowCombos();
    OnActivateView(true);
    _manager.NotifyListeners();
    // The window may reset its toolbars while it brings this view to the front: the boxes are
    // filled again once it is done.
    QTimer::singleShot(0, this, [this] {
        // Another view may have come to the front before the timer fires, and its entries must not
        // be overwritten.
        if (g_frontView == this)
            OnActivateView(true);
    });
}

// The enclosing document window is looked for here because the view may get its parent only after
// construction; the flag keeps it to one connection.
void CJov2DView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The document window around the view coming to the front brings the view with it.
    if (!_activationHooked)
        for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget())
            if (auto* window = qobject_cast<QMdiSubWindow*>(ancestor))
            {
                _activationHooked = true;
                connect(window, &QMdiSubWindow::windowStateChanged, this,
                        [this](Qt::WindowStates before, Qt::WindowStates now) {
                            // Reacts only to the change from inactive to active, not to other
                            // changes of an active window.
                            if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                                ComeToFront();
                        });
                break;
            }
    ComeToFront();
}

// Only the left and right buttons reach the tools, as on release.
void CJov2DView::mousePressEvent(QMouseEvent* event)
{
    const Win32Input::MouseArgs args = Win32Input::FromMouse(*event);
    if (event->button() == Qt::LeftButton)
        _manager.OnLButtonDown(args.flags, args.x, args.y);
    else if (event->button() == Qt::RightButton)
        _manager.OnRButtonDown(args.flags, args.x, args.y);
}

void CJov2DView::mouseReleaseEvent(QMouseEvent* event)
{
    const Win32Input::MouseArgs args = Win32Input::FromMouse(*event);
    if (event->button() == Qt::LeftButton)
        _manager.OnLButtonUp(args.flags, args.x, args.y);
    else if (event->button() == Qt::RightButton)
        _manager.OnRButtonUp(args.flags, args.x, args.y);
}

// Qt sends the second press of a double click here, so the tool gets OnLButtonDblClk in place of
// another OnLButtonDown.
void CJov2DView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Win32Input::MouseArgs args = Win32Input::FromMouse(*event);
    _manager.OnLButtonDblClk(args.flags, args.x, args.y);
}

void CJov2DView::mouseMoveEvent(QMouseEvent* event)
{
    const Win32Input::MouseArgs args = Win32Input::FromMouse(*event);
    _manager.OnMouseMove(args.flags, args.x, args.y);
}

void CJov2DView::wheelEvent(QWheelEvent* event)
{
    const Win32Input::WheelArgs args = Win32Input::FromWheel(*event);
    // A wheel turn the tool does not use goes to the base class, which lets the parent widget have
    // it.
    if (_manager.OnMouseWheel(args.flags, args.delta, args.x, args.y))
        event->accept();
    else
        QWidget::wheelEvent(event);
}

void CJov2DView::keyPressEvent(QKeyEvent* event)
{
    const Win32Input::KeyArgs args = Win32Input::FromKey(*event);
    // Zero marks a key that has no counterpart for the tools; it takes Qt's usual way.
    if (args.key != 0)
        _manager.OnKeyDown(args.key, args.repeat, args.flags);
    else
        QWidget::keyPressEvent(event);
}

// The window's status bar tells of this view's tool again when the view comes back to the front.
void CJov2DView::focusInEvent(QFocusEvent* event)
{
    // Also makes this the view that the window's shared boxes act on.
    ComeToFront();
    QWidget::focusInEvent(event);
}
