#pragma once

#include <QTableWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QLabel;

// The (step, angle) pairs of the fold that hangs on the face picked on the "Definition by FACE"
// page: one row per pair, headed by its step, with the angle in the one editable column. The
// page hears of an edit's start and of every new angle through onNotify.
class CUGFaceAngleStepPairs : public QTableWidget
{
public:
    using StepAngle = std::pair<int, double>;
    // onNotify codes, with the row and the column of the cell.
    static constexpr int kAngleSet = 10004;
    static constexpr int kEditStarted = 10005;
    static constexpr int kHeadingWidth = 90;

    explicit CUGFaceAngleStepPairs(QWidget* parent = nullptr);

    // Replaces the pairs, one row each, and repaints.
    void SetPairs(const std::vector<StepAngle>& pairs);
    const std::vector<StepAngle>& GetPairs() const { return m_pairs; }

    // The text of a cell as the grid shows it: the corner (-1, -1) "Step #", the column heading
    // (0, -1) "Angle", a row heading (-1, r) the step, a data cell (0, r) the angle.
    std::string GetCellText(int column, int row) const;
    // An edited cell's text comes back: the angle of that row becomes the number it starts with
    // (a text without one keeps the angle), its step the row; then the page is told (any cell).
    void SetCell(int column, int row, const std::string& text);
    // The keys an angle's editor takes: digits, '-', '.', backspace and delete.
    static bool IsEditKey(int key, const QString& text);

    // Starts editing the current cell unless an edit runs already.
    void StartEditing();
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // Called by the editor when it opens: the page is told, and the edit goes on.
    void OnEditStart(int row, int column);

    std::function<void(int code, int row, int column)> onNotify;

private:
    void Notify(int code, int row, int column);

    std::vector<StepAngle> m_pairs;
    QLabel* m_corner = nullptr;
};
