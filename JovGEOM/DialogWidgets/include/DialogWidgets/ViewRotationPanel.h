#pragma once

#include <Dialogs/ViewRotationPanel.h>

#include <QPointer>

#include <array>
#include <cstdint>

class CEG;
class CWnd;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QSlider;
class QWidget;

// The modeless 3D view panel: sliders 1153 (x), 1157 (y), 1154 (z) and 1155 (picked axis), their
// fields 1007 to 1010, the presets 1003, the axis pick 1158, the viewpoint dialog 1004 and the
// re-frame box 1164. One object for the program; its window comes and goes with mode flag 111.
class CCtrl3DEx
{
public:
    static constexpr int32_t TemplateId = 235;
    static constexpr int32_t ModeFlag = 111;

    CCtrl3DEx() = default;
    ~CCtrl3DEx();
    CCtrl3DEx(const CCtrl3DEx&) = delete;
    CCtrl3DEx& operator=(const CCtrl3DEx&) = delete;

    void SetAngleTargets(float* x, float* y) { m_rules.SetAngleTargets(x, y); }
    // The window over the view, initialised; while it is open it is only raised.
    void CreatePanel(int32_t templateId, CWnd* view, CEG* engine);
    void LoadStoredAngles();
    void SyncFromView();
    // OK, Cancel and the close box: the x, y and z texts stored, mode flag 111 cleared, the
    // window destroyed.
    void Close();

    QDialog* Window() const { return m_window.data(); }
    const ViewRotationPanel& Rules() const { return m_rules; }

private:
    void Build(QWidget* parent);
    void PushForm();
    void ReadForm();
    // Re-frames when the box is ticked, then redraws the view at once.
    void Finish(bool changed);
    void OnSlider(ViewRotationPanel::Control slider);
    void OnText(ViewRotationPanel::Control field);
    void OnPreset();
    void OnPickAxis();
    void OnViewpoint();

    ViewRotationPanel m_rules;
    CEG* m_engine = nullptr;
    CWnd* m_view = nullptr;
    QPointer<QDialog> m_window;
    std::array<QSlider*, 4> m_sliders{};
    std::array<QLineEdit*, 4> m_texts{};
    QComboBox* m_presets = nullptr;
    QCheckBox* m_reframe = nullptr;
};

// The program's one panel.
CCtrl3DEx& Ctrl3DEx();

// The view's 3D panel command: mode flag 111 set, the view's two angles as the targets, the
// panel created on the view and the engine, the stored angles shown.
void Open3DViewPanel(CWnd* view, CEG* engine, float* xAngle, float* yAngle);
// The view's mouse rotation turned the engine and its angles: the panel follows while open.
void Sync3DViewPanel();
