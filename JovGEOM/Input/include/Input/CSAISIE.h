#pragma once

#include <Framework/CPen.h>

#include <cstdint>
#include <functional>
#include <string>

class CDC;
class CEG;
class CInputView;
class QEventLoop;
class QObject;
class TabletContext;
struct InputMessageData;
struct CoordinateEntry;

// Process-wide input state, shared by every CSAISIE and read by the view's command handlers.
// 1 stops the running input loop at its next test; cleared when an input loop starts.
extern int32_t InputCancelRequested;
// 1 while an input loop waits.
extern int32_t InputLoopRunning;
// The last point placed: the base of relative keyboard entry.
extern float CrossPositionX;
extern float CrossPositionY;
extern int32_t CrossShown;
// What status pane 2 shows: 0 extremity, 1 middle, 2 intersection, 4 keyboard entry.
extern int32_t SnapStatusCode;
// 73 while an intersection snap runs, else 0.
extern int32_t IntersectionSnapActive;
extern int32_t ManualLockX;
extern int32_t ManualLockY;
extern int32_t ManualRelative;
// 1 after a successful temporary save (key S).
extern int32_t TempCopySaved;

// Writing the current drawing to a file (GestFicWrite, Files/GestFic.h) belongs to the file layer
// above the input, which installs it here (Files/src/GestFicWrite.cpp). WriteDrawingFile answers
// what the writer does, 0 without one.
using DrawingFileWriter = int32_t (*)(CEG* engine, const std::string& path, int32_t format);
void SetDrawingFileWriter(DrawingFileWriter writer);
int32_t WriteDrawingFile(CEG* engine, const std::string& path, int32_t format);

// Sets InputCancelRequested and wakes the innermost waiting loop, so that it ends with 0.
void RequestInputCancel();
// How the view runs a command: while an input loop waits, the loop is stopped and the command
// is posted again (a queued invocation on context), to run once the waiting command has ended;
// otherwise it runs now.
void StartViewCommand(QObject* context, const std::function<void()>& command);

// The temporary save of the S key: "$tempo.des" in the user's private work folder.
std::string TemporarySavePath();

// What the snapping and the entity commands fill in later; the loop works without them. Each
// snap answers true with the point found.
struct InputHooks
{
    using PointSnap = std::function<bool(CInputView* view, CEG* engine, int32_t dx, int32_t dy, float& x, float& y)>;
    PointSnap extremity;    // Tab, numeric +, 187
    PointSnap middle;       // 6, M, numeric -, 222
    PointSnap intersection; // I, numeric *
    // The snap search of each mouse move: true with the singular point near (dx, dy) and its kind.
    std::function<bool(CInputView* view, CEG* engine, int32_t dx, int32_t dy, bool hasAnchor, float anchorX,
                       float anchorY, float& x, float& y, int32_t& kind)>
        track;
    // Keys C (line type 1) and F (line type 6): retype the entities at the mouse.
    std::function<void(CInputView* view, CEG* engine, int32_t dx, int32_t dy, int32_t lineType)> setLineTypeAt;
    // The Delete key of the tablet input: delete the entities at the cursor. Like the keys C and
    // F, it changes the drawing inside another command: the hook tells the document.
    std::function<void(CInputView* view, CEG* engine, int32_t dx, int32_t dy)> deleteAt;
};
InputHooks& GetInputHooks();

// The default track callback: string 41452 in status pane 0.
void ShowInputPrompt(float x, float y);
// Status panes 2 to 4: the snap kind, "XMa", "YMa".
void ShowInputStatus();

// The interactive input of a point or a text on the view. A tool builds one per command,
// installs its callbacks and calls GetPoint once per point. Each call runs a nested event loop
// that reads the view's events through an event filter: it tracks the cursor, draws the rubber
// band and the tool's previews in xor on the view's overlay, and offers keyboard entry, zoom,
// scroll and the temporary save. Rubber-band modes: 10 line from the anchor, 30 rectangle on
// the anchor, 40 none, 70 vertical line, 80 horizontal line, 100 the tool's callbacks.
class CSAISIE
{
public:
    using TrackFunction = void (*)(float x, float y);
    using BandFunction = void (*)(float ax, float ay, float x, float y, CEG* engine, CDC* dc);
    using PreviewFunction = void (*)(float x, float y, CEG* engine, CDC* dc);
    using RotateFunction = void (*)(int32_t on, float step, float ax, float ay, float x, float y, CEG* engine, CDC* dc);
    using MessageFunction = void (*)(float x, float y);

    // The band actions of DrawRubberBand.
    static constexpr int32_t BandMove = 1;
    static constexpr int32_t BandFinish = 2;
    static constexpr int32_t BandToggle = 3;

    CSAISIE(CInputView* view, CEG* engine, int32_t cursor, int32_t mode);
    virtual ~CSAISIE();
    CSAISIE(const CSAISIE&) = delete;
    CSAISIE& operator=(const CSAISIE&) = delete;

    // 1 with (x, y) in world units, or 0 when input was stopped (x and y then as given).
    virtual int32_t GetPoint(float& x, float& y);
    // The point from the tablet: packets of context (world = tablet counts times the scales)
    // place the cursor and the tablet's buttons give the point: 0 accepts it, 1 calls the
    // message callback and accepts it, 2 accepts the nearest extremity (then the rotation
    // callback with the steps 0 and 91), 3 calls the rotation callback with 0 and 5 (a lift,
    // for the digitizer). Keys: Esc stops, Delete, C and F change the entities at the cursor,
    // R redraws, S saves the temporary copy (no message), F9 and F11 switch the keyboard-entry
    // locks. 1 with (x, y), 0 when stopped; no grid rounding. A null context reads keys only.
    virtual int32_t GetPointEx(float& x, float& y, TabletContext* context, float xScale, float yScale);
    // 1 with the typed text when Enter ends the entry, 0 when stopped.
    virtual int32_t GetText(std::string& text);
    virtual int32_t GetState() { return m_state; }
    // Device position, action 1 move, 2 finish, 3 toggle.
    virtual void DrawRubberBand(int32_t x, int32_t y, int32_t action);
    virtual void DrawTypedText();
    virtual void Hook() {}
    virtual void AppendChar(char character);
    virtual void Backspace();
    // Two xor lines crossing at (x, y); a half-size of 1 draws nothing.
    virtual void DrawCross(int32_t x, int32_t y, int32_t halfSize);
    virtual void EraseCross(int32_t x, int32_t y, int32_t halfSize);

    // state, mouse and band positions 0, the anchor forgotten, band, preview, track and message
    // callbacks off; the rotation and Ctrl callbacks stay.
    void Reset();
    void SetAnchor(float x, float y);
    void MoveCursorTo(float x, float y);
    void ShowCursorCross();
    void ShowCoordinates(int32_t on);
    const std::string& GetTypedText() const { return m_typedText; }
    void ClearTypedText() { m_typedText.clear(); }
    void ClearInputStatus();

    void SetTrackCallback(TrackFunction function);
    void SetRubberBandCallback(BandFunction function);
    void SetPreviewCallback(BandFunction function);
    void SetStatusCallback(PreviewFunction function);
    void SetRotateKeyCallback(RotateFunction function);
    void SetControlKeyCallback(BandFunction function);
    void SetMessageCallback(MessageFunction function, uint32_t message, uint32_t wParam, uint32_t lParam);

    // A left-button release far from its press gives the point as a click there would: a press
    // and drag then enters a pair of points. A release where the button went down does nothing.
    void AcceptDragRelease(bool on) { m_dragRelease = on; }

    bool HasAnchor() const { return m_noAnchor == 0; }
    float GetAnchorX() const { return m_anchorX; }
    float GetAnchorY() const { return m_anchorY; }
    float GetLastX() const { return m_lastX; }
    float GetLastY() const { return m_lastY; }

private:
    friend class InputEventFilter;
    enum class Loop
    {
        Point,
        Text,
        Tablet
    };

    // The filter's entry: true when the event is taken (not dispatched further).
    bool OnViewEvent(const InputMessageData& message);
    bool OnTextEvent(const InputMessageData& message);
    bool OnTabletEvent(const InputMessageData& message);
    void OnTabletPacket(uint32_t serial);
    void OnTabletKey(int32_t key);
    void CallRotate(float step1, float step2, float x, float y);
    void OnCursorCrossing(bool inside);
    // The entry of both point inputs: the flags, the given cursor, no Ctrl band.
    void BeginPointInput();
    // The message the message callback was installed for.
    bool MatchesMessageFilter(const InputMessageData& message) const;
    int32_t RunLoop(Loop kind);
    void EndLoop();
    // InputLoopRunning after a loop ended: still 1 while a loop outside this one waits.
    void EndInputWait();
    int32_t FinishPoint(float& x, float& y);

    bool BandShown() const;
    void ToggleBandIfShown();
    void ErasePreview();
    void DrawPreviewAt(int32_t dx, int32_t dy);
    void RedrawView();
    void AcceptPoint(float x, float y, int32_t dx, int32_t dy);
    void AlignToAnchor(int32_t dx, int32_t dy, float& x, float& y) const;
    void AlignDeviceToAnchor(int32_t& dx, int32_t& dy) const;
    void OnClick(uint32_t lParam);
    void OnTrack(uint32_t wParam, uint32_t lParam);
    void OnKey(int32_t key);
    void OnSnapKey(const InputHooks::PointSnap& snap, int32_t statusCode);
    // The keyboard entry dialog with texts (textX, textY), based on the cross position, with a
    // cross of half-size 10 shown meanwhile when asked: 1 on OK with the entered values in out
    // and the dialog's fields in entry (the caller stores the flags), 2 on Cancel.
    int32_t RunManualEntry(float textX, float textY, bool withCross, CoordinateEntry& entry, float& outX, float& outY);
    void TemporarySave();
    // 1 saved (TempCopySaved set), 0 the write failed, -1 there is no work folder.
    int32_t SaveTemporaryCopy();
    void StopInput();
    void PaintBandLine(CDC* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void PaintOutline(CDC* dc, int32_t ax, int32_t ay, int32_t ex, int32_t ey);
    void CallBand(BandFunction function, int32_t ex, int32_t ey, CDC* dc);
    CDC* BeginXor();
    void EndXor(CDC* dc);
    void DrawTypedString(CDC* dc, const std::string& text, float height, float angle, int32_t colour);
    void RestoreCursor();
    void ShowGivenCursor();

    int32_t m_mode;
    int32_t m_state = 0;
    int32_t m_leftButtonHeld = 0;
    int32_t m_cursor;
    int32_t m_previousCursor = 0;
    CInputView* m_view;
    CEG* m_engine;
    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;
    int32_t m_trackOn = 0;
    std::string m_typedText;
    std::string m_previousText;
    float m_textSize = 0.0f;
    float m_textAngle = 0.0f;
    float m_crossX;
    float m_crossY;
    int32_t m_crossShown = 0;
    CPen m_xorPen;
    TrackFunction m_trackCallback = nullptr;
    BandFunction m_bandCallback = nullptr;
    int32_t m_bandOn = 0;
    PreviewFunction m_previewCallback = nullptr;
    int32_t m_previewOn = 0;
    BandFunction m_upBandCallback = nullptr;
    int32_t m_upBandOn = 0;
    RotateFunction m_rotateCallback = nullptr;
    int32_t m_rotateOn = 0;
    BandFunction m_controlCallback = nullptr;
    int32_t m_controlOn = 0;
    MessageFunction m_messageCallback = nullptr;
    int32_t m_messageOn = 0;
    uint32_t m_message = 0;
    uint32_t m_messageWParam = 0;
    uint32_t m_messageLParam = 0;
    int32_t m_bandEndX = 0;
    int32_t m_bandEndY = 0;
    float m_anchorX = 0.0f;
    float m_anchorY = 0.0f;
    float m_lastX = 0.0f;
    float m_lastY = 0.0f;
    float m_panX = 0.0f;
    float m_panY = 0.0f;
    int32_t m_noAnchor = 1;

    // The running loop's state.
    QEventLoop* m_loop = nullptr;
    bool m_ended = false;
    bool m_gridAllowed = false;
    bool m_insideView = false;
    // A dialog or a nested command runs: the view's events are not this loop's meanwhile.
    bool m_inDialog = false;
    bool m_textLoop = false;
    bool m_tabletLoop = false;
    TabletContext* m_tablet = nullptr;
    float m_tabletScaleX = 1.0f;
    float m_tabletScaleY = 1.0f;
    bool m_firstPacket = false;
    bool m_snapPending = false;
    bool m_dragRelease = false;
    bool m_leftHeld = false;
    int32_t m_pressX = 0;
    int32_t m_pressY = 0;
    float m_snapX = 0.0f;
    float m_snapY = 0.0f;
    // The point a loop hands back, and whether the loop wrote it.
    float m_resultX = 0.0f;
    float m_resultY = 0.0f;
    bool m_resultWritten = false;
};

// The coordinate of a keyboard entry: a text beginning with "r" or "R" is an offset from base,
// the rest an arithmetic expression (empty is 0). False for a text that is no expression.
bool TryParseCoordinate(const std::string& text, float base, float& value);
// As TryParseCoordinate, with what the expression reader gives for an unreadable text.
float ParseCoordinate(const std::string& text, float base);
