#include <Jov3DFrames/FormViews.h>

#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/ShapePages.h>

#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <QLabel>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QVBoxLayout>

CPropertySheetShape::CPropertySheetShape(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int index) { OnPageToFront(index); });
}

CPropertyPageShape* CPropertySheetShape::Page(int index) const
{
    return dynamic_cast<CPropertyPageShape*>(widget(index));
}

void CPropertySheetShape::UpdatePages()
{
    for (int i = 0; i < count(); ++i)
        if (CPropertyPageShape* page = Page(i))
            page->UpdateFromShape();
}

void CPropertySheetShape::SetShapeView(CJov3DViewShape* view)
{
    m_view = view;
    for (int i = 0; i < count(); ++i)
        if (CPropertyPageShape* page = Page(i))
            page->SetSheet(this);
}

void CPropertySheetShape::ActivatePage(int index)
{
    if (index < 0 || index >= count())
        return;
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    OnPageToFront(index);
}

void CPropertySheetShape::OnPageToFront(int index)
{
    if (CPropertyPageShape* page = Page(index))
        page->OnSetActive();
    else if (index >= 0 && m_form != nullptr)
        m_form->PostSheetPageChanged();
}

CPropertyPageShape::CPropertyPageShape(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

CJov3DViewShape* CPropertyPageShape::ShapeView() const
{
    return m_sheet != nullptr ? m_sheet->GetShapeView() : nullptr;
}

JovEntities::JovShape* CPropertyPageShape::Shape() const
{
    return ShapeView() != nullptr ? ShapeView()->GetShape() : nullptr;
}

QWidget* CPropertyPageShape::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second : nullptr;
}

void CPropertyPageShape::RedrawView()
{
    if (CJov3DViewShape* view = ShapeView())
        view->update();
}

void CPropertyPageShape::FitAndRedrawView()
{
    if (CJov3DViewShape* view = ShapeView())
    {
        view->FitWidthCenter();
        view->update();
    }
}

void CPropertyPageShape::OnSetActive() { RunBaseActivation(); }

void CPropertyPageShape::RunEditStateActivation()
{
    if (CJov3DViewShape* view = ShapeView())
        view->StartEditFoldableShape(nullptr);
    RunBaseActivation();
}

JovEntities::JovShapeFoldable* CPropertyPageFoldableShape::Foldable() const
{
    return dynamic_cast<JovEntities::JovShapeFoldable*>(Shape());
}

void CPropertyPageShape::RunBaseActivation()
{
    m_created = true;
    CJov3DViewShape* view = ShapeView();
    const JovEntities::JovFoldingStrategy* strategy = view != nullptr ? view->GetStrategy() : nullptr;
    if (view != nullptr && (strategy == nullptr || strategy->GetType() != GetStrategyType()))
    {
        if (GetStrategyType() == JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE)
            view->StartEditFoldableShape(dynamic_cast<CShapeAnimationPage*>(this));
        else if (GetStrategyType() == JovEntities::JovFoldingStrategy::ANGLE_STEP_DEFINITION)
            view->StartSetFoldSteps(dynamic_cast<CShapeDefinitionPage*>(this));
    }
    if (m_sheet != nullptr && m_sheet->GetFormView() != nullptr)
        m_sheet->GetFormView()->PostSheetPageChanged();
}

void PlaceShapeSheet(CShapeFormView* form, CPropertySheetShape* sheet)
{
    if (form == nullptr || sheet == nullptr)
        return;
    const int remembered = sheet->currentIndex();
    for (int i = 0; i < sheet->count(); ++i)
        sheet->ActivatePage(i);
    sheet->ActivatePage(remembered);
}

CShapeFormView::CShapeFormView(Kind kind, bool withSheet, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_name(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    if (withSheet)
    {
        m_sheet = new CPropertySheetShape(this);
        m_sheet->SetFormView(this);
        layout->addWidget(m_sheet, 1);
    }
}

void CShapeFormView::RefreshTable()
{
    if (m_sheet != nullptr)
        m_sheet->UpdatePages();
}

void CShapeFormView::PostSheetPageChanged()
{
    // Posted: the form reacts once the page change is over, to the page then in front.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_sheet != nullptr)
                OnSheetPageChanged(m_sheet->currentIndex());
        },
        Qt::QueuedConnection);
}

bool CShapeFormView::HostShapeSheet(const std::vector<CPropertyPageShape*>& pages)
{
    if (m_sheet == nullptr || m_view == nullptr)
        return false;
    {
        // The pages come to the front in tab order below, each once.
        const QSignalBlocker quiet(m_sheet);
        for (CPropertyPageShape* page : pages)
            m_sheet->addTab(page, page->GetCaption());
    }
    m_sheet->SetShapeView(m_view);
    m_sheet->setFocusPolicy(Qt::TabFocus);
    PlaceShapeSheet(this, m_sheet);
    return true;
}

CShapeFormView::~CShapeFormView() = default;

void CShapeFormView::SetShapeName(const std::string& name)
{
    m_shapeName = name;
    m_name->setText(QString::fromStdString(name));
}

std::string CShapeFormView::GetControlText(int control) const
{
    const auto it = m_texts.find(control);
    return it == m_texts.end() ? std::string() : it->second;
}
