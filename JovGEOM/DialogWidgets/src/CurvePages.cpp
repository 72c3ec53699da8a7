/*
 * Property pages that show and change the geometry of a Bezier chain, a pose and a NURBS curve.
 * Each page casts the shared m_entity to its own type and does nothing if that fails. For the
 * chain and the pose, ExchangeEntity moves values both ways, with store choosing the direction;
 * the control point page loads in OnInitDialog and writes in WriteEntity. User edits mark the page
 * as modified.
 */
#include <DialogWidgets/CurvePages.h>
#include <DialogWidgets/ParameterLists.h>

#include "FieldExchange.h"

#include <Compound/CBddNurbs.h>
#include <Compound/CBddPose.h>
#include <Database/CBddBezier.h>
#include <Edit/EntityPageForms.h>
#include <Database/ValuePrompts.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include <vector>

namespace
{
constexpr int32_t WeightMessage = 59581;

// Gives null for another entity type and for a chain with no curves. Callers rely on the second
// case, because they take the first and last curve of the chain without checking the count.
CBddBezier* AsChain(CBdd* entity)
{
    auto* chain = dynamic_cast<CBddBezier*>(entity);
    return chain != nullptr && chain->GetCurve().GetCount() > 0 ? chain : nullptr;
}
} // namespace

// ----- Bezier chain -----

CPropBezier::CPropBezier() : CFieldPage(QStringLiteral("Bezier"))
{
    const auto modified = [this] { SetModified(); };
    // Runs when an end point field is left: the typed values are taken over first, so that the
    // previewed length belongs to them.
    const auto left = [this] {
        ReadFields();
        PreviewLength();
    };
    m_length = AddField("1264", "Length", {}, {});
    Edit(m_length)->setReadOnly(true);
    AddErasedBox();
    m_startX = AddField("1267", "Start x", modified, left);
    m_endX = AddField("1268", "End x", modified, left);
    m_startY = AddField("1269", "Start y", modified, left);
    m_endY = AddField("1270", "End y", modified, left);
}

void CPropBezier::PreviewLength()
{
    const CBddBezier* chain = AsChain(m_entity);
    if (!chain)
        return;
    // The ends are moved on a copy, so leaving a field updates the length shown while the entity
    // itself stays unchanged until the store.
    CBezierCurve moved = chain->GetCurve();
    MoveChainEnds(moved, CJovPoint(Value(m_startX), Value(m_startY)), CJovPoint(Value(m_endX), Value(m_endY)));
    CBddBezier preview;
    preview.SetCurve(moved);
    Value(m_length) = preview.GetLength();
    ShowFields();
}

void CPropBezier::ExchangeEntity(bool store)
{
    CBddBezier* chain = AsChain(m_entity);
    if (!chain)
        return;
    CBezierCurve& curve = chain->GetCurve();
    if (store)
    {
        ReadFields();
        MoveChainEnds(curve, CJovPoint(Value(m_startX), Value(m_startY)), CJovPoint(Value(m_endX), Value(m_endY)));
        StoreErased();
        ShowFields();
        return;
    }
    Value(m_length) = chain->GetLength();
    // The chain runs from the start of its first curve to the end of its last one; with a single
    // curve both calls use index 0.
    const CJovPoint start = curve.GetAt(0).GetStart();
    const CJovPoint end = curve.GetAt(curve.GetCount() - 1).GetEnd();
    Value(m_startX) = start.GetX();
    Value(m_startY) = start.GetY();
    Value(m_endX) = end.GetX();
    Value(m_endY) = end.GetY();
    ShowErased();
    ShowFields();
}

bool CPropBezier::OnApply()
{
    ReadFields();
    PreviewLength();
    return CFieldPage::OnApply();
}

// ----- pose -----

CPropPose::CPropPose() : CFieldPage(QStringLiteral("Pose"))
{
    const auto modified = [this] { SetModified(); };
    m_angle = AddField("1584", "Angle", modified, {});
    m_positionX = AddField("1582", "X position", modified, {});
    m_positionY = AddField("1583", "Y position", modified, {});
    m_x = AddField("1578", "X", modified, {});
    m_y = AddField("1579", "Y", modified, {});
    m_symmetry = Named(new QComboBox(this), "1585");
    m_symmetry->addItems(
        {QStringLiteral("None"), QStringLiteral("Mirror in y"), QStringLiteral("Mirror in x"), QStringLiteral("Both")});
    m_form->addRow(QStringLiteral("Symmetry"), m_symmetry);
    // activated fires only when the user picks an entry, so setting the index in ExchangeEntity
    // does not mark the page as modified.
    connect(m_symmetry, &QComboBox::activated, this, modified);
}

void CPropPose::ExchangeEntity(bool store)
{
    auto* pose = dynamic_cast<CBddPose*>(m_entity);
    if (!pose)
        return;
    if (store)
    {
        ReadFields();
        pose->SetX(Value(m_x));
        pose->SetY(Value(m_y));
        // No selection gives -1, and the pose then keeps its own mode. A stored mode 6 with four
        // entries shows as nothing selected and is written back as 6.
        const int32_t symmetry = m_symmetry->currentIndex();
        pose->SetPlacement(static_cast<uint8_t>(symmetry < 0 ? pose->GetSymmetry() : symmetry), Value(m_positionX),
                           Value(m_positionY));
        pose->SetAngle(Value(m_angle));
        return;
    }
    Value(m_positionX) = pose->GetPositionX();
    Value(m_positionY) = pose->GetPositionY();
    Value(m_x) = pose->GetX();
    Value(m_y) = pose->GetY();
    Value(m_angle) = pose->GetAngle();
    // A stored mode outside the list selects nothing and is kept.
    m_symmetry->setCurrentIndex(pose->GetSymmetry() < m_symmetry->count() ? pose->GetSymmetry() : -1);
    ShowFields();
}

bool CPropPose::OnApply()
{
    ApplyInFrame([this] { ExchangeEntity(true); }, Redraw::Always);
    return true;
}

// ----- NURBS control points -----

namespace
{
const char* const ControlPointColumns = "index,60,2,0,0;x,60,2,1,0;y,60,2,1,2;weight,60,2,1,2";
// Counts from 0, so this is the fourth column of the header above; change both together.
constexpr int WeightColumn = 3;
} // namespace

CPropNurb::CPropNurb() : CEntityPage(QStringLiteral("Control points"))
{
    auto* layout = new QFormLayout(this);
    m_list = Named(new CListCtrlControlPoint(this), "1574");
    m_list->SetColumnHeader(ControlPointColumns);
    m_list->SetResizingColumn(WeightColumn);
    m_list->SetGridLines(true);
    m_list->verticalHeader()->hide();
    layout->addRow(m_list);
    connect(m_list, &QTableWidget::itemChanged, this, [this] { SetModified(); });
    // A dragged row changes the points' order.
    connect(m_list->model(), &QAbstractItemModel::rowsRemoved, this, [this] { SetModified(); });
}

void CPropNurb::OnInitDialog()
{
    const auto* curve = dynamic_cast<const CBddNurbs*>(m_entity);
    if (!curve)
        return;
    std::vector<CJovPoint> points;
    std::vector<double> weights;
    curve->GetControlPoints(points, weights);
    CControlPointArray rows;
    // The index shown counts from 1. A point without a matching weight gets 1.0: three points with
    // two weights give the third one 1.0.
    for (size_t i = 0; i < points.size(); ++i)
        rows.emplace_back(static_cast<int32_t>(i + 1), points[i].GetX(), points[i].GetY(),
                          i < weights.size() ? weights[i] : 1.0);
    m_list->SetDataPI(rows);
    // Cleared after filling, because changes to the list's cells can set the flag through
    // itemChanged although the user has edited nothing.
    SetModified(false);
}

// Checks every row before the curve is touched, so a refused row leaves all its points as they
// were. Returns false only for refused input; an entity that is no NURBS curve counts as done.
bool CPropNurb::WriteEntity()
{
    auto* curve = dynamic_cast<CBddNurbs*>(m_entity);
    if (!curve)
        return true;
    m_list->OnSetText();
    CControlPointArray rows;
    // A cell that is no number is refused rather than read as 0, which would move the point.
    if (!m_list->GetDataPI(rows))
    {
        ShowMessageBox(LanguageLibrary::GetText(NotANumberMessage));
        return false;
    }
    std::vector<CJovPoint> points;
    std::vector<double> weights;
    for (const CControlPointItem& row : rows)
    {
        // A weight of 0 or less gives the rational curve no defined point.
        if (!(row.GetWeight() > 0.0))
        {
            ShowMessageBox(LanguageLibrary::GetText(WeightMessage));
            m_list->setCurrentCell(row.GetIndex(), WeightColumn);
            return false;
        }
        // Coordinates are narrowed to float for CJovPoint, while weights keep double precision.
        points.emplace_back(static_cast<float>(row.GetX()), static_cast<float>(row.GetY()));
        weights.push_back(row.GetWeight());
    }
    curve->SetControlPoints(points, weights);
    SetModified(false);
    return true;
}

bool CPropNurb::OnApply() { return WriteEntity(); }
