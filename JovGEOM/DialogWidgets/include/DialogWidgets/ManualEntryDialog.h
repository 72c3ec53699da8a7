#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Services/ValuePrompt.h>

#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

// The keyboard coordinate entry: the X field (control 1007), the Y field (1008), each at most
// 256 characters, and the check boxes lock X (1051), lock Y (1052) and relative (1250). With
// relative set the fields open on "R", the typed text following the letter. A field whose text
// is no coordinate expression is refused on OK (its check says why) and the dialog stays open.
// Tab and Down go to the Y field, Shift+Tab and Up back to X; Enter is OK, Escape Cancel.
class CSaisie2DManuelle : public CModalDialog
{
public:
    static constexpr int MaxTextLength = 256;

    explicit CSaisie2DManuelle(QWidget* parent);

    // The proposed point, as "%f" texts.
    void SetTexts(float x, float y);
    void SetBase(float x, float y);
    void SetLocks(int32_t x, int32_t y);
    void SetRelative(int32_t flag) { relative = flag; }
    int32_t GetLockX() const { return lockX; }
    int32_t GetLockY() const { return lockY; }
    int32_t GetRelative() const { return relative; }
    // The coordinates of the texts, relative ones added to the base.
    float GetX() const;
    float GetY() const;
    // Checks asked on OK for the X and the Y text.
    void SetChecks(PromptAnswerCheck checkX, PromptAnswerCheck checkY);

    std::string textX;
    std::string textY;
    int32_t lockX = 0;
    int32_t lockY = 0;
    int32_t relative = 1;
    float baseX = 0.0f;
    float baseY = 0.0f;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Showing a dialog hands its focus field a tab focus, which selects all; the selection of
    // the opening is made again after it.
    void setVisible(bool visible) override;

private:
    void HideField(QLineEdit* field);
    void PushToControls();
    void ReadControls();
    void FocusField(QLineEdit* field);
    void OnRelativeClicked();

    QLineEdit* m_editX = nullptr;
    QLineEdit* m_editY = nullptr;
    QCheckBox* m_lockX = nullptr;
    QCheckBox* m_lockY = nullptr;
    QCheckBox* m_relative = nullptr;
    QLineEdit* m_openingField = nullptr;
    PromptAnswerCheck m_checkX;
    PromptAnswerCheck m_checkY;
};
