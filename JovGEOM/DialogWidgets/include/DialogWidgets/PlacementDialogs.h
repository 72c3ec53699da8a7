#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Production/Imposition.h>
#include <Production/PosePlacementTools.h>

#include <array>
#include <cstdint>

class CBddPose;
class CEG;
class CSuperBase;
class CWnd;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The step-and-repeat parameters: three ways of giving the layout (radios 1029, 1030, 1031), each
// showing its own two fields and labels; group 1016; head-to-tail 1023, which shows 1250; counts
// 1017, 1018; spacings 1026, 1027; board of way 2 1021, 1022 and of way 3 1024, 1025. Only the
// current way's sizes are checked when the way changes or on OK; a refused value leaves the
// dialog on the current way.
class CRepXY : public CModalDialog
{
public:
    explicit CRepXY(QWidget* parent);

    int32_t way = 1;
    int32_t groupIndex = 1;
    int32_t rotationOption = 0;
    uint32_t copiesAcross = 0;
    uint32_t copiesDown = 0;
    float gapX = 0.0f;
    float gapY = 0.0f;
    float width3 = 0.0f;
    float width2 = 0.0f;
    float height2 = 0.0f;
    float height3 = 0.0f;
    int32_t secondOption = 0;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    // Takes the controls' values (the sizes of the current way only); false when one is refused.
    bool TakeControls();
    void ShowWay(int32_t chosen);
    void OnChooseWay(int32_t chosen);
    void OnRotationOption();

    QRadioButton* m_ways[3] = {};
    QComboBox* m_group = nullptr;
    QCheckBox* m_rotation = nullptr;
    QCheckBox* m_second = nullptr;
    QLineEdit* m_across = nullptr;
    QLineEdit* m_down = nullptr;
    QLineEdit* m_gapX = nullptr;
    QLineEdit* m_gapY = nullptr;
    QLineEdit* m_width2 = nullptr;
    QLineEdit* m_height2 = nullptr;
    QLineEdit* m_width3 = nullptr;
    QLineEdit* m_height3 = nullptr;
    // Per way: two labels and two edits.
    std::array<std::array<QWidget*, 4>, 3> m_wayControls{};
};

// The board and spacings of an overlap imposition, remembered in section "POSES": edits 1586,
// 1587 board, 1591, 1592 spacings, 1593 group; the spacings' labels and the picture 1615 follow
// the number of poses already placed.
class CDlgOverlapParameters : public CModalDialog
{
public:
    explicit CDlgOverlapParameters(QWidget* parent);

    float formatX = 0.0f;
    float formatY = 0.0f;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    int32_t group = 0;
    int32_t poseCount = 0;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QLineEdit* m_formatX = nullptr;
    QLineEdit* m_formatY = nullptr;
    QLineEdit* m_spacingX = nullptr;
    QLineEdit* m_spacingY = nullptr;
    QLineEdit* m_group = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureText = nullptr;
    std::array<QLabel*, 3> m_spacingLabels{}; // 1588, 1589, 1590
};

// Pushes a pose, or a model group keeping its poses, until it lies the gap (1597) from its
// neighbours: buttons 1343 -x, 1594 +x, 1595 +y, 1596 -y, each shown only while a contact exists
// that way. Each click moves at once; OK stores the gap in "IMPOSITION"/"space".
class CDlgDisplacementByContact : public CModalDialog
{
public:
    explicit CDlgDisplacementByContact(QWidget* parent);

    void SetPose(CBddPose* pose);
    void SetModelGroup(int32_t group);
    // 1 after a move, 0 when no contact exists that way.
    int32_t MoveByContact(int32_t direction);
    // Whether a click moved something.
    bool Moved() const { return m_moved; }

    float gap = 0.0f;
    CSuperBase* database = nullptr; // not owned
    CWnd* view = nullptr;           // not owned

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateDirectionButtons();

    CBddPose* m_pose = nullptr;
    int32_t m_modelGroup = -1;
    bool m_moved = false;
    QLineEdit* m_gap = nullptr;
    std::array<QPushButton*, 4> m_directions{}; // by contact direction
};

// Adds poses of the group next to the picked object, one per click on a side button (1594,
// 1344, 1617, 1346), the spacing (1597) kept from what they meet; 1343 removes the pose made last.
// OK stores the spacing in "IMPOSITION"/"space"; poses made stay either way.
class CDlgNearestPoseCreation : public CModalDialog
{
public:
    explicit CDlgNearestPoseCreation(QWidget* parent);

    void SetGroup(int32_t group) { m_group = group; }
    // The side code of a button: 0, 1, 2, 3 for 1594, 1344, 1617, 1346, 0 and 1 and 2 and 3 swapped
    // for a reference turned by half a turn.
    int32_t SideCode(int32_t button) const;
    bool Created() const { return m_created; }
    CBddPose* GetLastPose() const { return m_lastPose; }

    float spacing = 0.0f;
    CSuperBase* database = nullptr; // not owned
    CWnd* view = nullptr;           // not owned
    CEG* engine = nullptr;          // not owned
    float referenceBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t referenceTurned = 0;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void CreatePose(int32_t button);
    void OnRemoveLast();
    void UpdateUndoButton();

    int32_t m_group = 0;
    CBddPose* m_lastPose = nullptr;
    bool m_created = false;
    QLineEdit* m_spacing = nullptr;
    QPushButton* m_removeLast = nullptr;
};

// The imposition's dialogs for the program to install with SetImpositionDialogs.
class QtImpositionDialogs : public ImpositionDialogs
{
public:
    explicit QtImpositionDialogs(QWidget* parent) : m_parent(parent) {}
    bool AskStepAndRepeat(CWnd* parent, StepAndRepeatSettings& settings) override;
    bool ConfirmImposition(CWnd* parent, const std::string& summary) override;
    bool AskOverlapParameters(CWnd* parent, OverlapParameters& parameters) override;

private:
    QWidget* m_parent;
};

// The pose placement dialogs for the program to install with SetPosePlacementDialogs.
class QtPosePlacementDialogs : public PosePlacementDialogs
{
public:
    explicit QtPosePlacementDialogs(QWidget* parent) : m_parent(parent) {}
    bool RunDisplacementByContact(CWnd* view, CSuperBase* database, CBddPose* movingPose, int32_t movingGroup) override;
    bool RunNearestPoseCreation(CWnd* view, CEG* engine, CSuperBase* database, const float box[4], int32_t group,
                                bool turned) override;

private:
    QWidget* m_parent;
};
