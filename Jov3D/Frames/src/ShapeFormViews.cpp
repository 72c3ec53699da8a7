/*
 * Provides the forms that edit an asset, a revolution, an extrusion or a repetition next to its 3D
 * view. The common base adds a name edit and hosts the property pages once, at the first show that
 * finds a view; derived forms supply those pages through MakePages and put their own fields in the
 * base's layout. Changes are written to the shape through PageSupport::Logged, after which most
 * handlers repaint the view. Two flags keep values set by code from being taken for input: m_ready
 * for the name and length edits, and m_updating for the repetition's controls.
 */
#include <Jov3DFrames/FormViews.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DFrames/MaterialPages.h>
#include <Jov3DFrames/PlacementPages.h>

#include "PageSupport.h"

#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovConditionIsType.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovStrategyAnimation.h>
#include <JovFactory/JovVisitorSelect.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Indexed by direction, 0 to 2, like the colours below and the control ids that are formed as a
// base id plus the direction.
const char* kAxisNames[3] = {"X", "Y", "Z"};
// Packed with red in the lowest byte, so 0x0000FF paints X red and 0xFF0000 paints Z blue.
constexpr ColourPicker::ColourRef kAxisColours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
} // namespace

// ---- common

CShapeFormViewHosted::CShapeFormViewHosted(Kind kind, QWidget* parent)
    : CShapeFormView(kind, true, parent), m_nameEdit(Add(new QLineEdit(this), ID_NAME))
{
    // The sheet comes from the base class, so it is given its id and entered in the control map by
    // hand to let Control find it like the others.
    ControlNotify::SetControlId(GetPropertySheet(), ID_PLACEHOLDER);
    m_controls[ID_PLACEHOLDER] = GetPropertySheet();
    auto* fields = new QHBoxLayout();
    fields->addWidget(new QLabel(Jov3DTr("Name"), this));
    fields->addWidget(m_nameEdit, 1);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
    {
        // The name edit stands in for the base's name label.
        if (QLayoutItem* label = column->itemAt(0); label != nullptr && label->widget() != nullptr)
            label->widget()->hide();
        // The row must be item 1 of the column: Fields looks for it there, and the repetition form
        // inserts its grid below it at 2.
        column->insertLayout(1, fields);
    }
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this](const QString& text) { OnNameChanged(text); });
}

// The row that holds the name edit, to which derived constructors append their own fields. It is
// found by position, so nothing may be inserted above it in the column.
QLayout* CShapeFormViewHosted::Fields() const
{
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    return column != nullptr ? column->itemAt(1)->layout() : nullptr;
}

// Looks a control up by id and gives null for an id that was not registered. SetControlText and
// SetCheck can pass that on, since qobject_cast accepts null.
QWidget* CShapeFormViewHosted::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

// Ties m_ready to the base's suspension: while suspended, the name and length handlers that test
// the flag ignore changes, and resuming raises it again.
void CShapeFormViewHosted::SuspendNotifications(bool suspended)
{
    CShapeFormView::SuspendNotifications(suspended);
    m_ready = !suspended;
}

// Signals are blocked around setText, so showing a name does not write it back to the shape
// through OnNameChanged.
void CShapeFormViewHosted::SetShapeName(const std::string& name)
{
    CShapeFormView::SetShapeName(name);
    const QSignalBlocker quiet(m_nameEdit);
    m_nameEdit->setText(QString::fromStdString(name));
}

// Signals are not blocked here, so a handler such as OnLengthChanged does run. A caller that only
// wants to show a value has to suspend notifications first.
void CShapeFormViewHosted::SetControlText(int control, const std::string& text)
{
    CShapeFormView::SetControlText(control, text);
    if (auto* edit = qobject_cast<QLineEdit*>(Control(control)))
        edit->setText(QString::fromStdString(text));
}

// setChecked does not emit clicked, the signal that the check boxes of these forms are connected
// to, so setting a box by code leaves the shape alone.
void CShapeFormViewHosted::SetCheck(int control, bool checked)
{
    CShapeFormView::SetCheck(control, checked);
    if (auto* box = qobject_cast<QCheckBox*>(Control(control)))
        box->setChecked(checked);
}

// Shows the trihedron while the "Referential" tab is in front and hides it for other tabs.
void CShapeFormViewHosted::OnSheetPageChanged(int index)
{
    if (m_view == nullptr)
        return;
    m_view->GetRenderer().ShowTrihedron(index == ReferentialTab());
    InvalidateView();
}

// Runs on every show, not just the first; OnInitialUpdate itself sees to it that the pages are
// hosted once.
void CShapeFormViewHosted::showEvent(QShowEvent* event)
{
    CShapeFormView::showEvent(event);
    OnInitialUpdate();
}

// Creates and hosts the pages as soon as there is a view. Without one it returns with m_hosted
// still false, so a later show tries again.
void CShapeFormViewHosted::OnInitialUpdate()
{
    if (m_hosted || m_view == nullptr)
        return;
    // Set before the pages are built, so that a nested call during hosting returns at the test
    // above instead of building a second set.
    m_hosted = true;
    HostShapeSheet(MakePages());
    AfterHosting();
    // A shape given before the pages were there: they show it now.
    if (m_view->GetShape() != nullptr && GetPropertySheet() != nullptr)
        GetPropertySheet()->UpdatePages();
    // Comes last, so that what hosting and filling the pages put into the edits is not taken for
    // typing.
    m_ready = true;
}

// Writes the typed name to the shape on each change of the text, once the form is ready. An empty
// name is passed on too; the repetition form overrides this to refuse it.
void CShapeFormViewHosted::OnNameChanged(const QString& text)
{
    if (!m_ready || m_view == nullptr || m_view->GetShape() == nullptr)
        return;
    JovEntities::JovShape* shape = m_view->GetShape();
    PageSupport::Logged("CShapeFormView::OnEnChangeEditName", [&] { shape->SetName(text.toStdString()); });
}

void CShapeFormViewHosted::InvalidateView() const
{
    if (m_view != nullptr)
        m_view->update();
}

// ---- asset

CFormViewAsset::CFormViewAsset(QWidget* parent) : CShapeFormViewHosted(FORM_ASSET, parent)
{
    auto* inverse = Add(new QCheckBox(Jov3DTr("Inverse normals"), this), ID_INVERSE_NORMALS);
    Fields()->addWidget(inverse);
    // clicked is emitted for the user's action and not for setChecked, so the handler needs no
    // readiness test.
    connect(inverse, &QAbstractButton::clicked, this, [this](bool checked) { OnInverseNormalsClicked(checked); });
}

// "Dimensions" has to stay first, because OnSheetPageChanged takes index 0 for that page.
std::vector<CPropertyPageShape*> CFormViewAsset::MakePages()
{
    return {new CDialogFShapeDimensions(), new CDialogFShapeAssetTextures(), new CDialogFShapeReferential()};
}

// The cast gives null for a missing shape or one of another type; the model is then left alone and
// only the view is repainted.
void CFormViewAsset::OnInverseNormalsClicked(bool checked)
{
    if (auto* asset = m_view != nullptr ? dynamic_cast<JovEntities::JovShapeAsset*>(m_view->GetShape()) : nullptr)
        PageSupport::Logged("CFormViewAsset::OnBnClickedCheckInverseNormals",
                            [&] { asset->SetInversedNormals(checked); });
    InvalidateView();
}

// Shows the bounding box while the page at index 0, "Dimensions", is in front. The base call
// follows because it sets the trihedron and repaints, so both changes appear together.
void CFormViewAsset::OnSheetPageChanged(int index)
{
    if (m_view != nullptr)
        m_view->GetRenderer().ShowBoundingBox(index == 0, index == 0);
    CShapeFormViewHosted::OnSheetPageChanged(index);
}

// ---- revolution

CFormViewShapeRevolution::CFormViewShapeRevolution(QWidget* parent) : CShapeFormViewHosted(FORM_REVOLUTION, parent) {}

std::vector<CPropertyPageShape*> CFormViewShapeRevolution::MakePages()
{
    return {new CDialogRShapeDimension(), new CDialogFShapeMaterial(Jov3DTr("Material")),
            new CDialogFShapeReferential()};
}

// Lets a name through even while m_ready is false, by raising the flag for the base call and then
// putting back what it was. The base still returns when there is no view or no shape.
void CFormViewShapeRevolution::OnNameChanged(const QString& text)
{
    const bool ready = m_ready;
    m_ready = true;
    CShapeFormViewHosted::OnNameChanged(text);
    m_ready = ready;
}

// ---- extrusion

CFormViewShapeExtrusion::CFormViewShapeExtrusion(QWidget* parent) : CShapeFormViewHosted(FORM_EXTRUSION, parent)
{
    auto* length = Add(new QLineEdit(this), ID_LENGTH);
    auto* close = Add(new QCheckBox(Jov3DTr("Close extremities"), this), ID_CLOSE);
    // Appended to the name row of the base, so these fields sit to the right of the name edit in
    // the order they are added.
    Fields()->addWidget(new QLabel(Jov3DTr("Length of extrusion"), this));
    Fields()->addWidget(length);
    Fields()->addWidget(close);
    connect(length, &QLineEdit::textChanged, this, [this](const QString& text) { OnLengthChanged(text); });
    connect(close, &QAbstractButton::clicked, this, [this](bool checked) { OnCloseClicked(checked); });
}

std::vector<CPropertyPageShape*> CFormViewShapeExtrusion::MakePages()
{
    return {new CDialogFShapeMaterial(Jov3DTr("Material")), new CDialogFShapeReferential()};
}

// Applies a length above zero once the form is ready: "40" sets 40, while "", "0" and "-5" change
// nothing. The m_ready test also stops text that SetControlText puts in during a suspension.
void CFormViewShapeExtrusion::OnLengthChanged(const QString& text)
{
    auto* extrusion =
        m_ready && m_view != nullptr ? dynamic_cast<JovEntities::JovShapeExtrusion*>(m_view->GetShape()) : nullptr;
    // A cleared or half-typed length would flatten the extrusion: the last good length stays.
    const std::optional<double> length = PageSupport::ParseNumber(text);
    if (extrusion == nullptr || !length || *length <= 0.0)
        return;
    PageSupport::Logged("CFormViewShapeExtrusion::OnEnChangeEditLength", [&] { extrusion->SetLength(*length); });
    InvalidateView();
}

void CFormViewShapeExtrusion::OnCloseClicked(bool checked)
{
    if (auto* extrusion =
            m_view != nullptr ? dynamic_cast<JovEntities::JovShapeExtrusion*>(m_view->GetShape()) : nullptr)
        PageSupport::Logged("CFormViewShapeExtrusion::OnBnClickedCheckClose",
                            [&] { extrusion->SetExtremitiesClosed(checked); });
    InvalidateView();
}

// ---- repetition

CFormViewShapeRepetition::CFormViewShapeRepetition(QWidget* parent) : CShapeFormViewHosted(FORM_REPETITION, parent)
{
    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(Jov3DTr("Base type name"), this), 0, 0);
    auto* base = Add(new QComboBox(this), ID_BASE);
    grid->addWidget(base, 0, 1, 1, 3);
    grid->addWidget(new QLabel(Jov3DTr("Number in direction"), this), 1, 1, 1, 2);
    grid->addWidget(new QLabel(Jov3DTr("Space between centers"), this), 1, 3);
    grid->addWidget(new QLabel(Jov3DTr("offset"), this), 1, 4);
    auto* direction = Add(new QComboBox(this), ID_OFFSET_DIRECTION);
    for (const char* name : kAxisNames)
        direction->addItem(QString::fromLatin1(name));
    grid->addWidget(direction, 2, 5);
    // Builds one row per direction. Ids are the X id plus d, so the X, Y and Z ids of each group
    // must be consecutive for the lookups in SetRepetition and elsewhere to hit the right control.
    for (int d = 0; d < 3; ++d)
    {
        auto* label = Add(new CColorStatic(this), ID_LABEL_X + d);
        label->setText(QString::fromLatin1(kAxisNames[d]));
        auto* number = Add(new QLineEdit(this), ID_NUMBER_X + d);
        auto* spin = Add(new QSpinBox(this), ID_NUMBER_SPIN_X + d);
        spin->setRange(1, 100);
        auto* spacing = Add(new CNumericUpDownCtrl(false, this), ID_SPACING_X + d);
        auto* offset = Add(new CNumericUpDownCtrl(false, this), ID_OFFSET_X + d);
        offset->SetWindowText(QString::fromLatin1(kAxisNames[d]));
        grid->addWidget(label, 2 + d, 0);
        grid->addWidget(number, 2 + d, 1);
        grid->addWidget(spin, 2 + d, 2);
        grid->addWidget(spacing, 2 + d, 3);
        grid->addWidget(offset, 2 + d, 4);
        // The edit mirrors the spin box in both cases, but the repetition is written only when the
        // user moved it, not while SetRepetition fills the form.
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, d, number](int value) {
            number->setText(QString::number(value));
            if (!m_updating)
                OnNumberMoved(d, value);
        });
        // Spacing and offset share one handler, because each is written to the repetition as a
        // whole vector and not by component.
        for (CNumericUpDownCtrl* control : {spacing, offset})
            connect(control, &CNumericUpDownCtrl::Command, this, [this](int notification, int) {
                if (notification == ControlNotify::kEditChange)
                    OnVectorChanged();
            });
    }
    auto* fixed = Add(new QCheckBox(Jov3DTr("Use fixed fold percentage"), this), ID_FIXED_FOLD);
    auto* percent = Add(new QLineEdit(this), ID_PERCENT);
    auto* percentSpin = Add(new QSpinBox(this), ID_PERCENT_SPIN);
    // Whole percent; OnPercentMoved divides by 100, so the fraction it stores runs from 0.0 to
    // 1.0.
    percentSpin->setRange(0, 100);
    grid->addWidget(fixed, 5, 0, 1, 2);
    grid->addWidget(percent, 5, 2);
    grid->addWidget(percentSpin, 5, 3);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertLayout(2, grid);

    connect(base, qOverload<int>(&QComboBox::activated), this, [this](int entry) { OnBaseSelected(entry); });
    // Only the visible offset controls change here; the chosen direction is read from the combo
    // box by ApplyToShape when it next runs.
    connect(direction, qOverload<int>(&QComboBox::activated), this, [this](int) { ShowOffsetControls(); });
    connect(fixed, &QAbstractButton::clicked, this, [this](bool checked) { OnFixedFoldClicked(checked); });
    connect(percentSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this, percent](int value) {
        percent->setText(QString::number(value));
        if (!m_updating)
            OnPercentMoved(value);
    });
}

std::vector<CPropertyPageShape*> CFormViewShapeRepetition::MakePages() { return {new CDialogFShapeReferential()}; }

void CFormViewShapeRepetition::OnInitialUpdate()
{
    // The axis labels are painted whether or not the form has its view.
    for (int d = 0; d < 3; ++d)
        static_cast<CColorStatic*>(Control(ID_LABEL_X + d))->SetTextColour(kAxisColours[d]);
    CShapeFormViewHosted::OnInitialUpdate();
}

// Called by the base's OnInitialUpdate after it has tested m_view, which is why the view is used
// without a test. The trihedron is switched on directly, as the form's only page is the
// referential one.
void CFormViewShapeRepetition::AfterHosting()
{
    m_view->GetRenderer().ShowTrihedron(true);
    InvalidateView();
    {
        // Blocked because a change signal would reach OnPercentMoved, which stores the fraction
        // and writes the whole form to the repetition.
        const QSignalBlocker quiet(Control(ID_PERCENT_SPIN));
        static_cast<QSpinBox*>(Control(ID_PERCENT_SPIN))->setValue(0);
    }
    if (JovEntities::JovStrategyAnimation* animation = FoldableAnimation())
        animation->ToPosMax();
}

// The view's strategy if it is an animation of the foldable kind, otherwise null. Both tests are
// needed, since an animation can be of another type.
JovEntities::JovStrategyAnimation* CFormViewShapeRepetition::FoldableAnimation() const
{
    auto* animation =
        m_view != nullptr ? dynamic_cast<JovEntities::JovStrategyAnimation*>(m_view->GetStrategy()) : nullptr;
    return animation != nullptr && animation->GetType() == JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE
               ? animation
               : nullptr;
}

// Unlike the base it does not test m_ready; SetShapeName blocks the edit's signals, so names shown
// by the form do not arrive here. An empty text is ignored and the old name stays.
void CFormViewShapeRepetition::OnNameChanged(const QString& text)
{
    if (text.isEmpty() || m_view == nullptr || m_view->GetShape() == nullptr)
        return;
    JovEntities::JovShape* shape = m_view->GetShape();
    PageSupport::Logged("CFormViewShapeRepetition::OnEnChangeEditName", [&] { shape->SetName(text.toStdString()); });
}

// Loads a repetition into the form: first the members and controls, then the list of shapes it may
// repeat. With null the pages are refreshed and the list is emptied, while the other fields keep
// what they show.
void CFormViewShapeRepetition::SetRepetition(JovEntities::JovShapeRepetition* repetition)
{
    m_repetition = repetition;
    SetShape(repetition);
    if (GetPropertySheet() != nullptr)
        GetPropertySheet()->UpdatePages();
    auto* base = static_cast<QComboBox*>(Control(ID_BASE));
    if (repetition != nullptr)
    {
        // Raised until the controls are filled. A write from a half-loaded form would put the
        // previous repetition's values into this one.
        m_updating = true;
        SetShapeName(repetition->GetName());
        for (int d = 0; d < 3; ++d)
        {
            m_numbers[d] = repetition->GetNumberInDirection(static_cast<unsigned int>(d));
            auto* spin = static_cast<QSpinBox*>(Control(ID_NUMBER_SPIN_X + d));
            spin->setRange(1, 100);
            spin->setValue(static_cast<int>(m_numbers[d]));
            // Set after the spin box, whose handler also writes this edit. For a number of 250 the
            // spin box stops at 100 and its handler may write "100"; this line then shows 250, the
            // value m_numbers keeps.
            static_cast<QLineEdit*>(Control(ID_NUMBER_X + d))->setText(QString::asprintf("%d", m_numbers[d]));
        }
        const Vector_3& spacing = repetition->GetSpacing();
        const Vector_3& offset = repetition->GetOffset();
        for (int d = 0; d < 3; ++d)
        {
            // The members take the exact values from the repetition. OnVectorChanged, which would
            // read them back from the controls, is held off by m_updating.
            m_spacing[d] = CGAL::to_double(spacing[d]);
            m_offset[d] = CGAL::to_double(offset[d]);
            static_cast<CNumericUpDownCtrl*>(Control(ID_SPACING_X + d))->SetValue(m_spacing[d]);
            static_cast<CNumericUpDownCtrl*>(Control(ID_OFFSET_X + d))->SetValue(m_offset[d]);
        }
        // A direction above 2 is shown as Z, which keeps the index within the three rows.
        static_cast<QComboBox*>(Control(ID_OFFSET_DIRECTION))
            ->setCurrentIndex(static_cast<int>(std::min(repetition->GetOffsetDir(), 2u)));
        ShowOffsetControls();
        // The folding controls are shown only when the repeated shape is foldable; without an
        // inner shape they are hidden.
        const JovEntities::JovShape* inner = repetition->GetInnerShape();
        const bool foldable = inner != nullptr && inner->GetCode() == JovEntities::JovEntity::CODE_SHAPE_FOLDABLE;
        for (int id : {ID_FIXED_FOLD, ID_PERCENT, ID_PERCENT_SPIN})
            Control(id)->setVisible(foldable);
        if (foldable)
        {
            m_fixedFold = repetition->IsUsingFixedFoldPercentage();
            m_fraction = repetition->GetFixedFoldingPercentage();
            static_cast<QCheckBox*>(Control(ID_FIXED_FOLD))->setChecked(m_fixedFold);
            Control(ID_PERCENT_SPIN)->setEnabled(m_fixedFold);
            // Turns the stored fraction into whole percent, so 0.25 appears as 25.
            static_cast<QSpinBox*>(Control(ID_PERCENT_SPIN))->setValue(static_cast<int>(m_fraction * 100.0));
        }
        // Needs the numbers loaded above, as it enables a spacing by the count in its direction.
        EnableSpacing();
        m_updating = false;
    }
    // The shapes the repetition may repeat: none that would make it depend on itself.
    base->clear();
    if (repetition != nullptr && m_view != nullptr && m_view->GetDocument() != nullptr)
    {
        JovEntities::JovVisitorSelect select;
        m_view->GetDocument()->GetFactory().ProcessVisitor(
            &select, JovEntities::JovFilter(new JovEntities::JovConditionIsType()));
        for (JovEntities::JovEntity* entity : select.GetEntities())
        {
            // Entities that are not shapes give null here and are passed over.
            auto* shape = dynamic_cast<JovEntities::JovShape*>(entity);
            if (shape == nullptr || !repetition->CanDependOn(shape))
                continue;
            // The pointer is stored as void* from a JovShape*, and OnBaseSelected casts it back to
            // that same type. Storing it from another class pointer would make that cast invalid.
            base->addItem(QString::fromStdString(shape->GetName()), QVariant::fromValue<void*>(shape));
            // Selects the shape in use. setCurrentIndex does not emit activated, so OnBaseSelected
            // is not run and the inner shape is not set again.
            if (shape == repetition->GetInnerShape())
                base->setCurrentIndex(base->count() - 1);
        }
    }
}

// Hides the offset component along the chosen direction and shows the other two: with X chosen, Y
// and Z remain. No selection counts as Z, the same default that ApplyToShape uses.
void CFormViewShapeRepetition::ShowOffsetControls()
{
    const int direction = static_cast<QComboBox*>(Control(ID_OFFSET_DIRECTION))->currentIndex();
    const int hidden = direction < 0 ? 2 : direction;
    for (int d = 0; d < 3; ++d)
        Control(ID_OFFSET_X + d)->setVisible(d != hidden);
}

// A spacing has a meaning only between at least two copies. For numbers 3, 1 and 2 the X and Z
// spacings are enabled and Y is disabled.
void CFormViewShapeRepetition::EnableSpacing()
{
    for (int d = 0; d < 3; ++d)
        Control(ID_SPACING_X + d)->setEnabled(m_numbers[d] > 1);
}

// Writes the whole form to the repetition in one go, so handlers have to update their member
// before calling it. The values come from the members, except the offset direction, which is read
// from its combo box.
void CFormViewShapeRepetition::ApplyToShape()
{
    if (m_repetition == nullptr)
        return;
    PageSupport::Logged("CFormViewShapeRepetition::ApplyToShape", [&] {
        m_repetition->SetSpacing(Vector_3(m_spacing[0], m_spacing[1], m_spacing[2]));
        const int direction = static_cast<QComboBox*>(Control(ID_OFFSET_DIRECTION))->currentIndex();
        m_repetition->SetOffset(direction < 0 ? 2 : direction, Vector_3(m_offset[0], m_offset[1], m_offset[2]));
        for (unsigned int d = 0; d < 3; ++d)
            m_repetition->SetNumberInDirection(d, m_numbers[d]);
        m_repetition->SetFixedFoldingPercentage(m_fixedFold, m_fraction);
    });
    if (JovEntities::JovStrategyAnimation* animation = FoldableAnimation())
    {
        // The range is set first so that a position counts as percent: a fraction of 0.25 moves
        // the animation to 25 of 100.
        animation->SetPosRange(0, 100);
        animation->SetCurrentPos(static_cast<int>(m_fraction * 100.0));
    }
    InvalidateView();
}

// Stores the new count, then updates the spacing controls that depend on it before writing to the
// repetition.
void CFormViewShapeRepetition::OnNumberMoved(int direction, int number)
{
    if (direction < 0 || direction > 2)
        return;
    // The lower limit is applied while the number is still signed; a negative value cast to
    // unsigned would become a huge count.
    m_numbers[direction] = static_cast<unsigned int>(std::max(number, 1));
    EnableSpacing();
    ApplyToShape();
}

void CFormViewShapeRepetition::OnPercentMoved(int percent)
{
    // Divided by 100.0, not 100: in whole numbers 40 / 100 would be 0 instead of 0.4.
    m_fraction = percent / 100.0;
    EnableSpacing();
    ApplyToShape();
}

// Reads all six controls again whichever one changed, and is skipped while SetRepetition is still
// filling them.
void CFormViewShapeRepetition::OnVectorChanged()
{
    if (m_updating)
        return;
    for (int d = 0; d < 3; ++d)
    {
        // A spacing below zero is taken as 0, so -5 becomes 0; the offset on the next line may be
        // negative.
        m_spacing[d] = std::max(static_cast<CNumericUpDownCtrl*>(Control(ID_SPACING_X + d))->GetValue(), 0.0);
        m_offset[d] = static_cast<CNumericUpDownCtrl*>(Control(ID_OFFSET_X + d))->GetValue();
    }
    ApplyToShape();
}

// The percentage can be edited only while the box is checked, but unchecking keeps m_fraction, so
// the same value is there when it is checked again.
void CFormViewShapeRepetition::OnFixedFoldClicked(bool checked)
{
    m_fixedFold = checked;
    Control(ID_PERCENT)->setEnabled(checked);
    Control(ID_PERCENT_SPIN)->setEnabled(checked);
    ApplyToShape();
}

// Makes the chosen shape the one that is repeated. The list holds only shapes that passed
// CanDependOn when it was filled; a row without a shape pointer gives null and is ignored.
void CFormViewShapeRepetition::OnBaseSelected(int entry)
{
    auto* base = static_cast<QComboBox*>(Control(ID_BASE));
    auto* shape = static_cast<JovEntities::JovShape*>(base->itemData(entry).value<void*>());
    if (m_repetition == nullptr || shape == nullptr)
        return;
    PageSupport::Logged("CFormViewShapeRepetition::OnCbnSelchangeComboBaseType",
                        [&] { m_repetition->SetInnerShape(shape); });
    InvalidateView();
}
