/*
 * Builds three property pages that show and edit a shape: its offset position, the sizes of an
 * asset, and the angle, steps and axis of a revolution. Data runs in a loop: UpdateFromShape
 * copies the shape's values into the controls, and edits run handlers that write back through
 * PageSupport::Logged and redraw the view. The m_updating flag is raised while controls are
 * filled, because setting them can fire the same signals as typing. Handlers fetch the shape anew
 * on each call and leave the model alone when there is none or it is of another type.
 */
#include <Jov3DFrames/PlacementPages.h>
#include <Jov3DWidgets/Jov3DText.h>

#include "PageSupport.h"

#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <Jov3D/Jov3DStrings.h>

#include <JovBasics/Round.h>
#include <JovBasics/TransformationHelpers.h>
#include <JovFactory/JovPositionBase.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeRevolution.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace
{
// Red, green and blue as 0x00BBGGRR, and as the buttons' text colours.
constexpr std::array<ColourPicker::ColourRef, 3> kAxisColours = {0x0000FF, 0x00FF00, 0xFF0000};
// Entry n belongs to the same axis as entry n of kAxisColours. The digits run red, green, blue
// here, so X is #ff0000 while its packed value is 0x0000FF.
constexpr std::array<const char*, 3> kAxisStyles = {"color: #ff0000", "color: #00ff00", "color: #0000ff"};
// Degrees offered for a rotation. The combo box is filled in this order and RotateAboutAxis uses
// the selected row as an index into this table, so the two must keep the same order.
constexpr std::array<int, 10> kAngles = {-90, -45, -10, -5, -1, 1, 5, 10, 45, 90};

// Uses the fallback when no string is found for the number, so the label still has a wording.
QString Text(int number, const char* fallback)
{
    return QString::fromStdString(LoadJov3DString(number).value_or(fallback));
}
} // namespace

// ---- "Referential"

CDialogFShapeReferential::CDialogFShapeReferential(QWidget* parent)
    : CPropertyPageShape(Jov3DTr("Referential"), parent), m_coordinates{Add(new CNumericUpDownCtrl(false, this), ID_X),
                                                                        Add(new CNumericUpDownCtrl(false, this), ID_Y),
                                                                        Add(new CNumericUpDownCtrl(false, this), ID_Z)},
      m_reference(Add(new QComboBox(this), ID_REFERENCE)), m_angle(Add(new QComboBox(this), ID_ANGLE))
{
    auto* initialize = Add(new QPushButton(Jov3DTr("Initialize"), this), ID_INITIALIZE);
    auto* identity = Add(new QPushButton(Jov3DTr("Back to identity"), this), ID_IDENTITY);
    QPushButton* around[3] = {Add(new QPushButton(QStringLiteral("X"), this), ID_AROUND_X),
                              Add(new QPushButton(QStringLiteral("Y"), this), ID_AROUND_Y),
                              Add(new QPushButton(QStringLiteral("Z"), this), ID_AROUND_Z)};
    const char* names[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
    {
        m_coordinates[axis]->SetWindowText(QString::fromLatin1(names[axis]));
        m_coordinates[axis]->Caption()->SetTextColour(kAxisColours[axis]);
        around[axis]->setStyleSheet(QString::fromLatin1(kAxisStyles[axis]));
        // Command carries a notification code, and only an edit change is passed on. Filling the
        // controls can raise it too, which is why OnCoordinateChanged tests m_updating.
        connect(m_coordinates[axis], &CNumericUpDownCtrl::Command, this, [this](int notification, int) {
            if (notification == ControlNotify::kEditChange)
                OnCoordinateChanged();
        });
        // The axis is captured by value, since the loop variable is gone by the time the button is
        // clicked.
        connect(around[axis], &QPushButton::clicked, this, [this, axis] { RotateAboutAxis(axis); });
    }
    // The number stored with each row, not its place in the list, tells OnInitialize which
    // reference was chosen; rows can move as long as they keep their number.
    m_reference->addItem(Text(150, "Bounding box center"), 0);
    m_reference->addItem(Text(152, "Bounding box lower left coordinates"), 1);
    m_reference->addItem(Text(148, "Default file coordinates"), 2);
    m_reference->setCurrentIndex(0);
    for (int angle : kAngles)
        m_angle->addItem(QString::number(angle));
    // Starts on the last row: with the ten angles of kAngles that is row 9, a turn of 90 degrees.
    m_angle->setCurrentIndex(m_angle->count() - 1);

    // Translation takes columns 0 to 2 and rotation columns 3 to 6. The empty row 5 takes the
    // spare height, which keeps the controls together at the top.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(Jov3DTr("Translate"), this), 0, 0);
    for (int axis = 0; axis < 3; ++axis)
        grid->addWidget(m_coordinates[axis], 1 + axis, 0, 1, 2);
    grid->addWidget(new QLabel(Jov3DTr("Initialize coordinates with"), this), 4, 0);
    grid->addWidget(m_reference, 4, 1);
    grid->addWidget(initialize, 4, 2);
    grid->addWidget(new QLabel(Jov3DTr("Rotate"), this), 0, 3);
    grid->addWidget(new QLabel(Jov3DTr("By angle:"), this), 1, 3);
    grid->addWidget(m_angle, 1, 4);
    grid->addWidget(new QLabel(Jov3DTr("Around :"), this), 2, 3);
    for (int axis = 0; axis < 3; ++axis)
        grid->addWidget(around[axis], 2, 4 + axis);
    grid->addWidget(identity, 3, 4, 1, 3);
    grid->setRowStretch(5, 1);
    connect(initialize, &QPushButton::clicked, this, [this] { OnInitialize(); });
    connect(identity, &QPushButton::clicked, this, [this] { OnBackToIdentity(); });
}

void CDialogFShapeReferential::OnSetActive() { RunEditStateActivation(); }

void CDialogFShapeReferential::UpdateFromShape()
{
    if (JovEntities::JovShape* shape = Shape())
        ShowPosition(shape->GetOffsetPosition());
}

// Fills the three coordinate controls without writing anything back to the shape. The values are
// rounded to one decimal for display, so 12.34 appears as 12.3.
void CDialogFShapeReferential::ShowPosition(const JovEntities::JovPositionBase& position)
{
    // Without the flag the first SetValue could send OnCoordinateChanged to the shape with one new
    // coordinate and two old ones.
    m_updating = true;
    const Point_3& point = position.Point();
    const double values[3] = {CGAL::to_double(point.x()), CGAL::to_double(point.y()), CGAL::to_double(point.z())};
    for (int axis = 0; axis < 3; ++axis)
        m_coordinates[axis]->SetValue(JovBasics::Round(values[axis], 1));
    m_updating = false;
}

// Writes all three coordinates as they stand in the controls, whichever of them changed.
void CDialogFShapeReferential::OnCoordinateChanged()
{
    JovEntities::JovShape* shape = Shape();
    if (m_updating || shape == nullptr)
        return;
    // Works on a copy of the current offset position and replaces only its point, so a rotation
    // made earlier is kept.
    JovEntities::JovPositionBase position = shape->GetOffsetPosition();
    position.Point() =
        Point_3(m_coordinates[0]->GetValue(), m_coordinates[1]->GetValue(), m_coordinates[2]->GetValue());
    PageSupport::Logged("CDialogFShapeReferential::OnEnChange", [&] { shape->SetPositionOffset(position); });
    RedrawView();
}

// Lets the shape work out its offset from the chosen reference, then shows the position it
// returns. It differs from the other handlers here in that the shape, not the controls, supplies
// the coordinates.
void CDialogFShapeReferential::OnInitialize()
{
    if (m_reference->currentIndex() < 0)
        return;
    using Offset = JovEntities::JovShape::enuOffset;
    const int reference = m_reference->currentData().toInt();
    const Offset kind = reference == 0   ? Offset::OFFSET_CENTER
                        : reference == 1 ? Offset::OFFSET_MIN
                                         : Offset::OFFSET_ORIGIN;
    // Keeps its default value when the page has no shape, and that default is then what the
    // controls show.
    JovEntities::JovPositionBase position;
    if (JovEntities::JovShape* shape = Shape())
        PageSupport::Logged("CDialogFShapeReferential::OnBnClickedInitialize",
                            [&] { position = shape->SetPositionOffset(kind, ShapeView()->GetStrategy()); });
    ShowPosition(position);
    FitAndRedrawView();
}

// Adds a turn of the selected angle to the present position. Turns accumulate: two clicks at 45
// degrees about the same axis make 90.
void CDialogFShapeReferential::RotateAboutAxis(int axis)
{
    JovEntities::JovShape* shape = Shape();
    if (shape == nullptr || axis < 0 || axis > 2)
        return;
    // The row is the index into kAngles: row 4 gives -1 and row 9 gives 90. With no row selected
    // the angle is 0, a turn that changes nothing.
    const int entry = m_angle->currentIndex();
    const double angle = entry >= 0 && entry < static_cast<int>(kAngles.size()) ? kAngles[entry] : 0.0;
    const Vector_3 axes[3] = {Vector_3(1, 0, 0), Vector_3(0, 1, 0), Vector_3(0, 0, 1)};
    // The turn is about an axis through the origin (0, 0, 0), not through the current offset
    // point.
    const Aff_transformation_3 rotation =
        JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(angle, axes[axis], Point_3(0, 0, 0));
    JovEntities::JovPositionBase position = shape->GetOffsetPosition();
    position.ApplyTransformation(rotation);
    PageSupport::Logged("CDialogFShapeReferential::RotateAboutAxis", [&] { shape->SetPositionOffset(position); });
    // The transformation is applied to the whole position, so the coordinates are read back from
    // the shape instead of being assumed unchanged.
    ShowPosition(shape->GetOffsetPosition());
    RedrawView();
}

// Drops the rotation and keeps the translation: the point comes from the controls and a default
// quaternion takes the place of the old one. The coordinates on show are the ones written, so they
// need no refresh.
void CDialogFShapeReferential::OnBackToIdentity()
{
    JovEntities::JovShape* shape = Shape();
    if (shape == nullptr)
        return;
    const JovEntities::JovPositionBase position(
        Point_3(m_coordinates[0]->GetValue(), m_coordinates[1]->GetValue(), m_coordinates[2]->GetValue()),
        _3dmath::unitquaternion());
    PageSupport::Logged("CDialogFShapeReferential::OnBnClickedIdentity", [&] { shape->SetPositionOffset(position); });
    RedrawView();
}

// ---- asset "Dimensions"

CDialogFShapeDimensions::CDialogFShapeDimensions(QWidget* parent)
    : CPropertyPageShape(Jov3DTr("Dimensions"), parent),
      m_leading(Add(new QComboBox(this), ID_LEADING)), m_edits{Add(new QLineEdit(this), ID_X),
                                                               Add(new QLineEdit(this), ID_Y),
                                                               Add(new QLineEdit(this), ID_Z)}
{
    // "None" comes first, so the row of an axis is its index plus one. UpdateFromShape,
    // OnLeadingSelected and ApplyDimension all count on that shift.
    for (const char* entry : {"None", "X", "Y", "Z"})
        m_leading->addItem(QString::fromLatin1(entry));
    auto* form = new QFormLayout(this);
    form->addRow(Jov3DTr("Leading dimension"), m_leading);
    form->addRow(Jov3DTr("X (length)"), m_edits[0]);
    form->addRow(Jov3DTr("Y (width)"), m_edits[1]);
    form->addRow(Jov3DTr("Z (height)"), m_edits[2]);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so filling the page
    // does not run this handler.
    connect(m_leading, qOverload<int>(&QComboBox::activated), this, [this](int entry) { OnLeadingSelected(entry); });
    // textChanged is emitted for setText as well as for typing; the flag tells the two apart.
    for (int axis = 0; axis < 3; ++axis)
        connect(m_edits[axis], &QLineEdit::textChanged, this, [this, axis] {
            if (!m_updating)
                ApplyDimension(axis);
        });
}

// Null when there is no shape or when it is not an asset, so callers need a single test.
JovEntities::JovShapeAsset* CDialogFShapeDimensions::Asset() const
{
    return dynamic_cast<JovEntities::JovShapeAsset*>(Shape());
}

void CDialogFShapeDimensions::UpdateFromShape()
{
    JovEntities::JovShapeAsset* asset = Asset();
    if (!IsPageCreated() || asset == nullptr)
        return;
    m_updating = true;
    // A leading dimension of -1 selects "None"; 0, 1 and 2 select X, Y and Z.
    m_leading->setCurrentIndex(asset->LeadingDimension() + 1);
    const double dims[3] = {asset->DimX(), asset->DimY(), asset->DimZ()};
    for (int axis = 0; axis < 3; ++axis)
    {
        // The rounded size is kept as the last good value as well as shown, so ApplyDimension has
        // something to fall back on for a field that does not parse.
        m_values[axis] = JovBasics::Round(dims[axis], 1);
        m_edits[axis]->setText(QString::number(m_values[axis], 'g', 15));
    }
    m_updating = false;
}

// Leaves only the leading edit open to typing, or all three for "None". Row 2, for example,
// enables Y alone, because 2 == axis + 1 holds for axis 1.
void CDialogFShapeDimensions::OnLeadingSelected(int entry)
{
    for (int axis = 0; axis < 3; ++axis)
        m_edits[axis]->setEnabled(entry == 0 || entry == axis + 1);
}

// Applies the size typed for one axis. The three edits are all read, but only the edited axis can
// stop the call: with axis 0, the text "12.5" is passed on, while "", "0" or "-3" returns before
// the asset is touched.
void CDialogFShapeDimensions::ApplyDimension(int axis)
{
    JovEntities::JovShapeAsset* asset = Asset();
    if (asset == nullptr || axis < 0 || axis > 2)
        return;
    // A cleared or half-typed size would shrink the asset (and, leading, the two others) to
    // nothing: the last good value stays.
    for (int i = 0; i < 3; ++i)
    {
        const std::optional<double> value = PageSupport::ParseNumber(m_edits[i]->text());
        if (value && *value > 0.0)
            m_values[i] = *value;
        else if (i == axis)
            return;
    }
    // True when the edited axis is the leading one, for instance row 3 with axis 2. SetDim is told
    // so, as the other two sizes then follow this one.
    const bool leading = m_leading->currentIndex() == axis + 1;
    PageSupport::Logged("CDialogFShapeDimensions::ApplyDimension", [&] {
        asset->SetDim(static_cast<int16_t>(axis), m_values[axis], leading);
        // Set after SetDim, so that the centre is worked out from the new size.
        asset->SetPositionOffset(JovEntities::JovShape::OFFSET_CENTER, ShapeView()->GetStrategy());
    });
    FitAndRedrawView();
}

// ---- revolution "Dimensions"

CDialogRShapeDimension::CDialogRShapeDimension(QWidget* parent)
    : CPropertyPageShape(Jov3DTr("Dimensions"), parent), m_angle(Add(new QLineEdit(this), ID_ANGLE)),
      m_steps(Add(new QLineEdit(this), ID_STEPS)), m_axis(Add(new QComboBox(this), ID_AXIS)),
      m_position(Add(new QLineEdit(this), ID_POSITION))
{
    // The row number is cast to enuRevAxis in OnAxisChanged and set from the shape's axis in
    // UpdateFromShape, so the order X, Y has to match that enumeration.
    m_axis->addItem(QStringLiteral("X"));
    m_axis->addItem(QStringLiteral("Y"));
    auto* form = new QFormLayout(this);
    form->addRow(Jov3DTr("Angle of revolution"), m_angle);
    form->addRow(Jov3DTr("Number of steps"), m_steps);
    form->addRow(Jov3DTr("Axis"), m_axis);
    form->addRow(Jov3DTr("X= or Y="), m_position);
    connect(m_angle, &QLineEdit::textChanged, this, [this] { OnAngleChanged(); });
    connect(m_steps, &QLineEdit::textChanged, this, [this] { OnStepsChanged(); });
    connect(m_position, &QLineEdit::textChanged, this, [this] { OnAxisChanged(); });
    connect(m_axis, qOverload<int>(&QComboBox::activated), this, [this](int) { OnAxisChanged(); });
    // Raised last, once the controls exist and are connected; the angle and steps handlers do
    // nothing before that.
    m_ready = true;
}

JovEntities::JovShapeRevolution* CDialogRShapeDimension::Revolution() const
{
    return dynamic_cast<JovEntities::JovShapeRevolution*>(Shape());
}

// Shows the revolution's values with write-back held off. The flag matters because SetRevolution
// takes angle and steps together, and an early call would mix a new value with an old one.
void CDialogRShapeDimension::UpdateFromShape()
{
    JovEntities::JovShapeRevolution* revolution = Revolution();
    if (!IsPageCreated() || revolution == nullptr)
        return;
    m_updating = true;
    const int axis = revolution->GetDirAxisRevolution();
    m_axis->setCurrentIndex(axis);
    m_steps->setText(QString::asprintf("%d", static_cast<int>(revolution->GetNoSteps())));
    m_angle->setText(PageSupport::OneDecimal(revolution->GetAngleRevolution()));
    const Point_2& point = revolution->GetPointAxisRevolution();
    // The axis runs parallel to X or Y, so one number places it: its y when it lies along X, its x
    // when it lies along Y.
    m_position->setText(PageSupport::OneDecimal(
        CGAL::to_double(axis == JovEntities::JovShapeRevolution::REV_AXIS_X ? point.y() : point.x())));
    m_updating = false;
}

// Passes on an angle above zero together with the step count the shape already has. Text that is
// no number, such as a lone "-", is ignored and the shape keeps its angle.
void CDialogRShapeDimension::OnAngleChanged()
{
    JovEntities::JovShapeRevolution* revolution = Revolution();
    const std::optional<double> angle = PageSupport::ParseNumber(m_angle->text());
    if (!m_ready || m_updating || revolution == nullptr || !angle || *angle <= 0.0)
        return;
    PageSupport::Logged("CDialogRShapeDimension::OnEnChangeEditAngle",
                        [&] { revolution->SetRevolution(*angle, revolution->GetNoSteps()); });
    RedrawView();
}

// Counterpart of OnAngleChanged: the angle is taken from the shape and only the steps change. The
// text must be a whole number, so "12.5" is ignored, as is a count below kFewestSteps; the signed
// test comes before the cast to unsigned.
void CDialogRShapeDimension::OnStepsChanged()
{
    JovEntities::JovShapeRevolution* revolution = Revolution();
    bool ok = false;
    const int steps = m_steps->text().trimmed().toInt(&ok);
    if (!m_ready || m_updating || revolution == nullptr || !ok || steps < kFewestSteps)
        return;
    PageSupport::Logged("CDialogRShapeDimension::OnEnChangeEditSteps", [&] {
        revolution->SetRevolution(revolution->GetAngleRevolution(), static_cast<unsigned int>(steps));
    });
    RedrawView();
}

// Serves both the axis list and the position edit, since direction and point have to be set
// together.
void CDialogRShapeDimension::OnAxisChanged()
{
    JovEntities::JovShapeRevolution* revolution = Revolution();
    const int axis = m_axis->currentIndex();
    const std::optional<double> value = PageSupport::ParseNumber(m_position->text());
    if (m_updating || revolution == nullptr || axis < 0 || !value)
        return;
    // With 25 typed, X gives the point (0, 25) and Y gives (25, 0), the inverse of what
    // UpdateFromShape reads.
    const Point_2 point = axis == 0 ? Point_2(0.0, *value) : Point_2(*value, 0.0);
    PageSupport::Logged("CDialogRShapeDimension::OnAxisChanged", [&] {
        revolution->SetAxisRevolution(point, static_cast<JovEntities::JovShapeRevolution::enuRevAxis>(axis));
    });
    RedrawView();
}
