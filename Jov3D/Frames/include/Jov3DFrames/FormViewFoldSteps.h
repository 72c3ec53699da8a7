#pragma once

#include <Jov3DFrames/FormViews.h>

#include <JovFactory/JovStrategyAnimationListener.h>
#include <JovFactory/TimerNotifier.h>

#include <QTimer>

#include <map>

class CHoverBitmapButton;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace JovEntities
{
class JovShapeFoldable;
class JovStrategyAnimation;
} // namespace JovEntities

// The form below a foldable shape's view: the shape's name, board thickness and fold position,
// the player of its folding (slider, ends, play backwards and forwards, pause, step), and the
// shape sheet. It listens to the view's animation to follow its position and step.
class CFormViewFoldSteps : public CShapeFormView,
                           public JovEntities::TimerNotifier,
                           public JovEntities::JovStrategyAnimationListener
{
public:
    enum Control
    {
        ID_NAME = 1026,
        ID_THICKNESS_EDIT = 1043,
        ID_FOLD_POSITION = 1041,
        ID_TO_START = 1044,
        ID_SLIDER = 1027,
        ID_TO_END = 1045,
        ID_BACKWARD = 1060,
        ID_FORWARD = 1059,
        ID_PAUSE = 1061,
        ID_STEP = 1223,
        ID_PLACEHOLDER = 1267
    };
    enum SheetPage
    {
        PAGE_BY_FACE = 0,
        PAGE_BY_STEP = 1,
        PAGE_REFERENTIAL = 5
    };
    static constexpr int kTimerMs = 50;
    static constexpr int kFramesPerTick = 2;
    static constexpr int kSliderTop = 255;

    explicit CFormViewFoldSteps(QWidget* parent = nullptr);
    ~CFormViewFoldSteps() override;

    // What the shape view fills in.
    void SuspendNotifications(bool suspended) override;
    void SetControlText(int control, const std::string& text) override;
    void SetSpinRange(int control, int lowest, int highest) override;
    void SetSpinPosition(int control, int position) override;
    void SetShapeName(const std::string& name) override;
    void RefreshTable() override
    {
        CShapeFormView::RefreshTable();
        RefreshPages();
    }
    void RefreshSteps() override;
    // Forgets the view and resets the step.
    void ForgetView() override;

    virtual void RefreshPages();
    // The pages, then the step control, follow the current step.
    virtual void RefreshPagesForStep();
    // The pages, then the step control's range, follow the shape's last step.
    virtual void RefreshPagesForMaxStep();

    void OnPosChanged(const int& position) override;
    void OnStepChanged(const int& step) override;
    void OnMaxStepChanged(const int&) override {}
    void OnModeChanged() override {}

    // Once, when the form is first shown with its view: the player's range and the listening.
    void OnInitialUpdate();
    // A page of the sheet came to the front.
    void OnSheetPageChanged(int index) override;

    // The handlers of the controls.
    void OnNameChanged(const std::string& text);
    void OnThicknessChanged(const std::string& text);
    void OnFoldPositionChanged(int position);
    void OnStepMoved(int step);
    void OnSliderMoved(int position);
    // "<" and ">": one step back or forward.
    void OnStepBy(int delta);
    void OnToStart();
    void OnToEnd();
    // direction: 1 forwards, -1 backwards.
    void OnPlay(int direction);
    void OnPause();
    void OnTimerTick();

    int GetCurrentStep() const { return m_currentStep; }
    void SetCurrentStep(int step) { m_currentStep = step; }
    bool IsPlaying() const { return m_playing; }
    bool IsReady() const { return m_initialised && !m_filling; }
    int GetRememberedSliderPosition() const { return m_sliderPosition; }
    QWidget* Control(int id) const;
    QSlider* GetSlider() const { return m_slider; }
    QSpinBox* GetStepSpin() const { return m_step; }
    QSpinBox* GetFoldPositionSpin() const { return m_foldPosition; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    JovEntities::JovStrategyAnimation* Animation() const;
    JovEntities::JovShapeFoldable* Foldable() const;
    void InvalidateView() const;
    void UpdatePlayButtons();
    void MoveSlider(int position);
    template <class Call>
    void ForEachPage(Call call);

    QLineEdit* m_name;
    QLineEdit* m_thickness;
    QSpinBox* m_foldPosition;
    QPushButton* m_toStart;
    QSlider* m_slider;
    QPushButton* m_toEnd;
    CHoverBitmapButton* m_backward;
    CHoverBitmapButton* m_forward;
    CHoverBitmapButton* m_pause;
    QSpinBox* m_step;
    std::map<int, QWidget*> m_controls;
    QTimer m_timer;
    bool m_playing = false;
    int m_direction = 1;
    int m_sliderPosition = -1;
    int m_currentStep = 0;
    bool m_initialised = false;
    bool m_filling = false;
};
