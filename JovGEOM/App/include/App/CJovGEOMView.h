#pragma once

#include <App/ViewCommands.h>

#include <Input/CInputView.h>
#include <Compound/CUndoRedo.h>
#include <Shell/DisplayFilters.h>
#include <Framework/DocumentFrame.h>

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEG;
class AppDocument;
class CSuperBase;
class QMenu;
class QPrinter;

// The one view of the 2D program. It owns the graphic engine the drawing is shown and printed
// through and the undo history, runs every drawing and editing command of the menus and command
// bars through its command table (ViewCommandTable, filled by the command groups of
// ViewCommandGroups()), routes the mouse and the keys to the navigation, prints with a page
// header and footer and writes an autosave file on timer 1. The widget is also the input view
// the tools' input loops wait on (CInputView): the drawing is painted into its cache and the
// loops' figures go to its overlay. The document owns the database; the view asks for it each
// time and never keeps it.
class CJovGEOMView : public QWidget, public CInputView, public DocumentView
{
public:
    static constexpr int32_t kAutosaveTimer = 1;
    static constexpr int32_t kFirstStateText = 57600;
    static constexpr int32_t kContextMenu = 373;
    static constexpr int32_t kEditEntityCommand = 33399;
    static constexpr int32_t kRefreshCommand = 32784;
    static constexpr int32_t kPrintPreviewMode = 134;

    // document (not owned): the view's document; null for a view without one (no database).
    explicit CJovGEOMView(AppDocument* document, QWidget* parent = nullptr);
    ~CJovGEOMView() override;

    AppDocument* GetDocument() const { return m_document; }
    // The document's database, null without one.
    CSuperBase* GetDatabase() const;
    CUndoRedo& GetUndoHistory() { return m_undo; }
    const ViewCommandTable& Commands() const { return m_commands; }
    ViewCommandTable& Commands() { return m_commands; }

    // ----- what the document and the frame ask of the view -----
    CWnd* GetWindow() override { return this; }
    CEG* GetEngine() override { return m_engine.get(); }
    void OnInitialUpdate() override;
    void RedrawNow() override;
    void CloseCataloguePanels() override;
    void PostCommand(int32_t id) override;
    void ReapplyCurrentAttributes() override;
    bool SaveWindowBitmap(const std::string& path) override;

    // ----- command dispatch -----
    // Runs command id as its table row says: while an input loop waits (and the row re-posts),
    // the loop is asked to stop and the command comes back once it has ended; else the mode
    // entries are set, the bars cleared when the row says so, the operation run, its change
    // recorded (modified flag, undo state) and the end-of-command operation done. False for an
    // id without a row.
    bool ExecuteCommand(int32_t id);
    // The row's update handler: false for an id without one.
    bool UpdateCommand(int32_t id, ViewCommandState& state);
    // The end-of-command operation: full redraw at once, then mode entry `mode` cleared (none for
    // -1).
    void EndCommand(int32_t mode);
    // The context an operation is run with.
    ViewCommandContext MakeContext(int32_t id);
    // Marks the document modified (nothing without a document).
    void SetModified();
    // Saves an undo state labelled with string `label`; false when it was not saved.
    bool SaveUndoState(int32_t label);
    // After a command: when the drawing differs from the history's current state (the command
    // changed it outside the step it saved, or saved none), a state labelled `label` is saved and
    // the command's id is appended to LateSteps(), so that Undo then Redo give the drawing back
    // whatever the command did. True when a state was saved.
    bool SaveLateUndoState(int32_t id, int32_t label);
    // The commands that needed a late state since the view was made: each of them ought to save
    // its own.
    const std::vector<int32_t>& LateSteps() const { return m_lateSteps; }

    // ----- the view's mirrors of the command bars (current attributes) -----
    float GetImposedDimension() const { return m_imposedDimension; }
    float GetImposedDirection() const { return m_imposedDirection; }
    // Sets the view's, the engine's and the command bar's imposed values.
    void SetImposedValues(float direction, float dimension);
    int32_t GetCurrentGroup() const { return m_currentGroup; }
    int32_t GetCurrentLayer() const { return m_currentLayer; }
    int32_t GetCurrentPen() const { return m_currentPen; }
    void SetCurrentPen(int32_t pen) { m_currentPen = pen; }
    void SetCurrentLayer(int32_t layer) { m_currentLayer = layer; }
    void SetCurrentGroup(int32_t group) { m_currentGroup = group; }
    // Pushes the mirrors to the command bars and the engine.
    void PushAttributes();
    // Pushes the attributes, then redraws at once (command 32784).
    void Refresh();

    // ----- display state -----
    DisplayFilterSwitches& DisplaySwitches() { return m_display; }
    int32_t GetFirstDrawState() const { return m_firstDraw; }
    void SetFirstDrawState(int32_t state) { m_firstDraw = state; }
    int32_t GetRememberedX() const { return m_rememberedX; }
    int32_t GetRememberedY() const { return m_rememberedY; }
    void SetRememberedPoint(int32_t x, int32_t y);
    int32_t GetLastMouseX() const { return m_lastMouseX; }
    int32_t GetLastMouseY() const { return m_lastMouseY; }
    void SetLastMouse(int32_t x, int32_t y);
    // The double click's edit of the entity at the device point: property sheet, then on a
    // change the document modified and an undo state labelled 33399.
    void EditEntityAt(int32_t x, int32_t y);
    float GetRotationX() const { return m_rotationX; }
    float GetRotationY() const { return m_rotationY; }
    // The two view angles, for the 3D look panel that turns them.
    float* RotationXTarget() { return &m_rotationX; }
    float* RotationYTarget() { return &m_rotationY; }

    // ----- window messages (Win32-style arguments, the Qt events mapped onto them) -----
    // OnDraw paints the drawing into the cache: the first-draw set-up, the remembered window.
    void OnDraw();
    void OnKeyDown(int32_t virtualKey);
    void OnKeyUp(int32_t virtualKey);
    void OnLButtonDown(int32_t x, int32_t y);
    void OnLButtonUp(int32_t x, int32_t y);
    void OnLButtonDblClk(int32_t x, int32_t y);
    void OnRButtonDown(int32_t x, int32_t y);
    void OnRButtonUp(int32_t x, int32_t y);
    void OnMButtonDown(int32_t x, int32_t y);
    void OnMButtonUp(int32_t x, int32_t y);
    void OnMouseMove(int32_t x, int32_t y);
    void OnMouseWheel(int32_t delta, int32_t x, int32_t y);
    void OnSize(int32_t width, int32_t height);
    // Timer 1: the automatic save (AutomaticSavePath, the work folder's "!tempo.des"); sets
    // AutomaticSaveDone and returns true when it was written.
    bool OnTimer(int32_t timer);

    // Timer 1 with a period in seconds (0 stops it); false when it could not be started.
    bool StartAutosaveTimer(int32_t seconds);
    void StopAutosaveTimer();
    bool IsAutosaveTimerActive() const;
    int32_t AutosaveIntervalMs() const;

    // ----- printing (one page, the drawing fitted inside the margins) -----
    // Prints on printer with the header and footer of the page set-up (without them when
    // pageTexts is false); false when the printer cannot be painted on.
    bool PrintTo(QPrinter& printer, bool pageTexts = true);
    // The print commands: refresh, fit, print on the chosen printer (none: nothing printed),
    // refresh; the preview runs under mode 134. False when nothing was printed.
    bool PrintCommand(bool direct);
    bool PrintPreviewCommand();
    // How the print commands get their printer: a dialog on the application's printer unless
    // replaced (tests hand a PDF printer).
    using PrinterChooser = std::function<QPrinter*(CJovGEOMView& view, bool direct)>;
    static void SetPrinterChooser(PrinterChooser chooser);

    // The navigation operations the input loops call too.
    void PanView(float dx, float dy) override;
    void ZoomInAt(int32_t x, int32_t y) override;
    void ZoomOutAt(int32_t x, int32_t y) override;
    void ScrollView(int32_t command) override;
    void ZoomWindowInteractive() override;
    void Redraw() override;
    void SetFocus() override;
    void ClientToScreen(int32_t& x, int32_t& y) const override;
    void SetCursorShape(int32_t resource) override;

    // The shown context menu's hook (tests): the menu number, its point and whether the edit
    // entry is enabled.
    using ContextMenuHook = std::function<void(int32_t menu, int32_t x, int32_t y, bool editEnabled)>;
    void SetContextMenuHook(ContextMenuHook hook) { m_contextMenuHook = std::move(hook); }

protected:
    void OverlayChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The row's steps after the running-command check.
    void RunCommandRow(int32_t id);
    // Empties the status tip and, when panes, the prompt panes 0 and 1.
    void ClearPrompts(bool panes);
    void OnButton(QMouseEvent* event, bool down);
    void FirstDraw();
    void DrawPageTexts(QPainter& painter, QPrinter& printer);
    void ShowBridgeAndUnitPanes();
    void ShowContextMenu(int32_t x, int32_t y, bool editEnabled);

    AppDocument* m_document;
    std::unique_ptr<CEG> m_engine;
    CUndoRedo m_undo;
    std::vector<int32_t> m_lateSteps;
    // Commands running now, one inside another (a zoom inside a tool's input).
    int32_t m_commandDepth = 0;
    ViewCommandTable m_commands;
    int32_t m_deviceWidth = 0;
    int32_t m_deviceHeight = 0;
    int32_t m_lastMouseX = 0;
    int32_t m_lastMouseY = 0;
    int32_t m_ctrlDown = 0;
    int32_t m_leftDown = 0;
    int32_t m_zoomDrag = 0;
    int32_t m_firstDraw = 1;
    // New images after a resize start black: the next paint draws the drawing on them.
    bool m_imagesBlank = false;
    int32_t m_rememberedX = 0;
    int32_t m_rememberedY = 0;
    float m_rotationX = 0.0f;
    float m_rotationY = 0.0f;
    float m_imposedDimension = 0.0f;
    float m_imposedDirection = 0.0f;
    int32_t m_currentGroup = 0;
    int32_t m_currentLayer = 0;
    int32_t m_currentPen = 1;
    int32_t m_attributesPushed = 0;
    DisplayFilterSwitches m_display;
    int m_autosaveTimerId = 0;
    int32_t m_autosaveMs = 0;
    int32_t m_lastClientWidth = 0;
    int32_t m_lastClientHeight = 0;
    ContextMenuHook m_contextMenuHook;
    QMenu* m_contextMenu = nullptr;
};

// The remembered world window (xmin, ymin, xmax, ymax) every screen draw stores and a new
// engine starts from, and its window mode.
struct RememberedWindow
{
    float window[4] = {0.0f, 0.0f, 1000.0f, 1000.0f};
    int32_t mode = 0;
};
RememberedWindow& GetRememberedWindow();
// The view flags the drawing and the kernel read: 1 while the view paints; the printer's number
// of colours of the last print job.
extern int32_t ViewDrawing;
extern int32_t PrinterColourCount;
