#pragma once

#include <Dialogs/ControlPoints.h>
#include <Dialogs/ParameterList.h>
#include <Formulas/CParamItem.h>

#include <ParamWidgets/ListCtrlParam.h>
#include <ParamWidgets/NumericEdit.h>

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The suite's parameter list as this program's dialogs use it: columns from a description or a
// numbered text, rows always draggable by their first column and moved by the list itself, an
// edit hidden by scrolling still committed, Enter and Escape left to the dialog, numbers stored
// with three decimals (NumericCellText), and the resizing column (none by default) taking only
// more than 90 pixels.
class CGeomListCtrlParam : public CListCtrlParam
{
public:
    explicit CGeomListCtrlParam(QWidget* parent = nullptr);

    // Replaces every column; 1 when at least one column was made.
    int SetColumnHeader(const std::string& description);
    // The same with the description of a numbered text.
    int SetColumnHeader(int32_t textNumber);
    int GetColumnCount() const { return columnCount(); }
    void SetGridLines(bool on) { setShowGrid(on); }
    void SetResizingColumn(int column) { m_nResizingColumn = column; }
    int CurrentRow() const { return CurrentEditRow(); }
    int CurrentColumn() const { return CurrentEditColumn(); }

protected:
    QString CommittedText(int kind, const QString& typed) const override;

private:
    void MoveDroppedRow(int dragged, int drop);
};

// The control points of a NURBS curve, one row each: 0 the number, 1 x, 2 y, 3 weight (the
// columns are declared by the user of the list).
class CListCtrlControlPoint : public CGeomListCtrlParam
{
public:
    using CGeomListCtrlParam::CGeomListCtrlParam;
    // Replaces every row by the points, in order ("%3d" and "%.3lf").
    void SetDataPI(const CControlPointArray& points);
    // The rows in order as points numbered from 0 by row. A cell left as it was shown gives its
    // point's value whole; false when some cell does not read as a number (it gives 0).
    bool GetDataPI(CControlPointArray& points) const;
};

// The parameter lists of the parameter dialogs: one row per item, 0 the name, 1 the description,
// 2 the default value, 3 the current value (values as the shortest text that reads back as the
// same float).
class CListCtrlParamItems : public CGeomListCtrlParam
{
public:
    using CGeomListCtrlParam::CGeomListCtrlParam;
    void SetDataPI(const CParamItemArray& items);
    // The rows in order; rows without a name are left out.
    void GetDataPI(CParamItemArray& items) const;

protected:
    void WriteRow(int row, const CParamItem& item);
};

// The definition list also keeps a blank last row, in which a new parameter is entered.
class CListCtrlParamDefinition : public CListCtrlParamItems
{
public:
    explicit CListCtrlParamDefinition(QWidget* parent = nullptr);
    void SetDataPI(const CParamItemArray& items);

private:
    void KeepBlankLastRow();
};

class CListCtrlParamValue : public CListCtrlParamItems
{
public:
    using CListCtrlParamItems::CListCtrlParamItems;
};

// The shortest text of a float that reads back as the same float.
QString FloatCellText(float value);
