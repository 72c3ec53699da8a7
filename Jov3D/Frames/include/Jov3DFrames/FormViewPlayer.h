#pragma once

#include <Jov3DFrames/SolidStepPages.h>

#include <Jov3DViews/DlgEditSolidParent.h>

#include <JovFactory/JovStrategyAnimationListener.h>
#include <JovFactory/TimerNotifier.h>

#include <QTimer>
#include <QWidget>

#include <map>
#include <string>

class CHoverBitmapButton;
class CJov3DViewAssembly;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTabBar;

namespace JovEntities
{
class JovStrategyAnimationAssembly;
}

// The player form beside the assembly view: it plays the assembly's animation forwards and
// backwards, shows and sets the current step, inserts and deletes steps, records a movie while
// it plays, and edits the solid chosen in the view through its two pages as their host.
class CFormViewPlayer : public QWidget,
                        public JovEntities::TimerNotifier,
                        public JovEntities::JovStrategyAnimationListener,
                        public CDlgEditSolidParent
{
public:
    enum Control
    {
        ID_NAME = 1376,
        ID_NAME_LABEL = 1444,
        ID_TYPE = 1445,
        ID_TABS = 1134,
        ID_PLACEHOLDER = 1135,
        ID_STEP_EDIT = 1224,
        ID_STEP = 1223,
        ID_INSERT_STEP = 1154,
        ID_DELETE_STEP = 1158,
        ID_BACKWARD = 1272,
        ID_FORWARD = 1271,
        ID_PAUSE = 1273,
        ID_TO_START = 1044,
        ID_TO_END = 1045,
        ID_SLIDER = 1027,
        ID_AUTO_REVERSE = 1014
    };
    static constexpr int kTimerMs = 50;
    static constexpr int kFramesPerTick = 2;
    static constexpr int kFramesPerStep = 100;
    static constexpr int kSliderTop = 255;
    static constexpr int kWidth = 340;

    explicit CFormViewPlayer(QWidget* parent = nullptr);
    ~CFormViewPlayer() override;

    // Set by the frame before the form is first shown; not owned.
    void SetView(CJov3DViewAssembly* view) { m_view = view; }
    CJov3DViewAssembly* GetView() const { return m_view; }

    // The host's operations.
    using CDlgEditSolidParent::SetCurrentStep;
    void SetCurrentStep(int step, CDlgEditSolidChild* source, int control) override;
    void SetSolid(JovEntities::JovSolid* solid) override;
    void RefreshView() override;
    Bbox_3 GetSolidBoundingBox() const override;
    JovEntities::JovFactory* GetFactory() override;
    const JovEntities::JovFactory* GetFactory() const override;
    JovEntities::JovSolid* GetSolid() const { return GetCurrentSolid(); }

    // What the animation tells.
    void OnPosChanged(const int& position) override;
    void OnStepChanged(const int& step) override;
    void OnMaxStepChanged(const int& maxStep) override;
    void OnModeChanged() override;

    // Once, when the form is first shown with its view.
    void OnInitialUpdate();
    bool IsInitialised() const { return m_initialised; }

    // The handlers of the controls. direction: 1 forwards, -1 backwards.
    void OnPlay(int direction);
    void OnPause();
    void OnTimerTick();
    // "<" and ">": one step back or forward.
    void OnStepBy(int delta);
    void OnToStart();
    void OnToEnd();
    void OnSliderMoved(int position);
    void OnStepSpin(int value);
    void OnAutoReverse();
    void OnInsertStep();
    void OnDeleteStep();
    void OnNameChanged(const QString& text);
    void OnTabChanged(int tab);

    // "Generate video file...": asks for the movie and plays the animation once while the view
    // records it.
    void GenerateMovie();
    // The recording itself, with the dialog's answers (format 0 Windows Media, 1 AVI); false,
    // after the message, when the movie cannot be opened.
    bool StartMovie(int format, const std::string& path, int duration, int framesPerSecond);

    // The view's assembly animation, attached to the assembly; null without either.
    JovEntities::JovStrategyAnimationAssembly* Animation() const;
    bool IsPlaying() const { return m_playing; }
    QWidget* Control(int id) const;
    CDlgEditSolidGeneralProperties& GeneralPage() { return m_general; }
    CDlgEditSolidDisplacements& DisplacementsPage() { return m_displacements; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyPointOfView();
    void UpdatePlayButtons();
    void EndRecording();
    void RecordTick();
    void MoveSlider(int position);
    void SetStepSpin(int step);

    CJov3DViewAssembly* m_view = nullptr;
    bool m_playing = false;
    int m_direction = 1;
    bool m_initialised = false;
    bool m_stepFromAnimation = false;
    bool m_settingName = false;
    QLineEdit* m_name;
    QLabel* m_nameLabel;
    QLabel* m_type;
    QTabBar* m_tabs;
    QStackedWidget* m_placeholder;
    CDlgEditSolidGeneralProperties m_general;
    CDlgEditSolidDisplacements m_displacements;
    QLineEdit* m_stepEdit;
    QSpinBox* m_step;
    QPushButton* m_insertStep;
    QPushButton* m_deleteStep;
    CHoverBitmapButton* m_backward;
    CHoverBitmapButton* m_forward;
    CHoverBitmapButton* m_pause;
    QPushButton* m_toStart;
    QPushButton* m_toEnd;
    QSlider* m_slider;
    QCheckBox* m_autoReverse;
    std::map<int, QWidget*> m_controls;
    QTimer m_timer;
};
