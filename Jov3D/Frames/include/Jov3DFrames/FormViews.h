#pragma once

#include <Jov3DViews/ShapeForm.h>

#include <Jov3DWidgets/ControlNotify.h>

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

class QLineEdit;
class QLayout;

namespace JovEntities
{
class JovShapeFoldable;
class JovSolid;
class JovStrategyAnimation;
} // namespace JovEntities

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
    // The page's controls by their resource id; null for an id the page does not have.
    QWidget* Control(int id) const;

protected:
    CJov3DViewShape* ShapeView() const;
    // The shape of the shape view, null without one.
    JovEntities::JovShape* Shape() const;
    void RunBaseActivation();
    // The pages that edit the shape at rest: a new edit state bound to no page, always, then
    // the base rule.
    void RunEditStateActivation();
    // Registers a control of the page under its resource id.
    template <class Widget>
    Widget* Add(Widget* widget, int id)
    {
        ControlNotify::SetControlId(widget, id);
        m_controls.emplace(id, widget);
        return widget;
    }

private:
    std::map<int, QWidget*> m_controls;
    QString m_caption;
    CPropertySheetShape* m_sheet = nullptr;
    bool m_created = false;
};

// The base of the pages that only make sense for a foldable shape.
class CPropertyPageFoldableShape : public CPropertyPageShape
{
public:
    using CPropertyPageShape::CPropertyPageShape;

protected:
    // The shape view's shape when it is foldable, else null.
    JovEntities::JovShapeFoldable* Foldable() const;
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

// The common part of the extrusion, revolution, asset and repetition forms: the shape's name
// (1026), the ready flag, which is clear while the view fills the form, and the sheet, hosted
// with the form's pages when the form is first shown with its view.
class CShapeFormViewHosted : public CShapeFormView
{
public:
    enum Control
    {
        ID_NAME = 1026,
        ID_PLACEHOLDER = 1267
    };

    void SuspendNotifications(bool suspended) override;
    void SetShapeName(const std::string& name) override;
    // What the view fills in also goes into the form's edit or check box of that id.
    void SetControlText(int control, const std::string& text) override;
    void SetCheck(int control, bool checked) override;
    // The trihedron is shown while the "Referential" tab is in front.
    void OnSheetPageChanged(int index) override;
    // Hosts the sheet with the form's pages; nothing without a view or when done already.
    virtual void OnInitialUpdate();
    virtual void OnNameChanged(const QString& text);
    bool IsReady() const { return m_ready; }
    QWidget* Control(int id) const;

protected:
    CShapeFormViewHosted(Kind kind, QWidget* parent);
    // The pages of the form's sheet, in tab order, made when it is hosted.
    virtual std::vector<CPropertyPageShape*> MakePages() = 0;
    // The index of the "Referential" tab.
    virtual int ReferentialTab() const = 0;
    virtual void AfterHosting() {}
    void showEvent(QShowEvent* event) override;
    void InvalidateView() const;
    template <class Widget>
    Widget* Add(Widget* widget, int id)
    {
        ControlNotify::SetControlId(widget, id);
        m_controls[id] = widget;
        return widget;
    }
    // The row of the form's own controls above the sheet.
    QLayout* Fields() const;
    bool m_ready = false;

private:
    std::map<int, QWidget*> m_controls;
    QLineEdit* m_nameEdit;
    bool m_hosted = false;
};

// The asset's form: name, "Inverse normals", and the pages "Dimensions", "Materials",
// "Referential".
class CFormViewAsset : public CShapeFormViewHosted
{
public:
    enum AssetControl
    {
        ID_INVERSE_NORMALS = 1014
    };
    explicit CFormViewAsset(QWidget* parent = nullptr);
    // Also: the bounding boxes are shown while "Dimensions" is in front.
    void OnSheetPageChanged(int index) override;
    void OnInverseNormalsClicked(bool checked);

protected:
    std::vector<CPropertyPageShape*> MakePages() override;
    int ReferentialTab() const override { return 2; }
};

// The revolution's form: name and the pages "Dimensions", "Material", "Referential".
class CFormViewShapeRevolution : public CShapeFormViewHosted
{
public:
    explicit CFormViewShapeRevolution(QWidget* parent = nullptr);
    // The name is taken whether or not the form is ready.
    void OnNameChanged(const QString& text) override;

protected:
    std::vector<CPropertyPageShape*> MakePages() override;
    int ReferentialTab() const override { return 2; }
};

// The extrusion's form: name, length, "Close extremities", and the pages "Material",
// "Referential".
class CFormViewShapeExtrusion : public CShapeFormViewHosted
{
public:
    enum ExtrusionControl
    {
        ID_LENGTH = 1133,
        ID_CLOSE = 1014
    };
    explicit CFormViewShapeExtrusion(QWidget* parent = nullptr);
    // A length that is no positive number changes nothing.
    void OnLengthChanged(const QString& text);
    void OnCloseClicked(bool checked);

protected:
    std::vector<CPropertyPageShape*> MakePages() override;
    int ReferentialTab() const override { return 1; }
};

// The repetition's form: the repeated shape, its numbers of copies, spacing and offset, the fixed
// fold of a repeated foldable shape, and the page "Referential".
class CFormViewShapeRepetition : public CShapeFormViewHosted
{
public:
    enum RepetitionControl
    {
        ID_BASE = 1030,
        ID_NUMBER_X = 1198,
        ID_NUMBER_SPIN_X = 1201,
        ID_LABEL_X = 1084,
        ID_SPACING_X = 1337,
        ID_OFFSET_DIRECTION = 1218,
        ID_OFFSET_X = 1341,
        ID_FIXED_FOLD = 1014,
        ID_PERCENT = 1214,
        ID_PERCENT_SPIN = 1215
    };
    explicit CFormViewShapeRepetition(QWidget* parent = nullptr);

    void FillRepetition(JovEntities::JovShapeRepetition* repetition) override { SetRepetition(repetition); }
    void SetRepetition(JovEntities::JovShapeRepetition* repetition);
    void ApplyToShape();
    void OnInitialUpdate() override;
    // An empty name is ignored.
    void OnNameChanged(const QString& text) override;
    // The trihedron stays shown whatever the tab.
    void OnSheetPageChanged(int) override {}

    // The handlers of the controls.
    void OnNumberMoved(int direction, int number);
    void OnPercentMoved(int percent);
    void OnVectorChanged();
    void OnFixedFoldClicked(bool checked);
    void OnBaseSelected(int entry);
    // Hides the offset component along the direction (no selection: z).
    void ShowOffsetControls();

    JovEntities::JovShapeRepetition* GetRepetition() const { return m_repetition; }

protected:
    std::vector<CPropertyPageShape*> MakePages() override;
    int ReferentialTab() const override { return 0; }
    void AfterHosting() override;

private:
    void EnableSpacing();
    JovEntities::JovStrategyAnimation* FoldableAnimation() const;

    JovEntities::JovShapeRepetition* m_repetition = nullptr;
    bool m_updating = false;
    unsigned int m_numbers[3] = {1, 1, 1};
    double m_spacing[3] = {0.0, 0.0, 0.0};
    double m_offset[3] = {0.0, 0.0, 0.0};
    bool m_fixedFold = false;
    double m_fraction = 0.0;
};
