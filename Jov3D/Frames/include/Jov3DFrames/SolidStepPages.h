#pragma once

#include <Jov3DViews/DlgEditSolidParent.h>

#include <JovBasics/JovKernel.h>

#include <QWidget>

#include <map>

class CJov3DViewAssembly;
class CListCtrlStepPosition;
class CNumSpinCtrl;
class CNumericUpDownCtrl;
class QComboBox;
class QLabel;
class QPushButton;

// "General properties": the solid at the host's current step (point, fold percentage,
// visibility, rotations by a chosen angle, the link to another solid).
class CDlgEditSolidGeneralProperties : public QWidget, public CDlgEditSolidChild
{
public:
    enum Control
    {
        ID_VISIBILITY = 1218,
        ID_ATTACH = 1467,
        ID_SIZE = 1082,
        ID_FOLD_EDIT = 1159,
        ID_FOLD_SPIN = 1160,
        ID_FOLD_LABEL = 1162,
        ID_X = 1326,
        ID_Y = 1327,
        ID_Z = 1328,
        ID_ANGLE = 1456,
        ID_ROTATE_X = 1447,
        ID_ROTATE_Y = 1448,
        ID_ROTATE_Z = 1449,
        ID_RESET_ROTATION = 1460,
        ID_QUATERNION = 1458
    };

    explicit CDlgEditSolidGeneralProperties(QWidget* parent = nullptr);

    bool ReadStepPosition(int step, JovEntities::JovPositionLink& position) override;
    void ShowStepPosition(int step, const JovEntities::JovPositionLink& position, bool previousLinked,
                          CDlgEditSolidChild* source) override;
    void ShowSolidSize(const Bbox_3& box) override;
    void OnHostStepChanged(int, CDlgEditSolidChild*) override {}
    void SetStepCount(int, JovEntities::JovSolid*) override {}
    void SetFoldable(bool foldable) override;

    // The view whose state manager the attach command switches; not owned.
    void SetAssemblyView(CJov3DViewAssembly* view) { m_view = view; }
    // A value of X, Y, Z, the fold or the visibility changed.
    void OnValueChanged();
    // axis 0, 1 or 2: a turn by the chosen angle about that axis through the point.
    void OnRotate(int axis);
    void OnResetRotation();
    void OnAttach();
    QWidget* Control(int id) const;

private:
    CNumericUpDownCtrl* m_coordinates[3];
    CNumSpinCtrl* m_fold;
    QComboBox* m_visibility;
    QComboBox* m_angle;
    QPushButton* m_rotate[3];
    QPushButton* m_reset;
    QPushButton* m_attach;
    QLabel* m_size;
    QLabel* m_foldLabel;
    QLabel* m_quaternion;
    std::map<int, QWidget*> m_controls;
    CJov3DViewAssembly* m_view = nullptr;
    Aff_transformation_3 m_pendingRotation{CGAL::IDENTITY};
    bool m_resetRotation = false;
    bool m_updating = false;
};

// "Displacements": every step of the solid in a list, and the copy of one step's position into
// another step or into all of them.
class CDlgEditSolidDisplacements : public QWidget, public CDlgEditSolidChild
{
public:
    enum Control
    {
        ID_LIST = 1029,
        ID_FROM = 1218,
        ID_TO = 1219,
        ID_COPY = 1220,
        ID_GROUP = 1475
    };
    static const char* const kOpeningColumns;
    static const char* const kFoldableColumns;
    static const char* const kRigidColumns;

    explicit CDlgEditSolidDisplacements(QWidget* parent = nullptr);

    bool ReadStepPosition(int step, JovEntities::JovPositionLink& position) override;
    void ShowStepPosition(int step, const JovEntities::JovPositionLink& position, bool previousLinked,
                          CDlgEditSolidChild* source) override;
    void ShowSolidSize(const Bbox_3&) override {}
    void OnHostStepChanged(int, CDlgEditSolidChild*) override {}
    void SetStepCount(int count, JovEntities::JovSolid* solid) override;
    void SetFoldable(bool foldable) override;

    // The list's notifications (ControlNotify codes).
    void OnListNotify(int code, int first, int second);
    void OnCopy();
    CListCtrlStepPosition* List() const { return m_list; }
    QComboBox* FromCombo() const { return m_from; }
    QComboBox* ToCombo() const { return m_to; }

private:
    CListCtrlStepPosition* m_list;
    QComboBox* m_from;
    QComboBox* m_to;
    QPushButton* m_copy;
};
