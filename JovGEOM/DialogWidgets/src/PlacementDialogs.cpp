#include <DialogWidgets/PlacementDialogs.h>

#include "FieldExchange.h"

#include <Compound/CBddPose.h>
#include <DialogWidgets/ReportDialogs.h>
#include <Services/ProgramProfile.h>
#include <Input/CInputView.h>
#include <Database/CurrentBase.h>
#include <Profile/CProfile.h>
#include <Production/PoseCommands.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <cstdint>
#include <limits>

namespace
{
QLabel* NamedLabel(QWidget* dialog, const char* id, const QString& text = {})
{
    return Named(new QLabel(text, dialog), id);
}

// The spacing both placement dialogs keep in "IMPOSITION"/"space": shown when they open, stored
// ("%lf") on OK; false when the edit holds no number.
void LoadSpacing(QLineEdit* edit, float& value)
{
    ReadRealSetting("IMPOSITION", "space", "5.", value);
    ShowFloat(edit, value);
}

bool StoreSpacing(QLineEdit* edit, float& value)
{
    if (!ReadFloat(edit, value))
        return false;
    WriteProgramProfileReal("IMPOSITION", "space", value, 6);
    return true;
}

// The explanatory picture of an overlap imposition: the poses already placed and the next ones.
QPixmap OverlapPicture(int32_t poseCount)
{
    QPixmap picture(96, 64);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    const int placed = poseCount > 2 ? 3 : 2;
    for (int i = 0; i < placed; ++i)
        painter.drawRect(8 + (i % 2) * 40, 8 + (i / 2) * 28, 32, 20);
    return picture;
}

QPushButton* ArrowButton(QWidget* dialog, const char* id, QStyle::StandardPixmap arrow, const QString& text = {})
{
    auto* button = Named(new QPushButton(dialog->style()->standardIcon(arrow), text, dialog), id);
    button->setAutoDefault(false);
    return button;
}
} // namespace

// ----- step and repeat -----

CRepXY::CRepXY(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    const char* wayIds[] = {"1029", "1030", "1031"};
    for (int i = 0; i < 3; ++i)
    {
        m_ways[i] = Named(new QRadioButton(QString::number(i + 1), this), wayIds[i]);
        form->addRow(m_ways[i]);
        connect(m_ways[i], &QRadioButton::clicked, this, [this, i] { OnChooseWay(i + 1); });
    }
    m_group = Named(new QComboBox(this), "1016");
    for (int g = 0; g < 256; ++g)
        m_group->addItem(QString::number(g));
    form->addRow(m_group);
    m_rotation = Named(new QCheckBox(this), "1023");
    m_second = Named(new QCheckBox(this), "1250");
    form->addRow(m_rotation);
    form->addRow(m_second);
    connect(m_rotation, &QCheckBox::clicked, this, [this] { OnRotationOption(); });
    m_gapX = AddNamedEdit(this, form, "1026");
    m_gapY = AddNamedEdit(this, form, "1027");
    const char* labelIds[] = {"1032", "1033", "1034", "1035", "1036", "1037"};
    const auto addPair = [&](int way, const char* first, const char* second, QLineEdit*& a, QLineEdit*& b) {
        QLabel* labelA = NamedLabel(this, labelIds[2 * (way - 1)]);
        QLabel* labelB = NamedLabel(this, labelIds[2 * (way - 1) + 1]);
        a = Named(new QLineEdit(this), first);
        b = Named(new QLineEdit(this), second);
        form->addRow(labelA, a);
        form->addRow(labelB, b);
        m_wayControls[way - 1] = {labelA, labelB, a, b};
    };
    addPair(1, "1017", "1018", m_across, m_down);
    addPair(2, "1021", "1022", m_width2, m_height2);
    addPair(3, "1024", "1025", m_width3, m_height3);
}

bool CRepXY::TakeControls()
{
    int64_t across = copiesAcross, down = copiesDown;
    // Counts beyond the largest int would turn negative in the imposition's arithmetic.
    constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();
    if (!ReadInteger(m_across, across, 0, kMaxCount) || !ReadInteger(m_down, down, 0, kMaxCount) ||
        !ReadFloat(m_gapX, gapX, 0.0f) || !ReadFloat(m_gapY, gapY, 0.0f))
        return false;
    copiesAcross = static_cast<uint32_t>(across);
    copiesDown = static_cast<uint32_t>(down);
    if (way == 2 && (!ReadFloat(m_width2, width2, 0.0f) || !ReadFloat(m_height2, height2, 0.0f)))
        return false;
    if (way == 3 && (!ReadFloat(m_width3, width3, 0.0f) || !ReadFloat(m_height3, height3, 0.0f)))
        return false;
    groupIndex = m_group->currentIndex();
    rotationOption = m_rotation->isChecked() ? 1 : 0;
    secondOption = m_second->isChecked() ? 1 : 0;
    return true;
}

void CRepXY::ShowWay(int32_t chosen)
{
    for (int i = 0; i < 3; ++i)
        for (QWidget* control : m_wayControls[i])
            control->setVisible(i + 1 == chosen);
    m_ways[chosen - 1]->setChecked(true);
}

void CRepXY::OnInitDialog()
{
    CentreOnScreen();
    m_group->setCurrentIndex(groupIndex);
    m_rotation->setChecked(rotationOption != 0);
    m_second->setChecked(secondOption != 0);
    m_across->setText(QString::number(copiesAcross));
    m_down->setText(QString::number(copiesDown));
    ShowFloat(m_gapX, gapX);
    ShowFloat(m_gapY, gapY);
    ShowFloat(m_width2, width2);
    ShowFloat(m_height2, height2);
    ShowFloat(m_width3, width3);
    ShowFloat(m_height3, height3);
    m_second->setVisible(rotationOption != 0);
    way = 1;
    ShowWay(1);
}

void CRepXY::OnChooseWay(int32_t chosen)
{
    if (!TakeControls())
    {
        m_ways[way - 1]->setChecked(true);
        return;
    }
    way = chosen;
    ShowWay(chosen);
}

void CRepXY::OnRotationOption()
{
    if (!TakeControls())
        m_ways[way - 1]->setChecked(true);
    m_second->setVisible(m_rotation->isChecked());
}

void CRepXY::OnOK()
{
    if (TakeControls())
        EndDialog(IDOK);
}

// ----- overlap parameters -----

CDlgOverlapParameters::CDlgOverlapParameters(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_picture = NamedLabel(this, "1615");
    m_pictureText = NamedLabel(this, "1616");
    form->addRow(m_picture);
    form->addRow(m_pictureText);
    m_formatX = AddNamedEdit(this, form, "1586", "X");
    m_formatY = AddNamedEdit(this, form, "1587", "Y");
    m_spacingLabels = {NamedLabel(this, "1588"), NamedLabel(this, "1589"), NamedLabel(this, "1590")};
    form->addRow(m_spacingLabels[0]);
    m_spacingX = Named(new QLineEdit(this), "1591");
    form->addRow(m_spacingLabels[1], m_spacingX);
    m_spacingY = Named(new QLineEdit(this), "1592");
    form->addRow(m_spacingLabels[2], m_spacingY);
    m_group = AddNamedEdit(this, form, "1593");
}

void CDlgOverlapParameters::OnInitDialog()
{
    const int32_t n = poseCount;
    m_spacingLabels[0]->setVisible(n <= 2);
    m_spacingLabels[1]->setVisible(n <= 2);
    m_spacingX->setVisible(n <= 2);
    m_spacingLabels[2]->setVisible(n <= 1);
    m_spacingY->setVisible(n <= 1);
    m_picture->setVisible(n >= 2);
    m_pictureText->setText(n == 2  ? QString::fromStdString(LanguageLibrary::GetText(61491))
                           : n > 2 ? QString::fromStdString(LanguageLibrary::GetText(61492))
                                   : QString());
    if (n > 1)
        m_picture->setPixmap(OverlapPicture(n));
    m_group->setText(QString::number(group));
    // The edits show the stored texts as they stand.
    Profile::CProfile& profile = GetProgramProfile();
    m_spacingX->setText(QString::fromStdString(profile.GetProfileString("POSES", "ESPACEX", "0.")));
    m_spacingY->setText(QString::fromStdString(profile.GetProfileString("POSES", "ESPACEY", "0.")));
    m_formatX->setText(QString::fromStdString(profile.GetProfileString("POSES", "FORMATX", "2000.")));
    m_formatY->setText(QString::fromStdString(profile.GetProfileString("POSES", "FORMATY", "2000.")));
}

void CDlgOverlapParameters::OnOK()
{
    int64_t typedGroup = group;
    if (!ReadFloat(m_formatX, formatX) || !ReadFloat(m_formatY, formatY) || !ReadFloat(m_spacingX, spacingX) ||
        !ReadFloat(m_spacingY, spacingY) || !ReadInteger(m_group, typedGroup, 0, 255))
        return;
    group = static_cast<int32_t>(typedGroup);
    WriteProgramProfileReal("POSES", "ESPACEX", spacingX, 0);
    WriteProgramProfileReal("POSES", "ESPACEY", spacingY, 0);
    WriteProgramProfileReal("POSES", "FORMATX", formatX, 0);
    WriteProgramProfileReal("POSES", "FORMATY", formatY, 0);
    EndDialog(IDOK);
}

// ----- displacement by contact -----

CDlgDisplacementByContact::CDlgDisplacementByContact(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_gap = AddNamedEdit(this, form, "1597");
    m_directions = {ArrowButton(this, "1343", QStyle::SP_ArrowLeft), ArrowButton(this, "1594", QStyle::SP_ArrowRight),
                    ArrowButton(this, "1595", QStyle::SP_ArrowUp), ArrowButton(this, "1596", QStyle::SP_ArrowDown)};
    for (int32_t direction = 0; direction < 4; ++direction)
    {
        form->addRow(m_directions[direction]);
        connect(m_directions[direction], &QPushButton::clicked, this, [this, direction] { MoveByContact(direction); });
    }
}

void CDlgDisplacementByContact::SetPose(CBddPose* pose)
{
    m_pose = pose;
    m_modelGroup = -1;
}

void CDlgDisplacementByContact::SetModelGroup(int32_t group)
{
    m_modelGroup = group;
    m_pose = nullptr;
}

void CDlgDisplacementByContact::OnInitDialog()
{
    LoadSpacing(m_gap, gap);
    UpdateDirectionButtons();
}

int32_t CDlgDisplacementByContact::MoveByContact(int32_t direction)
{
    if (!ReadFloat(m_gap, gap))
        return 0;
    if (!MoveObjectByContact(m_pose, m_modelGroup, direction, gap, database))
        return 0;
    m_moved = true;
    RedrawViewWindow(view);
    UpdateDirectionButtons();
    return 1;
}

void CDlgDisplacementByContact::UpdateDirectionButtons()
{
    for (int32_t direction = 0; direction < 4; ++direction)
    {
        float distance = 0.0f;
        m_directions[direction]->setVisible(
            ObjectContactDistance(m_pose, m_modelGroup, direction, distance, database) != 0);
    }
}

void CDlgDisplacementByContact::OnOK()
{
    if (StoreSpacing(m_gap, gap))
        EndDialog(IDOK);
}

// ----- nearest pose -----

namespace
{
// The side buttons in the order of their side codes.
constexpr const char* kSideButtons[] = {"1594", "1344", "1617", "1346"};
} // namespace

CDlgNearestPoseCreation::CDlgNearestPoseCreation(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_spacing = AddNamedEdit(this, form, "1597");
    const QStyle::StandardPixmap arrows[] = {QStyle::SP_ArrowRight, QStyle::SP_ArrowRight, QStyle::SP_ArrowUp,
                                             QStyle::SP_ArrowUp};
    for (int32_t button = 0; button < 4; ++button)
    {
        QPushButton* side = ArrowButton(this, kSideButtons[button], arrows[button], button % 2 ? "180" : "");
        form->addRow(side);
        connect(side, &QPushButton::clicked, this, [this, button] { CreatePose(button); });
    }
    m_removeLast = Named(new QPushButton(this), "1343");
    m_removeLast->setAutoDefault(false);
    m_removeLast->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    form->addRow(m_removeLast);
    connect(m_removeLast, &QPushButton::clicked, this, [this] { OnRemoveLast(); });
}

int32_t CDlgNearestPoseCreation::SideCode(int32_t button) const { return referenceTurned ? button ^ 1 : button; }

void CDlgNearestPoseCreation::OnInitDialog()
{
    LoadSpacing(m_spacing, spacing);
    UpdateUndoButton();
}

void CDlgNearestPoseCreation::CreatePose(int32_t button)
{
    if (!ReadFloat(m_spacing, spacing))
        return;
    m_lastPose = CreateNearestPose(engine, database, m_group, referenceBox, spacing, SideCode(button));
    m_created = m_created || m_lastPose != nullptr;
    if (engine != nullptr)
        BddRecadrer(engine);
    RedrawViewWindow(view);
    UpdateUndoButton();
}

void CDlgNearestPoseCreation::OnRemoveLast()
{
    if (m_lastPose != nullptr)
    {
        m_lastPose->SetHidden(1);
        m_lastPose->SetErased(1);
        m_lastPose = nullptr;
        RedrawViewWindow(view);
    }
    UpdateUndoButton();
}

void CDlgNearestPoseCreation::UpdateUndoButton() { m_removeLast->setEnabled(m_lastPose != nullptr); }

void CDlgNearestPoseCreation::OnOK()
{
    if (StoreSpacing(m_spacing, spacing))
        EndDialog(IDOK);
}

// ----- what the tools open -----

bool QtImpositionDialogs::AskStepAndRepeat(CWnd* /*parent*/, StepAndRepeatSettings& s)
{
    CRepXY dialog(m_parent);
    dialog.groupIndex = s.group;
    if (dialog.DoModal() != IDOK)
        return false;
    s.mode = dialog.way;
    s.group = dialog.groupIndex;
    s.headToTail = dialog.rotationOption != 0;
    s.extraGapOnTurnedRows = dialog.secondOption != 0;
    s.columns = static_cast<int32_t>(dialog.copiesAcross);
    s.rows = static_cast<int32_t>(dialog.copiesDown);
    s.spacingX = dialog.gapX;
    s.spacingY = dialog.gapY;
    s.fillWidth = dialog.width2;
    s.fillHeight = dialog.height2;
    s.pitchWidth = dialog.width3;
    s.pitchHeight = dialog.height3;
    return true;
}

bool QtImpositionDialogs::ConfirmImposition(CWnd* /*parent*/, const std::string& summary)
{
    CInfoImp dialog(summary, m_parent);
    return dialog.DoModal() == IDOK;
}

bool QtImpositionDialogs::AskOverlapParameters(CWnd* /*parent*/, OverlapParameters& p)
{
    CDlgOverlapParameters dialog(m_parent);
    dialog.formatX = p.boardWidth;
    dialog.formatY = p.boardHeight;
    dialog.spacingX = p.spacingX;
    dialog.spacingY = p.spacingY;
    dialog.group = p.group;
    dialog.poseCount = p.poseCount;
    if (dialog.DoModal() != IDOK)
        return false;
    p.boardWidth = dialog.formatX;
    p.boardHeight = dialog.formatY;
    p.spacingX = dialog.spacingX;
    p.spacingY = dialog.spacingY;
    p.group = dialog.group;
    return true;
}

bool QtPosePlacementDialogs::RunDisplacementByContact(CWnd* view, CSuperBase* database, CBddPose* movingPose,
                                                      int32_t movingGroup)
{
    CDlgDisplacementByContact dialog(m_parent);
    dialog.database = database;
    dialog.view = view;
    if (movingPose != nullptr)
        dialog.SetPose(movingPose);
    else
        dialog.SetModelGroup(movingGroup);
    dialog.DoModal();
    return dialog.Moved();
}

bool QtPosePlacementDialogs::RunNearestPoseCreation(CWnd* view, CEG* engine, CSuperBase* database, const float box[4],
                                                    int32_t group, bool turned)
{
    CDlgNearestPoseCreation dialog(m_parent);
    dialog.database = database;
    dialog.view = view;
    dialog.engine = engine;
    for (int i = 0; i < 4; ++i)
        dialog.referenceBox[i] = box[i];
    dialog.referenceTurned = turned ? 1 : 0;
    dialog.SetGroup(group);
    dialog.DoModal();
    return dialog.Created();
}
