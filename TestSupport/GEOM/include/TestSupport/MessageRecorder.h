#pragma once

#include <Services/MessageBox.h>

#include <string>
#include <vector>

namespace TestSupport
{
// A message-box answerer that records every box and answers its default button, installed for
// the life of this object.
class MessageRecorder : public MessageBoxAnswerer
{
public:
    MessageRecorder() { SetMessageBoxAnswerer(this); }
    ~MessageRecorder() override { SetMessageBoxAnswerer(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    int32_t Answer(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        return DefaultAnswer(request.style);
    }

    // The texts shown, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::vector<MessageBoxRequest> boxes;
};
} // namespace TestSupport
