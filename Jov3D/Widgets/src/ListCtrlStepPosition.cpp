/*
 * Fills a parameter grid with step positions and reads edited rows back. ResetRows sets the number
 * of rows and clears the link flags, SetRow writes one position into its row, and ReadRow takes
 * point, fold status and visibility from the cell texts. The quaternion in column 4 and the link
 * flag travel one way only, from position to grid.
 */
#include <Jov3DWidgets/ListCtrlStepPosition.h>

#include <JovFactory/JovPositionLink.h>

#include <cstdio>

namespace
{
double ScanDouble(const QString& text)
{
    // Text that starts with no number gives 0, while trailing text is ignored: "12.5mm" reads as
    // 12.5.
    double value = 0;
    if (std::sscanf(text.toStdString().c_str(), "%lf", &value) != 1)
        value = 0;
    return value;
}

const char* VisibilityCode(int visibility)
{
    switch (visibility)
    {
    case 0:
        return "N";
    case 2:
        return "T";
    default:
        return "Y";
    }
}
} // namespace

CListCtrlStepPosition::CListCtrlStepPosition(QWidget* parent) : CListCtrlParam(parent) {}

std::string CListCtrlStepPosition::FormatCoordinate(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3lf", value);
    std::string out(text);
    // 12.500 becomes 12.5 and 100.000 becomes 100: the point stops the loop before the zeros of
    // the whole part.
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

void CListCtrlStepPosition::ResetRows(int count)
{
    // Going through 0 drops the old cells, which a mere change of the count would keep.
    setRowCount(0);
    setRowCount(count > 0 ? count : 0);
    m_linked.assign(static_cast<size_t>(rowCount()), false);
}

bool CListCtrlStepPosition::IsRowLinked(int row) const
{
    return row >= 0 && row < static_cast<int>(m_linked.size()) && m_linked[static_cast<size_t>(row)];
}

// A row is greyed by the link of the row before it, so row 0 never is.
bool CListCtrlStepPosition::IsRowGreyed(int row) const { return row > 0 && IsRowLinked(row - 1); }

void CListCtrlStepPosition::SetRow(int row, const JovEntities::JovPositionLink& position)
{
    if (row < 0 || row >= rowCount())
        return;
    SetItemText(row, 0, QString::number(row));
    const Point_3& point = position.Point();
    const double coordinates[3] = {CGAL::to_double(point.x()), CGAL::to_double(point.y()), CGAL::to_double(point.z())};
    for (int axis = 0; axis < 3; ++axis)
        SetItemText(row, 1 + axis, QString::fromStdString(FormatCoordinate(coordinates[axis])));
    SetItemText(row, 4, QString::fromStdString(position.Quaternion().toString()));
    int visibilityColumn = 5;
    if (HasFoldColumn())
    {
        // Shown as a percentage, which ReadRow divides by 100 again: 0.5 appears as 50. A fold
        // column moves visibility from column 5 to 6.
        SetItemText(row, 5, QString::fromStdString(FormatCoordinate(position.GetFoldStatus() * 100)));
        visibilityColumn = 6;
    }
    SetItemText(row, visibilityColumn, QString::fromLatin1(VisibilityCode(position.GetVisibilityStatus())));
    if (row < static_cast<int>(m_linked.size()))
        m_linked[static_cast<size_t>(row)] = position.Linked(nullptr);
    viewport()->update();
}

void CListCtrlStepPosition::ReadRow(int row, JovEntities::JovPositionLink& position) const
{
    position.Point() =
        Point_3(ScanDouble(GetItemText(row, 1)), ScanDouble(GetItemText(row, 2)), ScanDouble(GetItemText(row, 3)));
    int visibilityColumn = 5;
    if (HasFoldColumn())
    {
        position.SetFoldStatus(ScanDouble(GetItemText(row, 5)) / 100);
        visibilityColumn = 6;
    }
    const QString visibility = GetItemText(row, visibilityColumn);
    // N wins over Y and Y over T; a text with none of these capitals counts as 1, the same as Y.
    int code = 1;
    if (visibility.contains(QLatin1Char('N')))
        code = 0;
    else if (visibility.contains(QLatin1Char('Y')))
        code = 1;
    else if (visibility.contains(QLatin1Char('T')))
        code = 2;
    position.SetVisibilityStatus(static_cast<JovEntities::JovPosition::eVisibilityStatus>(code));
}
