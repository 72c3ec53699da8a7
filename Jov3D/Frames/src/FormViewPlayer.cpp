#include <Jov3DFrames/FormViewPlayer.h>

#include "PlayerSteps.h"

#include <Jov3DViews/Jov3DViewAssembly.h>

#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/DlgGenerateMovieFile.h>
#include <Jov3DWidgets/HoverBitmapButton.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/LoggedCall.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <filesystem>

using ControlNotify::Identified;

namespace
{
enum Text
{
    kGeneralTab = 140,
    kDisplacementsTab = 142,
    kEditSolidCaption = 146
};

const char* const kAutoReverseKey = "Settings/AutoReverse";

} // namespace

CFormViewPlayer::CFormViewPlayer(QWidget* parent)
    : QWidget(parent), m_name(Identified(new QLineEdit(this), ID_NAME)),
      m_nameLabel(Identified(new QLabel(Jov3DTr("Name"), this), ID_NAME_LABEL)),
      m_type(Identified(new QLabel(Jov3DTr("(Type)"), this), ID_TYPE)), m_tabs(Identified(new QTabBar(this), ID_TABS)),
      m_placeholder(Identified(new QStackedWidget(this), ID_PLACEHOLDER)),
      m_step(Identified(new QSpinBox(this), ID_STEP)),
      m_insertStep(Identified(new QPushButton(Jov3DTr("Insert step"), this), ID_INSERT_STEP)),
      m_deleteStep(Identified(new QPushButton(Jov3DTr("Delete step"), this), ID_DELETE_STEP)),
      m_backward(Identified(new CHoverBitmapButton(nullptr, QStringLiteral("BACKWARD"), this), ID_BACKWARD)),
      m_forward(Identified(new CHoverBitmapButton(nullptr, QStringLiteral("FORWARD"), this), ID_FORWARD)),
      m_pause(Identified(new CHoverBitmapButton(nullptr, QStringLiteral("PAUSE"), this), ID_PAUSE)),
      m_toStart(Identified(new QPushButton(QStringLiteral("<"), this), ID_TO_START)),
      m_toEnd(Identified(new QPushButton(QStringLiteral(">"), this), ID_TO_END)),
      m_slider(Identified(new QSlider(Qt::Horizontal, this), ID_SLIDER)),
      m_autoReverse(Identified(new QCheckBox(Jov3DTr("Auto reverse"), this), ID_AUTO_REVERSE))
{
    m_stepEdit = Identified(m_step->findChild<QLineEdit*>(), ID_STEP_EDIT);
    setMinimumWidth(kWidth);
    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(m_nameLabel);
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_type);
    // Four rows so that no caption is cut at the form's width, in the longer languages too: the
    // slider between "<" and ">", the play buttons with "Auto reverse", the current step, then
    // its two buttons.
    auto* steps = new QGroupBox(Jov3DTr("Steps"), this);
    auto* rows = new QVBoxLayout(steps);
    auto* sliderRow = new QHBoxLayout();
    sliderRow->addWidget(m_toStart);
    sliderRow->addWidget(m_slider, 1);
    sliderRow->addWidget(m_toEnd);
    auto* playRow = new QHBoxLayout();
    playRow->addWidget(m_backward);
    playRow->addWidget(m_forward);
    playRow->addWidget(m_pause);
    playRow->addStretch(1);
    playRow->addWidget(m_autoReverse);
    auto* stepRow = new QHBoxLayout();
    stepRow->addWidget(new QLabel(Jov3DTr("Current step"), steps));
    stepRow->addWidget(m_step);
    stepRow->addStretch(1);
    auto* stepButtons = new QHBoxLayout();
    stepButtons->addWidget(m_insertStep);
    stepButtons->addWidget(m_deleteStep);
    stepButtons->addStretch(1);
    rows->addLayout(sliderRow);
    rows->addLayout(playRow);
    rows->addLayout(stepRow);
    rows->addLayout(stepButtons);
    auto* column = new QVBoxLayout(this);
    column->addLayout(nameRow);
    column->addWidget(m_tabs);
    column->addWidget(m_placeholder, 1);
    column->addWidget(steps);
    m_slider->setRange(0, kSliderTop);

    for (QWidget* control : std::initializer_list<QWidget*>{
             m_name, m_nameLabel, m_type, m_tabs, m_placeholder, m_stepEdit, m_step, m_insertStep, m_deleteStep,
             m_backward, m_forward, m_pause, m_toStart, m_toEnd, m_slider, m_autoReverse})
        m_controls[ControlNotify::ControlId(control)] = control;

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { OnNameChanged(text); });
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { OnTabChanged(tab); });
    connect(m_step, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) { OnStepSpin(value); });
    connect(m_insertStep, &QPushButton::clicked, this, [this] { OnInsertStep(); });
    connect(m_deleteStep, &QPushButton::clicked, this, [this] { OnDeleteStep(); });
    connect(m_backward, &QPushButton::clicked, this, [this] { OnPlay(-1); });
    connect(m_forward, &QPushButton::clicked, this, [this] { OnPlay(1); });
    connect(m_pause, &QPushButton::clicked, this, [this] { OnPause(); });
    connect(m_toStart, &QPushButton::clicked, this, [this] { OnStepBy(-1); });
    connect(m_toEnd, &QPushButton::clicked, this, [this] { OnStepBy(1); });
    m_toStart->setToolTip(Jov3DTr("Previous step"));
    m_toEnd->setToolTip(Jov3DTr("Next step"));
    for (QPushButton* arrow : {m_toStart, m_toEnd})
        arrow->setMaximumWidth(arrow->fontMetrics().horizontalAdvance(QStringLiteral("<")) * 3 + 16);
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) { OnSliderMoved(position); });
    connect(m_autoReverse, &QCheckBox::clicked, this, [this] { OnAutoReverse(); });
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimerTick(); });
}

// The view may be gone already: a running movie is the view's to close.
CFormViewPlayer::~CFormViewPlayer() { m_timer.stop(); }

QWidget* CFormViewPlayer::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

JovEntities::JovStrategyAnimationAssembly* CFormViewPlayer::Animation() const
{
    return m_view != nullptr ? m_view->GetAnimation() : nullptr;
}

// ---- host of the solid pages

void CFormViewPlayer::SetCurrentStep(int step, CDlgEditSolidChild* source, int control)
{
    CDlgEditSolidParent::SetCurrentStep(step, source);
    if (control == ID_STEP)
        return;
    SetStepSpin(step);
    OnStepSpin(m_step->value());
}

void CFormViewPlayer::SetStepSpin(int step)
{
    const QSignalBlocker quiet(m_step);
    m_step->setValue(step);
}

void CFormViewPlayer::RefreshView()
{
    if (m_view != nullptr)
        m_view->update();
}

Bbox_3 CFormViewPlayer::GetSolidBoundingBox() const
{
    JovEntities::JovSolid* solid = GetCurrentSolid();
    if (solid == nullptr || m_view == nullptr)
        return EmptyBox();
    return solid->Bbox(m_view->GetStrategy(), Aff_transformation_3(CGAL::IDENTITY));
}

JovEntities::JovFactory* CFormViewPlayer::GetFactory()
{
    return m_view != nullptr && m_view->GetDocument() != nullptr ? &m_view->GetDocument()->GetFactory() : nullptr;
}

const JovEntities::JovFactory* CFormViewPlayer::GetFactory() const
{
    return m_view != nullptr && m_view->GetDocument() != nullptr ? &m_view->GetDocument()->GetFactory() : nullptr;
}

void CFormViewPlayer::SetSolid(JovEntities::JovSolid* solid)
{
    LoggedCall("CFormViewPlayer::SetSolid", [&] {
        const bool shown = solid != nullptr;
        for (QWidget* control : std::initializer_list<QWidget*>{m_name, m_nameLabel, m_type, m_tabs})
            control->setVisible(shown);
        StoreSolid(solid);
        UpdateAllSteps();
        if (shown)
        {
            m_placeholder->setVisible(true);
            m_placeholder->setCurrentIndex(m_tabs->currentIndex() < 0 ? 0 : m_tabs->currentIndex());
            setWindowTitle(Jov3DText(kEditSolidCaption, QString::fromStdString(solid->GetName())));
            m_settingName = true;
            m_name->setText(QString::fromStdString(solid->GetName()));
            m_settingName = false;
            const JovEntities::JovShape* shape = solid->GetShape();
            m_type->setText(
                QStringLiteral("( %1 )").arg(shape != nullptr ? QString::fromStdString(shape->GetName()) : QString()));
        }
        else
            m_placeholder->setVisible(false);
    });
    m_settingName = false;
    if (m_view == nullptr)
        return;
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    SetCurrentStep(animation != nullptr ? animation->GetCurrentStep() : 0, nullptr, -1);
    RefreshView();
}

// ---- the animation's notifications

void CFormViewPlayer::OnPosChanged(const int&)
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (animation != nullptr && animation->GetType() == JovEntities::JovFoldingStrategy::ANIMATION_ASSEMBLY)
        MoveSlider(animation->GetCurrentPos());
}

void CFormViewPlayer::OnStepChanged(const int& step)
{
    m_stepFromAnimation = true;
    SetCurrentStep(step, nullptr, ID_SLIDER);
    m_stepFromAnimation = false;
}

void CFormViewPlayer::OnMaxStepChanged(const int& maxStep)
{
    {
        const QSignalBlocker quiet(m_step);
        m_step->setRange(0, maxStep > 0 ? maxStep : 0);
    }
    UpdateAllSteps();
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_deleteStep, m_slider, m_toStart, m_toEnd, m_backward, m_forward, m_pause})
        control->setEnabled(maxStep > 0);
    UpdatePlayButtons();
}

void CFormViewPlayer::OnModeChanged()
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (animation != nullptr)
        m_autoReverse->setChecked(animation->GetMode() == JovEntities::JovStrategyAnimation::MODE_REPEAT);
}

// ---- life

void CFormViewPlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_initialised && m_view != nullptr)
        OnInitialUpdate();
}

void CFormViewPlayer::OnInitialUpdate()
{
    if (m_view == nullptr || m_initialised)
        return;
    m_initialised = true;
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    {
        const QSignalBlocker quietSlider(m_slider);
        const QSignalBlocker quietStep(m_step);
        m_slider->setRange(0, kSliderTop);
        m_step->setRange(0, animation != nullptr ? animation->GetMaxStep() : 0);
        m_step->setValue(0);
    }
    m_backward->AutoLoad();
    m_forward->AutoLoad();
    m_pause->AutoLoad();
    m_placeholder->addWidget(&m_general);
    m_placeholder->addWidget(&m_displacements);
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->addTab(Jov3DText(kGeneralTab));
        m_tabs->addTab(Jov3DText(kDisplacementsTab));
        m_tabs->setCurrentIndex(0);
    }
    m_placeholder->setCurrentIndex(0);
    m_general.SetAssemblyView(m_view);
    RegisterPage(&m_general);
    RegisterPage(&m_displacements);
    if (animation != nullptr)
    {
        animation->AddListener(this);
        QSettings settings;
        const int mode = settings.value(QLatin1String(kAutoReverseKey), 0).toInt();
        animation->SetMode(mode == 1 ? JovEntities::JovStrategyAnimation::MODE_REPEAT
                                     : JovEntities::JovStrategyAnimation::MODE_ONCE);
        OnModeChanged();
        // The next query recomputes the largest step and reports it.
        animation->ResetMaxStep();
        OnMaxStepChanged(animation->GetMaxStep());
    }
    SetSolid(nullptr);
}

// ---- playing

void CFormViewPlayer::OnPlay(int direction)
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (animation == nullptr)
        return;
    animation->SetIncrementPos(kFramesPerTick);
    animation->SetDirection(direction > 0 ? 1 : -1);
    animation->SetNoFramesPerStep(kFramesPerStep);
    const int position = animation->GetCurrentPos();
    if (direction > 0 && position == animation->GetPosMax())
        animation->SetCurrentPos(animation->GetPosMin());
    else if (direction < 0 && position == animation->GetPosMin())
        animation->SetCurrentPos(animation->GetPosMax());
    m_timer.start(kTimerMs);
    m_playing = true;
    m_direction = direction > 0 ? 1 : -1;
    m_view->ResetUserMoved();
    UpdatePlayButtons();
}

void CFormViewPlayer::OnTimerTick()
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (animation == nullptr)
        return;
    if (animation->IsCompleted())
    {
        m_timer.stop();
        m_playing = false;
        // An animation without steps still leaves a movie of its one picture.
        if (m_view->IsRecording() && m_view->GetRecordedFrames() == 0)
            RecordTick();
        EndRecording();
        UpdatePlayButtons();
        return;
    }
    animation->TimerTick();
    ApplyPointOfView();
    RefreshView();
    RecordTick();
}

void CFormViewPlayer::OnPause()
{
    if (m_playing)
        m_timer.stop();
    m_playing = false;
    EndRecording();
    UpdatePlayButtons();
}

void CFormViewPlayer::ApplyPointOfView()
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    const JovEntities::JovAssembly* assembly = m_view != nullptr ? m_view->GetAssembly() : nullptr;
    if (animation != nullptr && assembly != nullptr && assembly->HasLookPositions())
        m_view->SetLookPosition(animation->GetLookPosition(assembly));
}

void CFormViewPlayer::MoveSlider(int position)
{
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(position);
}

void CFormViewPlayer::OnStepBy(int delta)
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (animation == nullptr)
        return;
    if (m_playing)
        OnPause();
    const int step = StepAnimationBy(*animation, *m_slider, delta);
    // The animation tells of a new step only once: the spin and the pages hear of it here too.
    OnStepChanged(step);
    ApplyPointOfView();
    RefreshView();
}

void CFormViewPlayer::OnToStart()
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    MoveSlider(m_slider->minimum());
    if (animation == nullptr)
        return;
    animation->ToPosMin();
    ApplyPointOfView();
    RefreshView();
}

void CFormViewPlayer::OnToEnd()
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    MoveSlider(m_slider->maximum());
    if (animation == nullptr)
        return;
    animation->ToPosMax();
    ApplyPointOfView();
    RefreshView();
}

void CFormViewPlayer::OnSliderMoved(int position)
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (animation == nullptr)
        return;
    animation->SetPosRange(m_slider->minimum(), m_slider->maximum());
    animation->SetCurrentPos(position);
    // The spin shows the step the slider has reached.
    OnStepChanged(animation->GetCurrentStepFloor());
    RefreshView();
    if (GetCurrentSolid() != nullptr)
        SetSolid(nullptr);
}

void CFormViewPlayer::OnStepSpin(int value)
{
    if (!m_stepFromAnimation)
    {
        SetCurrentStep(value, nullptr, ID_STEP);
        if (JovEntities::JovStrategyAnimationAssembly* animation = Animation())
            animation->SetCurrentStep(value);
        ApplyPointOfView();
        RefreshView();
    }
    m_stepFromAnimation = false;
}

void CFormViewPlayer::UpdatePlayButtons()
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (animation == nullptr || animation->GetMaxStep() <= 1)
        return;
    m_forward->setEnabled(!(m_playing && m_direction > 0));
    m_backward->setEnabled(!(m_playing && m_direction < 0));
    m_pause->setEnabled(m_playing);
}

void CFormViewPlayer::OnAutoReverse()
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (animation == nullptr)
        return;
    animation->SwitchMode();
    QSettings settings;
    settings.setValue(QLatin1String(kAutoReverseKey), static_cast<int>(animation->GetMode()));
}

void CFormViewPlayer::OnInsertStep()
{
    JovEntities::JovAssembly* assembly = m_view != nullptr ? m_view->GetAssembly() : nullptr;
    if (assembly == nullptr)
        return;
    const int step = assembly->InsertStepAfter(static_cast<unsigned>(GetCurrentStep()));
    SetCurrentStep(step, nullptr, -1);
    UpdateAllSteps();
}

void CFormViewPlayer::OnDeleteStep()
{
    JovEntities::JovAssembly* assembly = m_view != nullptr ? m_view->GetAssembly() : nullptr;
    if (assembly != nullptr && GetCurrentStep() >= 0)
        assembly->RemoveStep(static_cast<unsigned>(GetCurrentStep()));
}

void CFormViewPlayer::OnNameChanged(const QString& text)
{
    JovEntities::JovSolid* solid = GetCurrentSolid();
    if (solid == nullptr || m_settingName)
        return;
    LoggedCall(
        "CFormViewPlayer::OnEnChangeEditName", [&] { solid->SetName(text.toStdString()); }, "Unknown exception...");
}

void CFormViewPlayer::OnTabChanged(int tab) { m_placeholder->setCurrentIndex(tab == 1 ? 1 : 0); }

// ---- movie

void CFormViewPlayer::GenerateMovie()
{
    if (m_view == nullptr)
        return;
    CDlgGenerateMovieFile dialog(this);
    if (m_view->GetDocument() != nullptr && !m_view->GetDocument()->GetPathName().empty())
        dialog.m_filePath = std::filesystem::path(m_view->GetDocument()->GetPathName()).replace_extension().string();
    if (dialog.exec() != QDialog::Accepted)
        return;
    StartMovie(dialog.m_format, dialog.m_filePath, dialog.m_duration, dialog.m_framesPerSecond);
}

bool CFormViewPlayer::StartMovie(int format, const std::string& path, int duration, int framesPerSecond)
{
    JovEntities::JovStrategyAnimationAssembly* animation = Animation();
    if (m_view == nullptr || animation == nullptr)
        return false;
    if (m_playing)
        OnPause();
    AviMovieWriter& writer = m_view->GetMovieWriter();
    writer.SetFrameRate(framesPerSecond);
    writer.SetFileName(path);
    if (format == CDlgGenerateMovieFile::FORMAT_WINDOWS_MEDIA)
    {
        writer.SetContainerName("asf");
        writer.SetCodecName("wmv2");
    }
    else
    {
        writer.SetContainerName("avi");
        writer.SetCodecName("mjpeg");
    }
    if (!m_view->StartRecording())
    {
        CJov3DMessages::Get().ShowMessage(writer.GetLastErrorText(), CJov3DMessages::Buttons::Ok);
        EndRecording();
        return false;
    }
    animation->SetNoFrames(duration * framesPerSecond);
    OnToStart();
    animation->SetDirection(1);
    animation->SetIncrementPos(1);
    m_timer.start(kTimerMs);
    m_playing = true;
    m_direction = 1;
    m_view->ResetUserMoved();
    UpdatePlayButtons();
    return true;
}

void CFormViewPlayer::RecordTick()
{
    if (m_view == nullptr || !m_view->IsRecording())
        return;
    if (!m_view->RecordFrame())
    {
        const std::string error = m_view->GetMovieWriter().GetLastErrorText();
        EndRecording();
        CJov3DMessages::Get().ShowMessage(error, CJov3DMessages::Buttons::Ok);
    }
}

void CFormViewPlayer::EndRecording()
{
    if (m_view != nullptr)
        m_view->CloseMovie();
}
