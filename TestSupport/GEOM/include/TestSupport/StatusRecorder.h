#pragma once

#include <Services/StatusMessage.h>

#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{
// A status bar that records what the status functions show, installed as the main frame's for
// the life of this object.
class StatusRecorder : public StatusBarTarget
{
public:
    struct PaneText
    {
        int pane;
        std::string text;
        bool operator==(const PaneText& other) const { return pane == other.pane && text == other.text; }
    };

    StatusRecorder() { SetStatusBarTarget(this); }
    ~StatusRecorder() override { SetStatusBarTarget(nullptr); }
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;

    void SetPaneText(const std::string& text, int pane) override { texts.push_back({pane, text}); }
    void SetProgress(int position, int range) override { progress.emplace_back(position, range); }

    // The texts shown in pane 0, in order.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const PaneText& shown : texts)
            if (shown.pane == 0)
                messages.push_back(shown.text);
        return messages;
    }

    std::vector<PaneText> texts;
    std::vector<std::pair<int, int>> progress;
};
} // namespace TestSupport
