#include <Jov3DImport/DlgEntityTransfer.h>
#include <Jov3DWidgets/Jov3DText.h>

#include "DialogHelpers.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3DWidgets/ComboPen.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovVisitorSelectConst.h>
#include <JovTools/JovVisitorListGroups.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace
{
// The entity's address as the item data of a list or combo entry (the pickers' encoding).
QVariant AddressData(const void* entity) { return QVariant::fromValue(reinterpret_cast<quintptr>(entity)); }

QListWidget* MakeList(QWidget* parent, int id)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    return list;
}

QPushButton* MakeButton(QWidget* parent, int id, const char* text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}
} // namespace

CDlgEntityTransfer::CDlgEntityTransfer(std::function<std::vector<CJov3DDoc*>()> documents, CJov3DDoc* preferred,
                                       QWidget* parent)
    : CJovDialog(parent), m_documents(std::move(documents)), m_preferred(preferred)
{
    setWindowTitle(Jov3DTr("Copy entities from opened files"));
    auto* grid = new QGridLayout;
    m_leftCombo = new QComboBox(this);
    m_leftCombo->setObjectName("1100");
    m_rightCombo = new QComboBox(this);
    m_rightCombo->setObjectName("1101");
    grid->addWidget(m_leftCombo, 0, 0);
    grid->addWidget(m_rightCombo, 0, 2);

    auto* groups = new QGroupBox(Jov3DTr("Groups"), this);
    auto* groupGrid = new QGridLayout(groups);
    m_leftGroups = MakeList(groups, 1110);
    m_rightGroups = MakeList(groups, 1111);
    auto* groupButtons = new QVBoxLayout;
    // These two have no action.
    groupButtons->addWidget(MakeButton(groups, 1102, ">"));
    groupButtons->addWidget(MakeButton(groups, 1103, "<"));
    groupGrid->addWidget(m_leftGroups, 0, 0);
    groupGrid->addLayout(groupButtons, 0, 1);
    groupGrid->addWidget(m_rightGroups, 0, 2);
    grid->addWidget(groups, 1, 0, 1, 3);

    auto* shapes = new QGroupBox(Jov3DTr("Named entities"), this);
    auto* shapeGrid = new QGridLayout(shapes);
    m_leftShapes = MakeList(shapes, 1029);
    m_rightShapes = MakeList(shapes, 1092);
    auto* shapeButtons = new QVBoxLayout;
    QPushButton* toRight = MakeButton(shapes, 1105, ">");
    QPushButton* toLeft = MakeButton(shapes, 1104, "<");
    shapeButtons->addWidget(toRight);
    shapeButtons->addWidget(toLeft);
    shapeGrid->addWidget(m_leftShapes, 0, 0);
    shapeGrid->addLayout(shapeButtons, 0, 1);
    shapeGrid->addWidget(m_rightShapes, 0, 2);
    grid->addWidget(shapes, 2, 0, 1, 3);
    Form()->addRow(grid);

    connect(m_leftCombo, &QComboBox::activated, this, [this] { OnSelChangeLeftFile(); });
    connect(m_rightCombo, &QComboBox::activated, this, [this] { OnSelChangeRightFile(); });
    connect(toRight, &QPushButton::clicked, this, [this] { OnCopyToRight(); });
    connect(toLeft, &QPushButton::clicked, this, [this] { OnCopyToLeft(); });
}

bool CDlgEntityTransfer::InitDialog()
{
    FillDocumentList(m_leftCombo, m_preferred, nullptr);
    OnSelChangeLeftFile();
    return true;
}

CJov3DDoc* CDlgEntityTransfer::DocumentOf(const QComboBox* combo)
{
    return const_cast<CJov3DDoc*>(SelectedEntity<CJov3DDoc>(combo));
}

void CDlgEntityTransfer::FillDocumentList(QComboBox* combo, CJov3DDoc* preferred, CJov3DDoc* leftOut)
{
    combo->clear();
    int selected = 0;
    for (CJov3DDoc* document : m_documents ? m_documents() : std::vector<CJov3DDoc*>())
    {
        if (!document || document == leftOut)
            continue;
        if (document == preferred)
            selected = combo->count();
        combo->addItem(QString::fromStdString(document->GetTitle()), AddressData(document));
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(selected);
}

void CDlgEntityTransfer::FillGroupList(QListWidget* list, CJov3DDoc* document)
{
    list->clear();
    JovTools::JovVisitorListGroups visitor;
    document->GetFactory().ProcessVisitor(&visitor, JovEntities::JovFilter::Filter2D);
    for (const JovEntities::JovGroup* group : visitor.GetGroups())
    {
        auto* item = new QListWidgetItem(GroupLabel(group), list);
        item->setData(Qt::UserRole, AddressData(group));
    }
}

void CDlgEntityTransfer::FillShapeList(QListWidget* list, CJov3DDoc* document)
{
    list->clear();
    JovEntities::JovVisitorSelectConst visitor;
    document->GetFactory().ProcessVisitor(&visitor, JovEntities::JovFilter::FilterType);
    for (const JovEntities::JovEntity* entity : visitor.GetEntities())
    {
        const auto* shape = dynamic_cast<const JovEntities::JovShape*>(entity);
        if (!shape)
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(shape->GetName()), list);
        item->setData(Qt::UserRole, AddressData(shape));
    }
}

void CDlgEntityTransfer::OnSelChangeLeftFile()
{
    CJov3DDoc* left = DocumentOf(m_leftCombo);
    if (!left)
        return;
    FillGroupList(m_leftGroups, left);
    FillShapeList(m_leftShapes, left);
    FillDocumentList(m_rightCombo, DocumentOf(m_rightCombo), left);
    if (!DocumentOf(m_rightCombo))
    {
        m_rightGroups->clear();
        m_rightShapes->clear();
    }
    OnSelChangeRightFile();
}

void CDlgEntityTransfer::OnSelChangeRightFile()
{
    CJov3DDoc* right = DocumentOf(m_rightCombo);
    if (!right)
        return;
    FillGroupList(m_rightGroups, right);
    FillShapeList(m_rightShapes, right);
}

void CDlgEntityTransfer::Copy(QComboBox* from, QListWidget* shapes, QComboBox* to, QListWidget* targetShapes)
{
    CJov3DDoc* source = DocumentOf(from);
    CJov3DDoc* target = DocumentOf(to);
    const auto* shape = static_cast<const JovEntities::JovEntity*>(EntityAt(shapes, shapes->currentRow()));
    if (!source || !target || !shape)
        return;
    target->GetFactory().CreateClone(shape);
    target->SetModifiedFlag();
    FillShapeList(targetShapes, target);
}

void CDlgEntityTransfer::OnCopyToRight() { Copy(m_leftCombo, m_leftShapes, m_rightCombo, m_rightShapes); }

void CDlgEntityTransfer::OnCopyToLeft() { Copy(m_rightCombo, m_rightShapes, m_leftCombo, m_leftShapes); }
