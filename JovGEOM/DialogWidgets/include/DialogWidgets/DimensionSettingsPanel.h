#pragma once

#include <QPointer>

#include <cstdint>
#include <string>

struct CoteSettings;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QWidget;

// The modeless panel of the current dimension settings (CurrentCoteSettings). Every change is
// written to the settings at once, so the next dimension made uses it; there is no OK step. The
// object lives for the whole program; only its window comes and goes.
class CDlgCote
{
public:
    static constexpr int32_t TemplateId = 204;

    CDlgCote() = default;
    ~CDlgCote();
    CDlgCote(const CDlgCote&) = delete;
    CDlgCote& operator=(const CDlgCote&) = delete;

    // Builds and shows the panel's window over parent, filled from the current settings; while
    // it is open, the window is only raised.
    void Create(int32_t templateId, QWidget* parent);
    // Closing (Cancel, Escape, the close box): focus back to the parent, the window destroyed,
    // mode flags 35 and 134 cleared. The settings keep their values.
    void Hide();
    // Members and settings back to the defaults, then the controls.
    void ResetDefaults();
    // The open window, or nullptr.
    QWidget* Window() const;

    // Copies of the settings, the scale as the text of edit 1048 (its reciprocal).
    int32_t textAsEntered = 0;
    int32_t askText = 0;
    int32_t askTolerances = 0;
    int32_t listChoice = 0;
    int32_t decimals = 1;
    int32_t direction = 2;
    int32_t option1 = 0;
    int32_t option2 = 0;
    std::string scaleText;

private:
    void Build(QWidget* parent);
    void TakeSettings(const CoteSettings& settings);
    void FillControls();
    // False, with the range message told and no member changed, when edit 1047 is no whole
    // number from 0 to 10.
    bool ReadControls();
    void FocusParent();
    // The handlers: read the controls, then the one setting from its member.
    void OnChanged(int32_t control);

    QPointer<QDialog> m_window;
    QPointer<QWidget> m_parent;
    QCheckBox* m_textAsEntered = nullptr;
    QCheckBox* m_askText = nullptr;
    QCheckBox* m_askTolerances = nullptr;
    QCheckBox* m_option1 = nullptr;
    QCheckBox* m_option2 = nullptr;
    QComboBox* m_list = nullptr;
    QComboBox* m_direction = nullptr;
    QLineEdit* m_decimals = nullptr;
    QLineEdit* m_scale = nullptr;
};

// The program's one panel.
CDlgCote& DlgCote();

// The view's dimension settings command: mode flags 134 and 35 set, the panel created over view.
void OpenDimensionSettingsPanel(QWidget* view);
