#pragma once

#include <Services/ValuePrompt.h>

class QWidget;

// Runs the value prompts with the program's dialogs (CValeur, CValXY, CDlgSelectGroup, CSaisie2DManuelle, CValidate),
// owned by the window given at construction (the main window; null for none). The main window installs one with
// SetValuePromptProvider.
class QtValuePromptProvider : public ValuePromptProvider
{
public:
    explicit QtValuePromptProvider(QWidget* owner = nullptr) : m_owner(owner) {}

    bool AskValue(CWnd* parent, const std::string& prompt, std::string& answer,
                  const PromptAnswerCheck& check) override;
    bool AskTwoValues(CWnd* parent, std::string& x, std::string& y, const PromptAnswerCheck& check) override;
    bool AskGroup(CWnd* parent, CSuperBase* database, uint8_t& group) override;
    // The keyboard coordinate entry CSaisie2DManuelle.
    bool AskCoordinates(CWnd* parent, CoordinateEntry& entry, const PromptAnswerCheck& checkX,
                        const PromptAnswerCheck& checkY) override;
    // The confirmation CValidate beside the point.
    int32_t AskConfirm(CWnd* parent, int32_t screenX, int32_t screenY) override;
    int32_t AskQuestionAt(CWnd* parent, int32_t screenX, int32_t screenY, const std::string& question) override;
    // A list to choose from (the cutting-table post-processor of a CNC import).
    bool AskChoice(CWnd* parent, const std::string& title, const std::vector<std::string>& items,
                   int32_t& index) override;
    // The work-file choice CRestSauv.
    bool AskRestoreChoice(CWnd* parent, int32_t& choice) override;
    // The result dialog CInfoResu.
    int32_t ShowReport(CWnd* parent, const std::string& text) override;
    bool AskSaveFile(CWnd* parent, const std::string& filter, const std::string& title, const std::string& folder,
                     const std::string& defaultExtension, std::string& path) override;
    bool AskOpenFile(CWnd* parent, const std::string& filter, const std::string& folder,
                     const std::string& defaultExtension, std::string& path) override;

    // The questionnaire dialog CQuest on the questionnaire; true when it ends with OK.
    bool AskQuestionnaire(CWnd* parent, CBddQuestionnaire& questionnaire) override;

private:
    QWidget* m_owner;
};
