#pragma once

#include <Services/MessageBox.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{
// A message-box answerer that records every box, installed for the life of this object (the
// answerer installed before it gets the boxes back afterwards). It answers from the script in
// answers first, then with choose when set, then with afterwards when set, and otherwise with
// the style's default button, as pressing Enter would.
class MessageRecorder : public MessageBoxAnswerer
{
public:
    using Chooser = std::function<int32_t(const MessageBoxRequest&)>;

    MessageRecorder() : m_previous(GetMessageBoxAnswerer()) { SetMessageBoxAnswerer(this); }
    // Every box answered alike.
    explicit MessageRecorder(int32_t everyAnswer) : MessageRecorder() { afterwards = everyAnswer; }
    // The boxes answered in turn, then each further one with whenUsedUp.
    MessageRecorder(std::vector<int32_t> script, int32_t whenUsedUp) : MessageRecorder()
    {
        answers = std::move(script);
        afterwards = whenUsedUp;
    }
    // Each box answered as choose says.
    explicit MessageRecorder(Chooser chooser) : MessageRecorder() { choose = std::move(chooser); }
    ~MessageRecorder() override { SetMessageBoxAnswerer(m_previous); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int32_t Answer(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        if (!answers.empty())
        {
            const int32_t answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        if (choose)
            return choose(request);
        return afterwards ? *afterwards : DefaultAnswer(request.style);
    }

    // The texts shown, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : boxes)
            texts.push_back(box.text);
        return texts;
    }
    // How many boxes were shown.
    int Count() const { return static_cast<int>(boxes.size()); }
    // How many of them had the buttons of type (MB_OK, MB_YESNO, ...).
    int CountOf(uint32_t type) const
    {
        int count = 0;
        for (const MessageBoxRequest& box : boxes)
            count += (box.style & MB_TYPEMASK) == type;
        return count;
    }

    std::vector<MessageBoxRequest> boxes;
    std::vector<int32_t> answers;
    Chooser choose;
    std::optional<int32_t> afterwards;

private:
    MessageBoxAnswerer* m_previous;
};
} // namespace TestSupport
