/*
 * Runs modal point and text input in nested Qt event loops. RunLoop puts the input on a stack, and
 * one event filter per view object passes events to the innermost input's handler. Clicks, snaps
 * and typed coordinates lead to AcceptPoint, which stores the result and ends the loop;
 * FinishPoint then hands it to the caller. Bands and previews are drawn by XOR, so a second
 * identical drawing removes the first, and the stored band end must match what is on screen.
 * Cancel flag, cross position and coordinate locks are globals shared by the inputs.
 */
#include <Input/CSAISIE.h>

#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/VirtualKeys.h>

#include <Database/ModeFlags.h>
#include <Input/TextSettings.h>
#include <Framework/CDC.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Output/TextDrawing.h>
#include <Geometry/ArithmeticString.h>
#include <Database/ValuePrompts.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>
#include <Services/ValuePrompt.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <map>
#include <memory>
#include <vector>

// Nonzero ends the wait. GetPoint and GetText clear it on entry and return 0 when they find it set
// after their loop.
int32_t InputCancelRequested = 0;
int32_t InputLoopRunning = 0;
// World position of the last cross, shared between inputs: a new CSAISIE starts from it, and
// relative typed coordinates count from it.
float CrossPositionX = 0.0f;
float CrossPositionY = 0.0f;
int32_t CrossShown = 0;
int32_t SnapStatusCode = 0;
int32_t IntersectionSnapActive = 0;
// With both locks set, GetPoint asks for coordinates before it waits for the mouse; with one set,
// a click or snap opens the entry and takes just that axis from it.
int32_t ManualLockX = 0;
int32_t ManualLockY = 0;
int32_t ManualRelative = 1;
int32_t TempCopySaved = 0;

namespace
{
DrawingFileWriter& InstalledDrawingWriter()
{
    static DrawingFileWriter writer = nullptr;
    return writer;
}
} // namespace

void SetDrawingFileWriter(DrawingFileWriter writer) { InstalledDrawingWriter() = writer; }

// Without an installed writer the result is 0, which SaveTemporaryCopy treats like a failed write.
int32_t WriteDrawingFile(CEG* engine, const std::string& path, int32_t format)
{
    return InstalledDrawingWriter() ? InstalledDrawingWriter()(engine, path, format) : 0;
}

namespace
{
constexpr int32_t XorColour = 0xFFFFFF;
constexpr int32_t InputPromptText = 41452;
constexpr int32_t TextPromptText = 313;
// The D key's questions: the imposed length and direction (the bar's Dim and Dir).
constexpr int32_t LengthPromptText = 62764;
constexpr int32_t DirectionPromptText = 62765;
constexpr int32_t SavedText = 41502;
constexpr int32_t ParallelCopyMode = 204;
constexpr int32_t CtrlCopyModeFlag = 14;
constexpr int32_t ZoomWindowModeFlag = 2;

// The waiting loops, innermost last: only the innermost reads the view's events, and a cancel
// wakes it.
std::vector<CSAISIE*>& WaitingInputs()
{
    static std::vector<CSAISIE*> inputs;
    return inputs;
}
// Runs parallel to WaitingInputs: RunLoop pushes and pops both together, so the last elements
// belong to the same input.
std::vector<QEventLoop*>& WaitingLoops()
{
    static std::vector<QEventLoop*> loops;
    return loops;
}

std::string FormatFloat(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    return buffer;
}

// The multiple of the step nearest v, an exact half toward zero; no rounding for a step that is
// not above 0.
float RoundToGrid(float v, float step)
{
    // With step 5, -12 is 2.4 steps, which rounds to 2 and gives -10. The sign is put back after
    // rounding, so both sides of zero behave alike. The negated test also returns v unchanged for
    // a NaN step.
    if (!(step > 0.0f))
        return v;
    const float n = RoundToDecimals(0, std::fabs(v) / step);
    return v < 0.0f ? -(n * step) : n * step;
}
} // namespace

namespace
{
// The keys the tablet input acts on.
bool IsTabletKey(int32_t key)
{
    switch (key)
    {
    case VirtualKey::Escape:
    case VirtualKey::Delete:
    case 'C':
    case 'F':
    case 'R':
    case 'S':
    case VirtualKey::F9:
    case VirtualKey::F11:
        return true;
    default:
        return false;
    }
}
} // namespace

// Hands the view's events to the innermost waiting input. One filter serves every loop on a
// view: a nested loop installing its own while the outer one's is handling an event would make
// Qt give that event to the outer filter a second time.
class InputEventFilter : public QObject
{
public:
    // Returning true keeps the event from the view and false lets it go on. The order of the tests
    // matters: dialogs come first, then an input that has already ended, then crossings, and last
    // the handler of the running loop.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (WaitingInputs().empty())
            return false;
        CSAISIE* owner = WaitingInputs().back();
        // While the owner has a dialog or an interactive zoom open, the view's events pass through
        // and are not taken as points.
        if (owner->m_inDialog)
            return false;
        CInputView* view = owner->m_view;
        if (watched != view->EventTarget())
            return false;
        if (event->type() == QEvent::ShortcutOverride && owner->m_tabletLoop && !owner->m_ended &&
            !InputCancelRequested)
        {
            // The keys the tablet input reads are its own while it waits, not the frame's
            // shortcuts: Delete deletes at the cursor here, it does not start the delete tool.
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && IsTabletKey(VirtualKeyFromQt(key->key(), Qt::NoModifier)))
            {
                event->accept();
                return true;
            }
        }
        InputMessageData message;
        const bool input = MessageFromEvent(event, message);
        if (owner->m_ended || InputCancelRequested)
        {
            // Events delivered with the one that ended this input belong to whoever waits next
            // (the loop outside, or the view itself): they go to the back of the queue.
            if (input || event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            {
                // The posted event belongs to Qt's queue, while the one received belongs to its
                // sender, so a clone has to be posted.
                QCoreApplication::postEvent(watched, event->clone());
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        {
            view->SetCursorInside(event->type() == QEvent::Enter);
            if (!owner->m_textLoop && !owner->m_tabletLoop)
                owner->OnCursorCrossing(view->IsCursorInside());
            return false;
        }
        if (!input)
            return false;
        // Declared outside the key branch because message.text points into it until the handler
        // below has returned.
        std::string text;
        if (event->type() == QEvent::KeyPress)
        {
            text = static_cast<QKeyEvent*>(event)->text().toStdString();
            message.text = text.c_str();
        }
        if (message.message == InputMessage::MouseMove)
        {
            const int32_t x = PositionX(message.lParam);
            const int32_t y = PositionY(message.lParam);
            // A held button grabs the mouse, so moves also arrive from outside the view; whether
            // the cursor is inside is therefore worked out from the position.
            view->SetCursorInside(x >= 0 && y >= 0 && x < view->Width() && y < view->Height());
        }
        if (owner->m_textLoop)
            return owner->OnTextEvent(message);
        if (owner->m_tabletLoop)
            return owner->OnTabletEvent(message);
        // Comes before the event is handled, so the band is already on or off the screen to match
        // the cursor when OnViewEvent draws.
        owner->OnCursorCrossing(view->IsCursorInside());
        return owner->OnViewEvent(message);
    }
};

namespace
{
// The filter of each view object that loops wait on, with the number of loops using it.
struct SharedFilter
{
    std::unique_ptr<InputEventFilter> filter;
    int users = 0;
};
std::map<QObject*, SharedFilter>& Filters()
{
    static std::map<QObject*, SharedFilter> filters;
    return filters;
}

void AttachFilter(QObject* target)
{
    // The subscript creates an entry with zero users when the object is new. The first loop
    // installs the filter, and later ones just raise the count.
    SharedFilter& shared = Filters()[target];
    if (shared.users++ == 0)
    {
        shared.filter = std::make_unique<InputEventFilter>();
        target->installEventFilter(shared.filter.get());
    }
}

void DetachFilter(QObject* target)
{
    const auto found = Filters().find(target);
    // An unknown target is ignored. With a loop nested in another on the same view, the inner one
    // takes the count from 2 to 1 and the filter stays; the outer one takes it to 0 and the filter
    // goes.
    if (found == Filters().end() || --found->second.users > 0)
        return;
    target->removeEventFilter(found->second.filter.get());
    Filters().erase(found);
}
} // namespace

// Wakes the innermost loop alone. If no loop is running yet, the flag is enough, because RunLoop
// tests it before it starts to wait.
void RequestInputCancel()
{
    InputCancelRequested = 1;
    if (!WaitingLoops().empty())
        WaitingLoops().back()->quit();
}

void StartViewCommand(QObject* context, const std::function<void()>& command)
{
    // The running input lies further down the call stack and must return before the command can
    // start. The call is therefore queued and tries again later, cancelling another input if one
    // still waits. Qt drops the queued call if the context object is destroyed first, and the
    // lambda holds its own copy of the command.
    if (InputLoopRunning)
    {
        RequestInputCancel();
        QMetaObject::invokeMethod(
            context, [context, command] { StartViewCommand(context, command); }, Qt::QueuedConnection);
        return;
    }
    command();
}

// The file name is appended directly, so the folder must end with its separator. An empty result
// means that there is no folder to save in.
std::string TemporarySavePath()
{
    const std::string folder = Pathes::GetTempDirectory();
    return folder.empty() ? std::string() : folder + "$tempo.des";
}

InputHooks& GetInputHooks()
{
    static InputHooks hooks;
    return hooks;
}

void ShowInputPrompt(float /*x*/, float /*y*/) { ShowStatusMessage(LanguageLibrary::GetText(InputPromptText)); }

// Code 0 stands for the extremity snap, 1 for the middle, 2 for the intersection and 4 for typed
// coordinates, as OnKey and GetPoint set them; other codes show XXX. The last two panes tell which
// axis is locked.
void ShowInputStatus()
{
    switch (SnapStatusCode)
    {
    case 0:
        ShowStatusPaneResource(2, 286);
        break;
    case 1:
        ShowStatusPaneResource(2, 288);
        break;
    case 2:
        ShowStatusPaneResource(2, 287);
        break;
    case 4:
        ShowStatusPaneMessage(2, "X&Y");
        break;
    default:
        ShowStatusPaneMessage(2, "XXX");
        break;
    }
    ShowStatusPaneMessage(3, ManualLockX ? "XMa" : "   ");
    ShowStatusPaneMessage(4, ManualLockY ? "YMa" : "   ");
}

// A leading r or R makes the value relative to base. With base 100, "r5" gives 105, "r" alone
// gives 100, "5" gives 5 and empty text gives 0. When the expression cannot be evaluated the
// result is false and value keeps what it had.
bool TryParseCoordinate(const std::string& text, float base, float& value)
{
    std::string expression = text;
    float offset = 0.0f;
    if (!expression.empty() && (expression[0] == 'r' || expression[0] == 'R'))
    {
        expression[0] = ' ';
        offset = base;
    }
    if (strings::IsEmptyOrOnly(expression, strings::kSpacesAndTabs))
    {
        value = offset;
        return true;
    }
    double parsed = 0.0;
    if (!TryEvalArithmeticString(expression, parsed))
        return false;
    value = static_cast<float>(parsed) + offset;
    return true;
}

// Gives a number in every case: text that TryParseCoordinate refuses goes to EvalArithmeticString,
// with the same rule for the relative prefix.
float ParseCoordinate(const std::string& text, float base)
{
    float value = 0.0f;
    if (TryParseCoordinate(text, base, value))
        return value;
    std::string expression = text;
    const bool relative = !expression.empty() && (expression[0] == 'r' || expression[0] == 'R');
    if (relative)
        expression[0] = ' ';
    return static_cast<float>(EvalArithmeticString(expression)) + (relative ? base : 0.0f);
}

// ----- construction -----

CSAISIE::CSAISIE(CInputView* view, CEG* engine, int32_t cursor, int32_t mode)
    : m_mode(mode), m_cursor(cursor), m_view(view), m_engine(engine), m_crossX(CrossPositionX),
      m_crossY(CrossPositionY), m_xorPen(PS_SOLID, 0, XorColour)
{
    ShowCoordinates(1);
    CrossShown = 0;
    // The tablet input reads the keys held down, which may have gone down before it started.
    WatchHeldKeys();
}

CSAISIE::~CSAISIE()
{
    if (m_crossShown || CrossShown)
        DrawCross(m_engine->WorldToDeviceX(CrossPositionX), m_engine->WorldToDeviceY(CrossPositionY), 1);
}

// Goes back to an input without anchor, band, preview, tracking or message trigger. A band still
// on screen must be toggled off before this, because the flags and the anchor state needed to draw
// it again are lost here.
void CSAISIE::Reset()
{
    m_state = 0;
    m_noAnchor = 1;
    m_mouseX = m_mouseY = 0;
    m_bandEndX = m_bandEndY = 0;
    m_bandOn = m_previewOn = m_upBandOn = m_trackOn = m_messageOn = 0;
    m_trackCallback = nullptr;
    m_messageCallback = nullptr;
    m_dragRelease = false;
}

// Takes world coordinates. From here on BandShown is true in every mode, so mouse moves draw the
// band from this point.
void CSAISIE::SetAnchor(float x, float y)
{
    m_anchorX = x;
    m_anchorY = y;
    m_noAnchor = 0;
}

void CSAISIE::MoveCursorTo(float x, float y)
{
    if (m_crossShown || CrossShown)
        DrawCross(m_engine->WorldToDeviceX(CrossPositionX), m_engine->WorldToDeviceY(CrossPositionY), 1);
    CrossPositionX = m_crossX = x;
    CrossPositionY = m_crossY = y;
    m_crossShown = 1;
    DrawCross(m_engine->WorldToDeviceX(x), m_engine->WorldToDeviceY(y), 1);
}

void CSAISIE::ShowCursorCross()
{
    DrawCross(m_engine->WorldToDeviceX(CrossPositionX), m_engine->WorldToDeviceY(CrossPositionY), 1);
    CrossShown = 1;
}

void CSAISIE::ShowCoordinates(int32_t on)
{
    if (on)
    {
        m_trackCallback = &ShowInputPrompt;
        m_trackOn = 1;
    }
    else
        m_trackOn = 0;
}

void CSAISIE::ClearInputStatus()
{
    for (int pane = 2; pane <= 4; ++pane)
        ShowStatusPaneMessage(pane, "   ");
}

void CSAISIE::SetTrackCallback(TrackFunction function)
{
    m_trackCallback = function;
    m_trackOn = 1;
}

// This band and the one of SetPreviewCallback exclude each other: installing one switches the
// other off. Null is ignored and leaves the present choice in force.
void CSAISIE::SetRubberBandCallback(BandFunction function)
{
    if (function == nullptr)
        return;
    m_bandCallback = function;
    m_bandOn = 1;
    m_upBandOn = 0;
}

// Unlike the plain band, this one is moved and toggled in mode 100 just while the left button is
// not held.
void CSAISIE::SetPreviewCallback(BandFunction function)
{
    if (function == nullptr)
        return;
    m_upBandCallback = function;
    m_upBandOn = 1;
    m_bandOn = 0;
}

// The function serves mode 100 before an anchor exists; once there is one, DrawRubberBand and its
// bands take over. It has to draw the same figure for the same position, since a repeat under XOR
// is what removes it.
void CSAISIE::SetStatusCallback(PreviewFunction function)
{
    if (function == nullptr)
        return;
    m_previewCallback = function;
    m_previewOn = 1;
}

void CSAISIE::SetRotateKeyCallback(RotateFunction function)
{
    if (function == nullptr)
        return;
    m_rotateCallback = function;
    m_rotateOn = 1;
}

void CSAISIE::SetControlKeyCallback(BandFunction function)
{
    if (function == nullptr)
        return;
    m_controlCallback = function;
    m_controlOn = 1;
}

// A null function is accepted: a matching message then still takes the mouse position as the
// point, without a call before it.
void CSAISIE::SetMessageCallback(MessageFunction function, uint32_t message, uint32_t wParam, uint32_t lParam)
{
    m_messageCallback = function;
    m_message = message;
    m_messageWParam = wParam;
    m_messageLParam = lParam;
    m_messageOn = 1;
}

// ----- helpers -----

bool CSAISIE::BandShown() const { return m_noAnchor == 0 || m_mode == 70 || m_mode == 80; }

void CSAISIE::ToggleBandIfShown()
{
    // Calls alternate between showing and removing the band at its stored end, so an extra or
    // missing one leaves a ghost. Modes 70 and 80 count as shown without an anchor, because their
    // lines cross the whole view.
    if (BandShown())
        DrawRubberBand(m_bandEndX, m_bandEndY, BandToggle);
}

CDC* CSAISIE::BeginXor()
{
    // Give the context back with EndXor before beginning another: the overlay is a QImage, and Qt
    // allows one active painter on it at a time.
    CDC* dc = m_view->GetDC();
    if (dc != nullptr)
    {
        dc->SelectPen(m_xorPen);
        dc->SetROP2(R2_XORPEN);
    }
    return dc;
}

void CSAISIE::EndXor(CDC* dc) { m_view->ReleaseDC(dc); }

// Erases by drawing again at the stored end. It must run before m_bandEndX and m_bandEndY change,
// or the old figure stays and a second one appears.
void CSAISIE::ErasePreview()
{
    if (m_previewOn && m_noAnchor && m_mode == 100)
        DrawPreviewAt(m_bandEndX, m_bandEndY);
}

void CSAISIE::DrawPreviewAt(int32_t dx, int32_t dy)
{
    if (!(m_previewOn && m_noAnchor && m_mode == 100) || m_previewCallback == nullptr)
        return;
    CDC* dc = BeginXor();
    if (dc != nullptr)
        m_previewCallback(m_engine->DeviceToWorldX(static_cast<float>(dx)),
                          m_engine->DeviceToWorldY(static_cast<float>(dy)), m_engine, dc);
    EndXor(dc);
}

void CSAISIE::RedrawView() { m_view->Redraw(); }

// A cursor of 0 means that the input leaves the view's cursor alone, here and in RestoreCursor.
void CSAISIE::ShowGivenCursor()
{
    if (m_cursor != 0)
        m_view->SetCursorShape(m_cursor);
}

void CSAISIE::RestoreCursor()
{
    if (m_cursor != 0)
        m_view->SetCursorShape(m_previousCursor);
}

// The band is finished before the anchor and end are overwritten, since both are needed to remove
// the old figure. The accepted point then becomes the anchor, so a following GetPoint continues
// from it.
void CSAISIE::AcceptPoint(float x, float y, int32_t dx, int32_t dy)
{
    if (BandShown())
        DrawRubberBand(dx, dy, BandFinish);
    m_anchorX = m_lastX = x;
    m_anchorY = m_lastY = y;
    m_bandEndX = dx;
    m_bandEndY = dy;
    m_resultX = x;
    m_resultY = y;
    m_resultWritten = true;
    EndLoop();
}

// Marks a normal end, in contrast to StopInput, which sets the global cancel flag and makes
// GetPoint return 0. The loop pointer is null when no loop is running.
void CSAISIE::EndLoop()
{
    m_ended = true;
    if (m_loop != nullptr)
        m_loop->quit();
}

void CSAISIE::StopInput()
{
    ToggleBandIfShown();
    InputCancelRequested = 1;
    RestoreCursor();
    if (m_loop != nullptr)
        m_loop->quit();
}

// Pulls a nearly vertical or horizontal line straight. With the anchor at pixel (200, 100), a
// click at (203, 150) is 3 off in x and 50 away in y, so x becomes the anchor's. At (203, 110) the
// distance of 10 is too short and nothing changes.
void CSAISIE::AlignToAnchor(int32_t dx, int32_t dy, float& x, float& y) const
{
    const int32_t ax = m_engine->WorldToDeviceX(m_anchorX);
    const int32_t ay = m_engine->WorldToDeviceY(m_anchorY);
    if (std::abs(ax - dx) < 5 && std::abs(ay - dy) > 20)
        x = m_anchorX;
    else if (std::abs(ay - dy) < 5 && std::abs(ax - dx) > 20)
        y = m_anchorY;
}

// The same rule in pixels for the band being tracked, so that the line on screen agrees with the
// point a click there would give. Keep the limits equal in both methods.
void CSAISIE::AlignDeviceToAnchor(int32_t& dx, int32_t& dy) const
{
    const int32_t ax = m_engine->WorldToDeviceX(m_anchorX);
    const int32_t ay = m_engine->WorldToDeviceY(m_anchorY);
    if (std::abs(ax - dx) < 5 && std::abs(ay - dy) > 20)
        dx = ax;
    else if (std::abs(ay - dy) < 5 && std::abs(ax - dx) > 20)
        dy = ay;
}

// Returns 1 with the typed point, or 2 when the dialog is cancelled or no provider is installed;
// the outputs are then untouched. Relative values count from the cross position read before the
// dialog opens, in the check as well as in the final parse.
int32_t CSAISIE::RunManualEntry(float textX, float textY, bool withCross, CoordinateEntry& entry, float& outX,
                                float& outY)
{
    entry.textX = FormatFloat(textX);
    entry.textY = FormatFloat(textY);
    entry.lockX = ManualLockX;
    entry.lockY = ManualLockY;
    entry.relative = ManualRelative;
    const float baseX = CrossPositionX;
    const float baseY = CrossPositionY;
    ValuePromptProvider* provider = GetValuePromptProvider();
    if (provider == nullptr)
        return 2;
    const int32_t cx = m_engine->WorldToDeviceX(baseX);
    const int32_t cy = m_engine->WorldToDeviceY(baseY);
    if (withCross)
        DrawCross(cx, cy, 10);
    // Text that is no expression is refused and the dialog stays open, rather than placing the
    // point at whatever a partial reading gives.
    auto check = [](float base) {
        return [base](const std::string& text) {
            float value = 0.0f;
            return TryParseCoordinate(text, base, value) || RefuseNotANumber();
        };
    };
    // Makes the event filter let the view's events through while the dialog is open; without it,
    // keys and clicks would also feed this input.
    m_inDialog = true;
    const bool ok = provider->AskCoordinates(m_view, entry, check(baseX), check(baseY));
    m_inDialog = false;
    // Uses the pixel position from before the dialog, because the XOR drawing goes away only if
    // repeated in the same place.
    if (withCross)
        EraseCross(cx, cy, 10);
    if (!ok)
        return 2;
    outX = ParseCoordinate(entry.textX, baseX);
    outY = ParseCoordinate(entry.textY, baseY);
    return 1;
}

namespace
{
void StoreEntryFlags(const CoordinateEntry& entry)
{
    ManualLockX = entry.lockX;
    ManualLockY = entry.lockY;
    ManualRelative = entry.relative;
}

void DropManualEntry()
{
    ManualLockX = ManualLockY = 0;
    ManualRelative = 1;
}
} // namespace

// ----- point input -----

void CSAISIE::BeginPointInput()
{
    // State of the previous run is cleared, but the anchor and the callbacks for band and preview
    // stay, so a band can continue over several points.
    InputCancelRequested = 0;
    InputLoopRunning = 1;
    m_insideView = false;
    m_snapPending = false;
    m_ended = false;
    m_resultWritten = false;
    // What the last input of the command left in the prompt panes is not this one's prompt.
    ClearInputPrompts();
    if (m_cursor != 0)
    {
        m_previousCursor = m_view->GetCursorShape();
        m_view->SetCursorShape(m_cursor);
    }
    m_controlOn = 0;
}

// Returns 1 with the point, or 0 when cancelled, in which case x and y keep their values. The
// mouse loop is skipped when both locks are set and the typed entry is accepted; refusing that
// entry drops the locks and waits for the mouse.
int32_t CSAISIE::GetPoint(float& x, float& y)
{
    // Grid rounding is meant for free positions; typed coordinates and the snap keys switch it off
    // so that their exact values survive.
    m_gridAllowed = m_engine->IsGridOn() != 0;
    BeginPointInput();

    if (ManualLockX && ManualLockY)
    {
        CoordinateEntry entry;
        float ex = 0.0f;
        float ey = 0.0f;
        SnapStatusCode = 4;
        if (RunManualEntry(m_engine->DeviceToWorldX(static_cast<float>(m_mouseX)),
                           m_engine->DeviceToWorldY(static_cast<float>(m_mouseY)), true, entry, ex, ey) == 1)
        {
            m_gridAllowed = false;
            MoveCursorTo(ex, ey);
            StoreEntryFlags(entry);
            const int32_t dx = m_engine->WorldToDeviceX(ex);
            const int32_t dy = m_engine->WorldToDeviceY(ey);
            // A first point without a band uses up the locks. With an anchor, or in modes 70 and
            // 80, they stay for the next point and the band on screen is finished.
            if (m_noAnchor && m_mode != 70 && m_mode != 80)
                DropManualEntry();
            else
                DrawRubberBand(dx, dy, BandFinish);
            m_anchorX = m_lastX = m_resultX = ex;
            m_anchorY = m_lastY = m_resultY = ey;
            m_bandEndX = dx;
            m_bandEndY = dy;
            m_resultWritten = true;
            m_ended = true;
        }
        else
            DropManualEntry();
    }
    if (!m_ended)
        RunLoop(Loop::Point);
    return FinishPoint(x, y);
}

// Returns 0 when the application is quitting and 1 otherwise. A cancel also gives 1, so the
// callers look at InputCancelRequested to tell it from a result.
int32_t CSAISIE::RunLoop(Loop kind)
{
    m_textLoop = kind == Loop::Text;
    m_tabletLoop = kind == Loop::Tablet;
    QEventLoop loop;
    m_loop = &loop;
    WaitingInputs().push_back(this);
    WaitingLoops().push_back(&loop);
    QObject* target = m_view->EventTarget();
    if (target != nullptr)
        AttachFilter(target);
    bool quit = false;
    while (!m_ended && !InputCancelRequested)
    {
        if (kind != Loop::Text)
            ShowInputStatus();
        loop.exec();
        // The loop was not ended by this input: the application is quitting.
        if (!m_ended && !InputCancelRequested)
            quit = true;
        if (quit)
            break;
    }
    if (target != nullptr)
        DetachFilter(target);
    // The loop object is local to this call, so it leaves the stack and m_loop is cleared before
    // returning; a later cancel would otherwise reach a destroyed loop.
    WaitingLoops().pop_back();
    WaitingInputs().pop_back();
    m_loop = nullptr;
    if (quit)
    {
        // End with 0, and let the loops outside this one see the quit again.
        InputCancelRequested = 1;
        if (QCoreApplication* application = QCoreApplication::instance())
            QCoreApplication::postEvent(application, new QEvent(QEvent::Quit));
    }
    return quit ? 0 : 1;
}

void CSAISIE::EndInputWait()
{
    // A loop that ended inside another (a zoom window in a tool's point input) leaves the outer
    // one waiting: the commands started meanwhile must still stop it before they run.
    InputLoopRunning = WaitingInputs().empty() ? 0 : 1;
}

// On cancel x and y are not written and the locks are dropped. When the loop ended without a
// result, as the 69 key does, the caller's own values remain, go through the grid rounding if that
// applies, and the return is still 1.
int32_t CSAISIE::FinishPoint(float& x, float& y)
{
    RestoreCursor();
    EndInputWait();
    m_noAnchor = 0;
    KeepInputPrompts();
    if (InputCancelRequested)
    {
        DropManualEntry();
        ShowInputStatus();
        return 0;
    }
    if (m_resultWritten)
    {
        x = m_resultX;
        y = m_resultY;
    }
    if (m_engine->IsGridOn() && m_gridAllowed)
    {
        x = RoundToGrid(x, m_engine->GetGridStepX());
        y = RoundToGrid(y, m_engine->GetGridStepY());
        // The anchor follows the rounded point, so the next band starts at the point the caller
        // was given.
        m_anchorX = m_lastX = x;
        m_anchorY = m_lastY = y;
    }
    m_engine->SetLastPoint(x, y);
    ClearInputStatus();
    return 1;
}

bool CSAISIE::MatchesMessageFilter(const InputMessageData& message) const
{
    // A stored parameter of 0 accepts whatever value the message carries; another value has to be
    // equal.
    return m_messageOn && message.message == m_message && (m_messageWParam == 0 || m_messageWParam == message.wParam) &&
           (m_messageLParam == 0 || m_messageLParam == message.lParam);
}

// Shows the band while the cursor is inside the view and takes it off outside. m_insideView
// remembers which state is on screen, so repeated calls with the same answer do not toggle it
// again.
void CSAISIE::OnCursorCrossing(bool inside)
{
    if (inside && BandShown() && !m_insideView)
    {
        ShowGivenCursor();
        m_insideView = true;
        ToggleBandIfShown();
    }
    else if (!inside && BandShown() && m_insideView)
    {
        RestoreCursor();
        m_insideView = false;
        ToggleBandIfShown();
    }
}

bool CSAISIE::OnViewEvent(const InputMessageData& message)
{
    using namespace InputMessage;
    ShowInputStatus();
    if (MatchesMessageFilter(message))
    {
        ShowGivenCursor();
        // The point is the last tracked mouse position, as the trigger may be a message that
        // carries no position of its own.
        const float x = m_engine->DeviceToWorldX(static_cast<float>(m_mouseX));
        const float y = m_engine->DeviceToWorldY(static_cast<float>(m_mouseY));
        if (m_messageCallback != nullptr)
            m_messageCallback(x, y);
        AcceptPoint(x, y, m_mouseX, m_mouseY);
    }
    switch (message.message)
    {
    case KeyDown:
        OnKey(static_cast<int32_t>(message.wParam & 0xFFFF));
        return false;
    case RightButtonUp:
        ToggleBandIfShown();
        InputCancelRequested = 1;
        RestoreCursor();
        if (m_loop != nullptr)
            m_loop->quit();
        return false;
    case MiddleButtonDown:
        // Keeps the world point under the mouse; on release, the difference to the world point
        // then under it is the distance handed to PanView.
        m_panX = m_engine->DeviceToWorldX(static_cast<float>(m_mouseX));
        m_panY = m_engine->DeviceToWorldY(static_cast<float>(m_mouseY));
        return false;
    case MiddleButtonUp:
        m_view->PanView(m_engine->DeviceToWorldX(static_cast<float>(m_mouseX)) - m_panX,
                        m_engine->DeviceToWorldY(static_cast<float>(m_mouseY)) - m_panY);
        if (BandShown())
            DrawRubberBand(m_mouseX, m_mouseY, BandFinish);
        return false;
    case LeftButtonDown:
        m_leftHeld = true;
        m_pressX = PositionX(message.lParam);
        m_pressY = PositionY(message.lParam);
        OnClick(message.lParam);
        return false;
    case LeftButtonUp:
    {
        constexpr int32_t kDragPixels = 4;
        // With m_dragRelease set, letting go after a real drag counts as a second click. A press
        // at (100, 100) released at (103, 104) moved 4 pixels at most and is ignored; a release at
        // (100, 105) is taken. A release without a press seen by this input is ignored too.
        const bool held = std::exchange(m_leftHeld, false);
        if (m_dragRelease && held &&
            std::max(std::abs(PositionX(message.lParam) - m_pressX), std::abs(PositionY(message.lParam) - m_pressY)) >
                kDragPixels)
            OnClick(message.lParam);
        return false;
    }
    case MouseWheel:
    {
        // Preview and band come off at the old scale, the view is repainted, and both are drawn
        // again. The band end is kept in pixels because the mouse has not moved, while the
        // anchor's pixel is worked out afresh from its world position.
        ErasePreview();
        ToggleBandIfShown();
        // The wheel step is a signed high word: 0xFF88 there is -120 after the cast and zooms out,
        // but would look positive without it.
        if (static_cast<int16_t>(message.wParam >> 16) > 0)
            m_view->ZoomInAt(m_mouseX, m_mouseY);
        else
            m_view->ZoomOutAt(m_mouseX, m_mouseY);
        RedrawView();
        DrawPreviewAt(m_bandEndX, m_bandEndY);
        ToggleBandIfShown();
        if (m_crossShown || CrossShown)
            DrawCross(m_engine->WorldToDeviceX(CrossPositionX), m_engine->WorldToDeviceY(CrossPositionY), 1);
        return true;
    }
    case MouseMove:
        OnTrack(message.wParam, message.lParam);
        return true;
    default:
        if (m_cursor != 0 && !m_view->IsCursorInside())
            m_view->SetCursorShape(m_previousCursor);
        return false;
    }
}

void CSAISIE::OnClick(uint32_t lParam)
{
    int32_t dx = PositionX(lParam);
    int32_t dy = PositionY(lParam);
    float x = m_engine->DeviceToWorldX(static_cast<float>(dx));
    float y = m_engine->DeviceToWorldY(static_cast<float>(dy));
    ShowGivenCursor();
    // A snap found on the last mouse move takes precedence over the clicked pixel, the alignment
    // and the locks. The band end is computed from the snapped point, so it may differ from the
    // mouse position.
    if (m_snapPending)
    {
        x = m_snapX;
        y = m_snapY;
        MoveCursorTo(x, y);
        AcceptPoint(x, y, m_engine->WorldToDeviceX(x), m_engine->WorldToDeviceY(y));
        return;
    }
    if (!m_noAnchor)
        AlignToAnchor(dx, dy, x, y);
    if (ManualLockX || ManualLockY)
    {
        CoordinateEntry entry;
        float ex = 0.0f;
        float ey = 0.0f;
        // Cancelling the entry gives up this click and the locks, but the input goes on waiting.
        if (RunManualEntry(x, y, false, entry, ex, ey) != 1)
        {
            DropManualEntry();
            return;
        }
        m_gridAllowed = false;
        // The typed value replaces the locked axis alone: with X locked, a click at (12, 34) and
        // 50 typed give (50, 34). The locks are tested as they were before the dialog; changes
        // made in it are stored afterwards and count from the next point.
        if (ManualLockX)
        {
            x = ex;
            dx = m_engine->WorldToDeviceX(x);
        }
        if (ManualLockY)
        {
            y = ey;
            dy = m_engine->WorldToDeviceY(y);
        }
        MoveCursorTo(x, y);
        StoreEntryFlags(entry);
    }
    AcceptPoint(x, y, dx, dy);
}

// Handles a mouse move in a fixed order: the position is stored, a snap is looked for, and then
// preview and band are redrawn. The snap found here is used by the next click, and the following
// move discards it.
void CSAISIE::OnTrack(uint32_t wParam, uint32_t lParam)
{
    int32_t dx = PositionX(lParam);
    int32_t dy = PositionY(lParam);
    if (m_cursor != 0 && m_view->IsCursorInside())
    {
        m_view->SetCursorShape(m_cursor);
        m_view->SetFocus();
    }
    // Compares for equality, so the button counts as held just when no modifier or other button is
    // reported with it.
    m_leftButtonHeld = wParam == InputMessage::LeftButtonBit ? 1 : 0;
    m_mouseX = dx;
    m_mouseY = dy;

    m_snapPending = false;
    const InputHooks& hooks = GetInputHooks();
    // Needs both selection settings and an installed hook; holding Shift alone suspends the
    // automatic snap for that move.
    if (CurSel.GetAutoValidate() && CurSel.GetAssist() && wParam != InputMessage::ShiftBit && hooks.track)
    {
        int32_t kind = 0;
        if (hooks.track(m_view, m_engine, dx, dy, m_noAnchor == 0, m_anchorX, m_anchorY, m_snapX, m_snapY, kind))
        {
            m_snapPending = true;
            static const struct
            {
                int32_t kind;
                int32_t cursor;
            } cursors[] = {{1, 241},  {2, 242},  {4, 531},   {8, 532},  {16, 534},
                           {32, 535}, {64, 534}, {128, 535}, {256, 533}};
            // The kind is compared as a whole, so a value missing from the table, such as 3, keeps
            // the cursor as it is while the snap stays pending.
            for (const auto& entry : cursors)
                if (entry.kind == kind)
                    m_view->SetCursorShape(entry.cursor);
        }
    }
    if (m_trackOn && m_noAnchor && m_trackCallback != nullptr)
        m_trackCallback(m_engine->DeviceToWorldX(static_cast<float>(dx)),
                        m_engine->DeviceToWorldY(static_cast<float>(dy)));
    if (m_previewOn && m_noAnchor && m_mode == 100)
    {
        // The old figure must go before the stored end is replaced, as ErasePreview reads its
        // place from there.
        ErasePreview();
        DrawPreviewAt(dx, dy);
        m_bandEndX = dx;
        m_bandEndY = dy;
    }
    if (BandShown())
    {
        // Modes 70 and 80 can come here without an anchor. Their lines do not use one, but
        // DrawRubberBand converts it to pixels all the same, so it gets a defined value.
        if (m_noAnchor)
            m_anchorX = m_anchorY = 0.0f;
        else
            AlignDeviceToAnchor(dx, dy);
        // Removes the band at the stored end and draws it at the new one. DrawRubberBand does not
        // store the new end itself, so the next two assignments are needed for the following
        // erase.
        DrawRubberBand(dx, dy, BandMove);
        m_bandEndX = dx;
        m_bandEndY = dy;
    }
}

// Runs a snap at the mouse position and accepts the point it finds. If the hook is missing or
// finds nothing, the input keeps waiting and the status still names the chosen snap. With a lock
// set, the typed value replaces that axis of the snapped point.
void CSAISIE::OnSnapKey(const InputHooks::PointSnap& snap, int32_t statusCode)
{
    SnapStatusCode = statusCode;
    float x = 0.0f;
    float y = 0.0f;
    if (!snap || !snap(m_view, m_engine, m_mouseX, m_mouseY, x, y))
        return;
    m_gridAllowed = false;
    MoveCursorTo(x, y);
    if (ManualLockX || ManualLockY)
    {
        CoordinateEntry entry;
        float ex = 0.0f;
        float ey = 0.0f;
        if (RunManualEntry(x, y, false, entry, ex, ey) != 1)
        {
            DropManualEntry();
            return;
        }
        if (ManualLockX)
            x = ex;
        if (ManualLockY)
            y = ey;
        StoreEntryFlags(entry);
    }
    AcceptPoint(x, y, m_engine->WorldToDeviceX(x), m_engine->WorldToDeviceY(y));
}

void CSAISIE::OnKey(int32_t key)
{
    const InputHooks& hooks = GetInputHooks();
    const float mouseWorldX = m_engine->DeviceToWorldX(static_cast<float>(m_mouseX));
    const float mouseWorldY = m_engine->DeviceToWorldY(static_cast<float>(m_mouseY));
    // Ends the input with the text in m_typedText and the mouse position as the point, so a caller
    // in this mode gets both.
    auto askText = [&] {
        std::string text;
        AskTextRes(m_view, TextPromptText, text, "");
        m_typedText = text;
        m_resultX = mouseWorldX;
        m_resultY = mouseWorldY;
        m_resultWritten = true;
        EndLoop();
    };
    // Takes the preview and band off, repaints and puts them back at the stored end; used where a
    // key changes how the view looks but not the input.
    auto redraw = [&] {
        ErasePreview();
        ToggleBandIfShown();
        RedrawView();
        DrawPreviewAt(m_bandEndX, m_bandEndY);
        ToggleBandIfShown();
    };
    // Every digit starts the typed entry, as a coordinate may begin with any of them; the middle
    // snap keeps M, the keypad's minus and the quote key.
    const bool digit = (key >= 48 && key <= 58) || key == 88 || key == 89 ||
                       (key >= VirtualKey::Numpad0 && key <= VirtualKey::Numpad0 + 9);
    if (key == VirtualKey::Tab || key == VirtualKey::Add || key == VirtualKey::PlusKey)
        OnSnapKey(hooks.extremity, 0);
    else if (key == 77 || key == VirtualKey::Subtract || key == VirtualKey::QuoteKey)
        OnSnapKey(hooks.middle, 1);
    else if (key == 73 || key == VirtualKey::Multiply)
    {
        // Keeps the snap from starting inside itself if the key arrives again while the hook is
        // still at work.
        if (IntersectionSnapActive == 73)
            return;
        IntersectionSnapActive = 73;
        OnSnapKey(hooks.intersection, 2);
        IntersectionSnapActive = 0;
    }
    else if (digit)
    {
        ShowGivenCursor();
        if (GetCurrentMode() == ParallelCopyMode)
        {
            askText();
            return;
        }
        CoordinateEntry entry;
        float ex = 0.0f;
        float ey = 0.0f;
        SnapStatusCode = 4;
        if (RunManualEntry(mouseWorldX, mouseWorldY, true, entry, ex, ey) != 1)
        {
            DropManualEntry();
            return;
        }
        m_gridAllowed = false;
        MoveCursorTo(ex, ey);
        StoreEntryFlags(entry);
        AcceptPoint(ex, ey, m_engine->WorldToDeviceX(ex), m_engine->WorldToDeviceY(ey));
    }
    else if (key == 68)
    {
        if (GetCurrentMode() == ParallelCopyMode)
        {
            askText();
            return;
        }
        float length = 0.0f;
        // Cancelling the length leaves everything as it was. Cancelling the direction keeps the
        // old direction, but the new length is already set and the point is still placed.
        if (!AskFloatRes(m_view, LengthPromptText, length, m_engine->GetImposedDimension()))
            return;
        m_engine->SetImposedDimension(length);
        float direction = 0.0f;
        if (AskFloatRes(m_view, DirectionPromptText, direction, m_engine->GetImposedDirection()))
            m_engine->SetImposedDirection(direction);
        if (!m_noAnchor || m_mode == 70 || m_mode == 80)
        {
            // The direction is in degrees: from anchor (10, 10), length 5 and direction 90 give
            // (10, 15). The band has to be toggled off before the anchor moves, since it is drawn
            // from it.
            const float angle = m_engine->GetImposedDirection();
            const float x = m_anchorX + length * CosDegF(angle);
            const float y = m_anchorY + length * SinDegF(angle);
            ToggleBandIfShown();
            m_anchorX = m_lastX = m_resultX = x;
            m_anchorY = m_lastY = m_resultY = y;
            m_bandEndX = m_mouseX;
            m_bandEndY = m_mouseY;
            m_resultWritten = true;
            EndLoop();
        }
    }
    else if (key == VirtualKey::Control)
    {
        // A result of 0 means that the flag is set, so the control callback runs in that mode
        // alone, and with a band shown.
        if (IsModeFlagClear(CtrlCopyModeFlag) == 0 && BandShown() && m_controlCallback != nullptr)
        {
            CDC* dc = BeginXor();
            if (dc != nullptr)
                m_controlCallback(0.0f, 0.0f, 0.0f, 0.0f, m_engine, dc);
            EndXor(dc);
        }
        m_lastX = mouseWorldX;
        m_lastY = mouseWorldY;
        m_bandEndX = m_mouseX;
        m_bandEndY = m_mouseY;
    }
    else if (key == VirtualKey::Escape || key == VirtualKey::Delete)
        StopInput();
    else if (key >= VirtualKey::PageUp && key <= VirtualKey::Down)
    {
        // With a rotate callback and an anchor, the first four keys of the range turn the figure
        // instead of moving the view; the arrow keys scroll in either case.
        if (m_rotateOn && !m_noAnchor && key <= VirtualKey::Home && m_rotateCallback != nullptr)
        {
            static const float steps[] = {1.0f, -1.0f, -90.0f, 90.0f};
            CDC* dc = BeginXor();
            if (dc != nullptr)
            {
                // The call with angle 0 repeats the present figure under the XOR pen, which takes
                // it off; the second call draws it turned. The step is picked by the key's
                // distance from PageUp, so the table's order has to follow the key codes.
                m_rotateCallback(1, 0.0f, m_anchorX, m_anchorY, mouseWorldX, mouseWorldY, m_engine, dc);
                m_rotateCallback(1, steps[key - VirtualKey::PageUp], m_anchorX, m_anchorY, mouseWorldX, mouseWorldY,
                                 m_engine, dc);
            }
            m_lastX = mouseWorldX;
            m_lastY = mouseWorldY;
            m_bandEndX = m_mouseX;
            m_bandEndY = m_mouseY;
            EndXor(dc);
            return;
        }
        // The preview goes whatever the anchor and mode, as it comes back afterwards.
        auto callPreview = [&] {
            if (!m_previewOn || m_previewCallback == nullptr)
                return;
            CDC* dc = BeginXor();
            if (dc != nullptr)
                m_previewCallback(m_engine->DeviceToWorldX(static_cast<float>(m_bandEndX)),
                                  m_engine->DeviceToWorldY(static_cast<float>(m_bandEndY)), m_engine, dc);
            EndXor(dc);
        };
        callPreview();
        switch (key)
        {
        case VirtualKey::PageUp:
            m_view->ScrollView(170);
            break;
        case VirtualKey::PageDown:
            m_view->ScrollView(171);
            break;
        case VirtualKey::Left:
            m_view->ScrollView(166);
            break;
        case VirtualKey::Up:
            m_view->ScrollView(168);
            break;
        case VirtualKey::Right:
            m_view->ScrollView(167);
            break;
        case VirtualKey::Down:
            m_view->ScrollView(169);
            break;
        case VirtualKey::Home:
            m_view->ZoomInAt(m_mouseX, m_mouseY);
            break;
        default:
            m_view->ZoomOutAt(m_mouseX, m_mouseY);
            break;
        }
        // Redraw leaves the overlay black, so a single toggle is enough to bring the band back;
        // nothing has to be erased first.
        RedrawView();
        ToggleBandIfShown();
        callPreview();
    }
    else if (key == 67 || key == 70)
    {
        if (hooks.setLineTypeAt)
            hooks.setLineTypeAt(m_view, m_engine, m_mouseX, m_mouseY, key == 67 ? 1 : 6);
    }
    else if (key == 69)
    {
        if (BandShown())
        {
            // The band is removed before Reset, which clears the anchor and band flags it is drawn
            // with. The loop then ends normally but without a result, so GetPoint returns 1 and
            // not 0.
            ToggleBandIfShown();
            Reset();
            RestoreCursor();
            EndLoop();
        }
    }
    else if (key == 71)
    {
        // Flips the grid on or off and passes the steps back unchanged; the state read back from
        // the engine is what goes to the profile.
        m_engine->SetGrid(m_engine->IsGridOn() ? 0 : 1, m_engine->GetGridStepX(), m_engine->GetGridStepY());
        redraw();
        GetProgramProfile().WriteProfileInt("Preferences", "Grille", m_engine->IsGridOn());
    }
    else if (key == 82 || key == 90)
    {
        if (key == 90)
            BddRecadrer(m_engine);
        redraw();
        DrawCross(m_engine->WorldToDeviceX(CrossPositionX), m_engine->WorldToDeviceY(CrossPositionY), 1);
    }
    else if (key == 83)
        TemporarySave();
    else if (key == 86)
    {
        // The zoom runs while this input still waits. m_inDialog keeps this input from taking the
        // events meant for it, and the running flag is put back afterwards in case the nested
        // command altered it.
        const int32_t running = InputLoopRunning;
        SetModeFlag(ZoomWindowModeFlag);
        m_inDialog = true;
        m_view->ZoomWindowInteractive();
        m_inDialog = false;
        ClearModeFlag(ZoomWindowModeFlag);
        InputLoopRunning = running;
    }
    else if (key == VirtualKey::F12)
    {
        if (BandShown())
        {
            const int32_t endX = m_bandEndX;
            const int32_t endY = m_bandEndY;
            DrawRubberBand(m_mouseX, m_mouseY, BandMove);
            m_bandEndX = endX;
            m_bandEndY = endY;
        }
        m_view->SetFocus();
    }
}

void CSAISIE::TemporarySave()
{
    // The private work folder, not a shared one under a fixed name another user could plant.
    if (SaveTemporaryCopy() == 1)
        ShowStatusMessage(LanguageLibrary::GetText(SavedText));
    else
        ShowStatusMessage("Problème lors de la sauvegarde");
}

// Returns -1 without a temporary folder, 0 when the drawing could not be written and 1 on success.
// TempCopySaved is set on success alone.
int32_t CSAISIE::SaveTemporaryCopy()
{
    const std::string path = TemporarySavePath();
    if (path.empty())
        return -1;
    if (!WriteDrawingFile(m_engine, path, 0))
        return 0;
    TempCopySaved = 1;
    return 1;
}

// ----- text input -----

int32_t CSAISIE::GetText(std::string& text)
{
    // Returns 1 with the text after Enter, or 0 on cancel with the caller's string untouched. The
    // text is drawn at the anchor, which should be set beforehand; the first DrawTypedText shows a
    // bare caret.
    InputCancelRequested = 0;
    InputLoopRunning = 1;
    m_ended = false;
    if (m_cursor != 0)
    {
        m_previousCursor = m_view->GetCursorShape();
        m_view->SetCursorShape(m_cursor);
    }
    m_typedText.clear();
    m_previousText.clear();
    DrawTypedText();
    RunLoop(Loop::Text);
    RestoreCursor();
    EndInputWait();
    m_noAnchor = 0;
    if (InputCancelRequested)
        return 0;
    text = m_typedText;
    return 1;
}

// Returns true for keys it has used, so they do not reach the view; messages other than a key
// press, and keys without printable text, are let through.
bool CSAISIE::OnTextEvent(const InputMessageData& message)
{
    if (message.message != InputMessage::KeyDown)
        return false;
    const int32_t key = static_cast<int32_t>(message.wParam & 0xFFFF);
    ShowGivenCursor();
    if (key == VirtualKey::F12)
    {
        DrawTypedText();
        m_view->SetFocus();
        return true;
    }
    if (key == VirtualKey::Backspace)
    {
        if (m_typedText.size() >= 2)
        {
            Backspace();
            DrawTypedText();
        }
        else if (m_typedText.size() == 1)
        {
            // Two drawings are needed for the last character. For "a", the first erases "a|" and
            // draws nothing new, as the text is now empty; with the previous text cleared, the
            // second draws the bare caret.
            Backspace();
            DrawTypedText();
            m_previousText.clear();
            DrawTypedText();
        }
        return true;
    }
    if (key == VirtualKey::Enter)
    {
        // With both texts equal, DrawTypedText erases what is shown and does not draw the text
        // again.
        m_previousText = m_typedText;
        DrawTypedText();
        EndLoop();
        return true;
    }
    if (key == VirtualKey::Escape)
    {
        m_previousText = TextSettings.useWindowsFont ? m_typedText : std::string();
        DrawTypedText();
        InputCancelRequested = 1;
        RestoreCursor();
        if (m_loop != nullptr)
            m_loop->quit();
        return true;
    }
    const std::string typed = message.text != nullptr ? message.text : "";
    bool appended = false;
    // Control characters and DEL are dropped. The comparison is unsigned so that bytes from 0x80
    // up, which UTF-8 uses for accented letters, are kept.
    for (const char character : typed)
        if (static_cast<unsigned char>(character) >= 0x20 && character != 0x7F)
        {
            AppendChar(character);
            appended = true;
        }
    if (appended)
        DrawTypedText();
    return appended;
}

// ----- drawing -----

void CSAISIE::PaintBandLine(CDC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

void CSAISIE::PaintOutline(CDC* dc, int32_t ax, int32_t ay, int32_t ex, int32_t ey)
{
    dc->MoveTo(ax, ay);
    dc->LineTo(ex, ay);
    dc->LineTo(ex, ey);
    dc->LineTo(ax, ey);
    dc->LineTo(ax, ay);
}

void CSAISIE::CallBand(BandFunction function, int32_t ex, int32_t ey, CDC* dc)
{
    if (function == nullptr)
        return;
    // Band functions work in world coordinates, so the pixel end is converted here; the anchor is
    // already in world units.
    function(m_anchorX, m_anchorY, m_engine->DeviceToWorldX(static_cast<float>(ex)),
             m_engine->DeviceToWorldY(static_cast<float>(ey)), m_engine, dc);
}

// Here x and y are the new end in pixels, while the old one comes from m_bandEndX and m_bandEndY.
// The anchor and old end must still be those of the last drawing. A toggle ignores x and y.
void CSAISIE::DrawRubberBand(int32_t x, int32_t y, int32_t action)
{
    TraceLog("Elastique Mode " + std::to_string(action));
    const int32_t width = m_engine->GetDeviceWidth();
    const int32_t height = m_engine->GetDeviceBottom();
    const int32_t ax = m_engine->WorldToDeviceX(m_anchorX);
    const int32_t ay = m_engine->WorldToDeviceY(m_anchorY);
    const int32_t ex = m_bandEndX;
    const int32_t ey = m_bandEndY;
    ShowInputStatus();
    if (m_trackOn && m_trackCallback != nullptr)
        m_trackCallback(m_engine->DeviceToWorldX(static_cast<float>(ex)),
                        m_engine->DeviceToWorldY(static_cast<float>(ey)));
    CDC* dc = BeginXor();
    if (dc == nullptr)
        return;
    // How often the new figure is drawn: once to move, twice to finish (nothing stays), never to
    // toggle; the old one is drawn once in every action.
    const int newTimes = action == BandMove ? 1 : action == BandFinish ? 2 : 0;
    switch (m_mode)
    {
    case 10:
        PaintBandLine(dc, ax, ay, ex, ey);
        for (int i = 0; i < newTimes; ++i)
            PaintBandLine(dc, ax, ay, x, y);
        break;
    case 30:
        PaintOutline(dc, ax, ay, ex, ey);
        for (int i = 0; i < newTimes; ++i)
            PaintOutline(dc, ax, ay, x, y);
        break;
    case 40:
        break;
    case 70:
        PaintBandLine(dc, ex, 0, ex, height);
        for (int i = 0; i < newTimes; ++i)
            PaintBandLine(dc, x, 0, x, height);
        break;
    case 80:
        PaintBandLine(dc, 0, ey, width, ey);
        for (int i = 0; i < newTimes; ++i)
            PaintBandLine(dc, 0, y, width, y);
        break;
    // One callback is chosen per drawing: control first, then the band, then the preview band if
    // the left button is up. The control choice is used up by the drawing, so the next one falls
    // back to the others.
    case 100:
        if (action == BandMove || action == BandToggle)
        {
            const int times = action == BandMove ? 1 : 0;
            if (m_controlOn)
            {
                CallBand(m_controlCallback, ex, ey, dc);
                for (int i = 0; i < times; ++i)
                    CallBand(m_controlCallback, x, y, dc);
                m_controlOn = 0;
            }
            else if (m_bandOn)
            {
                CallBand(m_bandCallback, ex, ey, dc);
                for (int i = 0; i < times; ++i)
                    CallBand(m_bandCallback, x, y, dc);
            }
            else if (m_upBandOn && m_leftButtonHeld == 0)
            {
                CallBand(m_upBandCallback, ex, ey, dc);
                for (int i = 0; i < times; ++i)
                    CallBand(m_upBandCallback, x, y, dc);
            }
        }
        else if (action == BandFinish)
        {
            // Finishing does not look at the control callback or the button. The first call
            // removes the old figure, and the other two draw the new one and take it off again.
            BandFunction function = m_bandOn ? m_bandCallback : m_upBandOn ? m_upBandCallback : nullptr;
            if (function != nullptr)
            {
                CallBand(function, ex, ey, dc);
                CallBand(function, x, y, dc);
                CallBand(function, x, y, dc);
            }
        }
        break;
    default:
        break;
    }
    // The context goes back before DrawCross below, which takes one of its own on the same
    // overlay.
    EndXor(dc);
    if (m_mode == 40 && action == BandFinish)
        DrawCross(x, y, 1);
}

void CSAISIE::DrawCross(int32_t x, int32_t y, int32_t halfSize)
{
    // A half size of 1 stands for no visible cross: calls passing it return here, while the typed
    // entry passes 10 and gets one.
    if (halfSize == 1)
        return;
    CDC* dc = BeginXor();
    if (dc == nullptr)
        return;
    PaintBandLine(dc, x - halfSize, y, x + halfSize, y);
    PaintBandLine(dc, x, y - halfSize, x, y + halfSize);
    EndXor(dc);
}

// Erasing is the same XOR drawing again, so position and half size must equal those of the cross
// on screen.
void CSAISIE::EraseCross(int32_t x, int32_t y, int32_t halfSize) { DrawCross(x, y, halfSize); }

// The text from before the change is kept, because DrawTypedText must know what to erase;
// Backspace does the same.
void CSAISIE::AppendChar(char character)
{
    m_previousText = m_typedText;
    m_typedText.push_back(character);
}

void CSAISIE::Backspace()
{
    m_previousText = m_typedText;
    if (!m_typedText.empty())
        m_typedText.pop_back();
}

void CSAISIE::DrawTypedString(CDC* dc, const std::string& text, float height, float angle, int32_t colour)
{
    const bool forceOldFormat = GetProgramProfile().GetProfileInt("Preferences", "FichiersForcerV8", 0) != 0;
    // An empty face, chosen when the profile forces the old format or the Windows font is off,
    // also leaves the text colour unset.
    const std::string face = forceOldFormat || TextSettings.useWindowsFont == 0 ? std::string() : TextSettings.faceName;
    const float slant = TextSettings.style ? -15.0f : 0.0f;
    if (!face.empty())
        dc->SetTextColor(colour);
    DrawTextFrame(dc, m_engine, text, m_anchorX, m_anchorY, height, angle, slant, TextSettings.labelOrigin + 1, 1, face,
                  TextSettings.fontWeight, TextSettings.underline, 0);
}

// Erases the previous text and draws the present one, both with the caret bar at the end. After
// typing "b" behind "a", it removes "a|" and draws "ab|".
void CSAISIE::DrawTypedText()
{
    CDC* dc = m_view->GetDC();
    if (dc == nullptr)
        return;
    if (m_typedText.empty())
    {
        m_textSize = m_engine->GetImposedDimension();
        m_textAngle = m_engine->GetImposedDirection();
    }
    const float height = m_engine->GetImposedDimension();
    const float angle = m_engine->GetImposedDirection();
    TextSettings.size = height;
    TextSettings.orientation = angle;
    // On the overlay white shows a glyph over any background and black takes it away again, so
    // the drawing and erasing colours do not depend on the background setting.
    constexpr int32_t drawColour = 0xFFFFFF;
    constexpr int32_t eraseColour = 0x000000;
    dc->SelectPen(m_xorPen);
    dc->SetROP2(R2_XORPEN);
    // The old text is erased with the size and angle it was drawn with, not the engine's present
    // ones; otherwise a change of size or direction between two keys would leave remains.
    if (!m_previousText.empty())
        DrawTypedString(dc, m_previousText + "|", m_textSize, m_textAngle, eraseColour);
    else
        DrawTypedString(dc, "|", height, angle, m_typedText.empty() ? drawColour : eraseColour);
    if (!m_typedText.empty() && m_typedText != m_previousText)
        DrawTypedString(dc, m_typedText + "|", height, angle, drawColour);
    // Remembered for the next erase, so these are set after the drawing and not before.
    m_textSize = height;
    m_textAngle = angle;
    m_view->ReleaseDC(dc);
}
