#pragma once

#include <Jov3DPanes/PaneToolBars.h>

#include <JovFactory/JovFactoryListener.h>

#include <QDockWidget>
#include <QPointer>

#include <functional>
#include <set>

class CJov2DView;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QMdiArea;

// The pane that chooses which groups and layers the active 2D window shows: two check lists,
// groups above and layers below, filled from the document of the 2D window last activated. It
// follows that document's factory so that it refills itself and the 2D toolbar's group and layer
// boxes when groups or layers change, and detaches from every factory still standing when it goes.
// Main thread only.
class C2DFilterPane : public QDockWidget, public JovEntities::JovFactoryListener
{
public:
    static constexpr int kGroupsList = 1341;
    static constexpr int kLayersList = 1342;
    static constexpr int kGroupCombo = 32964;
    static constexpr int kLayerCombo = 32966;

    C2DFilterPane(const QString& title, QWidget* parent);
    ~C2DFilterPane() override;

    // The view whose frame was activated, or null when a 2D window went: the lists are emptied,
    // then shown and filled (all ticked) for a view, hidden without one. The view's filter stays.
    void SetView(CJov2DView* view);
    CJov2DView* GetView() const;
    // Follows the windows of area: an activated 2D window becomes the view, any 2D window that
    // goes empties the lists.
    void FollowMdiArea(QMdiArea* area);
    // Where the main frame's toolbar combo boxes are found (by command id).
    void SetToolbarComboLookup(std::function<QComboBox*(int)> lookup) { m_comboLookup = std::move(lookup); }

    // Every entry not ticked becomes unticked; the view shows the ticked groups and layers.
    void OnCheckChange();
    void AdjustLayout();

    QListWidget* GroupsList() const { return m_groups; }
    QListWidget* LayersList() const { return m_layers; }

    // JovFactoryListener: only groups and layers matter.
    void OnAttached(JovEntities::JovFactory*) override {}
    void OnShapeAdded(JovEntities::JovFactory*, JovEntities::JovShape*) override {}
    void OnAssemblyAdded(JovEntities::JovFactory*, JovEntities::JovAssembly*) override {}
    void OnFactoryDestroyed(JovEntities::JovFactory* factory) override;
    void OnEntityRemoved(JovEntities::JovFactory*, JovEntities::JovEntity*) override {}
    void OnAssemblyRemoved(JovEntities::JovFactory*, JovEntities::JovAssembly*) override {}
    void OnNameChanged(JovEntities::JovFactory*, JovEntities::JovEntity*) override {}
    void OnGroupsLayersModified() override;
    void OnModifications(JovEntities::JovFactory*) override {}

private:
    void Fill();
    void Watch(CJov2DView* view);

    QWidget* m_client;
    QListWidget* m_groups;
    QListWidget* m_layers;
    QPointer<CJov2DView> m_view;
    std::set<JovEntities::JovFactory*> m_factories;
    std::function<QComboBox*(int)> m_comboLookup;
    bool m_filling = false;
    C2DFilterToolBar m_toolBar; // never shown
};
