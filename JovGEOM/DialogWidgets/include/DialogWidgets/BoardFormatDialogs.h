#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Compound/CBddJapaneseStyleRegisterMark.h>
#include <Dialogs/BoardFormatForm.h>
#include <Production/BoardFormatTools.h>

#include <array>
#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The board-format dialog: the sheet (or board) size, imposed or following from the margins, and
// the margins around the drawing; OK frames the drawing with the format (BoardFormatForm holds the
// rules). Controls by their numbers: edits 1282 height, 1283 width, 1294 uniform margin, 1289
// bottom, 1291 right, 1292 left, 1290 top; pen list 1471; checks 1281 imposed size, 1293 order YX;
// radios 1136 uniform margin, 1284 four margins.
class CDlgFmtCart : public CModalDialog
{
public:
    // The view whose device context draws the format.
    CDlgFmtCart(QWidget* parent, CWnd* view);

    void SetGraphicEngine(CEG* engine) { m_form.SetGraphicEngine(engine); }
    void SetDatabase(CSuperBase* database) { m_form.SetDatabase(database); }
    void SetCartonMode(int32_t carton) { m_form.SetCartonMode(carton); }

    const BoardFormatForm& GetForm() const { return m_form; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    // Data exchange: false when a field holds no number (told, and its last value shown again).
    bool ReadControls();
    void ShowValues();
    void UpdateReadOnlyFields();
    void ComputeFormat();
    void OnKillFocusHeight();
    void OnClickOrderYX();

    BoardFormatForm m_form;
    CWnd* m_view;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_left = nullptr;
    QLineEdit* m_right = nullptr;
    QLineEdit* m_bottom = nullptr;
    QLineEdit* m_margin = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QComboBox* m_pen = nullptr;
    QCheckBox* m_imposedSize = nullptr;
    QCheckBox* m_orderYX = nullptr;
    QRadioButton* m_uniformMode = nullptr;
    QRadioButton* m_fourMarginsMode = nullptr;
};

// The seven sizes of the register marks (edits 1642, 1643, 1644, 1638, 1640, 1639, 1641), read
// from the settings when it opens and written back on OK.
class CDlgJapaneseStyleRegisterMark : public CModalDialog
{
public:
    explicit CDlgJapaneseStyleRegisterMark(QWidget* parent);

    const CBddJapaneseStyleRegisterMark::Sizes& GetSizes() const { return m_sizes; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void LoadValues();
    void SaveValues();

    CBddJapaneseStyleRegisterMark::Sizes m_sizes;
    std::array<QLineEdit*, 7> m_edits{};
};

// The two dialogs for the board-format tools; the program installs one with SetBoardFormatDialogs.
class QtBoardFormatDialogs : public BoardFormatDialogs
{
public:
    // parent: the window the dialogs open over.
    explicit QtBoardFormatDialogs(QWidget* parent) : m_parent(parent) {}
    bool RunBoardFormat(CWnd* view, CEG* engine, CSuperBase* database, int32_t cartonMode) override;
    bool RunRegisterMark(CWnd* view) override;

private:
    QWidget* m_parent;
};
