#pragma once

#include <Jov3DViews/ShapeForm.h>

#include <JovFactory/JovFoldingStrategy.h>

#include <QTabWidget>
#include <QWidget>

#include <map>
#include <string>
#include <utility>
#include <vector>

class CJov3DViewAssembly;
class CJov3DViewShape;
class CPropertyPageShape;
class CShapeFormView;
class QLabel;

namespace JovEntities
{
class JovSolid;
}

// What the fold-steps form asks of every page of its shape sheet.
class CShapeSheetPage
{
public:
    // The shape or the sheet changed: the page shows it again.
    virtual void OnSheetNotify() = 0;
    virtual void OnCurrentStepChanged() = 0;
    virtual void OnStepCountChanged() = 0;

protected:
    ~CShapeSheetPage() = default;
};

// The tabbed sheet of a shape form: its pages edit the shape of the shape view. A page coming to
// the front runs its activation rule (a page that is no shape page only tells the form).
class CPropertySheetShape : public QTabWidget
{
public:
    explicit CPropertySheetShape(QWidget* parent = nullptr);
    virtual void SetFormView(CShapeFormView* form) { m_form = form; }
    CShapeFormView* GetFormView() const { return m_form; }
    // Every page refreshes from the shape, in page order.
    virtual void UpdatePages();
    // Stores the view (null: the view is gone), then gives every page this sheet.
    virtual void SetShapeView(CJov3DViewShape* view);
    CJov3DViewShape* GetShapeView() const { return m_view; }
    // Null for a page that is no shape page.
    CPropertyPageShape* Page(int index) const;
    // Brings the page to the front and runs its activation, even when it is in front already.
    void ActivatePage(int index);

private:
    void OnPageToFront(int index);

    CShapeFormView* m_form = nullptr;
    CJov3DViewShape* m_view = nullptr;
};

// The base of the shape sheet's pages: which folding strategy the view runs while the page is in
// front, and the redraw of the view. Pages change the shape through its setters: no undo, and the
// document's modified flag stays as it is.
class CPropertyPageShape : public QWidget, public CShapeSheetPage
{
public:
    explicit CPropertyPageShape(const QString& caption, QWidget* parent = nullptr);
    const QString& GetCaption() const { return m_caption; }

    virtual void UpdateFromShape() = 0;
    virtual JovEntities::JovFoldingStrategy::enuType GetStrategyType() const = 0;
    virtual void SetSheet(CPropertySheetShape* sheet) { m_sheet = sheet; }
    CPropertySheetShape* GetSheet() const { return m_sheet; }
    // Nothing without a shape view.
    virtual void RedrawView();
    virtual void FitAndRedrawView();
    void OnCurrentStepChanged() override {}
    void OnStepCountChanged() override {}
    void OnSheetNotify() override {}

    // The page came to the front. The base rule: unless the view already runs the page's
    // strategy, a new state installs it; then the form hears of the change, posted.
    virtual void OnSetActive();
    // True from the page's first activation: refreshes before do nothing.
    bool IsPageCreated() const { return m_created; }

protected:
    CJov3DViewShape* ShapeView() const;
    void RunBaseActivation();

private:
    QString m_caption;
    CPropertySheetShape* m_sheet = nullptr;
    bool m_created = false;
};

// The base of the pages that only make sense for a foldable shape.
class CPropertyPageFoldableShape : public CPropertyPageShape
{
public:
    using CPropertyPageShape::CPropertyPageShape;
};

// Lays the sheet over the form's placeholder (the form's layout keeps it there as the form is
// resized) and brings every page to the front once, in tab order, then the one that was in front.
void PlaceShapeSheet(CShapeFormView* form, CPropertySheetShape* sheet);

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
    // The shape came: every page of the sheet refreshes from it.
    void RefreshTable() override;
    void RefreshSteps() override {}
    void FillRepetition(JovEntities::JovShapeRepetition*) override {}
    void ForgetView() override { m_view = nullptr; }
    // A page of the sheet came to the front (posted by the page): index of the page in front.
    virtual void OnSheetPageChanged(int) {}
    void PostSheetPageChanged();
    // Once the form knows its view: the pages go into the sheet in tab order, the sheet gets the
    // view and is laid out. False (no sheet made) without a view.
    bool HostShapeSheet(const std::vector<CPropertyPageShape*>& pages);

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
