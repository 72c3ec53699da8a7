#pragma once

#include <Jov3DFrames/FormViews.h>

#include <Jov3DViews/ShapePages.h>

#include <QTimer>

#include <map>
#include <string>

class CFormViewFoldSteps;
class CUGFaceAngleStepPairs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace JovEntities
{
class JovFold;
class JovFoldRule;
class JovShapeFoldable;
class JovStrategyAngleStepDefinition;
} // namespace JovEntities

// What the two fold angle pages share: their controls by id and the foldable shape they edit.
class CFoldAnglePage : public CPropertyPageFoldableShape
{
public:
    enum ControlId
    {
        ID_CHECK = 1014,
        ID_DEFAULT_LABEL = 1322,
        ID_DEFAULT_EDIT = 1262,
        ID_DEFAULT_SPIN = 1252
    };
    using CPropertyPageFoldableShape::CPropertyPageFoldableShape;
    // Both pages refresh on activation, on the step notifications and on picks.
    void UpdateFromShape() override {}
};

// "Definition by FACE": the (step, angle) pairs of the fold the picked face hangs on, or the
// controls of the fold rule that drives it.
class CDialogFShapeAnimation : public CFoldAnglePage, public CShapeAnimationPage
{
public:
    enum ControlId
    {
        ID_LABEL = 1301,
        ID_GRID = 1300
    };
    explicit CDialogFShapeAnimation(QWidget* parent = nullptr);

    JovEntities::JovFoldingStrategy::enuType GetStrategyType() const override
    {
        return JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE;
    }
    void OnSetActive() override;
    void SetSelectedFace(int face) override;
    void ShowHideControls(int face);

    int GetSelectedFace() const { return m_selectedFace; }
    bool IsReady() const { return m_ready; }
    CUGFaceAngleStepPairs* GetGrid() const { return m_grid; }
    QLabel* GetLabel() const { return m_label; }

    // The handlers of the controls.
    void OnGridNotify(int code, int row, int column);
    void OnDefaultAngleChanged(const QString& text);
    void OnInvertClicked(bool checked);

private:
    // The rule that drives the selected face's fold, or null.
    JovEntities::JovFoldRule* MasterRule(const JovEntities::JovFold** fold = nullptr) const;
    // The grid is as wide as its headings and columns.
    void FitGridWidth();

    int m_selectedFace = -1;
    bool m_ready = false;
    QLabel* m_label;
    CUGFaceAngleStepPairs* m_grid;
};

// "Definition by STEP": the user chooses a step of the fold-steps form, clicks faces and sets
// their angle at that step; the step operations go through the fold-step state.
class CDialogFShapeDefinition : public CFoldAnglePage, public CShapeDefinitionPage
{
public:
    enum ControlId
    {
        ID_STEP_SPIN = 1111,
        ID_MAX_STEP = 1265,
        ID_INSERT = 1154,
        ID_REMOVE = 1196,
        ID_MINUS_90 = 1269,
        ID_ZERO = 1283,
        ID_PLUS_90 = 1263,
        ID_PLUS_180 = 1284,
        ID_FACE_LABEL = 1264,
        ID_FACE_EDIT = 1297,
        ID_FACE_SPIN = 1298,
        ID_TRACK = 1260
    };
    static constexpr int kAngleTimerMs = 100;

    explicit CDialogFShapeDefinition(QWidget* parent = nullptr);

    JovEntities::JovFoldingStrategy::enuType GetStrategyType() const override
    {
        return JovEntities::JovFoldingStrategy::ANGLE_STEP_DEFINITION;
    }
    void OnSetActive() override;
    void OnCurrentStepChanged() override;
    void OnStepCountChanged() override;

    void ShowClickedFace(unsigned int face, double angle);
    virtual void StartAngleTimer();
    virtual void StopAngleTimer();
    bool IsAngleTimerRunning() const { return m_timerRunning; }

    // What the fold-step state asks.
    std::string GetDefaultAngleText() const override;
    void SetFaceAngle(unsigned int face, double angle) override { ShowClickedFace(face, angle); }
    void RefreshPage() override { StartAngleTimer(); }
    int GetCurrentStep() const override;
    void SetCurrentStep(int step) override;
    void RefreshGrid() override;
    void RefreshStepControls() override;

    // The handlers of the controls.
    void OnStepMoved(int step);
    void OnTrackMoved(int position);
    void OnFaceAngleMoved(int angle);
    void OnAngleButton(int angle);
    void OnInsertStep();
    void OnRemoveStep();
    void OnLockClicked(bool checked);
    void OnAngleTimer();

private:
    JovEntities::JovStrategyAngleStepDefinition* Strategy() const;
    CFormViewFoldSteps* Form() const;

    QSpinBox* m_step;
    QLabel* m_maxStep;
    QLineEdit* m_defaultEdit;
    QSpinBox* m_defaultSpin;
    QLabel* m_faceLabel;
    QLineEdit* m_faceEdit;
    QSpinBox* m_faceSpin;
    QSlider* m_track;
    QCheckBox* m_lock;
    QTimer m_timer;
    bool m_timerRunning = false;
};
