#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

// How the 3D program asks the user: message boxes and the file-name prompt of save and
// save-as. The program installs the QMessageBox answerer once; tests and batch runs install an
// answerer of their own. Main thread only.
class CJov3DMessages
{
public:
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    CJov3DMessages() = default;
    CJov3DMessages(const CJov3DMessages&) = delete;
    CJov3DMessages& operator=(const CJov3DMessages&) = delete;
    virtual ~CJov3DMessages() = default;

    virtual Answer ShowMessage(const std::string& text, Buttons buttons) = 0;
    // The path chosen for a save (proposed is the name offered first); empty when cancelled.
    virtual std::string PromptFileName(const std::string& title, const std::string& proposed,
                                       const std::string& filter) = 0;

    // The installed answerer (owned from now on); null goes back to the default, which logs
    // each text and answers Ok, No or Cancel, so nothing is overwritten without a person.
    static void Install(std::unique_ptr<CJov3DMessages> messages);
    static CJov3DMessages& Get();
};

// Shows QMessageBox and QFileDialog; needs a QApplication.
class CJov3DQtMessages : public CJov3DMessages
{
public:
    Answer ShowMessage(const std::string& text, Buttons buttons) override;
    std::string PromptFileName(const std::string& title, const std::string& proposed,
                               const std::string& filter) override;
};

// Answers from a script and records what was asked, for tests and batch runs. Once the script
// is used up, messages get Ok, No or Cancel and prompts are cancelled.
class CJov3DScriptedMessages : public CJov3DMessages
{
public:
    struct Prompt
    {
        std::string title;
        std::string proposed;
        std::string filter;
    };

    Answer ShowMessage(const std::string& text, Buttons buttons) override;
    std::string PromptFileName(const std::string& title, const std::string& proposed,
                               const std::string& filter) override;

    std::deque<Answer> answers;
    std::deque<std::string> fileNames;
    std::vector<std::string> shown;
    std::vector<Prompt> prompts;
};
