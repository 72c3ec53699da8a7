/*
 * Shows the dialogs of the assembly tools and hands the user's choices back in their members. In
 * the dialogs that choose a solid, InitDialog fills the lists from the caller's solids and the
 * factory's groups, with the object's address kept as item data, and OnOK turns the chosen row
 * back into a pointer. The dialogs own none of these objects, so solids, groups and factory must
 * outlive them. Both intersection dialogs read and write one stored group index. The dialogs that
 * rotate a solid or turn the reference work differently: they act at each click or edit, and
 * closing them takes nothing back.
 */
#include <Jov3DFrames/AssemblyToolDialogs.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DViews/JovStateMoveFace2Face.h>

#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>

#include <JovBasics/TransformationHelpers.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSettings>

#include <array>
#include <cstdio>

namespace
{
// Shared by both intersection dialogs, so the group chosen in one is proposed in the other.
constexpr const char* kIntersectionGroup = "IntersectionGroup";
// X, Y and Z in red, green and blue, as in the style sheets below, but with red in the low byte:
// 0x0000FF here is #ff0000 there.
constexpr std::array<ColourPicker::ColourRef, 3> kAxisColours = {0x0000FF, 0x00FF00, 0xFF0000};
constexpr std::array<const char*, 3> kAxisStyles = {"color: #ff0000", "color: #00ff00", "color: #0000ff"};

// The rotation in the form "Apply point of view" reads, "(w;x;y;z)", with the shortest digits
// that give each double back: the display's three digits would apply another point of view.
QString RotationText(const _3dmath::quaternion& q)
{
    // A whole number comes out without a decimal point, so the identity rotation reads (1;0;0;0).
    const auto number = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    return "(" + number(q.w()) + ";" + number(q.x()) + ";" + number(q.y()) + ";" + number(q.z()) + ")";
}

// The control's id becomes its object name, so a control can be looked up by its number among the
// dialog's children.
template <class Widget>
Widget* Identified(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// The item data holds a plain void pointer, the very type PointerOf asks for. The const dropped
// here comes back through the type the reader names, as SelectedGroup does.
QVariant Pointer(const void* pointer) { return QVariant::fromValue(const_cast<void*>(pointer)); }

// The cast is unchecked: T must be the type whose address was stored, not a base or derived class
// of it. Item data that was never set gives null.
template <class T>
T* PointerOf(const QVariant& data)
{
    return static_cast<T*>(data.value<void*>());
}

// Made with the list as its parent, the item belongs to the list and goes with clear(); the solid
// behind it is untouched.
void AddSolid(QListWidget* list, JovEntities::JovSolid* solid)
{
    auto* item = new QListWidgetItem(QString::fromStdString(solid->GetName()), list);
    item->setData(Qt::UserRole, Pointer(solid));
}

// A list can have a current row that is not selected, for instance after the user deselects it, so
// both are tested. Null means that no solid is chosen.
JovEntities::JovSolid* SelectedSolid(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item != nullptr && item->isSelected() ? PointerOf<JovEntities::JovSolid>(item->data(Qt::UserRole)) : nullptr;
}

// An empty list stays without a current row, which SelectedSolid later reports as null.
void SelectFirst(QListWidget* list)
{
    if (list->count() > 0)
        list->setCurrentRow(0);
}

// The factory's groups by name, with the stored index selected when the list has it (else the
// first).
void FillGroups(QComboBox* list, const JovEntities::JovFactoryBase* factory, int stored)
{
    list->clear();
    if (factory != nullptr)
        for (const JovEntities::JovGroup* group : factory->GetGroups())
            list->addItem(QString::fromStdString(group->GetName()), Pointer(group));
    // With three groups, a stored 2 selects the third, while 3 or -1 falls back to the first. An
    // empty list gets -1, which SelectedGroup turns into null.
    list->setCurrentIndex(list->count() == 0 ? -1 : stored >= 0 && stored < list->count() ? stored : 0);
}

const JovEntities::JovGroup* SelectedGroup(const QComboBox* list)
{
    return list->currentIndex() >= 0 ? PointerOf<const JovEntities::JovGroup>(list->currentData()) : nullptr;
}
} // namespace

// ---- intersection with a foldable solid

CDlgIntersectionWFoldable::CDlgIntersectionWFoldable(QWidget* parent)
    : CJovDialog(parent), m_foldables(Identified(new QListWidget(this), IDC_FOLDABLES)),
      m_imported(Identified(new QListWidget(this), IDC_IMPORTED)), m_groups(Identified(new QComboBox(this), IDC_GROUP))
{
    setWindowTitle(Jov3DTr("Intersection with foldable solid"));
    setObjectName(QString::number(IDD));
    Form()->addRow(Jov3DTr("Foldable solids"), m_foldables);
    Form()->addRow(Jov3DTr("Imported solids"), m_imported);
    Form()->addRow(Jov3DTr("Group of generated entities (intersections):"), m_groups);
}

// The caller must have set the solids and the factory before this runs. A solid without a shape is
// listed with the imported ones, since only a foldable shape leads to the first list; null entries
// are left out.
bool CDlgIntersectionWFoldable::InitDialog()
{
    m_foldables->clear();
    m_imported->clear();
    for (JovEntities::JovSolid* solid : m_solids)
    {
        // The null test is needed here already, because null solids are skipped only in the next
        // statement.
        const JovEntities::JovShape* shape = solid != nullptr ? solid->GetShape() : nullptr;
        if (solid == nullptr)
            continue;
        AddSolid(shape != nullptr && shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_FOLDABLE ? m_foldables
                                                                                                     : m_imported,
                 solid);
    }
    SelectFirst(m_foldables);
    SelectFirst(m_imported);
    FillGroups(m_groups, m_factory, ReadSetting(kIntersectionGroup, 0));
    return true;
}

// Accepts even when a list is empty or has no selection; the solid or group concerned is then
// null, and the caller must expect that.
bool CDlgIntersectionWFoldable::OnOK()
{
    m_foldable = SelectedSolid(m_foldables);
    m_second = SelectedSolid(m_imported);
    m_group = SelectedGroup(m_groups);
    // Kept in one byte: no selection is 255.
    WriteSetting(kIntersectionGroup, static_cast<unsigned char>(m_groups->currentIndex()));
    return true;
}

// ---- intersection with a plane

CDlgIntersectionWPlane::CDlgIntersectionWPlane(QWidget* parent)
    : CJovDialog(parent), m_list(Identified(new QListWidget(this), IDC_SOLIDS)),
      m_groups(Identified(new QComboBox(this), IDC_GROUP))
{
    setWindowTitle(Jov3DTr("Intersection with a plane"));
    setObjectName(QString::number(IDD));
    Form()->addRow(Jov3DTr("Imported solids"), m_list);
    Form()->addRow(Jov3DTr("Group of generated entities (intersections):"), m_groups);
    const char* axes[3] = {"X", "Y", "Z"};
    Form()->addRow(new QLabel(Jov3DTr("Position of plane (Translation of origin)"), this));
    // Edits 0 to 2 hold the origin and 3 to 5 the rotation. The value arrays in InitDialog and
    // OnOK follow the same order, so the three must change together. The ids are counted up from
    // the X id, so those of each triple must be consecutive.
    for (int i = 0; i < 3; ++i)
        m_edits[i] = AddEdit(IDC_X + i, QString::fromLatin1(axes[i]));
    Form()->addRow(new QLabel(Jov3DTr("Rotation around each axes"), this));
    for (int i = 0; i < 3; ++i)
        m_edits[3 + i] = AddEdit(IDC_ROTATION_X + i, QString::fromLatin1(axes[i]));
    // "&Apply" has no action of its own.
    Form()->addRow(new QPushButton(Jov3DTr("&Apply"), this));
}

bool CDlgIntersectionWPlane::InitDialog()
{
    m_list->clear();
    // Unlike the foldable dialog, this one puts every solid in the single list, whatever its
    // shape.
    for (JovEntities::JovSolid* solid : m_solids)
        if (solid != nullptr)
            AddSolid(m_list, solid);
    SelectFirst(m_list);
    FillGroups(m_groups, m_factory, ReadSetting(kIntersectionGroup, 0));
    double* values[6] = {&m_origin[0], &m_origin[1], &m_origin[2], &m_rotation[0], &m_rotation[1], &m_rotation[2]};
    ShowDoubles(m_edits, values, 6);
    return true;
}

bool CDlgIntersectionWPlane::OnOK()
{
    double* values[6] = {&m_origin[0], &m_origin[1], &m_origin[2], &m_rotation[0], &m_rotation[1], &m_rotation[2]};
    // A refused number ends here, before the solid, the group and the stored index are touched.
    if (!TakeDoubles(m_edits, values, 6))
        return false;
    m_solid = SelectedSolid(m_list);
    m_group = SelectedGroup(m_groups);
    // The position in the factory's own order equals the row, since FillGroups adds the groups in
    // that order. Without a group -1 is stored, which the next opening reads as the first group.
    int index = -1;
    if (m_group != nullptr && m_factory != nullptr)
    {
        const std::vector<const JovEntities::JovGroup*> groups = m_factory->GetGroups();
        for (std::size_t i = 0; i < groups.size(); ++i)
            if (groups[i] == m_group)
                index = static_cast<int>(i);
    }
    WriteSetting(kIntersectionGroup, index);
    return true;
}

// ---- split solid

CDlgSplitSolid::CDlgSplitSolid(QWidget* parent) : CJovDialog(parent), m_list(Identified(new QComboBox(this), IDC_SOLID))
{
    setWindowTitle(Jov3DTr("Split solid..."));
    setObjectName(QString::number(IDD));
    Form()->addRow(Jov3DTr("Solid to split"), m_list);
}

bool CDlgSplitSolid::InitDialog()
{
    m_list->clear();
    for (JovEntities::JovSolid* solid : m_solids)
        if (solid != nullptr)
            m_list->addItem(QString::fromStdString(solid->GetName()), Pointer(solid));
    m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
    // Cleared at each opening, so a cancelled dialog leaves null and not the solid of an earlier
    // run.
    m_solid = nullptr;
    return true;
}

bool CDlgSplitSolid::OnOK()
{
    m_solid = m_list->currentIndex() >= 0 ? PointerOf<JovEntities::JovSolid>(m_list->currentData()) : nullptr;
    return true;
}

// ---- rotate solid

CDlgRotateSolid::CDlgRotateSolid(JovStateMoveFace2Face& state, JovTools::JovStateManager* manager, QWidget* parent)
    : CJovDialog(parent), m_state(state), m_manager(manager), m_angle(Identified(new QComboBox(this), IDC_ANGLE))
{
    setWindowTitle(Jov3DTr("Adjust position in local landmark..."));
    setObjectName(QString::number(IDD));
    // ChosenAngle goes by the row and never reads these texts, so the order must match its table
    // and the leading blanks have no effect on the angle.
    for (const char* entry : {"1", " 5", " 10", " 45", " 90"})
        m_angle->addItem(QString::fromLatin1(entry));
    auto* minus = Identified(new QPushButton(QStringLiteral("-"), this), IDC_MINUS);
    auto* plus = Identified(new QPushButton(QStringLiteral("+"), this), IDC_PLUS);
    auto* rotation = new QGridLayout();
    rotation->addWidget(m_angle, 0, 0);
    rotation->addWidget(minus, 0, 1);
    rotation->addWidget(plus, 0, 2);
    Form()->addRow(Jov3DTr("Rotation"), rotation);
    const char* axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
    {
        m_offsets[i] = Identified(new CNumericUpDownCtrl(false, this), IDC_X + i);
        m_offsets[i]->SetWindowText(QString::fromLatin1(axes[i]));
        m_offsets[i]->Caption()->SetTextColour(kAxisColours[i]);
        Form()->addRow(i == 0 ? Jov3DTr("Translation") : QString(), m_offsets[i]);
        connect(m_offsets[i], &CNumericUpDownCtrl::Command, this, [this](int notification, int) {
            // Only an edit change moves the solid; the control's other notifications are ignored.
            if (notification == ControlNotify::kEditChange)
                OnOffsetChanged();
        });
    }
    // Both buttons use the same step and differ only in the sign.
    connect(minus, &QPushButton::clicked, this, [this] { OnRotate(-1); });
    connect(plus, &QPushButton::clicked, this, [this] { OnRotate(1); });
    // One button closes it: everything acted at once.
    OkButton()->setText(Jov3DTr("Close"));
}

bool CDlgRotateSolid::InitDialog()
{
    // Row 4 is the 90 degree entry, the last one.
    m_angle->setCurrentIndex(4);
    return true;
}

// The table covers rows 0 to 3; row 4 and an empty selection (-1) both give 90. An entry added to
// the list needs its value here, or it also turns by 90.
double CDlgRotateSolid::ChosenAngle() const
{
    static constexpr double kAngles[4] = {1.0, 5.0, 10.0, 45.0};
    const int entry = m_angle->currentIndex();
    return entry >= 0 && entry < 4 ? kAngles[entry] : 90.0;
}

// With " 10" chosen, the minus button asks the state for a turn of -1 * 10 = -10 degrees.
void CDlgRotateSolid::OnRotate(int direction) { m_state.Rotate(m_manager, direction * ChosenAngle()); }

void CDlgRotateSolid::OnOffsetChanged()
{
    // Sends the full value of all three fields, not the change: when Y goes from 2 to 3 beside X =
    // 1 and Z = 0, the state gets (1, 3, 0).
    m_state.ApplyOffset(m_manager, m_offsets[0]->GetValue(), m_offsets[1]->GetValue(), m_offsets[2]->GetValue());
}

// ---- store point of view

CDlgPOViewSave::CDlgPOViewSave(QWidget* parent) : CJovDialog(parent)
{
    setWindowTitle(Jov3DTr("Store point of view"));
    setObjectName(QString::number(IDD));
    m_quaternionEdit = AddEdit(IDC_QUATERNION, Jov3DTr("Quaternion"));
    m_widthEdit = AddEdit(IDC_WIDTH, Jov3DTr("Width"));
    m_storedQuaternion = AddEdit(IDC_STORED_QUATERNION, Jov3DTr("(Current quaternion)"));
    m_storedWidth = AddEdit(IDC_STORED_WIDTH, Jov3DTr("Current width"));
    // The stored values are there for comparison only; OnOK reads the two upper fields.
    m_storedQuaternion->setReadOnly(true);
    m_storedWidth->setReadOnly(true);
}

bool CDlgPOViewSave::InitDialog()
{
    m_quaternionEdit->setText(RotationText(m_quaternion));
    // Shown with six decimals, so 1234.5 reads 1234.500000. OnOK stores the text of the field, not
    // the number.
    m_widthEdit->setText(QString::asprintf("%lf", m_width));
    QSettings settings;
    // The default texts are for display when nothing was stored yet; this method writes no
    // setting.
    m_storedQuaternion->setText(
        settings.value(QLatin1String(kQuaternionKey), QStringLiteral("(1.0, 0.0, 0.0, 0.0)")).toString());
    m_storedWidth->setText(settings.value(QLatin1String(kWidthKey), QStringLiteral("1000.0")).toString());
    return true;
}

// The width must be a number, and a refused one stops before either setting is written, so the
// stored rotation and width stay a pair. The rotation is stored as the text in its field, and
// m_quaternion is not updated from it.
bool CDlgPOViewSave::OnOK()
{
    if (!TakeDouble(m_widthEdit, m_width))
        return false;
    QSettings settings;
    settings.setValue(QLatin1String(kQuaternionKey), m_quaternionEdit->text());
    settings.setValue(QLatin1String(kWidthKey), m_widthEdit->text());
    return true;
}

// ---- change of reference

CDlgChangeReference::CDlgChangeReference(JovEntities::JovAssembly* assembly, QWidget* view, QWidget* parent)
    : CJovDialog(parent), m_assembly(assembly), m_view(view)
{
    setWindowTitle(Jov3DTr("Rotate assembly referential around axis"));
    setObjectName(QString::number(IDD));
    auto* buttons = new QGridLayout();
    const int ids[3] = {IDC_X, IDC_Y, IDC_Z};
    const char* axes[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis)
    {
        auto* button = Identified(new QPushButton(QString::fromLatin1(axes[axis]), this), ids[axis]);
        button->setStyleSheet(QString::fromLatin1(kAxisStyles[axis]));
        buttons->addWidget(button, 0, axis);
        // The axis is captured by value: the loop variable is gone by the time a button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, axis] { OnTurn(axis); });
    }
    Form()->addRow(Jov3DTr("Rotate reference 90° around axis:"), buttons);
}

// Takes effect at once and turns about the origin, not about the assembly's centre. Each click
// applies one more quarter turn, so two clicks on Z ask for 90 + 90 = 180 degrees.
void CDlgChangeReference::OnTurn(int axis)
{
    if (m_assembly == nullptr || axis < 0 || axis > 2)
        return;
    const Vector_3 axes[3] = {Vector_3(1, 0, 0), Vector_3(0, 1, 0), Vector_3(0, 0, 1)};
    m_assembly->ApplyTransformation(
        JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(90.0, axes[axis], Point_3(0, 0, 0)));
    // The model does not repaint the view from here, so the view is asked to; without a view the
    // assembly is turned all the same.
    if (m_view != nullptr)
        m_view->update();
}
