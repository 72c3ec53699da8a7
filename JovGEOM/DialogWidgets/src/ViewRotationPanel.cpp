/*
 * Connects the 3D view rotation panel to the rules object that works out the angles. A user action
 * follows one path: ReadForm copies the controls into the rules' form, a rule method turns the
 * view, PushForm shows the resulting form, and Finish reframes and redraws if something changed.
 * The three angle texts outlive the window in the shared view angles, written by Close and loaded
 * again by Open3DViewPanel.
 */
#include <DialogWidgets/ViewRotationPanel.h>

#include "FieldExchange.h"
#include "ModelessPanel.h"

#include <Database/CBdd.h>
#include <Database/ModeFlags.h>
#include <DialogWidgets/ReportDialogs.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/PickOperations.h>
#include <Database/CurrentBase.h>
#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace
{
constexpr int32_t PickAxisPrompt = 41455;
constexpr int32_t SinglePickMode = 10;
constexpr int32_t TickInterval = 10;

// The values are consecutive text numbers, so the order matters: the presets take 41787 to 41792
// and the title 41793. Inserting a label shifts all those after it.
enum Label : int32_t
{
    AboutXLabel = 41780,
    AboutYLabel,
    AboutZLabel,
    AboutAxisLabel,
    PickAxisLabel,
    ViewpointLabel,
    ReframeLabel,
    FirstPresetLabel, // six presets follow one another
    PanelTitle = FirstPresetLabel + 6,
};

using Control = ViewRotationPanel::Control;

// Reads the shared angles; the rules' method of the same name gives the angles held by the panel's
// form instead.
std::array<std::string, 3> StoredTexts()
{
    const View3DAngles& stored = SharedView3DAngles();
    return {stored.first, stored.second, stored.third};
}
} // namespace

CCtrl3DEx::~CCtrl3DEx()
{
    // The panel is a static object and may be destroyed after the Qt application, when widgets can
    // no longer be deleted.
    if (m_window != nullptr && QCoreApplication::instance() != nullptr)
        delete m_window.data();
}

void CCtrl3DEx::CreatePanel(int32_t templateId, CWnd* view, CEG* engine)
{
    (void)templateId; // the panel has one layout
    m_engine = engine;
    m_view = view;
    // An open panel takes the new engine and view but keeps its form and reframe choice.
    if (m_window != nullptr)
    {
        m_window->raise();
        return;
    }
    Build(ViewWidget(view));
    m_reframe->setChecked(true);
    m_rules.Initialise();
    PushForm();
    ShowPanel(m_window);
}

void CCtrl3DEx::Build(QWidget* parent)
{
    m_window = new PanelWindow(parent, Qt::Tool, [this] { Close(); });
    m_window->setWindowTitle(NumberedText(PanelTitle));
    auto* column = new QVBoxLayout(m_window);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    const struct
    {
        Control control;
        const char* slider;
        const char* text;
        int32_t label;
    } rows[] = {{Control::AboutX, "1153", "1007", AboutXLabel},
                {Control::AboutY, "1157", "1008", AboutYLabel},
                {Control::AboutZ, "1154", "1009", AboutZLabel},
                {Control::AboutAxis, "1155", "1010", AboutAxisLabel}};
    int column_ = 0;
    for (const auto& row : rows)
    {
        auto* slider = Named(new QSlider(Qt::Vertical, m_window), row.slider);
        slider->setRange(-ViewRotationPanel::SliderLimit, ViewRotationPanel::SliderLimit);
        slider->setTickInterval(TickInterval);
        slider->setTickPosition(QSlider::TicksBothSides);
        // The slider's top is its positive end, as the panel's angles are.
        slider->setInvertedAppearance(true);
        auto* text = Named(new QLineEdit(m_window), row.text);
        grid->addWidget(new QLabel(NumberedText(row.label), m_window), 0, column_);
        grid->addWidget(slider, 1, column_);
        grid->addWidget(text, 2, column_);
        const Control control = row.control;
        // The control's value is the index into the sliders and texts, and PushForm uses the same
        // index for the form's arrays, so the three must share one order.
        m_sliders[control] = slider;
        m_texts[control] = text;
        QObject::connect(slider, &QSlider::valueChanged, m_window, [this, control] { OnSlider(control); });
        // Unlike the slider's valueChanged, textEdited is raised by typing and not by setText, so
        // PushForm can fill the edits without calling back here.
        QObject::connect(text, &QLineEdit::textEdited, m_window, [this, control] { OnText(control); });
        ++column_;
    }
    m_presets = Named(new QComboBox(m_window), "1003");
    for (int32_t i = 0; i < 6; ++i)
        m_presets->addItem(NumberedText(FirstPresetLabel + i));
    column->addWidget(m_presets);
    QObject::connect(m_presets, &QComboBox::activated, m_window, [this] { OnPreset(); });
    auto* pick = Named(new QPushButton(NumberedText(PickAxisLabel), m_window), "1158");
    auto* viewpoint = Named(new QPushButton(NumberedText(ViewpointLabel), m_window), "1004");
    for (QPushButton* button : {pick, viewpoint})
    {
        // In a Qt dialog, Enter pressed in an edit can click an auto-default button; here that
        // would start a pick or open the viewpoint dialog.
        button->setAutoDefault(false);
        column->addWidget(button);
    }
    QObject::connect(pick, &QPushButton::clicked, m_window, [this] { OnPickAxis(); });
    QObject::connect(viewpoint, &QPushButton::clicked, m_window, [this] { OnViewpoint(); });
    m_reframe = Named(new QCheckBox(NumberedText(ReframeLabel), m_window), "1164");
    column->addWidget(m_reframe);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_window);
    box->button(QDialogButtonBox::Ok)->setObjectName("1");
    box->button(QDialogButtonBox::Cancel)->setObjectName("2");
    column->addWidget(box);
    // Both buttons do the same: the angles are stored and the rotation stays as it is.
    QObject::connect(box, &QDialogButtonBox::accepted, m_window, [this] { Close(); });
    QObject::connect(box, &QDialogButtonBox::rejected, m_window, [this] { Close(); });
}

// Shows the form without setting off the handlers, which would otherwise turn the view again. Does
// nothing when there is no window.
void CCtrl3DEx::PushForm()
{
    if (m_window == nullptr)
        return;
    const ViewRotationPanel::Form& form = m_rules.GetForm();
    for (size_t i = 0; i < m_sliders.size(); ++i)
    {
        QSignalBlocker blockSlider(m_sliders[i]);
        m_sliders[i]->setValue(form.sliders[i]);
        // Setting a text moves the cursor to the end, so an edit that already holds the right text
        // is left alone while the user types in it.
        if (m_texts[i]->text().toStdString() != form.texts[i])
            m_texts[i]->setText(QString::fromStdString(form.texts[i]));
    }
    // Turning about the axis makes sense only once the rules know one, which OnPickAxis can bring
    // about.
    m_sliders[Control::AboutAxis]->setEnabled(m_rules.IsAxisKnown());
    m_texts[Control::AboutAxis]->setEnabled(m_rules.IsAxisKnown());
    QSignalBlocker blockPresets(m_presets);
    m_presets->setCurrentIndex(form.preset);
}

// Slider positions are not read here; OnSlider passes the moved slider's value to the rules
// itself.
void CCtrl3DEx::ReadForm()
{
    ViewRotationPanel::Form& form = m_rules.EditForm();
    for (size_t i = 0; i < m_texts.size(); ++i)
        form.texts[i] = m_texts[i]->text().toStdString();
    form.preset = m_presets->currentIndex();
}

void CCtrl3DEx::LoadStoredAngles()
{
    m_rules.LoadStoredAngles(StoredTexts());
    PushForm();
}

void CCtrl3DEx::SyncFromView()
{
    m_rules.SyncFromView();
    PushForm();
}

void CCtrl3DEx::Close()
{
    if (m_window == nullptr)
        return;
    // The controls must be read before the window is destroyed. The angle about the picked axis is
    // not among the three that are kept.
    ReadForm();
    const std::array<std::string, 3> texts = m_rules.StoredTexts();
    View3DAngles& stored = SharedView3DAngles();
    stored.first = texts[0];
    stored.second = texts[1];
    stored.third = texts[2];
    ClearModeFlag(ModeFlag);
    DestroyPanel(m_window);
}

// Reframing comes before the redraw, so that the new frame is what gets drawn. Needs the window,
// since it reads the reframe box.
void CCtrl3DEx::Finish(bool changed)
{
    if (!changed || m_engine == nullptr)
        return;
    if (m_reframe->isChecked())
        BddRecadrer(m_engine);
    RedrawViewWindow(m_view);
}

void CCtrl3DEx::OnSlider(Control slider)
{
    if (m_engine == nullptr)
        return;
    if (slider == Control::AboutAxis && !m_rules.IsAxisKnown())
        return;
    // Typed texts go into the form first, so that PushForm does not bring back older ones.
    ReadForm();
    const bool changed = m_rules.OnSlider(*m_engine, slider, m_sliders[slider]->value());
    PushForm();
    Finish(changed);
}

void CCtrl3DEx::OnText(Control field)
{
    if (m_engine == nullptr)
        return;
    ReadForm();
    const bool changed = m_rules.OnAngleText(*m_engine, field);
    PushForm();
    Finish(changed);
}

void CCtrl3DEx::OnPreset()
{
    if (m_engine == nullptr)
        return;
    ReadForm();
    const bool changed = m_rules.OnPreset(*m_engine);
    Finish(changed);
    if (changed)
        if (auto* view = dynamic_cast<CInputView*>(m_view))
            view->SetFocus();
    PushForm();
}

void CCtrl3DEx::OnPickAxis()
{
    if (m_engine == nullptr || m_view == nullptr)
        return;
    ReadForm();
    // An earlier selection is dropped, so that the entity taken afterwards comes from this pick.
    CurSel.Clear();
    CurSel.SetSelectionMode(SinglePickMode);
    ShowStatusMessage(LanguageLibrary::GetText(PickAxisPrompt));
    if (SelectEntite(m_view, m_engine, nullptr, nullptr, 0) == 0 || CurSel.GetCount() < 1)
        return;
    // The selection counts from 1, so this is the first entity picked.
    CBdd* picked = CurSel.GetAt(1);
    if (picked != nullptr && m_rules.OnAxisPicked(*m_engine, *picked))
    {
        Finish(true);
        if (auto* view = dynamic_cast<CInputView*>(m_view))
            view->SetFocus();
    }
    CurSel.Clear();
    // Shows the axis slider and text as enabled if the rules now know an axis.
    PushForm();
}

void CCtrl3DEx::OnViewpoint()
{
    if (m_engine == nullptr)
        return;
    {
        CPtDeVue dialog(m_window);
        dialog.first = dialog.second = dialog.third = "0";
        dialog.DoModal();
    }
    // The dialog's result is not tested: the rules get the shared angles as they stand after it
    // closes, and the view is redrawn in each case. The block above destroys the dialog before
    // that.
    m_rules.OnViewpoint(*m_engine, StoredTexts());
    PushForm();
    Finish(true);
}

// Created at the first call and kept to the end of the program; windows come and go within it.
CCtrl3DEx& Ctrl3DEx()
{
    static CCtrl3DEx panel;
    return panel;
}

void Open3DViewPanel(CWnd* view, CEG* engine, float* xAngle, float* yAngle)
{
    SetModeFlag(CCtrl3DEx::ModeFlag);
    CCtrl3DEx& panel = Ctrl3DEx();
    panel.SetAngleTargets(xAngle, yAngle);
    panel.CreatePanel(CCtrl3DEx::TemplateId, view, engine);
    // Has to follow CreatePanel, because a new panel initialises the rules there and the loaded
    // angles would be lost. It also runs for a panel already open, which then returns to the
    // stored angles.
    panel.LoadStoredAngles();
}

void Sync3DViewPanel()
{
    // A result of 0 means that the flag is set. The window is tested as well, because the flag is
    // set before the window is built.
    if (IsModeFlagClear(CCtrl3DEx::ModeFlag) == 0 && Ctrl3DEx().Window() != nullptr)
        Ctrl3DEx().SyncFromView();
}
