/*
 * Asks the user for the criterion of a selection, then lets them settle on one of the entities
 * found. DoSelect reads one or two points through CSAISIE, as m_mode requires, and stores them in
 * m_device or m_world according to m_space. ChooseCandidate works later on m_result and relies on
 * the window, engine and coordinates that DoSelect has left in the object.
 */
#include <Database/CSelect.h>

#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Database/CListSelect.h>
#include <Input/CSAISIE.h>

#include <Database/CBdd.h>
#include <Output/CEG.h>
#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>
#include <Services/ValuePrompt.h>

namespace
{
// Shared by DoSelect and the tracking callback, whose parameters carry coordinates only. It keeps
// its value after DoSelect returns, and 0 means no message is shown.
int32_t SelectPromptId = 0;

void SelectPromptCallback(float /*x*/, float /*y*/)
{
    if (SelectPromptId != 0)
        ShowStatusMessage(LanguageLibrary::GetText(SelectPromptId));
}

struct InputStyle
{
    int32_t cursor;
    int32_t band;
};

InputStyle StyleOf(int32_t mode, int32_t pickCursor)
{
    switch (mode)
    {
    case 10:
        return {pickCursor, 100};
    case 15:
        return {125, 80};
    case 16:
        return {126, 80};
    case 17:
        return {128, 70};
    case 18:
        return {127, 70};
    case 19:
        return {551, 30};
    default:
        return {122, 30};
    }
}

// The assistance of the current selection stays off while a criterion is entered.
class AssistOff
{
public:
    // The destructor puts the saved value back on every way out of DoSelect, including the returns
    // after a cancelled point.
    AssistOff() : m_saved(CurSel.GetAssist()) { CurSel.SetAssist(0); }
    ~AssistOff() { CurSel.SetAssist(m_saved); }
    AssistOff(const AssistOff&) = delete;
    AssistOff& operator=(const AssistOff&) = delete;

private:
    int32_t m_saved;
};

} // namespace

CDC* GetViewDrawingDC(CWnd* window)
{
    auto* view = dynamic_cast<CInputView*>(window);
    return view != nullptr ? view->GetDrawingDC() : window != nullptr ? window->GetDC() : nullptr;
}

void DrawOnView(CWnd* window, CBdd* entity, CEG* engine, int32_t mode)
{
    if (entity == nullptr)
        return;
    CDC* dc = GetViewDrawingDC(window);
    if (dc == nullptr)
        return;
    entity->Draw(dc, engine, mode, nullptr);
    // The window cannot be null here: GetViewDrawingDC gives a null context for a null window, and
    // that case has already returned.
    window->ReleaseDC(dc);
}

int32_t CSelect::DoSelect(CWnd* view, CEG* engine, int32_t promptId)
{
    if (view == nullptr)
        return 0;
    m_window = view;
    if (engine == nullptr)
        return 0;
    m_engine = engine;
    const AssistOff assistOff;
    SelectPromptId = promptId;
    auto* inputView = dynamic_cast<CInputView*>(view);
    if (!IsValidMode(m_mode) || inputView == nullptr)
        return 0;
    // The style is read before the mode is changed below: WindowOwnCursor gets the cursor of its
    // own mode and then goes on as WindowCrossing, which is also what stays in m_mode.
    const InputStyle style = StyleOf(m_mode, GetPickCursor());
    if (m_mode == WindowOwnCursor)
        m_mode = WindowCrossing;

    CSAISIE input(inputView, engine, style.cursor, style.band);
    input.SetTrackCallback(&SelectPromptCallback);
    // Told at once, not at the first mouse move: after a step that went back here (a cancelled
    // vector), the earlier step's prompt would stay.
    SelectPromptCallback(0.0f, 0.0f);
    float values[4] = {};
    const int32_t count = ValueCount(m_mode);
    if (m_mode == PointPick)
    {
        if (!input.GetPoint(values[0], values[1]))
        {
            input.Reset();
            return 0;
        }
    }
    else if (IsWindowMode(m_mode))
    {
        if (!input.GetPoint(values[0], values[1]) || !input.GetPoint(values[2], values[3]))
            return 0;
    }
    else
    {
        float x = 0.0f;
        float y = 0.0f;
        if (!input.GetPoint(x, y))
            return 0;
        // In mode 15 a point at (3, 7) stores 7, and isY(0) below then sends it through
        // WorldToDeviceY. With another line mode 3 is stored and converted as an x.
        values[0] = m_mode == 15 || m_mode == 16 ? y : x;
    }
    // Values of a rectangle alternate x and y; a line stores its one coordinate.
    auto isY = [&](int32_t i) { return count == 1 ? (m_mode == 15 || m_mode == 16) : (i % 2) == 1; };
    for (int32_t i = 0; i < count; ++i)
    {
        if (m_space == 1)
            m_device[i] = isY(i) ? engine->WorldToDeviceY(values[i]) : engine->WorldToDeviceX(values[i]);
        else
            m_world[i] = values[i];
    }
    return 1;
}

int32_t CSelect::ChooseCandidate()
{
    if (m_mode != PointPick)
        return 1;
    // Candidates are numbered from 1. Refused ones are only marked inside the loop, so the numbers
    // up to n stay usable until Compact, after which the count is read again.
    m_result->Renumber();
    const int32_t n = m_result->GetCount();
    int32_t px = 0;
    int32_t py = 0;
    if (m_space == 1)
    {
        px = m_device[0];
        py = m_device[1];
    }
    else if (m_engine != nullptr)
    {
        px = m_engine->WorldToDeviceX(m_world[0]);
        py = m_engine->WorldToDeviceY(m_world[1]);
    }
    if (auto* view = dynamic_cast<CInputView*>(m_window))
        view->ClientToScreen(px, py);
    ValuePromptProvider* provider = GetValuePromptProvider();
    bool accepted = false;
    for (int32_t i = 1; i <= n; ++i)
    {
        CBdd* entity = m_result->GetAt(i);
        if (entity != nullptr)
        {
            entity->SetSelected(1);
            DrawOnView(m_window, entity, m_engine, 4);
        }
        // Without a provider the answer counts as a refusal, so each candidate is marked in turn
        // and the method returns 0.
        const int32_t answer =
            provider != nullptr ? provider->AskQuestionAt(m_window, px, py, LanguageLibrary::GetText(62762)) : 2;
        if (entity != nullptr)
        {
            entity->SetSelected(0);
            DrawOnView(m_window, entity, m_engine, 5);
        }
        if (answer == 1)
        {
            // If the second of four is accepted, the first was marked when it was refused and the
            // third and fourth are marked here, which leaves one entity after Compact.
            for (int32_t j = i + 1; j <= n; ++j)
                m_result->MarkForRemoval(j);
            accepted = true;
            break;
        }
        m_result->MarkForRemoval(i);
    }
    m_result->Compact();
    m_count = m_result->GetCount();
    return accepted ? 1 : 0;
}
