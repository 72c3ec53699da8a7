/*
 * Shows one drawing in a Qt widget and turns paint, size, key, mouse and timer events into
 * redraws, pans, zooms, rotations, edits, print jobs and autosaves. OnInitialUpdate must run
 * before the view is useful: it builds the engine for the document's database and marks the first
 * draw as pending. Redraw then paints the drawing into the images kept by the input view, and
 * paintEvent composes those images onto the widget, redrawing them first when they are stale.
 * Navigation changes the engine's window and ends in RedrawNow. The engine is shared with
 * printing, which points it at the page and leaves the next redraw to bring the screen mapping
 * back from the remembered window.
 */
#include <App/CJovGEOMView.h>

#include <App/CMainFrame.h>

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <DialogWidgets/CatalogueBrowsers.h>
#include <DialogWidgets/ViewRotationPanel.h>
#include <Dialogs/PageSetup.h>
#include <Input/TextSettings.h>
#include <Files/GestFic.h>
#include <Framework/CPainterDC.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/VirtualKeys.h>
#include <Database/CurrentBase.h>
#include <Operations/PropertySheetCommands.h>
#include <Output/CEG.h>
#include <Output/DefaultTextHeight.h>
#include <Output/KernelState.h>
#include <Compound/TextVariables.h>
#include <App/AppDocument.h>
#include <Services/LanguageLibrary.h>
#include <Shell/CJovGEOMDoc.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include <ImageSave/ImageSave.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// 1 while OnDraw or the page drawing of PrintTo runs, 0 otherwise.
int32_t ViewDrawing = 0;
// Set by each print job before it draws: 256 for a printer in colour mode, 2 for any other.
int32_t PrinterColourCount = 0;

// One window for the whole program, outliving the engines: OnDraw stores the shown window here,
// and FirstDraw reads it back when a new mapping has to be set up.
RememberedWindow& GetRememberedWindow()
{
    static RememberedWindow window;
    return window;
}

namespace
{
// The resolution at which the profile's "Printer Size" is counted. PrintTo scales by the real one:
// the default 20 becomes 40 at 600 dpi and 80 at 1200 dpi.
constexpr int32_t kPrinterSizeDpi = 300;
// The key numbers follow the Windows virtual-key codes; keyPressEvent and keyReleaseEvent
// translate Qt's keys before OnKeyDown and OnKeyUp compare them.
constexpr int32_t kKeyBackspace = 8;
constexpr int32_t kKeyCtrl = 17;
constexpr int32_t kKeyPageUp = 33;
constexpr int32_t kKeyPageDown = 34;
constexpr int32_t kKeyEnd = 35;
constexpr int32_t kKeyHome = 36;
constexpr int32_t kKeyLeft = 37;
constexpr int32_t kKeyUp = 38;
constexpr int32_t kKeyRight = 39;
constexpr int32_t kKeyDown = 40;
constexpr int32_t kEraseLastCommand = 33130;
constexpr int32_t kBridgesText = 3066;
constexpr int32_t kInchText = 281;
constexpr int32_t kAutosaveText = 41503;
constexpr int32_t kNoPrinterText = 62767;
constexpr float kDefaultStep = 10.0f;

// The drawing the kernels work on for the scope of a view operation, the current base given back
// afterwards (attaching alone would fail while another base is attached, and never detaches).
class CurrentBaseScope
{
public:
    // The previous base is noted before anything is detached. A null base, or the one already
    // attached, changes nothing, and the destructor then does nothing either, so scopes on the
    // same base can be nested.
    explicit CurrentBaseScope(CSuperBase* base) : m_previous(DocBase), m_changed(base != nullptr && base != DocBase)
    {
        if (!m_changed)
            return;
        GestBddDetachBase();
        GestBddAttachBase(base);
    }
    ~CurrentBaseScope()
    {
        if (!m_changed)
            return;
        GestBddDetachBase();
        // When no base was attached before the scope, the state given back is again "none
        // attached".
        if (m_previous != nullptr)
            GestBddAttachBase(m_previous);
    }
    // A copy would run the destructor's detach and attach a second time.
    CurrentBaseScope(const CurrentBaseScope&) = delete;
    CurrentBaseScope& operator=(const CurrentBaseScope&) = delete;

private:
    CSuperBase* m_previous;
    bool m_changed;
};

Profile::CProfile& Prefs() { return GetProgramProfile(); }

// A grid step from its profile text; one that is no positive number keeps the default.
float GridStepOf(const std::string& text)
{
    // strtof leaves end at the start when no number is read. "12mm" gives 12, while "abc", "0",
    // "-3" and "inf" all give the default 10.
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return (end != text.c_str() && value > 0.0f && std::isfinite(value)) ? value : kDefaultStep;
}

void GridSteps(float& x, float& y)
{
    x = kDefaultStep;
    y = kDefaultStep;
    const std::string textX = Prefs().GetProfileString("Preferences", "Grille X", "10");
    const std::string textY = Prefs().GetProfileString("Preferences", "Grille Y", "10");
    // One empty text drops both steps to the default, so X is not read alone: "5" with an empty Y
    // gives 10 and 10.
    if (textX.empty() || textY.empty())
        return;
    x = GridStepOf(textX);
    y = GridStepOf(textY);
}

// Empty until SetPrinterChooser fills it. While it is empty, the print commands use the program's
// own printer and Qt's dialogs.
CJovGEOMView::PrinterChooser& Chooser()
{
    static CJovGEOMView::PrinterChooser chooser;
    return chooser;
}

// Keeps a running angle within -180 to 180. Past one end it restarts at the other and the
// overshoot is dropped: 180.4 becomes -180. OnMouseMove hands the engine the step itself, so this
// wrap does not alter the rotation applied.
void ClampAngle(float& angle)
{
    if (angle > 180.0f)
        angle = -180.0f;
    else if (angle < -180.0f)
        angle = 180.0f;
}
} // namespace

void CJovGEOMView::SetPrinterChooser(PrinterChooser chooser) { Chooser() = std::move(chooser); }

CJovGEOMView::CJovGEOMView(AppDocument* document, QWidget* parent)
    : QWidget(parent), CInputView(nullptr, nullptr, this, 1, 1), m_document(document)
{
    setObjectName("DrawingView");
    // Without tracking, Qt reports moves only while a button is held, and the last mouse position
    // used by the Home and End zooms would go stale.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt not to clear the background before a paint, which avoids flicker; in return
    // paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The tablet input reads the keys held down, which may go down before its first session.
    WatchHeldKeys();
    TraceLog("view");
    // These three switches live in the kernel state while the program runs. They are read from the
    // profile here and written back by the destructor, under the same keys.
    KernelState& kernel = GetKernelState();
    kernel.showBridgeGaps = Prefs().GetProfileInt("Preferences", "AFFPONTS", 1);
    kernel.bridgeGapPen = Prefs().GetProfileInt("Preferences", "PONTS", 1);
    kernel.bridgeGapCircles = Prefs().GetProfileInt("Preferences", "AFFCERCLPONTS", 1);
    LoadSelectionSettings();
    LoadTextSettings();
    GetBezierConfig().LoadProfile();
    for (ViewCommandGroup group : ViewCommandGroups())
        group(m_commands);
}

CJovGEOMView::~CJovGEOMView()
{
    StopAutosaveTimer();
    const KernelState& kernel = GetKernelState();
    // Writes back the value just read, so a profile without this key gets it with the default 1.
    Prefs().WriteProfileInt("Preferences", "DecCot", Prefs().GetProfileInt("Preferences", "DecCot", 1));
    Prefs().WriteProfileInt("Preferences", "AFFCERCLPONTS", kernel.bridgeGapCircles ? 1 : 0);
    Prefs().WriteProfileInt("Preferences", "PONTS", kernel.bridgeGapPen ? 1 : 0);
    Prefs().WriteProfileInt("Preferences", "AFFPONTS", kernel.showBridgeGaps ? 1 : 0);
    SaveTextSettings();
    GetBezierConfig().SaveProfile();
    TraceLog("D\xC3\xA9"
             "allocation EG");
    // The input view holds bare pointers to the engine and the database, so they are taken away
    // before the engine is freed.
    Attach(nullptr, nullptr);
    m_engine.reset();
}

// Null while the view has no document; the callers that work on entities test for it.
CSuperBase* CJovGEOMView::GetDatabase() const { return m_document ? m_document->GetDatabase() : nullptr; }

void CJovGEOMView::OnInitialUpdate()
{
    CurSel.Clear();
    // Every drawing the view takes (new, opened, reverted, restored) is fitted at its first draw,
    // not shown in the window the previous one left.
    m_firstDraw = -1;
    m_display = DisplayFilterSwitches();
    float stepX = kDefaultStep;
    float stepY = kDefaultStep;
    GridSteps(stepX, stepY);
    CEG::ZoomWindow previous;
    CEG::ZoomWindow home;
    // A view that already had an engine carries its previous window over to the new one; a first
    // engine starts from a default built on the grid steps.
    if (m_engine)
    {
        previous = m_engine->GetPreviousWindow();
        home = m_engine->GetHomeWindow();
    }
    else
    {
        // 25 grid steps each way, 5 of them below zero: with a step of 10 the window runs from -50
        // to 200.
        previous = {-5.0f * stepX, -5.0f * stepY, 20.0f * stepX, 20.0f * stepY, 0, 0};
        home = previous;
    }
    previous.mode = 0;
    home.mode = 0;
    // The old engine goes only once the new one stands: the window must never see a freed one.
    CSuperBase* database = GetDatabase();
    auto engine = std::make_unique<CEG>(database);
    Attach(engine.get(), database);
    m_engine = std::move(engine);
    const RememberedWindow& remembered = GetRememberedWindow();
    m_engine->SetPreviousWindow(previous.xMin, previous.yMin, previous.xMax, previous.yMax, 0);
    // The window is stored but marked as not valid, since the user has not moved yet. PanView and
    // ZoomStep mark it valid once there is a real window to go back to.
    m_engine->SetPreviousWindowValid(0);
    m_engine->SetHomeWindow(remembered.window[0], remembered.window[1], remembered.window[2], remembered.window[3],
                            remembered.mode);
    m_engine->SetHomeWindowValid(0);
    m_engine->SetWindowMode(remembered.mode);
    m_engine->SetGrid(Prefs().GetProfileInt("Preferences", "Grille", 0), stepX, stepY);

    m_imposedDirection = 0.0f;
    m_imposedDimension = 0.0f;
    m_attributesPushed = 1;
    // The first group and layer of the drawing become current. A drawing without groups or without
    // layers leaves the id held so far.
    if (database != nullptr)
    {
        if (database->GetGroupCount() > 0)
            m_currentGroup = database->GetGroupAt(0)->GetId();
        if (database->GetLayerCount() > 0)
            m_currentLayer = database->GetLayerAt(0)->GetId();
    }
    m_currentPen = Prefs().GetProfileInt("Attributs Courants", "Stylo", 1);
    SetDefaultTextHeight(Prefs().GetProfileInt("Polices", "Screen Size", 10));
    // Comes after the group, layer and pen are chosen, so that the engine and the frame both
    // receive the values of this drawing.
    PushAttributes();
    ResetModeFlags();

    LoadTextVariableNames(GetTextVariableContext());
    GetTextVariableContext().applicationName = "JovGEOM";
    Prefs().GetProfileInt("Preferences", "DecCot", 1);
    StopAutosaveTimer();
    // The period is in seconds and 0 means no autosave. The old timer is stopped before this test,
    // so switching drawings with autosave off leaves none running.
    const int32_t period = Prefs().GetProfileInt("Preferences", "sauvegarde auto", 0);
    if (period != 0)
        StartAutosaveTimer(period);
    LoadPageSetup(CurrentPageSetup());
    QApplication::restoreOverrideCursor();

    // The history starts again with the drawing as it was taken in, so undo cannot lead back into
    // the one shown before.
    m_undo.Clear();
    m_undo.SaveState(database, kFirstStateText);
    ShowBridgeAndUnitPanes();
    m_engine->SetShowOrigin(Prefs().GetProfileInt("Preferences", "Origine", 1));
    m_engine->SetShortDimensionLines(Prefs().GetProfileInt("Preferences", "ShowCotationShortLines", 0) == 1 ? 1 : 0);
    // Only queues a paint. When it comes, paintEvent sees m_firstDraw still set and runs the full
    // redraw, by which time the widget normally has its real size.
    update();
}

void CJovGEOMView::ShowBridgeAndUnitPanes()
{
    const KernelState& kernel = GetKernelState();
    if (kernel.showBridgeGaps)
    {
        ShowStatusPaneResource(5, kBridgesText);
        ShowStatusPaneMessage(6, kernel.bridgeGapPen ? " P " : " T ");
        if (kernel.bridgeGapCircles)
            ShowStatusPaneMessage(7, " C ");
    }
    if (Prefs().GetProfileInt("Preferences", "conv_unit", 0) != 0)
        ShowStatusPaneResource(5, kInchText);
    else
        ShowStatusPaneMessage(5, "MM");
}

// The one place that hands the view's current attributes on. Code that changes one of these
// members calls this afterwards, or the engine would go on drawing with the old value. The engine
// is missing before the first OnInitialUpdate and the frame may be missing too, so each is served
// on its own.
void CJovGEOMView::PushAttributes()
{
    m_attributesPushed = 1;
    if (m_engine)
    {
        m_engine->SetImposedDirection(m_imposedDirection);
        m_engine->SetImposedDimension(m_imposedDimension);
        m_engine->SetCurrentLayer(m_currentLayer);
        m_engine->SetCurrentGroup(m_currentGroup);
        m_engine->SetCurrentLineType(m_currentPen);
    }
    if (CMainFrame* frame = CMainFrame::Get())
    {
        frame->SetImposedDirection(m_imposedDirection);
        frame->SetImposedDimension(m_imposedDimension);
        // The line-type box shows the type new lines take, never an empty face.
        frame->SetCurrentPen(static_cast<int8_t>(m_currentPen));
    }
}

void CJovGEOMView::SetImposedValues(float direction, float dimension)
{
    m_imposedDirection = direction;
    m_imposedDimension = dimension;
    PushAttributes();
}

void CJovGEOMView::Refresh()
{
    PushAttributes();
    RedrawNow();
}

void CJovGEOMView::ReapplyCurrentAttributes() { Refresh(); }

// Sets up the engine's screen mapping from nothing, then chooses the window to show. m_firstDraw
// says which: -1 fits the whole drawing, while 1, left by PrintTo, takes the remembered window
// back.
void CJovGEOMView::FirstDraw()
{
    float stepX = kDefaultStep;
    float stepY = kDefaultStep;
    GridSteps(stepX, stepY);
    // At least one pixel, because a widget not yet laid out can have no size and h / w below would
    // divide by zero.
    const int32_t w = std::max(width(), 1);
    const int32_t h = std::max(height(), 1);
    m_engine->SetDeviceSize(w, h, 25.0f * stepX);
    // The starting window is 25 grid steps wide and its height follows the widget's shape: a step
    // of 10 on 1000 by 600 pixels gives 250 by 150. The product is formed in floating point from
    // the left, so h / w is not cut to a whole number.
    m_engine->SetViewport(0, 0, w, h, 0.0f, 0.0f, 25.0f * stepX, 25.0f * stepX * h / w);
    m_engine->SetDeviceHorzRes(w);
    const RememberedWindow& remembered = GetRememberedWindow();
    const float rw = remembered.window[2] - remembered.window[0];
    const float rh = remembered.window[3] - remembered.window[1];
    CSuperBase* database = GetDatabase();
    // A remembered window with practically no width or height cannot be mapped onto the screen, so
    // it is replaced by a fit as well.
    if (m_firstDraw == -1 || rw < 1e-6f || rh < 1e-6f)
    {
        if (database != nullptr)
        {
            const CurrentBaseScope current(database);
            BddRecadrer(m_engine.get());
        }
    }
    else
        m_engine->SetWindow(remembered.window[0], remembered.window[1], remembered.window[2], remembered.window[3]);
    m_engine->SetWindowMode(remembered.mode);
    m_firstDraw = 0;
    // Noted so that the next OnDraw does not take the size just set up for a resize.
    m_lastClientWidth = w;
    m_lastClientHeight = h;
}

// Brings the engine in line with the widget, publishes scale and path for the text variables,
// remembers the window, and only then draws. The order matters: the drawing must find the mapping
// and the variables of this redraw, not of the last one.
void CJovGEOMView::OnDraw()
{
    ViewDrawing = 1;
    m_deviceWidth = width();
    m_deviceHeight = height();
    if (m_engine)
    {
        if (m_firstDraw != 0)
            FirstDraw();
        else if (m_lastClientWidth != width() || m_lastClientHeight != height())
        {
            m_lastClientWidth = width();
            m_lastClientHeight = height();
            // During a print job the engine is mapped to the page, and fitting it to the widget
            // would spoil the job. PrintTo sets m_firstDraw afterwards, so the screen mapping is
            // rebuilt then.
            if (!GetKernelState().printJobUnderWay)
                m_engine->ResizeKeepScale(std::max(width(), 1), std::max(height(), 1));
        }
        TextVariableContext& context = GetTextVariableContext();
        // Whole pixels per millimetre, at least 1: 96 dpi gives 3.78, cut to 3. A window 200 units
        // wide on 1200 pixels then has the scale 6 / 3 = 2.
        const float unitsPerMm = std::max(1.0f, std::floor(logicalDpiX() / 25.4f));
        const float windowWidth = m_engine->GetWindowWidth();
        context.displayScale = windowWidth > 0.0f ? (width() / windowWidth) / unitsPerMm : 0.0f;
        context.filePath = m_document ? m_document->GetPathName() : std::string();
        // A drawing never saved prints under its title, not the placeholder path.
        if (m_document && context.filePath == CJovGEOMDoc::NewDrawingPath)
            context.filePath = m_document->GetTitle();
        // Stored after any resize or first fit, so it is the window really shown. A later
        // FirstDraw after printing relies on it.
        RememberedWindow& remembered = GetRememberedWindow();
        remembered.window[0] = m_engine->GetWindowXMin();
        remembered.window[1] = m_engine->GetWindowYMin();
        remembered.window[2] = m_engine->GetWindowXMax();
        remembered.window[3] = m_engine->GetWindowYMax();
        remembered.mode = m_engine->GetWindowMode();
    }
    CInputView::Redraw();
    ViewDrawing = 0;
}

void CJovGEOMView::Redraw()
{
    // The images must have the widget's size before OnDraw paints into them; otherwise paintEvent
    // would find a mismatch and redraw again at each paint.
    if (width() != CInputView::Width() || height() != CInputView::Height())
        ResizeImages(width(), height());
    m_imagesBlank = false;
    OnDraw();
}

// Paints at once through repaint, where update would wait for the event loop. A caller that goes
// on working, or clears a mode flag next, has the new picture on screen already.
void CJovGEOMView::RedrawNow()
{
    Redraw();
    repaint();
}

// A negative mode redraws without clearing any flag.
void CJovGEOMView::EndCommand(int32_t mode)
{
    RedrawNow();
    if (mode >= 0)
        ClearModeFlag(mode);
}

void CJovGEOMView::ClearPrompts(bool panes)
{
    // With panes false the prompts stay and just the temporary status-bar message goes.
    if (panes)
    {
        ShowStatusPaneMessage(0, std::string());
        ShowStatusPaneMessage(1, std::string());
    }
    // The status tip of the menu item or button that started the tool: it stays over pane 0
    // until the cursor leaves the button, after the tool has ended.
    if (CMainFrame* frame = CMainFrame::Get())
        if (QStatusBar* bar = frame->statusBar())
            bar->clearMessage();
}

// Queues a paint without marking the images stale, so the overlay is composed again over the
// drawing without drawing all its entities anew.
void CJovGEOMView::OverlayChanged() { update(); }

void CJovGEOMView::paintEvent(QPaintEvent*)
{
    // The costly redraw runs just when the images cannot be used: wrong size, first draw pending,
    // or blanked by OnSize. Other paints, such as a window being uncovered, reuse them.
    if (width() != CInputView::Width() || height() != CInputView::Height() || m_firstDraw != 0 || m_imagesBlank)
        Redraw();
    QPainter painter(this);
    Compose(painter);
}

void CJovGEOMView::resizeEvent(QResizeEvent*) { OnSize(width(), height()); }

void CJovGEOMView::OnSize(int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0 || !m_engine)
        return;
    // While a first draw is pending the engine has no screen mapping worth keeping; FirstDraw will
    // take the new size by itself.
    if (m_firstDraw == 0)
        m_engine->ResizeKeepScale(w, h);
    // Recording the size here keeps OnDraw from applying the same resize a second time.
    m_lastClientWidth = w;
    m_lastClientHeight = h;
    // The drawing is not repainted here. The flag leaves that to the next paintEvent.
    if (ResizeImages(w, h))
        m_imagesBlank = true;
}

// ----- printing -----

bool CJovGEOMView::PrintTo(QPrinter& printer, bool pageTexts)
{
    // Prints with the view's own engine: the viewport, default text height and kernel flags are
    // switched to the page, the entities drawn, and the state put back. A false result means there
    // was no engine or database, or the printer could not be opened; those exits come before
    // anything is changed.
    CSuperBase* database = GetDatabase();
    if (!m_engine || database == nullptr)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    KernelState& kernel = GetKernelState();
    kernel.printJobUnderWay = 1;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int32_t horzRes = page.width();
    const int32_t vertRes = page.height();
    const int32_t horzSize = static_cast<int32_t>(printer.pageLayout().paintRect(QPageLayout::Millimeter).width());
    const int32_t vertSize = static_cast<int32_t>(printer.pageLayout().paintRect(QPageLayout::Millimeter).height());
    PrinterColourCount = printer.colorMode() == QPrinter::Color ? 256 : 2;
    // Whole pixels per millimetre, used to turn the margins into pixels. At 300 dpi a printable
    // width of 200 mm has 2362 pixels, so 11 per millimetre, and a margin of 10 becomes 110
    // pixels. The lower limit of 1 keeps margins from vanishing, and a page size of 0 mm is not
    // divided by.
    const int32_t unitsX = std::max(1, horzSize > 0 ? horzRes / horzSize : 1);
    const int32_t unitsY = std::max(1, vertSize > 0 ? vertRes / vertSize : 1);
    float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    database->GetExtents(m_engine.get(), box);
    const PAGESETUP& setup = CurrentPageSetup();
    // Stretches the box until it holds the point (0, 0): 20 to 80 by 30 to 60 becomes 0 to 80 by 0
    // to 60.
    if (setup.origin)
    {
        box[0] = std::min(box[0], 0.0f);
        box[1] = std::min(box[1], 0.0f);
        box[2] = std::max(box[2], 0.0f);
        box[3] = std::max(box[3], 0.0f);
    }
    // The screen's window comes back after the job.
    const float saved[4] = {m_engine->GetWindowXMin(), m_engine->GetWindowYMin(), m_engine->GetWindowXMax(),
                            m_engine->GetWindowYMax()};
    m_engine->SetViewport(static_cast<int32_t>(setup.leftMargin) * unitsX,
                          static_cast<int32_t>(setup.topMargin) * unitsY,
                          horzRes - static_cast<int32_t>(setup.rightMargin) * unitsX,
                          vertRes - static_cast<int32_t>(setup.bottomMargin) * unitsY, box[0], box[1], box[2], box[3]);
    kernel.printing = 1;
    // The footer's scale is the page's: millimetres printed per unit of the drawing, not the
    // screen's ratio the last redraw left.
    const float windowWidth = m_engine->GetWindowWidth();
    const float pixelsPerMm = static_cast<float>(std::max(printer.resolution(), 1)) / 25.4f;
    // In 64 bits: a window without width maps its sides onto the far ends of the integers.
    const float printedWidth = static_cast<float>(int64_t{m_engine->WorldToDeviceX(m_engine->GetWindowXMax())} -
                                                  int64_t{m_engine->WorldToDeviceX(m_engine->GetWindowXMin())});
    // At 300 dpi there are 11.81 pixels per millimetre, so 100 units printed over 1181 pixels give
    // a scale of about 1. It is set before DrawPageTexts, which may print it.
    GetTextVariableContext().displayScale = windowWidth > 0.0f ? printedWidth / windowWidth / pixelsPerMm : 0.0f;
    // The printer size counts the pixels of a 300-dpi page: the same height in millimetres on
    // whatever resolution the printer has, not a speck at 1200 dpi.
    SetDefaultTextHeight(
        static_cast<int32_t>(static_cast<int64_t>(Prefs().GetProfileInt("Polices", "Printer Size", 20)) *
                             std::max(printer.resolution(), 1) / kPrinterSizeDpi));
    ViewDrawing = 1;
    if (pageTexts)
        DrawPageTexts(painter, printer);
    {
        // The inner block ends the device context before painter.end(), since it draws through
        // that painter.
        CPainterDC dc(painter);
        dc.SetPrinting(true);
        database->DrawAll(&dc, m_engine.get(), 0, nullptr);
    }
    ViewDrawing = 0;
    painter.end();
    SetDefaultTextHeight(Prefs().GetProfileInt("Polices", "Screen Size", 10));
    kernel.printing = 0;
    kernel.printJobUnderWay = 0;
    // The value 1, not -1: the next redraw rebuilds the screen mapping with the window saved above
    // instead of fitting the drawing. Both steps are needed, because the engine still holds the
    // page's viewport.
    m_firstDraw = 1;
    GetRememberedWindow().window[0] = saved[0];
    GetRememberedWindow().window[1] = saved[1];
    GetRememberedWindow().window[2] = saved[2];
    GetRememberedWindow().window[3] = saved[3];
    return true;
}

namespace
{
// One printer for the program, so what is chosen in a dialog still holds for the next job. It is
// created at first use, because a QPrinter needs the application object to exist.
QPrinter& ProgramPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QPrinter* DefaultPrinter(CJovGEOMView& view, bool direct)
{
    QPrinter& printer = ProgramPrinter();
    if (direct)
    {
        // Without a printer the job would go nowhere, without a word.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
        {
            AskMessageBox({LanguageLibrary::GetText(kNoPrinterText), "Message", MB_OK | MB_ICONEXCLAMATION});
            return nullptr;
        }
        return &printer;
    }
    // Cancelling gives a null printer, which PrintCommand reports as nothing printed.
    QPrintDialog dialog(&printer, &view);
    return dialog.exec() == QDialog::Accepted ? &printer : nullptr;
}
} // namespace

// The whole drawing is fitted on screen before the printer is asked for. PrintTo saves that fitted
// window, so it is also the one shown afterwards, not the user's earlier zoom.
bool CJovGEOMView::PrintCommand(bool direct)
{
    Refresh();
    if (m_engine && GetDatabase() != nullptr)
    {
        const CurrentBaseScope current(GetDatabase());
        BddRecadrer(m_engine.get());
    }
    Refresh();
    QPrinter* printer = Chooser() ? Chooser()(*this, direct) : DefaultPrinter(*this, direct);
    const bool printed = printer != nullptr && PrintTo(*printer);
    GetKernelState().printing = 0;
    Refresh();
    return printed;
}

bool CJovGEOMView::PrintPreviewCommand()
{
    SetModeFlag(kPrintPreviewMode);
    bool printed = false;
    if (Chooser())
    {
        // A chooser set by SetPrinterChooser takes the place of the preview window: its printer
        // gets the job directly.
        if (QPrinter* printer = Chooser()(*this, true))
            printed = PrintTo(*printer);
    }
    else
    {
        QPrintPreviewDialog preview(&ProgramPrinter(), this);
        // Qt asks for the pages again whenever the preview needs them, so PrintTo can run several
        // times. It stands left of || on purpose: the other way round, one success would skip all
        // later runs and leave their pages empty. The reference to printed stays valid because
        // exec returns before this function does.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                         [this, &printed](QPrinter* printer) { printed = PrintTo(*printer) || printed; });
        preview.exec();
    }
    // The end of the preview: redrawn, mode 134 cleared.
    Refresh();
    ClearModeFlag(kPrintPreviewMode);
    return printed;
}

void CJovGEOMView::DrawPageTexts(QPainter& painter, QPrinter& printer)
{
    const PAGESETUP& setup = CurrentPageSetup();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double mm = printer.resolution() / 25.4;
    const int dpi = printer.resolution();
    auto draw = [&](const std::string& templ, const LogicalFont& record, int32_t points, uint32_t margin, bool header) {
        // Works on a copy, since the variables are replaced in place and the page setup must keep
        // its template.
        std::string text = templ;
        SubstituteTextVariables(text, GetTextVariableContext());
        QFont font(QString::fromStdString(record.faceName));
        // A point is 1/72 inch, so 12 points at 600 dpi are 100 pixels. Qt does not accept a pixel
        // size of 0, hence the lower limit.
        font.setPixelSize(std::max(1, points * dpi / 72));
        font.setItalic(record.italic != 0);
        font.setBold(record.weight >= 700);
        painter.setFont(font);
        const QFontMetrics metrics(font, &printer);
        // In printer pixels, while the margin is in millimetres. At 600 dpi a height of 120 pixels
        // is 5.08 mm, so a margin of 5 leaves the text out and one of 6 prints it.
        const int textHeight = metrics.height();
        // A margin too narrow for the text prints no text there; the drawing still prints.
        if (margin <= textHeight / mm)
            return;
        const int x = page.width() / 2;
        // drawText takes the baseline: the header's lies one text height below the top of the page
        // area, the footer's one above its bottom.
        const int y = header ? textHeight : page.height() - textHeight;
        const QString shown = QString::fromStdString(text);
        painter.setPen(Qt::black);
        painter.drawText(x - metrics.horizontalAdvance(shown) / 2, y, shown);
    };
    draw(setup.header, setup.headerFont, setup.headerSize, setup.topMargin, true);
    draw(setup.footer, setup.footerFont, setup.footerSize, setup.bottomMargin, false);
}

// ----- navigation -----

void CJovGEOMView::PanView(float dx, float dy)
{
    // dx and dy are in drawing units, not pixels. The window is stored as the previous one before
    // the move, or there would be nothing to return to.
    if (!m_engine)
        return;
    m_engine->SetPreviousWindow(m_engine->GetWindowXMin(), m_engine->GetWindowYMin(), m_engine->GetWindowXMax(),
                                m_engine->GetWindowYMax(), m_engine->GetWindowMode());
    m_engine->SetPreviousWindowValid(1);
    m_engine->SetHomeWindowValid(1);
    m_engine->Pan(dx, dy);
    MarkViewMoved();
    RedrawNow();
}

namespace
{
// One zoom step at the cursor: a fifth of the window's size in each direction, the centre pulled
// a fifth of the way towards the cursor (or the opposite going out).
void ZoomStep(CEG& engine, int32_t x, int32_t y, bool in)
{
    // The cursor is converted while the old window is still set; after SetWindow the same pixel
    // would mean another point.
    const float cx = engine.DeviceToWorldX(static_cast<float>(x));
    const float cy = engine.DeviceToWorldY(static_cast<float>(y));
    const float x0 = engine.GetWindowXMin();
    const float x1 = engine.GetWindowXMax();
    const float y0 = engine.GetWindowYMin();
    const float y1 = engine.GetWindowYMax();
    engine.SetPreviousWindow(x0, y0, x1, y1, engine.GetWindowMode());
    engine.SetPreviousWindowValid(1);
    engine.SetHomeWindowValid(1);
    const float ex = (x1 - x0) * 0.1f;
    const float fx = ((x0 + x1) * 0.5f - cx) * 0.2f;
    const float ey = (y1 - y0) * 0.1f;
    const float fy = ((y0 + y1) * 0.5f - cy) * 0.2f;
    const float s = in ? 1.0f : -1.0f;
    // Window 0 to 100 with the cursor at 80: ex is 10 and fx is -6. Going in gives 16 to 96, so 80
    // wide with the centre moved from 50 to 56. Going out gives -16 to 104, 120 wide around 44. A
    // step in followed by a step out therefore does not restore the window exactly: 80 grows to
    // 96.
    const float nx0 = x0 + s * ex - s * fx;
    const float nx1 = x1 - s * ex - s * fx;
    const float ny0 = y0 + s * ey - s * fy;
    const float ny1 = y1 - s * ey - s * fy;
    engine.SetWindow(std::min(nx0, nx1), std::min(ny0, ny1), std::max(nx0, nx1), std::max(ny0, ny1));
}
} // namespace

void CJovGEOMView::ZoomInAt(int32_t x, int32_t y)
{
    if (!m_engine)
        return;
    ZoomStep(*m_engine, x, y, true);
    MarkViewMoved();
    RedrawNow();
}

void CJovGEOMView::ZoomOutAt(int32_t x, int32_t y)
{
    if (!m_engine)
        return;
    ZoomStep(*m_engine, x, y, false);
    MarkViewMoved();
    RedrawNow();
}

void CJovGEOMView::ScrollView(int32_t command)
{
    if (!m_engine)
        return;
    const float w = m_engine->GetWindowWidth();
    const float h = m_engine->GetWindowHeight();
    float dx = 0.0f;
    float dy = 0.0f;
    // 166 to 169 move by a tenth of the window and 170 and 171 by half of it. The half steps raise
    // the flag of the small step along the same direction, 168 or 169.
    int32_t mode = command;
    switch (command)
    {
    case 166:
        dx = w / 10.0f;
        break;
    case 167:
        dx = -w / 10.0f;
        break;
    case 168:
        dy = -h / 10.0f;
        break;
    case 169:
        dy = h / 10.0f;
        break;
    case 170:
        dy = -h / 2.0f;
        mode = 168;
        break;
    case 171:
        dy = h / 2.0f;
        mode = 169;
        break;
    default:
        // An unknown command leaves before any mode flag is raised, so none is left standing.
        return;
    }
    SetModeFlag(mode);
    PanView(dx, dy);
    ClearModeFlag(mode);
}

void CJovGEOMView::ZoomWindowInteractive() { ExecuteCommand(32771); }

void CJovGEOMView::SetFocus() { setFocus(); }

void CJovGEOMView::ClientToScreen(int32_t& x, int32_t& y) const
{
    const QPoint global = mapToGlobal(QPoint(x, y));
    x = global.x();
    y = global.y();
}

void CJovGEOMView::SetCursorShape(int32_t resource)
{
    CInputView::SetCursorShape(resource);
    // The base gets the exact resource number; on screen 0 is the arrow and any other number the
    // cross.
    setCursor(resource == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
}

void CJovGEOMView::SetRememberedPoint(int32_t x, int32_t y)
{
    // Shared by two gestures: the middle button keeps the start of its drag here, and a right
    // click the point where it found an entity, or (0, 0) where it found none.
    m_rememberedX = x;
    m_rememberedY = y;
}

void CJovGEOMView::SetLastMouse(int32_t x, int32_t y)
{
    m_lastMouseX = x;
    m_lastMouseY = y;
}

// ----- window messages -----

void CJovGEOMView::OnKeyDown(int32_t key)
{
    switch (key)
    {
    case kKeyBackspace:
        // A waiting tool takes Backspace for its typed text; at rest it erases the entity drawn
        // last.
        if (!InputLoopRunning)
            ExecuteCommand(kEraseLastCommand);
        break;
    case kKeyCtrl:
        m_ctrlDown = 1;
        break;
    case kKeyPageUp:
        ScrollView(170);
        break;
    case kKeyPageDown:
        ScrollView(171);
        break;
    case kKeyEnd:
        // A key event carries no position, so Home and End zoom around the last place the mouse
        // was seen.
        ZoomOutAt(m_lastMouseX, m_lastMouseY);
        break;
    case kKeyHome:
        ZoomInAt(m_lastMouseX, m_lastMouseY);
        break;
    case kKeyLeft:
        ScrollView(166);
        break;
    case kKeyUp:
        ScrollView(168);
        break;
    case kKeyRight:
        ScrollView(167);
        break;
    case kKeyDown:
        ScrollView(169);
        break;
    default:
        break;
    }
}

void CJovGEOMView::OnKeyUp(int32_t key)
{
    if (key == kKeyCtrl)
        m_ctrlDown = 0;
}

void CJovGEOMView::OnLButtonDown(int32_t, int32_t) { m_leftDown = 1; }
void CJovGEOMView::OnLButtonUp(int32_t, int32_t) { m_leftDown = 0; }

void CJovGEOMView::EditEntityAt(int32_t x, int32_t y)
{
    CSuperBase* database = GetDatabase();
    if (!m_engine || database == nullptr)
        return;
    // The database is attached just for the edit and the previous one is back before the undo
    // state is taken. An edit that changed nothing leaves the document unmodified and adds no undo
    // step. Undo states are taken after a change, the first being the one from OnInitialUpdate.
    int32_t changed = 0;
    {
        const CurrentBaseScope current(database);
        changed = ModifEntite(this, m_engine.get(), database, x, y);
    }
    if (changed)
    {
        SetModified();
        SaveUndoState(kEditEntityCommand);
    }
}

void CJovGEOMView::OnLButtonDblClk(int32_t x, int32_t y)
{
    // While a tool waits for input the click belongs to that tool, so no edit is started
    // underneath it.
    if (InputLoopRunning)
        return;
    EditEntityAt(x, y);
}

void CJovGEOMView::ShowContextMenu(int32_t x, int32_t y, bool editEnabled)
{
    // A hook replaces the menu completely: nothing is built or shown, and the command states stay
    // as they are.
    if (m_contextMenuHook)
    {
        m_contextMenuHook(kContextMenu, x, y, editEnabled);
        return;
    }
    CMainFrame* frame = CMainFrame::Get();
    if (frame == nullptr)
        return;
    frame->Command(kEditEntityCommand)->setEnabled(editEnabled);
    // Menu 373: the commands a designer reaches for at the cursor. Its items are the frame's
    // own actions, so they carry the menus' captions, keys and states.
    static constexpr int32_t kItems[] = {
        kEditEntityCommand, 0, 33413, 33414, 0, 32887, 33646, 32964, 0, 32785, 32771, 33370, kRefreshCommand};
    // Built at the first use and kept, with the view as its Qt parent and therefore its owner.
    // Later calls just refresh the states and show it again.
    if (m_contextMenu == nullptr)
    {
        m_contextMenu = new QMenu(this);
        m_contextMenu->setObjectName(QStringLiteral("contextMenu%1").arg(kContextMenu));
        for (int32_t id : kItems)
        {
            if (id == 0)
            {
                m_contextMenu->addSeparator();
                continue;
            }
            QAction* action = frame->Command(id);
            if (action->text().isEmpty())
            {
                // The caption of the numbered text ("prompt\ncaption"), until a menu gave one.
                const std::string text = LanguageLibrary::GetText(id);
                // "Zoom on a window\nZoom" gives the caption "Zoom"; a text without a line break
                // is used whole.
                const std::size_t cut = text.find('\n');
                action->setText(QString::fromStdString(cut == std::string::npos ? text : text.substr(cut + 1)));
            }
            m_contextMenu->addAction(action);
        }
    }
    frame->UpdateCommandStates();
    // Set again because UpdateCommandStates may have given this command the general state, while
    // here it depends on what lies under the cursor.
    frame->Command(kEditEntityCommand)->setEnabled(editEnabled);
    // popup returns at once, with the menu still open. What a chosen command needs, such as the
    // remembered point, has to be stored before this call.
    m_contextMenu->popup(mapToGlobal(QPoint(x, y)));
}

void CJovGEOMView::OnRButtonDown(int32_t x, int32_t y)
{
    if (InputLoopRunning)
        return;
    // With Ctrl held the button starts a zoom drag, which OnMouseMove carries out, and no menu
    // appears.
    if (m_ctrlDown)
    {
        m_zoomDrag = 1;
        return;
    }
    bool found = false;
    CSuperBase* database = GetDatabase();
    if (m_engine && database != nullptr)
    {
        // A local criterion, so testing what lies under the cursor borrows the aperture and list
        // option of the current selection without replacing it.
        CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
        PointPassAt(criterion, this, m_engine.get(), *database, x, y);
        ValidatePick(criterion);
        found = criterion.GetCount() > 0;
    }
    if (found)
        SetRememberedPoint(x, y);
    else
        SetRememberedPoint(0, 0);
    ShowContextMenu(x, y, found);
}

void CJovGEOMView::OnRButtonUp(int32_t, int32_t) { m_zoomDrag = 0; }

void CJovGEOMView::OnMButtonDown(int32_t x, int32_t y)
{
    if (InputLoopRunning || m_ctrlDown)
        return;
    SetRememberedPoint(x, y);
}

void CJovGEOMView::OnMButtonUp(int32_t x, int32_t y)
{
    if (InputLoopRunning || m_ctrlDown || !m_engine)
        return;
    // Pixels per drawing unit. With 1000 pixels showing 250 units it is 4, so a drag of 100 pixels
    // right and 40 down pans by 25 and -10. The vertical sign turns because screen y grows
    // downwards. The view moves once, on release, not during the drag.
    const float scale = m_engine->GetWindowWidth() > 0.0f ? width() / m_engine->GetWindowWidth() : 0.0f;
    if (scale <= 0.0f)
        return;
    PanView((x - m_rememberedX) / scale, -(y - m_rememberedY) / scale);
}

void CJovGEOMView::OnMouseMove(int32_t x, int32_t y)
{
    // Rotation needs a window mode other than 0; otherwise a left drag with Ctrl changes nothing
    // here.
    if (m_engine && m_ctrlDown && m_leftDown && m_engine->GetWindowMode() != 0)
    {
        // 0.2 degrees per pixel, so 50 pixels turn by 10. Vertical movement turns about X and
        // horizontal movement about Y.
        const float ax = (m_lastMouseY - y) * 0.2f;
        const float ay = (m_lastMouseX - x) * 0.2f;
        m_rotationX += ax;
        ClampAngle(m_rotationX);
        m_engine->RotateX(ax);
        m_rotationY += ay;
        ClampAngle(m_rotationY);
        m_engine->RotateY(ay);
        RedrawNow();
        Sync3DViewPanel();
    }
    else if (m_ctrlDown && m_zoomDrag)
    {
        // One zoom step per move event, whatever the distance: upwards goes in, otherwise out.
        if (y < m_lastMouseY)
            ZoomInAt(x, y);
        else
            ZoomOutAt(x, y);
    }
    // Stored last, since the differences above need the position of the move before.
    SetLastMouse(x, y);
    // The keyboard follows the mouse: without focus the widget gets no key events, and scrolling
    // by keys would need a click first.
    if (underMouse() && !hasFocus())
        setFocus();
}

void CJovGEOMView::OnMouseWheel(int32_t delta, int32_t x, int32_t y)
{
    if (delta > 0)
        ZoomInAt(x, y);
    else
        ZoomOutAt(x, y);
}

void CJovGEOMView::keyPressEvent(QKeyEvent* event)
{
    OnKeyDown(VirtualKeyFromQt(event->key(), static_cast<int>(event->modifiers())));
    // For keys a plain widget has no use for, the base call leaves the event ignored, so Qt passes
    // it on to the parent.
    QWidget::keyPressEvent(event);
}

void CJovGEOMView::keyReleaseEvent(QKeyEvent* event)
{
    OnKeyUp(VirtualKeyFromQt(event->key(), static_cast<int>(event->modifiers())));
    QWidget::keyReleaseEvent(event);
}

void CJovGEOMView::OnButton(QMouseEvent* event, bool down)
{
    const int32_t x = static_cast<int32_t>(event->position().x());
    const int32_t y = static_cast<int32_t>(event->position().y());
    using Handler = void (CJovGEOMView::*)(int32_t, int32_t);
    // Stays null for buttons other than these three, and the event then has no effect.
    Handler handler = nullptr;
    if (event->button() == Qt::LeftButton)
        handler = down ? &CJovGEOMView::OnLButtonDown : &CJovGEOMView::OnLButtonUp;
    else if (event->button() == Qt::RightButton)
        handler = down ? &CJovGEOMView::OnRButtonDown : &CJovGEOMView::OnRButtonUp;
    else if (event->button() == Qt::MiddleButton)
        handler = down ? &CJovGEOMView::OnMButtonDown : &CJovGEOMView::OnMButtonUp;
    if (handler != nullptr)
        (this->*handler)(x, y);
}

void CJovGEOMView::mousePressEvent(QMouseEvent* event) { OnButton(event, true); }
void CJovGEOMView::mouseReleaseEvent(QMouseEvent* event) { OnButton(event, false); }

void CJovGEOMView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so OnLButtonDown does not run for that
    // click.
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(static_cast<int32_t>(event->position().x()), static_cast<int32_t>(event->position().y()));
}

void CJovGEOMView::mouseMoveEvent(QMouseEvent* event)
{
    // Corrects the Ctrl state at each move. A key released while another window had the focus
    // sends no release here, and the view would otherwise keep zooming or rotating.
    m_ctrlDown = (event->modifiers() & Qt::ControlModifier) ? 1 : 0;
    OnMouseMove(static_cast<int32_t>(event->position().x()), static_cast<int32_t>(event->position().y()));
}

void CJovGEOMView::wheelEvent(QWheelEvent* event)
{
    // OnMouseWheel looks at the sign alone, so one event is one zoom step however far the wheel
    // turned.
    OnMouseWheel(event->angleDelta().y(), static_cast<int32_t>(event->position().x()),
                 static_cast<int32_t>(event->position().y()));
}

// ----- autosave -----

bool CJovGEOMView::OnTimer(int32_t timer)
{
    // Returns true only when a file was really written. An empty path or a failed write ends
    // without a message, and the timer goes on to try again next time.
    if (timer != kAutosaveTimer || !m_engine)
        return false;
    const std::string path = AutomaticSavePath();
    if (path.empty())
        return false;
    bool written = false;
    {
        const CurrentBaseScope current(GetDatabase());
        written = GestFicWrite(m_engine.get(), path, 0) != 0;
    }
    if (!written)
        return false;
    AutomaticSaveDone = 1;
    ShowStatusMessage(LanguageLibrary::GetText(kAutosaveText));
    return true;
}

bool CJovGEOMView::StartAutosaveTimer(int32_t seconds)
{
    // Stopping first keeps the view at one autosave timer, however often the period is changed.
    StopAutosaveTimer();
    // 0 means "switch off" and counts as success; a negative period also leaves the timer stopped
    // but reports failure. 30 seconds start a timer of 30000 ms.
    if (seconds <= 0)
        return seconds == 0;
    m_autosaveTimerId = startTimer(seconds * 1000);
    m_autosaveMs = m_autosaveTimerId != 0 ? seconds * 1000 : 0;
    return m_autosaveTimerId != 0;
}

void CJovGEOMView::StopAutosaveTimer()
{
    if (m_autosaveTimerId != 0)
        killTimer(m_autosaveTimerId);
    // Clearing the id makes a second stop harmless and makes timerEvent ignore a late event of the
    // old timer.
    m_autosaveTimerId = 0;
    m_autosaveMs = 0;
}

bool CJovGEOMView::IsAutosaveTimerActive() const { return m_autosaveTimerId != 0; }
int32_t CJovGEOMView::AutosaveIntervalMs() const { return m_autosaveMs; }

void CJovGEOMView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_autosaveTimerId && m_autosaveTimerId != 0)
        OnTimer(kAutosaveTimer);
    else
        QWidget::timerEvent(event);
}

// ----- what the document asks -----

void CJovGEOMView::CloseCataloguePanels()
{
    // An insertion running in a browser keeps both open and their modes set.
    if (!CloseCatalogueBrowsersIfIdle())
    {
        QApplication::beep();
        return;
    }
    // Reached once both browsers are closed: the drawing is shown again first, then their two mode
    // flags go.
    RedrawNow();
    ClearModeFlag(93);
    ClearModeFlag(154);
}

void CJovGEOMView::PostCommand(int32_t id)
{
    // Runs the command later from the event loop, once the current handler has returned. The id is
    // captured by value, and Qt drops the call if the view is destroyed before then.
    QMetaObject::invokeMethod(
        this, [this, id] { ExecuteCommand(id); }, Qt::QueuedConnection);
}

bool CJovGEOMView::SaveWindowBitmap(const std::string& path)
{
    // Brings the images up to date without painting the widget, so the saved picture shows the
    // present state of the drawing.
    Redraw();
    return ImageSave::SaveImage(Composed(), path, "BMP");
}

void CJovGEOMView::SetModified()
{
    if (m_document)
        m_document->SetModifiedFlag(true);
}

bool CJovGEOMView::SaveUndoState(int32_t label) { return m_undo.SaveState(GetDatabase(), label); }

ViewCommandContext CJovGEOMView::MakeContext(int32_t id)
{
    // Built from the members at the time of the call. The engine pointer is bare and
    // OnInitialUpdate replaces the engine, so a context must not be kept beyond that; before the
    // first OnInitialUpdate it is null.
    return ViewCommandContext{*this, id, this, m_engine.get(), GetDatabase(), &m_undo};
}
