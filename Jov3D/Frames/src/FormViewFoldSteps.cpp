/*
 * Runs the shape form: its name, thickness and fold position fields, the player for the fold
 * animation, and the sheet of pages below. User input goes to the shape or the view's strategy,
 * and the animation answers through OnPosChanged and OnStepChanged, which update the slider, the
 * step spin box and the pages. Signal blockers keep those updates from coming back as input.
 * m_currentStep is the step shared with the pages, while m_sliderPosition remembers where the
 * animation stood, with -1 after the step page. OnInitialUpdate needs a view, so showEvent retries
 * it until there is one.
 */
#include <Jov3DFrames/FormViewFoldSteps.h>
#include <Jov3DWidgets/Jov3DText.h>

#include "PlayerSteps.h"

#include <Jov3DFrames/FoldAnglePages.h>
#include <Jov3DFrames/MaterialPages.h>
#include <Jov3DFrames/PlacementPages.h>

#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/HoverBitmapButton.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovStrategyAnimationFoldable.h>

#include <Journal/CGlobalLog.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

using ControlNotify::Identified;

// Each control gets its id as it is created, because the map filled below uses that id as its key
// and Control finds widgets through it.
CFormViewFoldSteps::CFormViewFoldSteps(QWidget* parent)
    : CShapeFormView(FORM_FOLD_STEPS, true, parent), m_name(Identified(new QLineEdit(this), ID_NAME)),
      m_thickness(Identified(new QLineEdit(this), ID_THICKNESS_EDIT)),
      m_foldPosition(Identified(new QSpinBox(this), ID_FOLD_POSITION)),
      m_toStart(Identified(new QPushButton(QStringLiteral("<"), this), ID_TO_START)),
      m_slider(Identified(new QSlider(Qt::Horizontal, this), ID_SLIDER)),
      m_toEnd(Identified(new QPushButton(QStringLiteral(">"), this), ID_TO_END)),
      m_backward(Identified(new CHoverBitmapButton(nullptr, QStringLiteral("BACKWARD"), this), ID_BACKWARD)),
      m_forward(Identified(new CHoverBitmapButton(nullptr, QStringLiteral("FORWARD"), this), ID_FORWARD)),
      m_pause(Identified(new CHoverBitmapButton(nullptr, QStringLiteral("PAUSE"), this), ID_PAUSE)),
      m_step(Identified(new QSpinBox(this), ID_STEP))
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_name, m_thickness, m_foldPosition, m_toStart, m_slider,
                                                            m_toEnd, m_backward, m_forward, m_pause, m_step})
        m_controls[ControlNotify::ControlId(control)] = control;
    // The shape sheet stands in the placeholder, which grows with the form (the base's layout).
    if (GetPropertySheet() != nullptr)
    {
        ControlNotify::SetControlId(GetPropertySheet(), ID_PLACEHOLDER);
        m_controls[ID_PLACEHOLDER] = GetPropertySheet();
    }
    auto* fields = new QHBoxLayout();
    fields->addWidget(new QLabel(Jov3DTr("Name"), this));
    fields->addWidget(m_name, 2);
    fields->addWidget(new QLabel(Jov3DTr("Thickness"), this));
    fields->addWidget(m_thickness, 1);
    fields->addWidget(new QLabel(Jov3DTr("Fold position"), this));
    fields->addWidget(m_foldPosition);
    auto* player = new QHBoxLayout();
    // The slider takes the spare width; the buttons and the spin box keep their own size.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_toStart, m_slider, m_toEnd, m_backward, m_forward, m_pause, m_step})
        player->addWidget(control, control == m_slider ? 1 : 0);
    // The two rows go above what the base has laid out, which requires the base's layout to be a
    // QVBoxLayout.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
    {
        column->insertLayout(0, fields);
        column->insertLayout(1, player);
    }
    // The positions are tenths: OnFoldPositionChanged turns 0 to 10 into 0.0 to 1.0.
    m_foldPosition->setRange(0, 10);
    m_slider->setRange(0, kSliderTop);

    // textEdited reports typing alone, while the thickness below uses textChanged, which also
    // fires on setText. This is why SetControlText blocks the thickness edit.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { OnNameChanged(text.toStdString()); });
    connect(m_thickness, &QLineEdit::textChanged, this,
            [this](const QString& text) { OnThicknessChanged(text.toStdString()); });
    connect(m_foldPosition, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { OnFoldPositionChanged(v); });
    connect(m_step, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { OnStepMoved(v); });
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) { OnSliderMoved(v); });
    // Despite their names, m_toStart and m_toEnd move by one step, as their tooltips say.
    connect(m_toStart, &QPushButton::clicked, this, [this] { OnStepBy(-1); });
    connect(m_toEnd, &QPushButton::clicked, this, [this] { OnStepBy(1); });
    m_toStart->setToolTip(Jov3DTr("Previous step"));
    m_toEnd->setToolTip(Jov3DTr("Next step"));
    // Three times the width of the sign plus 16 pixels: a sign 8 pixels wide caps the button at
    // 40.
    for (QPushButton* arrow : {m_toStart, m_toEnd})
        arrow->setMaximumWidth(arrow->fontMetrics().horizontalAdvance(QStringLiteral("<")) * 3 + 16);
    connect(m_backward, &QPushButton::clicked, this, [this] { OnPlay(-1); });
    connect(m_forward, &QPushButton::clicked, this, [this] { OnPlay(1); });
    connect(m_pause, &QPushButton::clicked, this, [this] { OnPause(); });
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimerTick(); });
    // Nothing plays yet, so both directions are enabled and pause is not.
    UpdatePlayButtons();
}

CFormViewFoldSteps::~CFormViewFoldSteps() { m_timer.stop(); }

QWidget* CFormViewFoldSteps::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

// Null when there is no view or its strategy is not an animation, in which case the player's
// handlers do nothing to it. It is asked for anew each time, as the pages can change the strategy.
JovEntities::JovStrategyAnimation* CFormViewFoldSteps::Animation() const
{
    return m_view != nullptr ? dynamic_cast<JovEntities::JovStrategyAnimation*>(m_view->GetStrategy()) : nullptr;
}

JovEntities::JovShapeFoldable* CFormViewFoldSteps::Foldable() const
{
    return m_view != nullptr ? dynamic_cast<JovEntities::JovShapeFoldable*>(m_view->GetShape()) : nullptr;
}

void CFormViewFoldSteps::InvalidateView() const
{
    if (m_view != nullptr)
        m_view->update();
}

// Calls the given function on each CShapeSheetPage in the sheet. Other widgets are passed over,
// and without a sheet nothing happens.
template <class Call>
void CFormViewFoldSteps::ForEachPage(Call call)
{
    if (CPropertySheetShape* sheet = GetPropertySheet())
        for (int i = 0; i < sheet->count(); ++i)
            if (auto* page = dynamic_cast<CShapeSheetPage*>(sheet->widget(i)))
                call(*page);
}

void CFormViewFoldSteps::SuspendNotifications(bool suspended)
{
    CShapeFormView::SuspendNotifications(suspended);
    m_filling = suspended;
}

// The base handles every control; the thickness edit is then set here as well. Its signal is
// blocked so that a text coming from the shape is not written back by OnThicknessChanged, which
// could mark the document modified.
void CFormViewFoldSteps::SetControlText(int control, const std::string& text)
{
    CShapeFormView::SetControlText(control, text);
    if (control != ID_THICKNESS_EDIT)
        return;
    const QSignalBlocker quiet(m_thickness);
    m_thickness->setText(QString::fromStdString(text));
}

void CFormViewFoldSteps::SetSpinRange(int control, int lowest, int highest)
{
    CShapeFormView::SetSpinRange(control, lowest, highest);
    if (control != ID_FOLD_POSITION)
        return;
    // A narrower range can clamp the value, and the resulting signal would write a new fold
    // position into the shape.
    const QSignalBlocker quiet(m_foldPosition);
    m_foldPosition->setRange(lowest, highest);
}

// QSpinBox clamps to its present range, so SetSpinRange has to come before this when both change.
void CFormViewFoldSteps::SetSpinPosition(int control, int position)
{
    CShapeFormView::SetSpinPosition(control, position);
    if (control != ID_FOLD_POSITION)
        return;
    const QSignalBlocker quiet(m_foldPosition);
    m_foldPosition->setValue(position);
}

void CFormViewFoldSteps::SetShapeName(const std::string& name)
{
    CShapeFormView::SetShapeName(name);
    const QSignalBlocker quiet(m_name);
    m_name->setText(QString::fromStdString(name));
}

// The range must be renewed before the step. With an old range of 0 to 5, a current step of 8
// would be shown as 5.
void CFormViewFoldSteps::RefreshSteps()
{
    RefreshPagesForMaxStep();
    RefreshPagesForStep();
}

// Playing stops before the view goes, so that no tick is still due for it. The sheet is then cut
// off from the view as well, and the next shape starts at step 0.
void CFormViewFoldSteps::ForgetView()
{
    OnPause();
    CShapeFormView::ForgetView();
    if (GetPropertySheet() != nullptr)
        GetPropertySheet()->SetShapeView(nullptr);
    m_currentStep = 0;
}

void CFormViewFoldSteps::RefreshPages()
{
    ForEachPage([](CShapeSheetPage& page) { page.OnSheetNotify(); });
}

void CFormViewFoldSteps::RefreshPagesForStep()
{
    ForEachPage([](CShapeSheetPage& page) { page.OnCurrentStepChanged(); });
    // Otherwise the spin box would call OnStepMoved, which sets the animation to a whole step and
    // would pull it away from a slider position between two steps.
    const QSignalBlocker quiet(m_step);
    m_step->setValue(m_currentStep);
}

// Steps run from 0 to the shape's last step; with no foldable shape the spin box is held at 0.
void CFormViewFoldSteps::RefreshPagesForMaxStep()
{
    ForEachPage([](CShapeSheetPage& page) { page.OnStepCountChanged(); });
    const QSignalBlocker quiet(m_step);
    m_step->setRange(0, Foldable() != nullptr ? Foldable()->GetMaxStep() : 0);
}

// For moves that come from the animation or from code: the blocker keeps OnSliderMoved from
// setting the position a second time.
void CFormViewFoldSteps::MoveSlider(int position)
{
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(position);
}

// The reported value is ignored and the position is read from the animation itself, and just for
// the ANIMATION_FOLDABLE type.
void CFormViewFoldSteps::OnPosChanged(const int&)
{
    JovEntities::JovStrategyAnimation* animation = Animation();
    if (animation != nullptr && animation->GetType() == JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE)
        MoveSlider(animation->GetCurrentPos());
}

// The one route by which a reached step is stored and shown. The animation calls it as a listener,
// and the slider and arrow handlers call it directly.
void CFormViewFoldSteps::OnStepChanged(const int& step)
{
    m_currentStep = step;
    RefreshPagesForStep();
}

// The form can be shown before it has a view; the start-up work then waits for a later show.
void CFormViewFoldSteps::showEvent(QShowEvent* event)
{
    CShapeFormView::showEvent(event);
    if (!m_initialised && m_view != nullptr)
        OnInitialUpdate();
}

void CFormViewFoldSteps::OnInitialUpdate()
{
    if (m_view == nullptr)
        return;
    m_slider->setRange(0, kSliderTop);
    if (JovEntities::JovStrategyAnimation* animation = Animation())
        animation->AddListener(this);
    // Set before the pages are hosted, so that a show event arriving meanwhile does not start this
    // again.
    m_initialised = true;
    // The fold angle pages, unless the sheet was given its pages; hosting brings each page to
    // the front once, and each tells the form.
    if (GetPropertySheet() != nullptr && GetPropertySheet()->count() == 0)
    {
        // The pages came after the shape: they hear of its steps now.
        auto* exterior = new CDialogFShapeMaterial(Jov3DTr("Exterior material"));
        exterior->SetSide(CGAL::eSide::EXTERIOR);
        auto* interior = new CDialogFShapeMaterial(Jov3DTr("Interior material"));
        interior->SetSide(CGAL::eSide::INTERIOR);
        // The order of this list gives each page its index, which OnSheetPageChanged compares with
        // the PAGE_ constants. Moving a page here means changing those constants too.
        if (HostShapeSheet({new CDialogFShapeAnimation(), new CDialogFShapeDefinition(), exterior, interior,
                            new CDialogFShapeMaterialEdge(), new CDialogFShapeReferential()}))
            RefreshSteps();
        return;
    }
    // The sheet's first page comes to the front as the pages are laid out.
    if (GetPropertySheet() != nullptr && GetPropertySheet()->currentIndex() >= 0)
        OnSheetPageChanged(GetPropertySheet()->currentIndex());
}

// Works for any shape, foldable or not. An exception from SetName is logged and goes no further,
// and the edit keeps what was typed.
void CFormViewFoldSteps::OnNameChanged(const std::string& text)
{
    if (m_view == nullptr || m_view->GetShape() == nullptr)
        return;
    try
    {
        m_view->GetShape()->SetName(text);
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, "CFormViewFoldSteps::OnEnChangeEditName", e.what());
    }
}

void CFormViewFoldSteps::OnThicknessChanged(const std::string& text)
{
    double thickness = 0;
    // sscanf reads a leading number and ignores the rest, so "2.5 mm" gives 2.5. Text with no
    // number gives 0, which is turned away below.
    if (std::sscanf(text.c_str(), "%lf", &thickness) != 1)
        thickness = 0;
    JovEntities::JovShapeFoldable* foldable = Foldable();
    // Written as a negated comparison so that NaN, which %lf can read, is refused along with zero
    // and negative values.
    if (foldable == nullptr || !(thickness > 0))
        return;
    foldable->SetThickness(thickness);
    InvalidateView();
    // IsReady decides whether the document is marked as modified, not whether the thickness is
    // set. m_view needs no test here, since Foldable returned a shape from it.
    if (IsReady() && m_view->GetDocument() != nullptr)
        m_view->GetDocument()->SetModifiedFlag(true);
}

void CFormViewFoldSteps::OnFoldPositionChanged(int position)
{
    if (m_view == nullptr || m_view->GetShape() == nullptr)
        return;
    if (JovEntities::JovShapeFoldable* foldable = Foldable())
        foldable->SetFoldRelativePosition(position * 0.1);
    InvalidateView();
}

// Moves the animation and leaves m_currentStep alone, which is stored in OnStepChanged.
void CFormViewFoldSteps::OnStepMoved(int step)
{
    if (JovEntities::JovStrategyAnimation* animation = Animation())
        animation->SetCurrentStep(step);
    InvalidateView();
}

void CFormViewFoldSteps::OnSliderMoved(int position)
{
    JovEntities::JovStrategyAnimation* animation = Animation();
    if (animation == nullptr)
        return;
    // The animation takes over the slider's range before the position, so both count in the same
    // units.
    animation->SetPosRange(m_slider->minimum(), m_slider->maximum());
    animation->SetCurrentPos(position);
    m_sliderPosition = position;
    // The spin shows the step the slider has reached.
    OnStepChanged(animation->GetCurrentStepFloor());
    InvalidateView();
}

void CFormViewFoldSteps::OnStepBy(int delta)
{
    JovEntities::JovStrategyAnimation* animation = Animation();
    if (animation == nullptr)
        return;
    // A running timer would carry the animation on from the step just chosen, so playing stops
    // first.
    if (m_playing)
        OnPause();
    const int step = StepAnimationBy(*animation, *m_slider, delta);
    m_sliderPosition = animation->GetCurrentPos();
    OnStepChanged(step);
    InvalidateView();
}

// The slider moves silently and OnSliderMoved is then called by hand, so the handler runs once,
// even if the slider already stood at its minimum.
void CFormViewFoldSteps::OnToStart()
{
    MoveSlider(m_slider->minimum());
    if (JovEntities::JovStrategyAnimation* animation = Animation())
        OnSliderMoved(animation->GetPosMin());
}

void CFormViewFoldSteps::OnToEnd()
{
    MoveSlider(m_slider->maximum());
    if (JovEntities::JovStrategyAnimation* animation = Animation())
        OnSliderMoved(animation->GetPosMax());
}

// Sets the direction and starts the timer; OnTimerTick does the moving. Pressed while playing the
// other way, it turns the animation round, since starting a QTimer again simply restarts it.
void CFormViewFoldSteps::OnPlay(int direction)
{
    JovEntities::JovStrategyAnimation* animation = Animation();
    if (animation == nullptr)
        return;
    animation->SetIncrementPos(kFramesPerTick);
    animation->SetDirection(direction);
    const int position = animation->GetCurrentPos();
    // At the end of its run the animation begins again from the opposite end. Otherwise playing
    // forward from the last position would have nowhere to go.
    if (direction > 0 && position >= animation->GetPosMax())
        animation->SetCurrentPos(animation->GetPosMin());
    else if (direction < 0 && position <= animation->GetPosMin())
        animation->SetCurrentPos(animation->GetPosMax());
    m_timer.start(kTimerMs);
    m_playing = true;
    m_direction = direction;
    UpdatePlayButtons();
}

// May be called when nothing plays, as ForgetView does; the buttons are then just set again.
void CFormViewFoldSteps::OnPause()
{
    if (m_playing)
        m_timer.stop();
    m_playing = false;
    UpdatePlayButtons();
}

void CFormViewFoldSteps::OnTimerTick()
{
    JovEntities::JovFoldingStrategy* strategy = m_view != nullptr ? m_view->GetStrategy() : nullptr;
    if (strategy == nullptr)
        return;
    // Tested before ticking, so the last position is drawn and the player goes idle on the
    // following tick.
    if (strategy->IsCompleted())
    {
        m_timer.stop();
        m_playing = false;
        UpdatePlayButtons();
        return;
    }
    strategy->TimerTick();
    // The tick goes to any kind of strategy, but the slider follows the same type that
    // OnPosChanged accepts.
    if (auto* animation = dynamic_cast<JovEntities::JovStrategyAnimation*>(strategy);
        animation != nullptr && strategy->GetType() == JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE)
        MoveSlider(animation->GetCurrentPos());
    InvalidateView();
}

void CFormViewFoldSteps::UpdatePlayButtons()
{
    // The button of the running direction is disabled and the opposite one stays enabled for
    // reversing. Playing forward leaves backward and pause available.
    m_forward->setEnabled(!(m_playing && m_direction > 0));
    m_backward->setEnabled(!(m_playing && m_direction < 0));
    m_pause->setEnabled(m_playing);
}

// Adapts the player and the drawing to the page in front. The step page has its own step controls,
// so the player is hidden there. On other pages a foldable animation is initialised again and put
// back where it was.
void CFormViewFoldSteps::OnSheetPageChanged(int index)
{
    const bool byStep = index == PAGE_BY_STEP;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_slider, m_toStart, m_toEnd, m_step, m_backward, m_forward, m_pause})
        control->setVisible(!byStep);
    if (m_view == nullptr)
        return;
    CJovGraphicsOpenGL& renderer = m_view->GetRenderer();
    // Both angle pages draw the edges as well as the solid; the remaining pages draw the solid
    // alone.
    renderer.SetDrawingMode(index == PAGE_BY_FACE || byStep ? JovEntities::JovGraphics::Mode3DSolidWEdges
                                                            : JovEntities::JovGraphics::Mode3DSolid);
    renderer.ShowTrihedron(index == PAGE_REFERENTIAL);
    InvalidateView();
    // Marks the remembered position as outdated, since the current step may change on the step
    // page.
    if (byStep)
        m_sliderPosition = -1;
    else if (auto* foldable = dynamic_cast<JovEntities::JovStrategyAnimationFoldable*>(m_view->GetStrategy()))
    {
        // Initialising tells the listeners of the animation's first step: the form's own step is
        // read before.
        const int step = m_currentStep;
        foldable->AddListener(this);
        foldable->Initialize(Foldable());
        // Coming from the step page, the animation resumes at the step read above: with step 3
        // current it goes to step 3. Otherwise the remembered position is restored, which can lie
        // between two steps.
        if (m_sliderPosition == -1)
        {
            foldable->SetCurrentStep(step);
            OnStepChanged(step);
        }
        else
            foldable->SetCurrentPos(m_sliderPosition);
    }
    InvalidateView();
}
