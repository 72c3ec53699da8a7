/*
 * Routes message boxes and file name prompts through one replaceable object, so callers ask Get()
 * without knowing who answers. Until an object is installed, a logging fallback writes the text to
 * the log and gives the cautious answer. The scripted variant records what it was asked and
 * replies from queues filled beforehand.
 */
#include <Jov3D/Jov3DMessages.h>

#include <Journal/CGlobalLog.h>

namespace
{
// The answer a box gives when nobody can read it: never the one that goes ahead.
CJov3DMessages::Answer CautiousAnswer(CJov3DMessages::Buttons buttons)
{
    switch (buttons)
    {
    case CJov3DMessages::Buttons::Ok:
        return CJov3DMessages::Answer::Ok;
    case CJov3DMessages::Buttons::YesNo:
        return CJov3DMessages::Answer::No;
    // OkCancel and YesNoCancel both end here.
    default:
        return CJov3DMessages::Answer::Cancel;
    }
}

class LoggingMessages : public CJov3DMessages
{
public:
    Answer ShowMessage(const std::string& text, Buttons buttons) override
    {
        JOV_LOG(nsCLog::WARNING, "CJov3DMessages::ShowMessage", text);
        return CautiousAnswer(buttons);
    }
    std::string PromptFileName(const std::string& title, const std::string&, const std::string&) override
    {
        JOV_LOG(nsCLog::WARNING, "CJov3DMessages::PromptFileName", title);
        // An empty name stands for no choice, as when a scripted queue runs out.
        return std::string();
    }
};

std::unique_ptr<CJov3DMessages>& Installed()
{
    static std::unique_ptr<CJov3DMessages> installed;
    return installed;
}
} // namespace

// The previous object is destroyed here, so references taken from Get() earlier must not outlive
// this call. Passing null brings the logging fallback back.
void CJov3DMessages::Install(std::unique_ptr<CJov3DMessages> messages) { Installed() = std::move(messages); }

CJov3DMessages& CJov3DMessages::Get()
{
    static LoggingMessages fallback;
    std::unique_ptr<CJov3DMessages>& installed = Installed();
    return installed ? *installed : static_cast<CJov3DMessages&>(fallback);
}

CJov3DMessages::Answer CJov3DScriptedMessages::ShowMessage(const std::string& text, Buttons buttons)
{
    // Recorded before the queue is looked at, so unanswered boxes are listed too.
    shown.push_back(text);
    if (answers.empty())
        return CautiousAnswer(buttons);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string CJov3DScriptedMessages::PromptFileName(const std::string& title, const std::string& proposed,
                                                   const std::string& filter)
{
    prompts.push_back(Prompt{title, proposed, filter});
    if (fileNames.empty())
        return std::string();
    std::string name = fileNames.front();
    fileNames.pop_front();
    return name;
}
