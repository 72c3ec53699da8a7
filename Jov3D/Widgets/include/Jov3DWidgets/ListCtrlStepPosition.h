#pragma once

#include <ParamWidgets/ListCtrlParam.h>

#include <string>
#include <vector>

namespace JovEntities
{
class JovPositionLink;
}

// The list of a solid's step positions: one row per step (number, x, y, z, quaternion, the fold
// percentage when the list has the fold column, visibility) and one linked bit per row. The row
// after a linked step follows another solid and is drawn grey.
class CListCtrlStepPosition : public CListCtrlParam
{
public:
    explicit CListCtrlStepPosition(QWidget* parent = nullptr);

    void SetRow(int row, const JovEntities::JovPositionLink& position);
    // The quaternion column is not read back; a rigid list (no fold column) keeps the fold status.
    void ReadRow(int row, JovEntities::JovPositionLink& position) const;

    // Rows and bits go together: every row starts unlinked.
    void ResetRows(int count);
    bool IsRowLinked(int row) const;
    bool IsRowGreyed(int row) const override;
    bool HasFoldColumn() const { return columnCount() >= 7; }

    // "%.3lf" without its trailing zeros and then without a trailing point: 12.500 gives 12.5.
    static std::string FormatCoordinate(double value);

private:
    std::vector<bool> m_linked;
};
