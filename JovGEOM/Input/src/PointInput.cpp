#include <Input/PointInput.h>

#include <Input/CInputView.h>
#include <Input/CSAISIE.h>

#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

namespace
{
constexpr int32_t PointCursor = 159;
constexpr int32_t PointStatusText = 277;

// The status callback reads the prompt of the running input.
int32_t PointPromptId = FirstPointPrompt;

void ShowPointPrompt(float x, float y, CEG* /*engine*/, CDC* /*dc*/)
{
    ShowStatusMessage(GetRealsText(PointPromptId, {x, y}));
    ShowStatusPaneResource(1, PointStatusText);
}
} // namespace

int32_t GestBddGetPoint(CWnd* view, CEG* engine, float* x, float* y, int32_t promptId, int32_t mode)
{
    auto* inputView = dynamic_cast<CInputView*>(view);
    if (inputView == nullptr || engine == nullptr || x == nullptr || y == nullptr)
        return 0;
    CSAISIE input(inputView, engine, PointCursor, mode);
    // A nested input (the zoom window) may change the prompt meanwhile; it is restored after.
    const int32_t savedPrompt = PointPromptId;
    PointPromptId = promptId != 0 ? promptId : FirstPointPrompt;
    input.SetStatusCallback(ShowPointPrompt);
    input.ShowCoordinates(0);
    float px = *x;
    float py = *y;
    const int32_t entered = input.GetPoint(px, py);
    input.Reset();
    PointPromptId = savedPrompt;
    if (entered == 0)
        return 0;
    *x = px;
    *y = py;
    return 1;
}
