#pragma once

// A view, an engine and a scripted input source for the input loop tests: the script posts
// mouse moves, clicks and keys to the view's event object before GetPoint runs, and the loop
// reads them as a user's.

#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Input/VirtualKeys.h>
#include <Input/CSingularPointEvaluator.h>

#include <Database/ModeFlags.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/HostApplication.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Answers the prompts as the test says.
class ScriptedPrompts : public ValuePromptProvider
{
public:
    ScriptedPrompts() { SetValuePromptProvider(this); }
    ~ScriptedPrompts() override { SetValuePromptProvider(nullptr); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    bool AskValue(CWnd*, const std::string&, std::string& answer, const PromptAnswerCheck& check) override
    {
        ++valueAsked;
        if (values.empty())
            return false;
        answer = values.front();
        values.erase(values.begin());
        return !check || check(answer);
    }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return false; }
    // Each answer is tried in turn until both checks accept it, as a user retyping after a
    // refusal would; false when none is left (Cancel).
    bool AskCoordinates(CWnd*, CoordinateEntry& entry, const PromptAnswerCheck& checkX,
                        const PromptAnswerCheck& checkY) override
    {
        ++coordinatesAsked;
        shown.push_back(entry);
        while (!coordinates.empty())
        {
            const CoordinateEntry answer = coordinates.front();
            coordinates.erase(coordinates.begin());
            if (answer.textX == "<cancel>")
                return false;
            if ((checkX && !checkX(answer.textX)) || (checkY && !checkY(answer.textY)))
            {
                ++refused;
                continue;
            }
            entry = answer;
            return true;
        }
        return false;
    }
    int32_t AskConfirm(CWnd*, int32_t screenX, int32_t screenY) override
    {
        confirmAt.emplace_back(screenX, screenY);
        if (confirmations.empty())
            return 2;
        const int32_t answer = confirmations.front();
        confirmations.erase(confirmations.begin());
        return answer;
    }

    std::vector<std::string> values;
    std::vector<CoordinateEntry> coordinates;
    std::vector<CoordinateEntry> shown;
    std::vector<int32_t> confirmations;
    std::vector<std::pair<int32_t, int32_t>> confirmAt;
    int valueAsked = 0;
    int coordinatesAsked = 0;
    int refused = 0;
};

class InputLoopFixture
{
public:
    // A view of width x height pixels showing the world window from (xMin, yMin), pixelsPerUnit
    // pixels to a unit.
    InputLoopFixture(int32_t width = 400, int32_t height = 300, float xMin = 0.0f, float yMin = 0.0f,
                     float pixelsPerUnit = 1.0f)
    {
        engine.SetDeviceSize(width, height, static_cast<float>(width) / pixelsPerUnit);
        engine.SetWindow(xMin, yMin, xMin + static_cast<float>(width) / pixelsPerUnit,
                         yMin + static_cast<float>(height) / pixelsPerUnit);
        view = std::make_unique<CInputView>(&engine, nullptr, &target, width, height);
        InputCancelRequested = 0;
        InputLoopRunning = 0;
        ManualLockX = ManualLockY = 0;
        ManualRelative = 1;
        CrossPositionX = CrossPositionY = 0.0f;
        TempCopySaved = 0;
        ResetModeFlags();
        SetModeFlag(0);
        ForgetHeldKeys();
    }

    // One snapping evaluation at a device point as the input loop makes it, within the 4 pixels of
    // the aperture; without a reference in force, a passive one at (10, 20).
    bool EvaluateSnap(int32_t dx, int32_t dy, const CJovPoint* reference, CJovPoint& point, int32_t& kind)
    {
        CSingularPointEvaluator evaluator;
        evaluator.SetContext(&engine, view.get());
        evaluator.SetTolerance(engine.DeviceToWorldLength(4.0f));
        if (reference)
            evaluator.SetReference(*reference);
        else
            evaluator.SetPassiveReference(CJovPoint(10.0f, 20.0f));
        return evaluator.Evaluate(&point, &kind, dx, dy);
    }

    void Move(int x, int y, Qt::MouseButtons buttons = Qt::NoButton)
    {
        Post(new QMouseEvent(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, buttons, Qt::NoModifier));
    }
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        Post(new QMouseEvent(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), button, button, Qt::NoModifier));
    }
    void Release(int x, int y, Qt::MouseButton button)
    {
        Post(new QMouseEvent(QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y), button, Qt::NoButton,
                             Qt::NoModifier));
    }
    // A move to the point and a left click there.
    void Click(int x, int y)
    {
        Move(x, y);
        Press(x, y);
        Release(x, y, Qt::LeftButton);
    }
    // A keystroke: the key goes down and up again.
    void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        Post(new QKeyEvent(QEvent::KeyPress, qtKey, modifiers, text));
        Post(new QKeyEvent(QEvent::KeyRelease, qtKey, modifiers, text));
    }
    // Clicks at the world points (a NaN x is Escape), then Escape often enough to end any tool,
    // then run; what the tool left unread is dropped once it returns.
    struct WorldPoint
    {
        float x, y;
    };
    template <typename Run>
    auto Drive(const std::vector<WorldPoint>& clicks, Run run)
    {
        for (const WorldPoint& p : clicks)
            if (std::isnan(p.x))
                Key(Qt::Key_Escape);
            else
                Click(engine.WorldToDeviceX(p.x), engine.WorldToDeviceY(p.y));
        for (int i = 0; i < 4; ++i)
            Key(Qt::Key_Escape);
        auto result = run();
        QCoreApplication::removePostedEvents(&target);
        return result;
    }
    // Runs when the loop reaches this point of the script.
    void Then(std::function<void()> step) { QMetaObject::invokeMethod(&target, std::move(step), Qt::QueuedConnection); }
    void Post(QEvent* event) { QCoreApplication::postEvent(&target, event); }
    // The white pixels of the overlay.
    int OverlayPixels() const;
    std::vector<std::pair<int, int>> OverlayPoints() const;

    HostApplication application{true};
    ScriptedPrompts prompts;
    QObject target;
    CEG engine;
    std::unique_ptr<CInputView> view;
};

// The current selection's settings a test changes, and the base it attaches (nothing attached at
// the end), given back as they were.
// The current selection's settings as they were, put back when this object goes.
class SavedSelectionSettings
{
public:
    SavedSelectionSettings()
        : m_auto(CurSel.GetAutoValidate()), m_aperture(CurSel.GetPixelAperture()), m_option(CurSel.GetListOption()),
          m_mode(CurSel.GetSelectionMode()), m_space(CurSel.GetCoordinateSpace()), m_assist(CurSel.GetAssist())
    {
    }
    ~SavedSelectionSettings()
    {
        CurSel.SetAutoValidate(m_auto, 0);
        CurSel.SetPixelAperture(m_aperture);
        CurSel.SetListOption(m_option);
        CurSel.SetSelectionMode(m_mode);
        CurSel.SetCoordinateSpace(m_space);
        CurSel.SetAssist(m_assist);
    }
    SavedSelectionSettings(const SavedSelectionSettings&) = delete;
    SavedSelectionSettings& operator=(const SavedSelectionSettings&) = delete;

private:
    int32_t m_auto, m_aperture, m_option, m_mode, m_space, m_assist;
};

class SelectionSettingsGuard : SavedSelectionSettings
{
public:
    explicit SelectionSettingsGuard(CSuperBase* attach) { GestBddAttachBase(attach); }
    ~SelectionSettingsGuard()
    {
        GestBddDetachBase();
        DocBase = nullptr;
        bBaseAttache = 0;
    }
};
