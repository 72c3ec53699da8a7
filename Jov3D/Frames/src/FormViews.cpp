#include <Jov3DFrames/FormViews.h>

#include <JovFactory/JovSolid.h>

#include <QLabel>
#include <QVBoxLayout>

CPropertySheetShape::CPropertySheetShape(QWidget* parent) : QTabWidget(parent) {}

CShapeFormView::CShapeFormView(Kind kind, bool withSheet, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_name(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    if (withSheet)
    {
        m_sheet = new CPropertySheetShape(this);
        layout->addWidget(m_sheet, 1);
    }
}

CShapeFormView::~CShapeFormView() = default;

void CShapeFormView::SetShapeName(const std::string& name)
{
    m_shapeName = name;
    m_name->setText(QString::fromStdString(name));
}

std::string CShapeFormView::GetControlText(int control) const
{
    const auto it = m_texts.find(control);
    return it == m_texts.end() ? std::string() : it->second;
}

CFormViewAsset::CFormViewAsset(QWidget* parent) : CShapeFormView(FORM_ASSET, true, parent) {}

CFormViewShapeRevolution::CFormViewShapeRevolution(QWidget* parent) : CShapeFormView(FORM_REVOLUTION, true, parent) {}

CFormViewShapeExtrusion::CFormViewShapeExtrusion(QWidget* parent) : CShapeFormView(FORM_EXTRUSION, true, parent) {}

CFormViewShapeRepetition::CFormViewShapeRepetition(QWidget* parent) : CShapeFormView(FORM_REPETITION, false, parent) {}

CFormViewPlayer::CFormViewPlayer(QWidget* parent) : QWidget(parent), m_name(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addStretch(1);
}

void CFormViewPlayer::SetSolid(JovEntities::JovSolid* solid)
{
    m_solid = solid;
    m_name->setText(solid != nullptr ? QString::fromStdString(solid->GetName()) : QString());
    m_name->setVisible(solid != nullptr);
}

void CFormViewPlayer::UpdateStep(int step, JovEntities::JovSolid* solid, int)
{
    m_step = step;
    if (solid != m_solid)
        SetSolid(solid);
}
