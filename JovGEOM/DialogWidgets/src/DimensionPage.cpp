/*
 * Property page for a dimension: its text, decimals and scale, plus the measured length for
 * horizontal and vertical dimensions. ExchangeEntity moves the settings between controls and
 * entity. OnApply stores them first and then compares the typed length with the measured one; a
 * real difference is passed on as a stretch of the drawing along the dimension's axis.
 */
#include <DialogWidgets/DimensionPage.h>

#include "FieldExchange.h"

#include <Compound/CBddCote.h>
#include <Edit/EntityPageForms.h>
#include <Edit/Stretch.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

namespace
{
constexpr int TextLength = 80;
// A typed value this close to the measured one stretches nothing.
constexpr float StretchTolerance = 0.01f;
} // namespace

CPropCote::CPropCote() : CEntityPage(QStringLiteral("Dimension"))
{
    auto* form = new QFormLayout(this);
    const auto modified = [this] { SetModified(); };
    m_text = AddNamedEdit(this, form, "1470", "Text");
    m_text->setMaxLength(TextLength);
    m_textMode = Named(new QCheckBox(QStringLiteral("Text as typed"), this), "1041");
    form->addRow(m_textMode);
    m_decimals = Named(new QSpinBox(this), "1565");
    m_decimals->setRange(0, 3);
    form->addRow(QStringLiteral("Decimals"), m_decimals);
    m_scaleEdit = AddNamedEdit(this, form, "1567", "Scale");
    m_valueLabel = Named(new QLabel(QStringLiteral("Value"), this), "1646");
    m_valueEdit = Named(new QLineEdit(this), "1647");
    form->addRow(m_valueLabel, m_valueEdit);
    connect(m_text, &QLineEdit::textEdited, this, modified);
    connect(m_scaleEdit, &QLineEdit::textEdited, this, modified);
    connect(m_valueEdit, &QLineEdit::textEdited, this, modified);
    connect(m_textMode, &QCheckBox::clicked, this, modified);
    // valueChanged also fires when ExchangeEntity sets the number, so only changes made while the
    // spin has the focus count as edits.
    connect(m_decimals, &QSpinBox::valueChanged, this, [this] {
        if (m_decimals->hasFocus())
            SetModified();
    });
    connect(m_decimals, &QSpinBox::editingFinished, this, modified);
}

void CPropCote::OnInitDialog()
{
    ExchangeEntity(false);
    const auto* dimension = dynamic_cast<const CBddCote*>(m_entity);
    if (!dimension)
        return;
    const bool measured = dimension->IsHorizontalOrVertical();
    // Other dimensions hide the value field, and OnApply does not stretch for them either.
    m_valueLabel->setVisible(measured);
    m_valueEdit->setVisible(measured);
    // ExchangeEntity does not fill the value field, so the measured length is set here. It is also
    // the starting value for the comparison in OnApply.
    m_value = DimensionMeasuredLength(*dimension);
    ShowFloat(m_valueEdit, m_value);
}

void CPropCote::ExchangeEntity(bool store)
{
    auto* dimension = dynamic_cast<CBddCote*>(m_entity);
    if (!dimension)
        return;
    if (store)
    {
        ReadFloat(m_scaleEdit, m_scale);
        ReadFloat(m_valueEdit, m_value);
        const std::string text = m_text->text().toStdString();
        dimension->SetText(text);
        dimension->SetOption2(text.empty() ? 0 : 1);
        dimension->SetTextMode(m_textMode->isChecked() ? 1 : 0);
        dimension->SetDecimals(static_cast<int16_t>(m_decimals->value()));
        dimension->SetScale(m_scale);
    }
    // Runs after a store as well, so the controls then show what the dimension actually holds.
    m_text->setText(QString::fromStdString(dimension->GetText()));
    m_textMode->setChecked(dimension->GetTextMode() != 0);
    // The remainder keeps a non-negative number within the spin's 0 to 3; a stored 6 shows as 2.
    m_decimals->setValue(dimension->GetDecimals() % 4);
    m_scale = dimension->GetScale();
    ShowFloat(m_scaleEdit, m_scale);
}

bool CPropCote::OnApply()
{
    // The fields must be stored first, since this step reads the typed length into m_value. With
    // 100 measured, typing 100.005 stretches nothing, while 120 does.
    ApplyInFrame([this] { ExchangeEntity(true); }, Redraw::Always);
    const auto* dimension = dynamic_cast<const CBddCote*>(m_entity);
    // The typed value is compared with what the dimension measures, which is what it showed.
    if (dimension && dimension->IsHorizontalOrVertical() &&
        std::fabs(DimensionMeasuredLength(*dimension) - m_value) > StretchTolerance)
        StretchToValue(m_value);
    return true;
}

void CPropCote::StretchToValue(float value)
{
    const auto* dimension = dynamic_cast<const CBddCote*>(m_entity);
    if (!dimension || !m_view || !m_engine || !m_database)
        return;
    // OnApply calls this only for horizontal or vertical dimensions, so not horizontal means
    // vertical here.
    const int32_t axis = dimension->IsHorizontal() ? 0 : 1;
    // Signed difference: 120 typed over a measured 100 gives 20, and 80 gives -20.
    const float change = value - DimensionMeasuredLength(*dimension);
    const float x = dimension->GetX();
    const float y = dimension->GetY();
    GDeformerParCote(m_view, m_engine, m_database, nullptr, &x, &y, &change, axis);
}
