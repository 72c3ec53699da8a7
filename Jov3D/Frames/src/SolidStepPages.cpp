/*
 * Two pages edit the placement of one solid at its steps: the first shows the current step in
 * single controls, the second lists the steps as rows. An edit is not written to the solid here
 * but announced to the host through ChangeSolidPosition; removing a link is the exception.
 * ReadStepPosition fills a position from the controls, and ShowStepPosition fills the controls
 * from a position. A rotation or a reset waits in a member of the first page until
 * ReadStepPosition takes it. Without a host, user actions on either page do nothing.
 */
#include <Jov3DFrames/SolidStepPages.h>

#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/JovStateAttachSolid.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/Jov3DText.h>
#include <Jov3DWidgets/ListCtrlStepPosition.h>
#include <Jov3DWidgets/NumSpinCtrl.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/TransformationHelpers.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

using ControlNotify::Identified;

namespace
{
// Numbers handed to Jov3DText, so changing one changes the words on the page.
enum Text
{
    kWidth = 107,
    kHeight = 108,
    kDepth = 112,
    kAll = 160,
    kAttach = 274,
    kRemoveLink = 275
};

const char* const kAngles[] = {"-90", "-45", "-10", "-5", "-1", "1", "5", "10", "45", "90"};
// Red, green and blue, as the axes are drawn (0x00BBGGRR).
const ColourPicker::ColourRef kAxisColours[3] = {0x0000FF, 0x00A000, 0xFF0000};
// The same colours with the red byte first, as a style sheet reads them: 0x0000FF above is #ff0000
// here. A change of colour has to be made in both arrays.
const char* const kAxisColourSheets[3] = {"color: #ff0000", "color: #00a000", "color: #0000ff"};

} // namespace

// ---- General properties

CDlgEditSolidGeneralProperties::CDlgEditSolidGeneralProperties(QWidget* parent)
    : QWidget(parent), m_fold(Identified(new CNumSpinCtrl(this), ID_FOLD_SPIN)),
      m_visibility(Identified(new QComboBox(this), ID_VISIBILITY)), m_angle(Identified(new QComboBox(this), ID_ANGLE)),
      m_reset(Identified(new QPushButton(QStringLiteral("[I]"), this), ID_RESET_ROTATION)),
      m_attach(Identified(new QPushButton(this), ID_ATTACH)),
      m_size(Identified(new QLabel(Jov3DTr("Width\t:\nHeight\t:\nDepth\t:"), this), ID_SIZE)),
      m_foldLabel(Identified(new QLabel(Jov3DTr("Folded (%)"), this), ID_FOLD_LABEL)),
      m_quaternion(Identified(new QLabel(Jov3DTr("(Quaternion)"), this), ID_QUATERNION))
{
    const char* const axes[3] = {"X", "Y", "Z"};
    const int coordinateIds[3] = {ID_X, ID_Y, ID_Z};
    const int rotateIds[3] = {ID_ROTATE_X, ID_ROTATE_Y, ID_ROTATE_Z};
    auto* coordinates = new QGroupBox(Jov3DTr("Coordinates"), this);
    auto* coordinateColumn = new QVBoxLayout(coordinates);
    auto* rotate = new QGroupBox(Jov3DTr("Rotate"), this);
    // The angle above the axis buttons, so that neither is squashed in the player's width.
    auto* rotateRows = new QVBoxLayout(rotate);
    auto* angleRow = new QHBoxLayout();
    angleRow->addWidget(new QLabel(Jov3DTr("By angle:"), rotate));
    angleRow->addWidget(m_angle, 1);
    auto* rotateRow = new QHBoxLayout();
    rotateRows->addLayout(angleRow);
    rotateRows->addLayout(rotateRow);
    for (int axis = 0; axis < 3; ++axis)
    {
        m_coordinates[axis] = Identified(new CNumericUpDownCtrl(false, coordinates), coordinateIds[axis]);
        m_coordinates[axis]->SetWindowText(QString::fromLatin1(axes[axis]));
        m_coordinates[axis]->Caption()->SetTextColour(kAxisColours[axis]);
        coordinateColumn->addWidget(m_coordinates[axis]);
        connect(m_coordinates[axis], &CNumericUpDownCtrl::Command, this, [this](int notification, int) {
            if (notification == ControlNotify::kEditChange)
                OnValueChanged();
        });
        m_rotate[axis] = Identified(new QPushButton(QString::fromLatin1(axes[axis]), rotate), rotateIds[axis]);
        m_rotate[axis]->setStyleSheet(QString::fromLatin1(kAxisColourSheets[axis]));
        rotateRow->addWidget(m_rotate[axis]);
        // axis is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(m_rotate[axis], &QPushButton::clicked, this, [this, axis] { OnRotate(axis); });
    }
    rotateRow->addWidget(m_reset);
    for (const char* angle : kAngles)
        m_angle->addItem(QString::fromLatin1(angle));
    // With ten angles this selects index 9, which is 90.
    m_angle->setCurrentIndex(m_angle->count() - 1);
    // The order is part of the data: ReadStepPosition casts the index to the visibility status, so
    // 0 is hidden, 1 shown and 2 transparent. A new entry in between would shift the meaning of
    // those after it.
    m_visibility->addItems({Jov3DTr("Hidden"), Jov3DTr("Shown"), Jov3DTr("Transparent (pdf only)")});
    m_fold->SetRange(0, 100, 1);
    m_fold->SetPrecision(0);
    // The inner line edit gets an id of its own, so that Control can find the spin control and its
    // text field separately.
    ControlNotify::SetControlId(m_fold->findChild<QLineEdit*>(), ID_FOLD_EDIT);
    m_quaternion->hide();
    m_attach->setText(Jov3DText(kAttach));

    auto* folding = new QGroupBox(Jov3DTr("Folding"), this);
    auto* foldRow = new QHBoxLayout(folding);
    foldRow->addWidget(m_foldLabel);
    foldRow->addWidget(m_fold);
    auto* top = new QHBoxLayout();
    top->addWidget(m_visibility);
    top->addWidget(m_attach);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_size);
    column->addWidget(folding);
    column->addWidget(coordinates);
    column->addWidget(rotate);
    column->addWidget(m_quaternion);
    column->addStretch(1);

    // Filled only after all ids are set, because each key is read back from the control itself. A
    // control left out of this list cannot be found through Control.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_coordinates[0], m_coordinates[1], m_coordinates[2], m_fold, m_visibility,
                                         m_angle, m_rotate[0], m_rotate[1], m_rotate[2], m_reset, m_attach, m_size,
                                         m_foldLabel, m_quaternion, m_fold->findChild<QLineEdit*>()})
        m_controls[ControlNotify::ControlId(control)] = control;
    // Connected after the range and the entries are set, so filling the fold and visibility
    // controls above does not count as an edit.
    connect(m_fold->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, [this] { OnValueChanged(); });
    connect(m_visibility, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { OnValueChanged(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { OnResetRotation(); });
    connect(m_attach, &QPushButton::clicked, this, [this] { OnAttach(); });
}

QWidget* CDlgEditSolidGeneralProperties::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

// Answers for the host's current step only, as the controls hold no other; for another step it
// returns false and leaves position untouched. A successful read also uses up the pending rotation
// and reset, so a second read gives the position without them.
bool CDlgEditSolidGeneralProperties::ReadStepPosition(int step, JovEntities::JovPositionLink& position)
{
    if (GetHost() == nullptr || step != GetHost()->GetCurrentStep())
        return false;
    position.Point() =
        Point_3(m_coordinates[0]->GetValue(), m_coordinates[1]->GetValue(), m_coordinates[2]->GetValue());
    position.SetFoldStatus(m_fold->GetPos() / 100);
    // An empty selection has index -1 and counts as 1, shown.
    const int visibility = m_visibility->currentIndex() < 0 ? 1 : m_visibility->currentIndex();
    position.SetVisibilityStatus(static_cast<JovEntities::JovPosition::eVisibilityStatus>(visibility));
    // Comes after the point is set: OnRotate computed the turn about the point in these same
    // coordinate fields, so the turn leaves that point where it is.
    position.ApplyTransformation(m_pendingRotation);
    // Back to identity, or the next read, for instance after a coordinate was typed, would turn
    // the solid again.
    m_pendingRotation = Aff_transformation_3(CGAL::IDENTITY);
    // Done after the rotation, so a reset wins if both are pending.
    if (m_resetRotation)
    {
        position.ResetQuaternion();
        m_resetRotation = false;
    }
    return true;
}

// Takes over a position for the host's current step and ignores the others. previousLinked locks
// the coordinates and the rotation buttons, while fold, visibility and the attach button stay
// usable.
void CDlgEditSolidGeneralProperties::ShowStepPosition(int step, const JovEntities::JovPositionLink& position,
                                                      bool previousLinked, CDlgEditSolidChild*)
{
    if (GetHost() == nullptr || step != GetHost()->GetCurrentStep())
        return;
    // The setters below can raise the same change signals as typing. While this flag is set
    // OnValueChanged returns at once; otherwise a page filled only halfway would be announced as
    // an edit.
    m_updating = true;
    const Point_3& point = position.Point();
    const double values[3] = {CGAL::to_double(point.x()), CGAL::to_double(point.y()), CGAL::to_double(point.z())};
    for (int axis = 0; axis < 3; ++axis)
        m_coordinates[axis]->SetValue(values[axis]);
    // The position keeps the fold as a share of 1 and the field shows percent: 0.75 appears as 75.
    // ReadStepPosition divides by 100 on the way back.
    m_fold->SetPos(position.GetFoldStatus() * 100);
    const int visibility = position.GetVisibilityStatus();
    // A status outside the list is shown as entry 0, hidden.
    m_visibility->setCurrentIndex(visibility >= 0 && visibility < m_visibility->count() ? visibility : 0);
    for (QWidget* control : std::initializer_list<QWidget*>{m_coordinates[0], m_coordinates[1], m_coordinates[2],
                                                            m_rotate[0], m_rotate[1], m_rotate[2], m_reset})
        control->setEnabled(!previousLinked);
    // The caption follows the link, as OnAttach does one or the other with the same button.
    m_attach->setText(Jov3DText(position.Linked(nullptr) ? kRemoveLink : kAttach));
    m_updating = false;
}

// Writes the extents of the box, not its corners: x from 10 to 130.5 gives a width of 120.5. Each
// has one decimal and a line of its own.
void CDlgEditSolidGeneralProperties::ShowSolidSize(const Bbox_3& box)
{
    // snprintf cuts a longer text to fit, so long translated captions cannot run past the buffer.
    char text[256];
    std::snprintf(text, sizeof text, "%s: %.1lf\n%s: %.1lf\n%s: %.1lf", Jov3DText(kWidth).toStdString().c_str(),
                  box.xmax() - box.xmin(), Jov3DText(kHeight).toStdString().c_str(), box.ymax() - box.ymin(),
                  Jov3DText(kDepth).toStdString().c_str(), box.zmax() - box.zmin());
    m_size->setText(QString::fromUtf8(text));
}

// Only hides the controls: the fold value stays in the spin control, and ReadStepPosition goes on
// storing it.
void CDlgEditSolidGeneralProperties::SetFoldable(bool foldable)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_fold, m_foldLabel})
        control->setVisible(foldable);
}

// Reached from the coordinate, fold and visibility controls alike. It passes the page itself, not
// the changed value, so the values are to be fetched through ReadStepPosition.
void CDlgEditSolidGeneralProperties::OnValueChanged()
{
    if (m_updating || GetHost() == nullptr)
        return;
    GetHost()->ChangeSolidPosition(GetHost()->GetCurrentStep(), this);
}

// ChangeSolidPosition carries only a step and a page, so the rotation is left in m_pendingRotation
// before the call, for ReadStepPosition to apply once. The centre is the point in the coordinate
// fields, read at the moment of the click.
void CDlgEditSolidGeneralProperties::OnRotate(int axis)
{
    if (GetHost() == nullptr || axis < 0 || axis > 2)
        return;
    // Stays 0 when no angle is selected, which gives a rotation that turns nothing.
    double angle = 0;
    if (m_angle->currentIndex() >= 0)
        angle = m_angle->currentText().toDouble();
    const Vector_3 axes[3] = {Vector_3(1, 0, 0), Vector_3(0, 1, 0), Vector_3(0, 0, 1)};
    const Point_3 centre(m_coordinates[0]->GetValue(), m_coordinates[1]->GetValue(), m_coordinates[2]->GetValue());
    m_pendingRotation = JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(angle, axes[axis], centre);
    GetHost()->ChangeSolidPosition(GetHost()->GetCurrentStep(), this);
}

void CDlgEditSolidGeneralProperties::OnResetRotation()
{
    if (GetHost() == nullptr)
        return;
    // Must be set before the call below, since ReadStepPosition looks at it when the position is
    // fetched.
    m_resetRotation = true;
    GetHost()->ChangeSolidPosition(GetHost()->GetCurrentStep(), this);
}

// Works as a switch: a linked position loses its link at once, an unlinked one starts the state in
// which the solid is attached. Without a host the step is -1, and a step outside the solid's
// positions ends the method before GetPosition is called.
void CDlgEditSolidGeneralProperties::OnAttach()
{
    CDlgEditSolidParent* host = GetHost();
    JovEntities::JovSolid* solid = host != nullptr ? host->GetCurrentSolid() : nullptr;
    const int step = host != nullptr ? host->GetCurrentStep() : -1;
    if (solid == nullptr || step < 0 || step >= static_cast<int>(solid->GetNoPositions()))
        return;
    // A copy, so clearing the link changes nothing in the solid until SetPosition puts it back.
    JovEntities::JovPositionLink position = solid->GetPosition(static_cast<unsigned>(step));
    if (position.Linked(host->GetFactory()))
    {
        position.ClearLink();
        solid->SetPosition(static_cast<unsigned>(step), position);
        return;
    }
    // The state gets the id of the solid and the step rather than a pointer. Without a view or a
    // state manager the click has no effect.
    if (m_view != nullptr && m_view->GetStateManager() != nullptr)
        m_view->GetStateManager()->ChangeState(new JovStateAttachSolid(static_cast<int>(solid->GetId()), step));
}

// ---- Displacements

const char* const CDlgEditSolidDisplacements::kOpeningColumns =
    "Step,35,1,0,1;x,55,1,1,2;y,55,1,1,2;z,55,1,1,2;Quat.,95,1,0,5;Fold %,52,1,1,2;Visible,50,1,1,0";
// The layout for a foldable solid; it has the Fold % column that kRigidColumns lacks. SetFoldable
// chooses between the two.
const char* const CDlgEditSolidDisplacements::kFoldableColumns =
    "#,35,1,0,1;x,50,1,1,2;y,50,1,1,2;z,50,1,1,2;Quat,95,1,0,5;Fold %,52,1,1,2;Visible,48,1,1,0";
const char* const CDlgEditSolidDisplacements::kRigidColumns =
    "#,35,1,0,1;x,50,1,1,2;y,50,1,1,2;z,50,1,1,2;Quat,95,1,0,5;Visible,50,1,1,0";

CDlgEditSolidDisplacements::CDlgEditSolidDisplacements(QWidget* parent)
    : QWidget(parent), m_list(Identified(new CListCtrlStepPosition(this), ID_LIST)),
      m_from(Identified(new QComboBox(this), ID_FROM)), m_to(Identified(new QComboBox(this), ID_TO)),
      m_copy(Identified(new QPushButton(Jov3DTr("C&opy"), this), ID_COPY))
{
    // Stands until SetFoldable is called for the first time.
    m_list->SetColumnHeader(QString::fromLatin1(kOpeningColumns));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(false);
    m_list->m_nResizingColumn = 0;
    auto* group = Identified(new QGroupBox(this), ID_GROUP);
    auto* copyRow = new QHBoxLayout(group);
    copyRow->addWidget(new QLabel(Jov3DTr("Copy position at step "), group));
    copyRow->addWidget(m_from);
    copyRow->addWidget(new QLabel(Jov3DTr("in step"), group));
    copyRow->addWidget(m_to);
    copyRow->addStretch(1);
    copyRow->addWidget(m_copy);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_list, 1);
    column->addWidget(group);
    connect(m_list, &CListCtrlParam::Notify, this,
            [this](int code, int first, int second) { OnListNotify(code, first, second); });
    connect(m_copy, &QPushButton::clicked, this, [this] { OnCopy(); });
}

// Unlike the first page this one can answer for every step that has a row, current or not.
bool CDlgEditSolidDisplacements::ReadStepPosition(int step, JovEntities::JovPositionLink& position)
{
    if (step < 0 || step >= m_list->rowCount())
        return false;
    m_list->ReadRow(step, position);
    return true;
}

// A change that came from this page is already in its row, so the row is not written a second
// time.
void CDlgEditSolidDisplacements::ShowStepPosition(int step, const JovEntities::JovPositionLink& position, bool,
                                                  CDlgEditSolidChild* source)
{
    if (source == this)
        return;
    m_list->SetRow(step, position);
}

// Rebuilds the rows and both step boxes for count steps. Rows beyond the solid's own positions
// stay as ResetRows left them, and without a solid this holds for all rows.
void CDlgEditSolidDisplacements::SetStepCount(int count, JovEntities::JovSolid* solid)
{
    m_list->ResetRows(count);
    if (solid != nullptr)
        for (int i = 0; i < count && i < static_cast<int>(solid->GetNoPositions()); ++i)
            m_list->SetRow(i, solid->GetPosition(static_cast<unsigned>(i)));
    for (QComboBox* combo : {m_from, m_to})
    {
        // Remembered because clear drops it. The index is restored if it still exists: with 3
        // selected and only 2 steps left, both boxes go back to entry 0. An m_from without steps
        // gets -1, which makes OnCopy return.
        const int selected = combo->currentIndex();
        combo->clear();
        // The entry for all steps takes index 0 in this box only, so step n sits at n + 1 here and
        // at n in m_from.
        if (combo == m_to)
            combo->addItem(Jov3DText(kAll));
        for (int i = 0; i < count; ++i)
            combo->addItem(QString::number(i));
        combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : (combo->count() > 0 ? 0 : -1));
    }
}

void CDlgEditSolidDisplacements::SetFoldable(bool foldable)
{
    m_list->SetColumnHeader(QString::fromLatin1(foldable ? kFoldableColumns : kRigidColumns));
}

// What first and second mean depends on code: first is the row concerned, and for a dropped row
// second is the row it landed on. Negative rows are ignored.
void CDlgEditSolidDisplacements::OnListNotify(int code, int first, int second)
{
    CDlgEditSolidParent* host = GetHost();
    if (host == nullptr)
        return;
    switch (code)
    {
    // The row becomes the current step before its cell is edited, so the pages that show the
    // current step can follow.
    case ControlNotify::kBeginCellEdit:
        if (first >= 0)
            host->SetCurrentStep(first, this, -1);
        break;
    case ControlNotify::kCellEdited:
        // A finished cell edit reaches the solid at once, and the view shows it.
        if (first >= 0)
            host->ChangeSolidPosition(first, static_cast<CDlgEditSolidChild*>(this));
        break;
    // The call with two step numbers is the one OnCopy uses, so dropping a row acts like copying
    // its position to the target step.
    case ControlNotify::kRowDropped:
        if (first >= 0 && second >= 0)
            host->ChangeSolidPosition(first, second);
        break;
    case ControlNotify::kCellClicked:
        if (first >= 0)
            host->EditSolidPosition(first, this);
        break;
    default:
        break;
    }
}

// Copies through the host, one target step per call. Both indexes are read first, and a missing
// selection on either side ends it.
void CDlgEditSolidDisplacements::OnCopy()
{
    CDlgEditSolidParent* host = GetHost();
    const int from = m_from->currentIndex();
    const int to = m_to->currentIndex();
    if (host == nullptr || from < 0 || to < 0)
        return;
    // Index 0 means all steps, so the chosen step is one less: index 3 is step 2.
    if (to > 0)
    {
        host->ChangeSolidPosition(from, to - 1);
        return;
    }
    for (int step = 0; step < m_list->rowCount(); ++step)
        host->ChangeSolidPosition(from, step);
}
