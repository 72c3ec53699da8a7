/*
 * Keeps two check lists in step with one 2D view and its document. SetView empties and refills the
 * lists and attaches the pane to the document's factory; a window change arrives through
 * FollowMdiArea, and a view that goes through the connection made by Watch. A user's tick runs
 * OnCheckChange, which hands the ticked groups and layers to the view. Changes made by the code
 * set off the same itemChanged signal, so m_filling is raised around them.
 */
#include <Jov3DPanes/2DFilterPane.h>

#include "PaneClient.h"

#include <Jov3DWidgets/ComboPen.h>

#include <Jov3DViews/Jov2DView.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>

#include <QEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>

#include <vector>

namespace
{
const char* const kWatched = "jovFilterPaneWatched";

// The id becomes the object name, so the groups list can be found as "1341".
QListWidget* MakeList(QWidget* parent, int id, QAbstractItemView::SelectionMode selection)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    list->setSelectionMode(selection);
    list->setFrameShape(QFrame::StyledPanel);
    return list;
}

// Every entry other than ticked becomes unticked (an indeterminate one too); the ticked entries'
// entities in list order.
template <class T>
std::vector<const T*> Ticked(QListWidget* list)
{
    // The list hands its entities back as untyped pointers, so T must be the type the list was
    // filled with. A ticked entry without an entity is left out of the result but stays ticked.
    std::vector<const T*> ticked;
    for (int row = 0; row < list->count(); ++row)
    {
        QListWidgetItem* item = list->item(row);
        if (item->checkState() != Qt::Checked)
            item->setCheckState(Qt::Unchecked);
        else if (const void* entity = EntityAt(list, row))
            ticked.push_back(static_cast<const T*>(entity));
    }
    return ticked;
}
} // namespace

C2DFilterPane::C2DFilterPane(const QString& title, QWidget* parent) : QDockWidget(title, parent)
{
    m_client = new CPaneClient(this, [this] { AdjustLayout(); });
    m_client->setAutoFillBackground(true);
    QPalette white = m_client->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_client->setPalette(white);
    m_groups = MakeList(m_client, kGroupsList, QAbstractItemView::NoSelection);
    m_layers = MakeList(m_client, kLayersList, QAbstractItemView::SingleSelection);
    setWidget(m_client);
    for (QListWidget* list : {m_groups, m_layers})
    {
        list->hide();
        // Ticked changes check states while OnCheckChange runs, and each change emits itemChanged
        // again; without the m_filling test the handler would call itself.
        connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
            if (!m_filling)
                OnCheckChange();
        });
    }
}

C2DFilterPane::~C2DFilterPane()
{
    // The factories still standing must not tell a pane that is gone.
    for (JovEntities::JovFactory* factory : m_factories)
        factory->DetachListener(this);
}

CJov2DView* C2DFilterPane::GetView() const { return m_view.data(); }

void C2DFilterPane::AdjustLayout()
{
    const int w = m_client->width();
    const int h = m_client->height();
    // With h = 200 the groups take rows 1 to 99 and the layers rows 101 to 198, which leaves one
    // free pixel between the lists and one at the top and bottom.
    m_groups->setGeometry(1, 1, w - 2, h / 2 - 1);
    m_layers->setGeometry(1, h / 2 + 1, w - 2, h - (h / 2 + 1) - 1);
    update();
}

void C2DFilterPane::Fill()
{
    m_filling = true;
    m_groups->clear();
    m_layers->clear();
    if (CJov2DView* view = m_view.data(); view && view->GetDocument())
    {
        JovEntities::JovFactory& factory = view->GetDocument()->GetFactory();
        FillGroupCheckList(m_groups, factory.GetGroups());
        FillLayerCheckList(m_layers, factory.GetLayers());
        for (QListWidget* list : {m_groups, m_layers})
            for (int row = 0; row < list->count(); ++row)
                list->item(row)->setFlags(list->item(row)->flags() | Qt::ItemIsUserTristate);
    }
    m_filling = false;
}

void C2DFilterPane::SetView(CJov2DView* view)
{
    m_view = view;
    m_filling = true;
    m_groups->clear();
    m_layers->clear();
    m_filling = false;
    m_groups->setVisible(view != nullptr);
    m_layers->setVisible(view != nullptr);
    if (view == nullptr || view->GetDocument() == nullptr)
        return;
    Watch(view);
    Fill();
    JovEntities::JovFactory& factory = view->GetDocument()->GetFactory();
    // Remembered for the destructor's detaching; OnFactoryDestroyed takes the entry out when the
    // factory goes before the pane.
    m_factories.insert(&factory);
    factory.AttachListener(this);
}

void C2DFilterPane::Watch(CJov2DView* view)
{
    if (view->property(kWatched).toBool())
        return;
    // The mark stays on the view, so further window changes do not connect its destroyed signal a
    // second time.
    view->setProperty(kWatched, true);
    // Any 2D window that goes (also one that is not the pane's view) empties the lists.
    connect(view, &QObject::destroyed, this, [this] { SetView(nullptr); });
}

namespace
{
// The 2D views inside a window. The view class has no meta-object of its own, so findChildren
// would take every widget for one (a menu, say); the cast keeps only real views.
QList<CJov2DView*> ViewsIn(const QWidget* frame)
{
    QList<CJov2DView*> views;
    for (QWidget* child : frame->findChildren<QWidget*>())
        if (auto* view = dynamic_cast<CJov2DView*>(child))
            views.push_back(view);
    return views;
}
} // namespace

void C2DFilterPane::FollowMdiArea(QMdiArea* area)
{
    if (area == nullptr)
        return;
    connect(area, &QMdiArea::subWindowActivated, this, [this, area](QMdiSubWindow* frame) {
        // Views in windows that were not activated are watched too, since one of those may close
        // first.
        for (QMdiSubWindow* other : area->subWindowList())
            for (CJov2DView* view : ViewsIn(other))
                Watch(view);
        if (frame == nullptr)
            return;
        const QList<CJov2DView*> views = ViewsIn(frame);
        // Coming back to the view already shown keeps the user's ticks; SetView would refill the
        // lists.
        if (!views.isEmpty() && views.front() != m_view.data())
            SetView(views.front());
    });
}

void C2DFilterPane::OnCheckChange()
{
    CJov2DView* view = m_view.data();
    m_filling = true;
    std::vector<const JovEntities::JovGroup*> groups = Ticked<JovEntities::JovGroup>(m_groups);
    std::vector<const JovEntities::JovLayer*> layers = Ticked<JovEntities::JovLayer>(m_layers);
    m_filling = false;
    // Without a view the entries have still been brought to ticked or unticked, but nobody is
    // told.
    if (view == nullptr)
        return;
    view->SetVisibleGroups(std::move(groups));
    view->SetVisibleLayers(std::move(layers));
    view->RefreshView();
}

void C2DFilterPane::OnGroupsLayersModified()
{
    CJov2DView* view = m_view.data();
    if (view == nullptr || view->GetDocument() == nullptr)
        return;
    Fill();
    CJov3DDoc* document = view->GetDocument();
    JovEntities::JovFactory& factory = document->GetFactory();
    if (m_comboLookup)
    {
        FillGroupToolbarCombo(m_comboLookup(kGroupCombo), factory.GetGroups(), document->GetCurrentGroup(), false);
        FillLayerToolbarCombo(m_comboLookup(kLayerCombo), factory.GetLayers(), document->GetCurrentLayer(), false);
    }
    // Fill keeps its signals from the handler, so the view is told here; otherwise it would keep
    // the selection made before the change.
    OnCheckChange();
}

void C2DFilterPane::OnFactoryDestroyed(JovEntities::JovFactory* factory) { m_factories.erase(factory); }
