#pragma once

#include <DialogWidgets/GeometryPages.h>

#include <cstdint>

class QComboBox;
class CListCtrlControlPoint;

// The Bezier chain: its two free ends, start (1267, 1269) and end (1268, 1270), each carrying its
// neighbouring control point along, and the length (1264) the chain would have, shown as an end
// is left. The inner nodes are not edited here.
class CPropBezier : public CFieldPage
{
public:
    CPropBezier();
    void ExchangeEntity(bool store) override;
    bool OnApply() override;
    // The length of the chain with the typed ends; the entity is not changed.
    void PreviewLength();

private:
    int32_t m_length = 0, m_startX = 0, m_endX = 0, m_startY = 0, m_endY = 0;
};

// The pose: its reference point (1578, 1579), angle (1584), the translation of its placed copy
// (1582, 1583) and its symmetry (list 1585: none, mirror in y, in x, both). The pose's own setter
// keeps the locked placement values; the pose is always drawn again.
class CPropPose : public CFieldPage
{
public:
    CPropPose();
    void ExchangeEntity(bool store) override;
    bool OnApply() override;

private:
    QComboBox* m_symmetry = nullptr;
    int32_t m_angle = 0, m_positionX = 0, m_positionY = 0, m_x = 0, m_y = 0;
};

// The NURBS curve's control points as an editable list (1574): index, x, y and weight per row;
// rows dragged by their first column reorder the points. Apply writes the rows back, in row
// order, as the curve's points and weights; the knots stay. A cell that is no
// number, or a weight that is not positive, is told and refuses the apply. The page draws nothing.
class CPropNurb : public CEntityPage
{
public:
    CPropNurb();
    bool OnApply() override;

protected:
    void OnInitDialog() override;

private:
    bool WriteEntity();

    CListCtrlControlPoint* m_list = nullptr;
};
