/*
 * Property page for the hatch of the selected entity. OnInitDialog copies the hatch values into
 * members, ShowValues and ReadControls move them between members and controls, and WriteEntity
 * puts them back into the hatch. The page also offers the saved hatch types: choosing one only
 * fills the page, and the hatch changes when the page is written. Saving the page's values as a
 * new type depends on a function set through SetNewTypeAsker, which all pages share. The style is
 * not kept in a member but read from its combo when needed.
 */
#include <DialogWidgets/HatchPage.h>

#include "AttributeCombos.h"
#include "FieldExchange.h"

#include <Compound/CBddHachure.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

namespace
{
constexpr float MaxAngle = 360.0f;
constexpr float MaxSpacing = 50.0f;
constexpr int32_t StyleCount = 4;

CPropHachures::NewTypeAsker& Asker()
{
    static CPropHachures::NewTypeAsker asker;
    return asker;
}
} // namespace

// An empty function switches the feature off: MatchHatchType then hides the button and OnNewType
// returns at once.
void CPropHachures::SetNewTypeAsker(NewTypeAsker asker) { Asker() = std::move(asker); }

CPropHachures::CPropHachures() : CEntityPage(QStringLiteral("Hatch"))
{
    auto* form = new QFormLayout(this);
    const auto modified = [this] { SetModified(); };
    m_types = Named(new QComboBox(this), "1675");
    form->addRow(QStringLiteral("Saved types"), m_types);
    m_newType = Named(new QPushButton(QStringLiteral("New type..."), this), "1343");
    form->addRow(m_newType);
    m_angleEdit = AddNamedEdit(this, form, "1085", "Angle");
    m_spacingEdit = AddNamedEdit(this, form, "1084", "Spacing");
    m_styles = Named(new QComboBox(this), "1083");
    for (int32_t style = 1; style <= StyleCount; ++style)
        m_styles->addItem(QStringLiteral("Style %1").arg(style));
    form->addRow(QStringLiteral("Style"), m_styles);
    m_lineTypes = Named(new QComboBox(this), "1006");
    form->addRow(QStringLiteral("Line type"), m_lineTypes);
    // These signals come from user input only, so filling the page from code does not mark it as
    // modified.
    connect(m_angleEdit, &QLineEdit::textEdited, this, modified);
    connect(m_spacingEdit, &QLineEdit::textEdited, this, modified);
    connect(m_styles, &QComboBox::activated, this, modified);
    connect(m_lineTypes, &QComboBox::activated, this, modified);
    connect(m_types, &QComboBox::activated, this, [this](int index) { ChooseType(index); });
    connect(m_newType, &QPushButton::clicked, this, [this] { OnNewType(); });
}

// An entity that is not a hatch leaves the page unfilled.
void CPropHachures::OnInitDialog()
{
    const auto* hatch = dynamic_cast<const CBddHachure*>(m_entity);
    if (!hatch)
        return;
    FillPenCombo(m_lineTypes);
    m_angle = hatch->GetHatchAngle();
    m_spacing = hatch->GetSpacing();
    m_lineTypeIndex = hatch->GetLineType() - 1;
    const int32_t style = hatch->GetAttribute1();
    // Styles 1 to 4 select rows 0 to 3; any other value, such as 5, selects none.
    m_styles->setCurrentIndex(style >= 1 && style <= m_styles->count() ? style - 1 : -1);
    m_table = LoadHatchTypes({});
    // The match inside uses the members, not the controls, so they must be read from the hatch
    // first, while ShowValues can follow later.
    FillHatchTypes();
    ShowValues();
}

void CPropHachures::ShowValues()
{
    ShowFloat(m_angleEdit, m_angle);
    ShowFloat(m_spacingEdit, m_spacing);
    m_lineTypes->setCurrentIndex(m_lineTypeIndex);
}

// False means that a number was refused, and callers must then stop before they write anything.
bool CPropHachures::ReadControls()
{
    if (!ReadFloat(m_angleEdit, m_angle, 0.0f, MaxAngle) || !ReadFloat(m_spacingEdit, m_spacing, 0.0f, MaxSpacing))
        return false;
    m_lineTypeIndex = m_lineTypes->currentIndex();
    return true;
}

void CPropHachures::FillHatchTypes()
{
    const QSignalBlocker quiet(m_types);
    m_types->clear();
    for (const StructHatchType& type : m_table)
        m_types->addItem(QString::fromStdString(type.name));
    MatchHatchType();
}

// The last type of the page's angle, spacing and line type is selected, else the first; the
// values are compared exactly and the style is not compared.
void CPropHachures::MatchHatchType()
{
    if (m_types->count() == 0)
    {
        m_newType->setVisible(false);
        return;
    }
    // The first row is only a fallback when nothing matches; matched stays false then, which lets
    // the button appear.
    m_types->setCurrentIndex(0);
    bool matched = false;
    for (size_t i = 0; i < m_table.size(); ++i)
    {
        const StructHatchType& type = m_table[i];
        // Rows count from 0 and stored line types from 1, so row 7 matches line type 8. The loop
        // runs to the end: if rows 1 and 4 both match, row 4 stays selected.
        if (type.spacing == m_spacing && type.angle == m_angle && type.lineType == m_lineTypeIndex + 1)
        {
            m_types->setCurrentIndex(static_cast<int>(i));
            matched = true;
        }
    }
    // The button is offered only for values that no saved type has yet, and only when a function
    // to ask for the name is set.
    m_newType->setVisible(!matched && Asker() != nullptr);
}

// Copies a saved type into the members and controls without touching the hatch. An index outside
// the table is ignored.
void CPropHachures::ChooseType(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_table.size()))
        return;
    const StructHatchType& type = m_table[static_cast<size_t>(index)];
    m_spacing = type.spacing;
    m_angle = type.angle;
    m_lineTypeIndex = type.lineType - 1;
    m_styles->setCurrentIndex(type.style >= 1 && type.style <= m_styles->count() ? type.style - 1 : -1);
    ShowValues();
}

// Starts the new type from the values on the page and lets the asker complete or change it. If it
// returns false, the table is neither extended nor saved.
void CPropHachures::OnNewType()
{
    if (!Asker() || !ReadControls())
        return;
    StructHatchType type;
    type.style = m_styles->currentIndex() + 1;
    type.spacing = m_spacing;
    type.angle = m_angle;
    type.lineType = m_lineTypeIndex + 1;
    if (!Asker()(this, type))
        return;
    m_table.push_back(type);
    SaveHatchTypes(m_table, {});
    FillHatchTypes();
    // FillHatchTypes matched the old page values, but the asker may have changed them, so the new
    // last entry is selected and loaded explicitly. The final match then finds that entry and
    // hides the button.
    m_types->setCurrentIndex(m_types->count() - 1);
    ChooseType(m_types->count() - 1);
    MatchHatchType();
}

// Returns true when there is no hatch to write, and false only when a number is refused; the hatch
// is then unchanged.
bool CPropHachures::WriteEntity()
{
    auto* hatch = dynamic_cast<CBddHachure*>(m_entity);
    if (!hatch)
        return true;
    if (!ReadControls())
        return false;
    hatch->SetHatchAngle(m_angle);
    hatch->SetSpacing(m_spacing);
    // Rows go back to values counting from 1; with no row selected, -1 becomes 0.
    hatch->SetAttribute1(m_styles->currentIndex() + 1);
    hatch->SetLineType(static_cast<LineType>(m_lineTypeIndex + 1));
    return true;
}

bool CPropHachures::OnApply()
{
    if (!dynamic_cast<CBddHachure*>(m_entity))
        return false;
    // The range checks come before anything is erased or written.
    if (!ReadControls())
        return false;
    // The result of WriteEntity is not needed here, because the same controls have just passed
    // ReadControls.
    ApplyInFrame([this] { WriteEntity(); }, Redraw::UnlessErased);
    return true;
}
