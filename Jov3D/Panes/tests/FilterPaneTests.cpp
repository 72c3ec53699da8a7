#include <Jov3DPanes/2DFilterPane.h>

#include <Jov3DViews/Jov2DView.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>

#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace JovEntities;

namespace
{
// "name+" for a ticked entry, "name-" for any other; "hidden" for a list not shown.
std::string Entries(const QListWidget* list)
{
    if (list->isHidden())
        return "hidden";
    std::string text;
    for (int row = 0; row < list->count(); ++row)
        text += list->item(row)->text().toStdString() + (list->item(row)->checkState() == Qt::Checked ? "+ " : "- ");
    return text;
}

template <class T>
std::string Names(const std::vector<const T*>& entities)
{
    std::string text;
    for (const T* entity : entities)
        text += entity->GetName() + " ";
    return text;
}

// A document with groups G1, G2 and layers L1, L2, shown by a 2D view, and the pane in a main
// window with the two toolbar boxes.
class FilterPane : public testing::Test
{
protected:
    FilterPane()
    {
        for (const char* name : {"G1", "G2"})
            document->GetFactory().CreateNewGroup(name);
        for (const char* name : {"L1", "L2"})
            document->GetFactory().CreateNewLayer(name);
        pane = new C2DFilterPane("2D view grp/layer filter ", &main);
        pane->SetToolbarComboLookup([this](int id) {
            return id == C2DFilterPane::kGroupCombo   ? &groupBox
                   : id == C2DFilterPane::kLayerCombo ? &layerBox
                                                      : nullptr;
        });
        main.resize(400, 600);
    }

    std::unique_ptr<CJov3DDoc> document = std::make_unique<CJov3DDoc>();
    QMainWindow main;
    C2DFilterPane* pane;
    QComboBox groupBox;
    QComboBox layerBox;
};
} // namespace

TEST_F(FilterPane, ActivationTicksAllAndLeavesTheViewsFilter)
{
    EXPECT_EQ(Entries(pane->GroupsList()), "hidden");
    CJov2DView view(document.get());
    view.SetVisibleGroups({});
    pane->SetView(&view);
    EXPECT_EQ(Entries(pane->GroupsList()), "G1+ G2+ ");
    EXPECT_EQ(Entries(pane->LayersList()), "L1+ L2+ ");
    EXPECT_TRUE(view.GetVisibleGroups().empty());
    EXPECT_EQ(pane->GroupsList()->objectName().toStdString(), "1341");
    EXPECT_EQ(pane->LayersList()->objectName().toStdString(), "1342");
    EXPECT_EQ(pane->GroupsList()->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_NE(pane->LayersList()->selectionMode(), QAbstractItemView::NoSelection);
}

TEST_F(FilterPane, UntickingAGroupFiltersTheView)
{
    CJov2DView view(document.get());
    pane->SetView(&view);
    // Ticking through the list itself: the pane rebuilds the filter at once; an indeterminate
    // entry counts as unticked and becomes so.
    pane->LayersList()->item(1)->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(Entries(pane->LayersList()), "L1+ L2- ");
    EXPECT_EQ(pane->LayersList()->item(1)->checkState(), Qt::Unchecked);
    pane->LayersList()->item(1)->setCheckState(Qt::Checked);
    pane->GroupsList()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Names(view.GetVisibleGroups()), "G2 ");
    EXPECT_EQ(Names(view.GetVisibleLayers()), "L1 L2 ");
}

TEST_F(FilterPane, ANewGroupRefillsAndResetsTheFilter)
{
    CJov2DView view(document.get());
    pane->SetView(&view);
    pane->GroupsList()->item(1)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(Names(view.GetVisibleGroups()), "G1 ");
    document->GetFactory().CreateNewGroup("G3");
    EXPECT_EQ(Entries(pane->GroupsList()), "G1+ G2+ G3+ ");
    EXPECT_EQ(Names(view.GetVisibleGroups()), "G1 G2 G3 ");
    EXPECT_EQ(Names(view.GetVisibleLayers()), "L1 L2 ");
    ASSERT_EQ(groupBox.count(), 3);
    EXPECT_EQ(groupBox.currentText().toStdString(), "G1");
    EXPECT_EQ(layerBox.count(), 2);
}

TEST_F(FilterPane, AClosed2DWindowEmptiesBothLists)
{
    auto first = std::make_unique<CJov2DView>(document.get());
    CJov2DView second(document.get());
    pane->SetView(first.get());
    pane->SetView(&second);
    // The window that goes is not the pane's view: the lists go all the same.
    first.reset();
    EXPECT_EQ(pane->GetView(), nullptr);
    EXPECT_EQ(Entries(pane->GroupsList()), "hidden");
    EXPECT_EQ(pane->GroupsList()->count(), 0);
    EXPECT_EQ(pane->LayersList()->count(), 0);
    pane->SetView(&second);
    EXPECT_EQ(Entries(pane->GroupsList()), "G1+ G2+ ");
}

TEST_F(FilterPane, ListsShareTheHeight)
{
    // A hidden widget gets its resize event only when shown: the layout is asked for directly.
    pane->widget()->resize(200, 201);
    pane->AdjustLayout();
    EXPECT_EQ(pane->GroupsList()->geometry(), QRect(1, 1, 198, 99));
    EXPECT_EQ(pane->LayersList()->geometry().top(), 101);
    EXPECT_EQ(pane->LayersList()->geometry().bottom(), 199);
}

// Under the sanitizer build: neither order of going lets a notification reach a pane or a
// factory that is gone.
TEST_F(FilterPane, PaneAndDocumentGoInEitherOrder)
{
    {
        CJov2DView view(document.get());
        pane->SetView(&view);
    }
    delete pane;
    document->GetFactory().CreateNewGroup("After the pane");
    pane = new C2DFilterPane("again", &main);
    {
        CJov2DView view(document.get());
        pane->SetView(&view);
    }
    document.reset();
    delete pane;
}
