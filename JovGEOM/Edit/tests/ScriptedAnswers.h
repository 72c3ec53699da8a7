#pragma once

// Message boxes answered as a test says.

#include <Services/MessageBox.h>

#include <string>
#include <utility>
#include <vector>

// Yes or No in turn to every box, the texts asked kept; No once the answers run out.
class Answers : public MessageBoxAnswerer
{
public:
    explicit Answers(std::vector<int32_t> answers) : m_answers(std::move(answers)) { SetMessageBoxAnswerer(this); }
    ~Answers() override { SetMessageBoxAnswerer(nullptr); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;
    int32_t Answer(const MessageBoxRequest& request) override
    {
        asked.push_back(request.text);
        if (m_answers.empty())
            return IDNO;
        const int32_t answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }
    std::vector<std::string> asked;

private:
    std::vector<int32_t> m_answers;
};
