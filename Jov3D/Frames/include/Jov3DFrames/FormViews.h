#pragma once

#include <Jov3DViews/DlgEditSolidParent.h>
#include <Jov3DViews/ShapeForm.h>

#include <QTabWidget>
#include <QWidget>

#include <map>
#include <string>
#include <utility>

class CJov3DViewAssembly;
class CJov3DViewShape;
class QLabel;

namespace JovEntities
{
class JovSolid;
}

// The property sheet of a shape form; it is given the shape view before it is made.
class CPropertySheetShape : public QTabWidget
{
public:
    explicit CPropertySheetShape(QWidget* parent = nullptr);
    virtual void SetView(CJov3DViewShape* view) { m_view = view; }
    CJov3DViewShape* GetView() const { return m_view; }

private:
    CJov3DViewShape* m_view = nullptr;
};

// The form below a shape view: what the view fills in (the controls by id, the shape's name),
// the link to its view and, for every kind but the repetition, its property sheet.
class CShapeFormView : public QWidget, public CShapeForm
{
public:
    CShapeFormView(Kind kind, bool withSheet, QWidget* parent = nullptr);
    ~CShapeFormView() override;

    Kind GetFormKind() const override { return m_kind; }
    void SuspendNotifications(bool suspended) override { m_notificationsSuspended = suspended; }
    bool IsWindowCreated() const override { return true; }
    void SetControlText(int control, const std::string& text) override { m_texts[control] = text; }
    void SetCheck(int control, bool checked) override { m_checks[control] = checked; }
    void SetSpinRange(int control, int lowest, int highest) override { m_ranges[control] = {lowest, highest}; }
    void SetSpinPosition(int control, int position) override { m_positions[control] = position; }
    void SetShapeName(const std::string& name) override;
    void SetShape(JovEntities::JovShape* shape) override { m_shape = shape; }
    void RefreshTable() override {}
    void RefreshSteps() override {}
    void FillRepetition(JovEntities::JovShapeRepetition*) override {}
    void ForgetView() override { m_view = nullptr; }

    void SetView(CJov3DViewShape* view) { m_view = view; }
    CJov3DViewShape* GetView() const { return m_view; }
    // Null for the repetition form.
    CPropertySheetShape* GetPropertySheet() const { return m_sheet; }
    bool AreNotificationsSuspended() const { return m_notificationsSuspended; }
    std::string GetControlText(int control) const;
    const std::string& GetShapeName() const { return m_shapeName; }
    JovEntities::JovShape* GetShape() const { return m_shape; }

protected:
    CJov3DViewShape* m_view = nullptr;

private:
    Kind m_kind;
    CPropertySheetShape* m_sheet = nullptr;
    QLabel* m_name = nullptr;
    bool m_notificationsSuspended = false;
    std::string m_shapeName;
    JovEntities::JovShape* m_shape = nullptr;
    std::map<int, std::string> m_texts;
    std::map<int, bool> m_checks;
    std::map<int, std::pair<int, int>> m_ranges;
    std::map<int, int> m_positions;
};

class CFormViewAsset : public CShapeFormView
{
public:
    explicit CFormViewAsset(QWidget* parent = nullptr);
};

class CFormViewShapeRevolution : public CShapeFormView
{
public:
    explicit CFormViewShapeRevolution(QWidget* parent = nullptr);
};

class CFormViewShapeExtrusion : public CShapeFormView
{
public:
    explicit CFormViewShapeExtrusion(QWidget* parent = nullptr);
};

class CFormViewShapeRepetition : public CShapeFormView
{
public:
    explicit CFormViewShapeRepetition(QWidget* parent = nullptr);
};

// The player form of the assembly window.
class CFormViewPlayer : public QWidget, public CDlgEditSolidParent
{
public:
    explicit CFormViewPlayer(QWidget* parent = nullptr);

    void SetSolid(JovEntities::JovSolid* solid) override;
    void UpdateStep(int step, JovEntities::JovSolid* solid, int control) override;
    JovEntities::JovSolid* GetSolid() const { return m_solid; }
    int GetStep() const { return m_step; }
    void SetView(CJov3DViewAssembly* view) { m_view = view; }
    CJov3DViewAssembly* GetView() const { return m_view; }

private:
    CJov3DViewAssembly* m_view = nullptr;
    JovEntities::JovSolid* m_solid = nullptr;
    int m_step = 0;
    QLabel* m_name = nullptr;
};
