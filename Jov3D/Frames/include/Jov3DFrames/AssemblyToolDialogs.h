#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <JovBasics/_3dmath/unitquaternion.h>

#include <string>
#include <vector>

class CNumericUpDownCtrl;
class JovStateMoveFace2Face;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace JovEntities
{
class JovAssembly;
class JovFactoryBase;
class JovGroup;
class JovSolid;
} // namespace JovEntities

namespace JovTools
{
class JovStateManager;
}

// The index, in the document's group list, of the group that receives an intersection's
// entities is the setting "IntersectionGroup" of section "Settings".

// "Intersection with foldable solid": a foldable solid, a second solid and the result group.
class CDlgIntersectionWFoldable : public CJovDialog
{
public:
    enum
    {
        IDD = 104,
        IDC_FOLDABLES = 1015,
        IDC_IMPORTED = 1016,
        IDC_GROUP = 1017
    };
    explicit CDlgIntersectionWFoldable(QWidget* parent = nullptr);
    bool InitDialog() override;

    std::vector<JovEntities::JovSolid*> m_solids;
    JovEntities::JovFactoryBase* m_factory = nullptr;
    // Null without a selection.
    JovEntities::JovSolid* m_foldable = nullptr;
    JovEntities::JovSolid* m_second = nullptr;
    const JovEntities::JovGroup* m_group = nullptr;

protected:
    bool OnOK() override;

private:
    QListWidget* m_foldables;
    QListWidget* m_imported;
    QComboBox* m_groups;
};

// The intersection of a solid with a plane placed by its origin and its rotations about the axes.
class CDlgIntersectionWPlane : public CJovDialog
{
public:
    enum
    {
        IDD = 140,
        IDC_SOLIDS = 1017,
        IDC_GROUP = 1018,
        IDC_X = 1011,
        IDC_ROTATION_X = 1014
    };
    explicit CDlgIntersectionWPlane(QWidget* parent = nullptr);
    bool InitDialog() override;

    std::vector<JovEntities::JovSolid*> m_solids;
    JovEntities::JovFactoryBase* m_factory = nullptr;
    JovEntities::JovSolid* m_solid = nullptr;
    const JovEntities::JovGroup* m_group = nullptr;
    double m_origin[3] = {0.0, 0.0, 0.0};
    double m_rotation[3] = {0.0, 0.0, 0.0};

protected:
    // False (the dialog stays open) when one of the six numbers does not read.
    bool OnOK() override;

private:
    QListWidget* m_list;
    QComboBox* m_groups;
    QLineEdit* m_edits[6];
};

// "Split solid...": which of the splittable solids to split.
class CDlgSplitSolid : public CJovDialog
{
public:
    enum
    {
        IDD = 188,
        IDC_SOLID = 1218
    };
    explicit CDlgSplitSolid(QWidget* parent = nullptr);
    bool InitDialog() override;

    std::vector<JovEntities::JovSolid*> m_solids;
    JovEntities::JovSolid* m_solid = nullptr;

protected:
    bool OnOK() override;

private:
    QComboBox* m_list;
};

// "Adjust position in local landmark...": turns the moved solid about the target face's normal
// and shifts it along the face, at once.
class CDlgRotateSolid : public CJovDialog
{
public:
    enum
    {
        IDD = 306,
        IDC_ANGLE = 1457,
        IDC_MINUS = 1431,
        IDC_PLUS = 1437,
        IDC_X = 1326,
        IDC_Y = 1327,
        IDC_Z = 1328
    };
    CDlgRotateSolid(JovStateMoveFace2Face& state, JovTools::JovStateManager* manager, QWidget* parent = nullptr);
    bool InitDialog() override;

    // direction +1 or -1, by the chosen angle.
    void OnRotate(int direction);
    void OnOffsetChanged();
    // The chosen angle: 1, 5, 10, 45, or 90 for the last entry or none.
    double ChosenAngle() const;

private:
    JovStateMoveFace2Face& m_state;
    JovTools::JovStateManager* m_manager;
    QComboBox* m_angle;
    CNumericUpDownCtrl* m_offsets[3];
};

// "Store point of view": the view's point of view, kept in the settings for a later "Apply".
class CDlgPOViewSave : public CJovDialog
{
public:
    enum
    {
        IDD = 359,
        IDC_QUATERNION = 1501,
        IDC_WIDTH = 1502,
        IDC_STORED_QUATERNION = 1503,
        IDC_STORED_WIDTH = 1504
    };
    static constexpr const char* kQuaternionKey = "Settings/POViewQuat";
    static constexpr const char* kWidthKey = "Settings/POViewWidth";

    explicit CDlgPOViewSave(QWidget* parent = nullptr);
    bool InitDialog() override;

    _3dmath::unitquaternion m_quaternion;
    double m_width = 1000.0;

protected:
    // A width that is no number keeps the dialog open and stores nothing.
    bool OnOK() override;

private:
    QLineEdit* m_quaternionEdit;
    QLineEdit* m_widthEdit;
    QLineEdit* m_storedQuaternion;
    QLineEdit* m_storedWidth;
};

// "Rotate assembly referential around axis": each button turns the whole assembly by 90 degrees
// about an axis through the origin.
class CDlgChangeReference : public CJovDialog
{
public:
    enum
    {
        IDD = 292,
        IDC_X = 1438,
        IDC_Y = 1439,
        IDC_Z = 1461
    };
    CDlgChangeReference(JovEntities::JovAssembly* assembly, QWidget* view, QWidget* parent = nullptr);
    // axis 0 x, 1 y, 2 z.
    void OnTurn(int axis);

private:
    JovEntities::JovAssembly* m_assembly;
    QWidget* m_view;
};
