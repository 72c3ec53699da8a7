/*
 * Edits the fold angles of a foldable shape on two sheet pages, one working by face and one by
 * step. The face page finds through MasterRule whether a rule drives the selected face's fold,
 * then shows either the step/angle grid or the rule's controls; edits go to the shape or the rule,
 * and the view is redrawn. The step page reads the current step from the form, hands it to the
 * view's strategy and passes inserts, removals, locks and face angles to its state. Filling
 * controls from code is kept apart from user input by signal blockers and m_ready.
 */
#include <Jov3DFrames/FoldAnglePages.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DFrames/FormViewFoldSteps.h>
#include <Jov3DFrames/UGFaceAngleStepPairs.h>

#include "PageSupport.h"

#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateSetFoldSteps.h>

#include <Jov3DWidgets/ControlNotify.h>

#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovStrategyAngleStepDefinition.h>
#include <JovFactory/JovStrategyAnimation.h>

#include <Jov3D/LoggedCall.h>

#include <Journal/CGlobalLog.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <optional>

namespace
{
using PageSupport::OneDecimal;

// Runs a model operation of a page; what it throws is logged under the page's function.
template <class Operation>
void Logged(const char* function, Operation operation)
{
    LoggedCall(function, operation, "Caught unknown exception!");
}

// An empty result means the text gave no number, which is not the same as 0, so callers test it
// before using the value.
std::optional<double> ParseAngle(const QString& text) { return PageSupport::ParseNumber(text); }

// An up-down whose buddy edit shows its position.
QSpinBox* BuddySpin(QSpinBox* spin, QLineEdit* buddy, int lowest, int highest)
{
    spin->setRange(lowest, highest);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The link runs one way: the spin box writes into the edit, while text typed in the edit
    // leaves the spin box where it was. Code that wants a different text in the edit has to block
    // the spin box's signals first.
    QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), buddy,
                     [buddy](int value) { buddy->setText(QString::number(value)); });
    return spin;
}
} // namespace

// ---- both pages

// ---- "Definition by FACE"

CDialogFShapeAnimation::CDialogFShapeAnimation(QWidget* parent)
    : CFoldAnglePage(Jov3DTr("Definition by FACE"), parent),
      m_label(Add(new QLabel(Jov3DTr("Selected face (%d):"), this), ID_LABEL)), m_grid(new CUGFaceAngleStepPairs(this))
{
    // The grid's notifications come under the label's id; texts for that id go to the label.
    ControlNotify::SetControlId(m_grid, ID_LABEL);
    auto* invert = Add(new QCheckBox(Jov3DTr("Invert fold direction"), this), ID_CHECK);
    auto* defaultLabel = Add(new QLabel(Jov3DTr("Default angle"), this), ID_DEFAULT_LABEL);
    auto* edit = Add(new QLineEdit(this), ID_DEFAULT_EDIT);
    auto* spin = Add(BuddySpin(new QSpinBox(this), edit, 0, 360), ID_DEFAULT_SPIN);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_label);
    column->addWidget(m_grid, 1, Qt::AlignLeft);
    column->addWidget(invert);
    auto* angle = new QHBoxLayout();
    angle->addWidget(defaultLabel);
    angle->addWidget(edit);
    angle->addWidget(spin);
    angle->addStretch(1);
    column->addLayout(angle);

    m_grid->onNotify = [this](int code, int row, int col) { OnGridNotify(code, row, col); };
    // textChanged also fires when code calls setText, so OnDefaultAngleChanged relies on m_ready
    // to tell filling from typing.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { OnDefaultAngleChanged(text); });
    // clicked does not fire on setChecked, so SetSelectedFace can tick the box without writing the
    // mode back to the rule.
    connect(invert, &QCheckBox::clicked, this, [this](bool checked) { OnInvertClicked(checked); });
    // -1 stands for no face. This comes after the controls are registered, because
    // ShowHideControls looks them up by id.
    SetSelectedFace(-1);
    FitGridWidth();
}

void CDialogFShapeAnimation::FitGridWidth()
{
    // Adds up the row header, the columns, the scroll bar if it is visible, and 3 spare pixels. A
    // 30 pixel header with two columns of 60 gives 153.
    int width = m_grid->verticalHeader()->width();
    for (int c = 0; c < m_grid->columnCount(); ++c)
        width += m_grid->columnWidth(c);
    if (m_grid->verticalScrollBar()->isVisible())
        width += m_grid->verticalScrollBar()->width();
    m_grid->setFixedWidth(width + 3);
}

// The view is switched to face editing with this page as its partner, and each activation starts
// with no face selected.
void CDialogFShapeAnimation::OnSetActive()
{
    if (CJov3DViewShape* view = ShapeView())
        view->StartEditFoldableShape(this);
    SetSelectedFace(-1);
    RunBaseActivation();
}

// Finds the rule behind the fold of m_selectedFace. Null means there is no foldable shape, no such
// face, no fold for it, or a fold that obeys no rule. foldOut is written once the fold has been
// looked up, even if null is then returned; on the early return it stays untouched, so callers
// start it at nullptr.
JovEntities::JovFoldRule* CDialogFShapeAnimation::MasterRule(const JovEntities::JovFold** foldOut) const
{
    JovEntities::JovShapeFoldable* foldable = Foldable();
    // Ids up to 1 are not looked up. The test also keeps -1 from turning into a huge unsigned id
    // in the cast below.
    if (foldable == nullptr || m_selectedFace <= 1)
        return nullptr;
    const JovEntities::JovFold* fold = foldable->GetFoldFromSingleFaceId(static_cast<unsigned int>(m_selectedFace));
    if (foldOut != nullptr)
        *foldOut = fold;
    if (fold == nullptr || !fold->IsObeyingFoldRule())
        return nullptr;
    // The rule belongs to a fold of the shape this page edits.
    return const_cast<JovEntities::JovFoldRule*>(fold->GetMasterFoldRule());
}

// Makes the face current and refills the page from the model. m_ready is false throughout, so the
// text put into the default angle edit is not sent back to the rule as a new angle.
void CDialogFShapeAnimation::SetSelectedFace(int face)
{
    m_ready = false;
    m_selectedFace = face;
    m_label->setText(face < 0 ? Jov3DTr("No face selected! Double-click a face.")
                              : Jov3DTr("Selected face (%1) step/angle pairs").arg(face));
    ShowHideControls(face);
    // The grid is emptied first, so a face without pairs, or a lookup that throws, does not leave
    // the previous face's pairs on display.
    m_grid->SetPairs({});
    JovEntities::JovShapeFoldable* foldable = Foldable();
    if (face > 1 && foldable != nullptr)
        Logged("CDialogFShapeAnimation::SetSelectedFace", [&] {
            const JovEntities::JovFold* fold = nullptr;
            if (const JovEntities::JovFoldRule* rule = MasterRule(&fold))
            {
                // Mode 1 is the ticked state, the same mapping OnInvertClicked uses when it
                // writes.
                if (rule->HasMultipleModes())
                    static_cast<QCheckBox*>(Control(ID_CHECK))->setChecked(rule->GetMode() == 1);
                if (rule->HasDefaultAngle(fold))
                {
                    static_cast<QLineEdit*>(Control(ID_DEFAULT_EDIT))->setText(OneDecimal(rule->GetDefaultAngle()));
                    auto* spin = static_cast<QSpinBox*>(Control(ID_DEFAULT_SPIN));
                    // Without the blocker, BuddySpin would copy the truncated value, 45 for an
                    // angle of 45.5, over the text just put in the edit.
                    const QSignalBlocker quiet(spin);
                    spin->setValue(static_cast<int>(rule->GetDefaultAngle()));
                }
            }
            m_grid->SetPairs(foldable->GetFoldAngles(static_cast<unsigned int>(face)));
        });
    m_ready = true;
}

// Shows the controls that apply to the given face. MasterRule reads m_selectedFace, so the member
// is swapped for the parameter during the lookup and restored afterwards.
void CDialogFShapeAnimation::ShowHideControls(int face)
{
    // All three flags start false, so a lookup that finds no rule, or throws before it finds one,
    // leaves the rule's controls hidden.
    bool ruleDriven = false, multipleModes = false, defaultAngle = false;
    const int selected = m_selectedFace;
    m_selectedFace = face;
    Logged("CDialogFShapeAnimation::ShowHideControls", [&] {
        const JovEntities::JovFold* fold = nullptr;
        if (const JovEntities::JovFoldRule* rule = MasterRule(&fold))
        {
            ruleDriven = true;
            multipleModes = rule->HasMultipleModes();
            defaultAngle = rule->HasDefaultAngle(fold);
        }
    });
    m_selectedFace = selected;
    // The grid is for faces from 2 up whose fold follows no rule; a rule-driven fold gets its
    // angle from the rule instead.
    m_grid->setVisible(face >= 2 && !ruleDriven);
    Control(ID_CHECK)->setVisible(multipleModes);
    for (int id : {ID_DEFAULT_LABEL, ID_DEFAULT_EDIT, ID_DEFAULT_SPIN})
        Control(id)->setVisible(defaultAngle);
}

// Handles two of the grid's codes. A set angle writes the whole list of pairs back to the shape; a
// started edit moves the animation to the row's step, so editing row 3 shows step 3. Other codes,
// and a set angle with no usable face, return without a redraw.
void CDialogFShapeAnimation::OnGridNotify(int code, int row, int)
{
    JovEntities::JovShapeFoldable* foldable = Foldable();
    if (code == CUGFaceAngleStepPairs::kAngleSet && foldable != nullptr && m_selectedFace > 1)
        Logged("CDialogFShapeAnimation::OnGridNotify",
               [&] { foldable->SetFoldAngles(static_cast<unsigned int>(m_selectedFace), m_grid->GetPairs()); });
    else if (code == CUGFaceAngleStepPairs::kEditStarted && ShapeView() != nullptr)
    {
        if (auto* animation = dynamic_cast<JovEntities::JovStrategyAnimation*>(ShapeView()->GetStrategy()))
            animation->SetCurrentStep(row);
    }
    else
        return;
    RedrawView();
}

void CDialogFShapeAnimation::OnDefaultAngleChanged(const QString& text)
{
    // A text that holds no number (cleared, a lone "-") keeps the rule's angle.
    const std::optional<double> angle = ParseAngle(text);
    // While SetSelectedFace fills the edit, m_ready is false and the text is ignored.
    if (!m_ready || !angle)
        return;
    Logged("CDialogFShapeAnimation::OnDefaultAngleChanged", [&] {
        const JovEntities::JovFold* fold = nullptr;
        // The rule is looked up again for each change instead of being stored, so no pointer to it
        // is kept between edits.
        if (JovEntities::JovFoldRule* rule = MasterRule(&fold); rule != nullptr && rule->HasDefaultAngle(fold))
        {
            rule->SetDefaultAngle(*angle);
            // A rule does not know its shape: the shape tells its design of the change.
            if (JovEntities::JovShapeFoldable* foldable = Foldable())
                foldable->SetModified(true);
            RedrawView();
        }
    });
}

void CDialogFShapeAnimation::OnInvertClicked(bool checked)
{
    // This turns away the unselected state early; MasterRule applies the stricter test and also
    // gives no rule for face 1.
    if (m_selectedFace <= 0)
        return;
    Logged("CDialogFShapeAnimation::OnInvertClicked", [&] {
        if (JovEntities::JovFoldRule* rule = MasterRule(); rule != nullptr && rule->HasMultipleModes())
        {
            rule->SetMode(checked ? 1 : 0);
            if (JovEntities::JovShapeFoldable* foldable = Foldable())
                foldable->SetModified(true);
            RedrawView();
        }
    });
}

// ---- "Definition by STEP"

CDialogFShapeDefinition::CDialogFShapeDefinition(QWidget* parent)
    : CFoldAnglePage(Jov3DTr("Definition by STEP"), parent), m_step(Add(new QSpinBox(this), ID_STEP_SPIN)),
      m_maxStep(Add(new QLabel(QStringLiteral("0"), this), ID_MAX_STEP)),
      m_defaultEdit(Add(new QLineEdit(this), ID_DEFAULT_EDIT)),
      m_defaultSpin(Add(BuddySpin(new QSpinBox(this), m_defaultEdit, -180, 180), ID_DEFAULT_SPIN)),
      m_faceLabel(Add(new QLabel(Jov3DTr("Selected face angle"), this), ID_FACE_LABEL)),
      m_faceEdit(Add(new QLineEdit(this), ID_FACE_EDIT)),
      m_faceSpin(Add(BuddySpin(new QSpinBox(this), m_faceEdit, -180, 180), ID_FACE_SPIN)),
      m_track(Add(new QSlider(Qt::Vertical, this), ID_TRACK)),
      m_lock(Add(new QCheckBox(Jov3DTr("Lock this step"), this), ID_CHECK))
{
    // The edits handed to BuddySpin in the initialiser list must be declared before their spin
    // boxes in the class, because members are initialised in declaration order.
    auto* insert = Add(new QPushButton(Jov3DTr("&Insert step"), this), ID_INSERT);
    auto* remove = Add(new QPushButton(Jov3DTr("&Remove step"), this), ID_REMOVE);
    auto* defaultLabel = Add(new QLabel(Jov3DTr("Default angle"), this), ID_DEFAULT_LABEL);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(Jov3DTr("Step"), this), 0, 0);
    grid->addWidget(m_step, 0, 1);
    grid->addWidget(new QLabel(Jov3DTr("out of"), this), 0, 2);
    grid->addWidget(m_maxStep, 0, 3);
    grid->addWidget(insert, 1, 0, 1, 2);
    grid->addWidget(remove, 1, 2, 1, 2);
    grid->addWidget(defaultLabel, 2, 0);
    grid->addWidget(m_defaultEdit, 2, 1);
    grid->addWidget(m_defaultSpin, 2, 2);
    const std::pair<int, int> buttons[] = {{ID_MINUS_90, -90}, {ID_ZERO, 0}, {ID_PLUS_90, 90}, {ID_PLUS_180, 180}};
    auto* row = new QHBoxLayout();
    for (const auto& [id, angle] : buttons)
    {
        auto* button = Add(new QPushButton(QString::fromUtf8("%1°").arg(angle), this), id);
        // A structured binding cannot be captured by name in C++17, so the angle is copied into a
        // capture of its own.
        connect(button, &QPushButton::clicked, this, [this, angle = angle] { OnAngleButton(angle); });
        row->addWidget(button);
    }
    grid->addLayout(row, 3, 0, 1, 4);
    grid->addWidget(m_faceLabel, 4, 0, 1, 2);
    grid->addWidget(m_faceEdit, 5, 0);
    grid->addWidget(m_faceSpin, 5, 1);
    grid->addWidget(m_lock, 6, 0, 1, 4);
    grid->addWidget(m_track, 0, 4, 7, 1);

    // The slider runs from 0 to 360 and stands for -180 to 180 degrees: position is angle plus
    // 180, so 0 means -180 and 270 means 90.
    m_track->setRange(0, 360);
    m_defaultSpin->setValue(90);
    m_defaultEdit->setText(QStringLiteral("90"));
    connect(m_step, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { OnStepMoved(v); });
    connect(m_track, &QSlider::valueChanged, this, [this](int v) { OnTrackMoved(v); });
    connect(m_faceSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { OnFaceAngleMoved(v); });
    connect(insert, &QPushButton::clicked, this, [this] { OnInsertStep(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemoveStep(); });
    // As clicked ignores setChecked, OnCurrentStepChanged can show a step's lock without locking
    // or unlocking anything.
    connect(m_lock, &QCheckBox::clicked, this, [this](bool checked) { OnLockClicked(checked); });
    // The timer gets its interval here but starts once a face has been clicked.
    m_timer.setInterval(kAngleTimerMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnAngleTimer(); });
    // Face 0 means none is selected, which disables the slider and the label and puts the slider
    // at 180, the position for 0 degrees.
    ShowClickedFace(0, 0.0);
}

// Null when the page stands in no sheet or the form is of another kind; callers test it each time.
CFormViewFoldSteps* CDialogFShapeDefinition::Form() const
{
    return GetSheet() != nullptr ? dynamic_cast<CFormViewFoldSteps*>(GetSheet()->GetFormView()) : nullptr;
}

// Asked of the view on every call, since another page can give the view a different strategy. Null
// covers both a missing view and a strategy of another kind.
JovEntities::JovStrategyAngleStepDefinition* CDialogFShapeDefinition::Strategy() const
{
    return ShapeView() != nullptr
               ? dynamic_cast<JovEntities::JovStrategyAngleStepDefinition*>(ShapeView()->GetStrategy())
               : nullptr;
}

// A strategy of the right kind that is already in place is kept, so coming back to the page does
// not start it again. The step follows afterwards, so that a new strategy receives it too.
void CDialogFShapeDefinition::OnSetActive()
{
    CJov3DViewShape* view = ShapeView();
    if (view != nullptr && Strategy() == nullptr)
        view->StartSetFoldSteps(this);
    OnCurrentStepChanged();
    RunBaseActivation();
}

// The form owns the current step and this page's spin box mirrors it. Without a form the answer is
// 0.
int CDialogFShapeDefinition::GetCurrentStep() const { return Form() != nullptr ? Form()->GetCurrentStep() : 0; }

void CDialogFShapeDefinition::SetCurrentStep(int step)
{
    if (CFormViewFoldSteps* form = Form())
        form->SetCurrentStep(step);
}

// The form passes this on to the pages of its sheet, not just to this one.
void CDialogFShapeDefinition::RefreshGrid()
{
    if (CFormViewFoldSteps* form = Form())
        form->RefreshPages();
}

void CDialogFShapeDefinition::RefreshStepControls()
{
    if (CFormViewFoldSteps* form = Form())
        form->RefreshSteps();
}

std::string CDialogFShapeDefinition::GetDefaultAngleText() const
{
    // A text that holds no number gives the up-down's angle rather than 0.
    return ParseAngle(m_defaultEdit->text()) ? m_defaultEdit->text().toStdString()
                                             : std::to_string(m_defaultSpin->value());
}

// Brings the page in line with the form's step: the spin box, the strategy's step, the lock box
// and the controls the lock governs. With no matching strategy, only the spin box is updated.
void CDialogFShapeDefinition::OnCurrentStepChanged()
{
    {
        // Unblocked, the spin box would call OnStepMoved, which refreshes the pages and so would
        // come back here.
        const QSignalBlocker quiet(m_step);
        m_step->setValue(GetCurrentStep());
    }
    JovEntities::JovStrategyAngleStepDefinition* strategy = Strategy();
    if (strategy == nullptr)
        return;
    strategy->SetStep(GetCurrentStep());
    const bool locked = GetState() != nullptr && GetState()->IsCurrentStepLocked();
    m_lock->setChecked(locked);
    // Inserting a step, choosing another step and the lock box stay out of this list, so a locked
    // step can still be left or unlocked. The casts give the list a single element type, which the
    // loop needs to deduce it.
    for (int id : {static_cast<int>(ID_REMOVE), static_cast<int>(ID_MINUS_90), static_cast<int>(ID_ZERO),
                   static_cast<int>(ID_PLUS_90), static_cast<int>(ID_PLUS_180), static_cast<int>(ID_DEFAULT_LABEL),
                   static_cast<int>(ID_DEFAULT_EDIT), static_cast<int>(ID_DEFAULT_SPIN), static_cast<int>(ID_FACE_EDIT),
                   static_cast<int>(ID_FACE_SPIN), static_cast<int>(ID_TRACK)})
        Control(id)->setEnabled(!locked);
}

void CDialogFShapeDefinition::OnStepCountChanged()
{
    JovEntities::JovShapeFoldable* foldable = Foldable();
    const int last = foldable != nullptr ? foldable->GetMaxStep() : 0;
    // Shrinking the range can clamp the value: at step 5 with a new last step of 3, the box falls
    // to 3. The blocker keeps that from counting as a move by the user.
    const QSignalBlocker quiet(m_step);
    m_step->setRange(0, last);
    m_maxStep->setText(QString::number(last));
}

// Passes a step chosen by the user to the strategy, then to the form, then to the pages. The form
// must hold the new step before the refresh, because this page reads it back through
// GetCurrentStep.
void CDialogFShapeDefinition::OnStepMoved(int step)
{
    JovEntities::JovStrategyAngleStepDefinition* strategy = Strategy();
    if (strategy == nullptr)
        return;
    strategy->SetStep(step);
    if (CFormViewFoldSteps* form = Form())
    {
        form->SetCurrentStep(step);
        form->RefreshPagesForStep();
    }
    RedrawView();
}

void CDialogFShapeDefinition::OnTrackMoved(int position)
{
    // Undoes the slider's offset: position 135 becomes -45 degrees.
    const int angle = position - 180;
    if (GetState() != nullptr)
        GetState()->SetCurrentFaceAngle(angle);
    m_faceEdit->setText(QString::number(angle));
}

// The edit's text needs no line here, as BuddySpin has already linked it to this spin box.
void CDialogFShapeDefinition::OnFaceAngleMoved(int angle)
{
    if (GetState() != nullptr)
        GetState()->SetCurrentFaceAngle(angle);
}

// Changes the default angle controls alone; the edit follows through BuddySpin, and
// GetDefaultAngleText hands the value to whoever asks.
void CDialogFShapeDefinition::OnAngleButton(int angle) { m_defaultSpin->setValue(angle); }

void CDialogFShapeDefinition::OnInsertStep()
{
    if (GetState() != nullptr)
        GetState()->InsertStep();
}

void CDialogFShapeDefinition::OnRemoveStep()
{
    if (GetState() != nullptr)
        GetState()->RemoveStep();
}

void CDialogFShapeDefinition::OnLockClicked(bool checked)
{
    if (GetState() == nullptr)
        return;
    // The box is afterwards set from the state's own answer, so it shows the lock the state really
    // holds.
    GetState()->SetStepLocked(checked);
    // The step's controls follow its lock at once, not at the next step change.
    OnCurrentStepChanged();
}

// Shows a clicked face and its angle. A face other than 0 is also handed to the strategy, and the
// timer starts so that the strategy is ticked until it is complete.
void CDialogFShapeDefinition::ShowClickedFace(unsigned int face, double angle)
{
    m_track->setEnabled(face != 0);
    m_faceLabel->setEnabled(face != 0);
    if (face != 0)
    {
        if (JovEntities::JovStrategyAngleStepDefinition* strategy = Strategy())
            strategy->SetClickedFace(static_cast<int>(face));
        StartAngleTimer();
    }
    m_faceLabel->setText(Jov3DTr("Selected (%1) face angle").arg(face));
    // Both controls are blocked because their handlers would report the angle to the state as if
    // the user had changed it. The edit is therefore set by hand below.
    const QSignalBlocker quietSpin(m_faceSpin);
    const QSignalBlocker quietTrack(m_track);
    m_faceSpin->setValue(static_cast<int>(angle));
    m_faceEdit->setText(OneDecimal(angle));
    // The cast drops the fraction towards zero, so -45.7 gives -45 in the spin box and 135 on the
    // slider.
    m_track->setValue(static_cast<int>(angle) + 180);
}

void CDialogFShapeDefinition::StartAngleTimer()
{
    // Starting a running QTimer restarts it, so a further click begins a full interval again.
    m_timer.start(kAngleTimerMs);
    m_timerRunning = true;
}

void CDialogFShapeDefinition::StopAngleTimer()
{
    m_timer.stop();
    m_timerRunning = false;
}

void CDialogFShapeDefinition::OnAngleTimer()
{
    JovEntities::JovStrategyAngleStepDefinition* strategy = Strategy();
    // Another strategy never completes this fold: the timer stops rather than tick for nothing.
    if (strategy == nullptr || strategy->IsCompleted())
    {
        StopAngleTimer();
        return;
    }
    // Completion is tested before ticking, so the result of the last tick is drawn and the timer
    // stops one interval later.
    strategy->TimerTick();
    RedrawView();
}
