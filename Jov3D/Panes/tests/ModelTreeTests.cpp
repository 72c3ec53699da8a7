#include "Jov3DTestSupport.h"

#include "../src/BlockPool.h"

#include <Jov3DPanes/ModelTreeCtrl.h>
#include <Jov3DPanes/ModelViewBar.h>

#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DViews/Jov3DViewAssembly.h>

#include <Jov3D/CommandDelete.h>
#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitor.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovPosition.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovTools/JovVisitorDesSerializer.h>
#include <JovTools/JovVisitorDxfSerializer.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/ScopedTempDir.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace JovEntities;
using _3DTree::TreeItem;

namespace
{
// A document titled title whose factory the tree follows from its creation.
std::unique_ptr<CJov3DDoc> NewDocument(const std::string& title)
{
    auto document = std::make_unique<CJov3DDoc>();
    document->SetTitle(title);
    document->OnNewDocument();
    return document;
}

TreeItem* Item(const CModelTreeCtrl& tree, unsigned char kind, const JovFactory& factory, const void* entity = nullptr,
               const JovAssembly* assembly = nullptr)
{
    return tree.FindItem({kind, &factory, entity, assembly});
}

TreeItem* ShapeItem(const CModelTreeCtrl& tree, const JovFactory& factory, const JovShape* shape)
{
    return Item(tree, TreeItem::ITEM_SHAPE, factory, shape);
}

TreeItem* AssemblyItem(const CModelTreeCtrl& tree, const JovFactory& factory, const JovAssembly* assembly)
{
    return Item(tree, TreeItem::ITEM_ASSEMBLY, factory, nullptr, assembly);
}

// The menu's entries: "id text", "---" for a separator.
std::vector<std::string> Menu(const TreeItem* item)
{
    QMenu menu;
    std::vector<std::string> entries;
    if (!item->BuildContextMenu(menu))
        return entries;
    for (const QAction* action : menu.actions())
        entries.push_back(action->isSeparator()
                              ? std::string("---")
                              : std::to_string(action->data().toInt()) + " " + action->text().toStdString());
    return entries;
}

Point_3 Origin() { return Point_3(0, 0, 0); }

// Every entity of a factory.
std::vector<JovEntity*> Entities(JovFactory& factory)
{
    struct Collect : JovFactoryVisitor
    {
        void Initialize(JovFactoryBase*) override {}
        bool Process(JovEntity* entity) override
        {
            found.push_back(entity);
            return true;
        }
        void Finish() override {}
        std::vector<JovEntity*> found;
    } collect;
    factory.ProcessVisitor(&collect, JovFilter());
    return collect.found;
}
} // namespace

class ModelTree : public testing::Test
{
protected:
    ModelTree() : tree(std::make_unique<CModelTreeCtrl>()) {}
    ~ModelTree() override
    {
        // Documents first here; the tests of closing orders do it both ways themselves.
        documents.clear();
        tree.reset();
    }

    CJov3DDoc& Document(const std::string& title)
    {
        documents.push_back(NewDocument(title));
        return *documents.back();
    }

    std::unique_ptr<CModelTreeCtrl> tree;
    std::vector<std::unique_ptr<CJov3DDoc>> documents;
    Jov3DTest::ScriptedMessagesScope messages;
};

TEST_F(ModelTree, DumpOfTwoDocuments)
{
    CJov3DDoc& alpha = Document("Alpha");
    JovFactory& a = alpha.GetFactory();
    JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
    a.CreateNewShapeFoldable("Tray", 2, false);
    JovAssembly* scene = a.CreateNewAssembly();
    JovSolid* first = scene->CreateNewSolid(box);
    scene->CreateNewDimension(JovDimension::DimTypeX, JovDimension::TextValue, first, -1, Origin(),
                              CGAL::eSide::INTERIOR, first, -1, Point_3(1, 0, 0), CGAL::eSide::INTERIOR,
                              Vector_2(0, 0));
    JovSolid* second = scene->CreateNewSolid(box);
    // Every assembly comes with the shape that shows it (listed among the shapes). A document
    // opened with a design in it: the branch is built by replaying the design.
    auto beta = std::make_unique<CJov3DDoc>();
    beta->SetTitle("Beta");
    beta->GetFactory().CreateNewShapeFoldable("Lid", 1, false);
    beta->GetFactory().CreateNewAssembly();
    beta->OnNewDocument();
    documents.push_back(std::move(beta));

    const std::string dimension = scene->GetDimensions().front()->GetName();
    EXPECT_EQ(tree->Dump(), "TreeItem::ITEM_FILE > Alpha\n"
                            "    TreeItem::ITEM_2D > Alpha\n"
                            "    TreeItem::ITEM_ROOTSHAPE > Alpha\n"
                            "        TreeItem::ITEM_SHAPE > Alpha > Box\n"
                            "        TreeItem::ITEM_SHAPE > Alpha > Tray\n"
                            "        TreeItem::ITEM_SHAPE > Alpha > Assembly 0\n"
                            "    TreeItem::ITEM_ASSEMBLIES > Alpha\n"
                            "        TreeItem::ITEM_ASSEMBLY > Alpha\n"
                            "            TreeItem::ITEM_SOLID > Alpha > " +
                                second->GetName() + "\n            TreeItem::ITEM_SOLID > Alpha > " + first->GetName() +
                                "\n            TreeItem::ITEM_DIMENSION > Alpha > " + dimension +
                                "\n"
                                "TreeItem::ITEM_FILE > Beta\n"
                                "    TreeItem::ITEM_2D > Beta\n"
                                "    TreeItem::ITEM_ROOTSHAPE > Beta\n"
                                "        TreeItem::ITEM_SHAPE > Beta > Lid\n"
                                "        TreeItem::ITEM_SHAPE > Beta > Assembly 0\n"
                                "    TreeItem::ITEM_ASSEMBLIES > Beta\n"
                                "        TreeItem::ITEM_ASSEMBLY > Beta\n");
    // The tree window shows the same order, the file, Parts and Assemblies expanded.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* file = tree->topLevelItem(0);
    ASSERT_EQ(file->childCount(), 3);
    EXPECT_EQ(file->child(0)->text(0).toStdString(), "2D entities");
    EXPECT_EQ(file->child(1)->text(0).toStdString(), "Parts");
    EXPECT_EQ(file->child(2)->text(0).toStdString(), "Assemblies");
    EXPECT_TRUE(file->isExpanded());
    EXPECT_TRUE(file->child(1)->isExpanded());
    EXPECT_TRUE(file->child(2)->isExpanded());
    EXPECT_EQ(file->child(2)->child(0)->child(0)->text(0).toStdString(), second->GetName());

    // Menus: a single assembly cannot be removed; with a second one it can.
    EXPECT_EQ(Menu(AssemblyItem(*tree, a, scene)), std::vector<std::string>{"32911 Show assembly view"});
    a.CreateNewAssembly();
    EXPECT_EQ(Menu(AssemblyItem(*tree, a, scene)).size(), 2u);
    EXPECT_EQ(Menu(ShapeItem(*tree, a, box)),
              (std::vector<std::string>{"32818 Insert into assembly...", "32990 Duplicate Box...", "---",
                                        "32821 Delete Box", "---", "32819 Edit..."}));
    EXPECT_EQ(Menu(Item(*tree, TreeItem::ITEM_2D, a)),
              (std::vector<std::string>{"32910 Show 2D entities", "33001 Reload 2D file"}));
    EXPECT_TRUE(Menu(Item(*tree, TreeItem::ITEM_ROOTSHAPE, a)).empty());

    // Removing solids, an assembly and a whole document takes their items with them.
    scene->RemoveSolid(first);
    EXPECT_EQ(Item(*tree, TreeItem::ITEM_SOLID, a, first, scene), nullptr);
    documents.pop_back();
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->Dump().find("Beta"), std::string::npos);
}

TEST_F(ModelTree, RowsOfDeletedSolidsLeaveTheWidgetAtTheNextTurn)
{
    JovFactory& a = Document("Alpha").GetFactory();
    JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
    JovAssembly* scene = a.CreateNewAssembly();
    std::vector<JovSolid*> solids;
    for (int i = 0; i < 40; ++i)
        solids.push_back(scene->CreateNewSolid(box));
    QTreeWidgetItem* rows = AssemblyItem(*tree, a, scene)->m_handle;
    ASSERT_EQ(rows->childCount(), 40);
    QTreeWidgetItem* kept = ShapeItem(*tree, a, box)->m_handle;
    tree->SelectItem(Item(*tree, TreeItem::ITEM_SOLID, a, solids[5], scene));
    const QString keptLabel = Item(*tree, TreeItem::ITEM_SOLID, a, solids[5], scene)->m_handle->text(0);

    // Many rows of one parent (taken out at once) and one row elsewhere stay until the event loop
    // turns; meanwhile they map to no item.
    for (int i = 0; i < 40; ++i)
        if (i != 5 && i != 30)
            scene->RemoveSolid(solids[i]);
    QTreeWidgetItem* stale = rows->child(0);
    EXPECT_EQ(tree->ItemOf(stale), nullptr);
    EXPECT_EQ(rows->childCount(), 40);
    QCoreApplication::processEvents();
    ASSERT_EQ(rows->childCount(), 2);
    EXPECT_EQ(tree->SelectedItem(), Item(*tree, TreeItem::ITEM_SOLID, a, solids[5], scene));
    EXPECT_TRUE(rows->isExpanded());
    EXPECT_EQ(tree->ItemOf(rows->child(1))->GetSolid(), solids[5]);
    EXPECT_EQ(rows->child(1)->text(0), keptLabel);
    EXPECT_EQ(tree->ItemOf(rows->child(0))->GetSolid(), solids[30]);

    // A few rows go one by one; removing their parent first drops what waits.
    scene->RemoveSolid(solids[30]);
    a.RemoveAssembly(scene->GetId());
    EXPECT_EQ(AssemblyItem(*tree, a, scene), nullptr);
    EXPECT_EQ(ShapeItem(*tree, a, box)->m_handle, kept);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->Dump().find("ITEM_SOLID"), std::string::npos);
}

// The current row among many that go together leaves the assembly current; the assembly row is
// the same row, expanded, with the others below it in order.
TEST_F(ModelTree, ACurrentRowDeletedWithManyLeavesItsAssemblyCurrent)
{
    JovFactory& a = Document("Alpha").GetFactory();
    JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
    JovAssembly* scene = a.CreateNewAssembly();
    std::vector<JovSolid*> solids;
    for (int i = 0; i < 20; ++i)
        solids.push_back(scene->CreateNewSolid(box));
    QTreeWidgetItem* rows = AssemblyItem(*tree, a, scene)->m_handle;
    tree->SelectItem(Item(*tree, TreeItem::ITEM_SOLID, a, solids[3], scene));
    for (int i = 0; i < 10; ++i)
        scene->RemoveSolid(solids[i]);
    QCoreApplication::processEvents();
    ASSERT_EQ(rows->childCount(), 10);
    EXPECT_EQ(tree->currentItem(), rows);
    EXPECT_EQ(tree->SelectedItem(), AssemblyItem(*tree, a, scene));
    EXPECT_TRUE(rows->isExpanded());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tree->ItemOf(rows->child(i))->GetSolid(), solids[19 - i]);
}

// Every solid of an assembly deleted at once: its row stays in place, expanded and current as
// before, and takes new solids; with the solid current or the assembly itself selected.
TEST_F(ModelTree, AllSolidsDeletedLeaveTheAssemblyRowAsItWas)
{
    for (const bool assemblySelected : {false, true})
    {
        SCOPED_TRACE(assemblySelected);
        JovFactory& a = Document(assemblySelected ? "Beta" : "Alpha").GetFactory();
        JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
        JovAssembly* first = a.CreateNewAssembly();
        JovAssembly* scene = a.CreateNewAssembly();
        first->CreateNewSolid(box);
        const std::string before = tree->Dump();
        std::vector<JovSolid*> solids;
        for (int i = 0; i < 20; ++i)
            solids.push_back(scene->CreateNewSolid(box));
        TreeItem* assembly = AssemblyItem(*tree, a, scene);
        QTreeWidgetItem* above = assembly->m_handle->parent();
        const int at = above->indexOfChild(assembly->m_handle);
        const QString label = assembly->m_handle->text(0);
        tree->SelectItem(assemblySelected ? assembly : Item(*tree, TreeItem::ITEM_SOLID, a, solids[7], scene));
        for (JovSolid* solid : solids)
            scene->RemoveSolid(solid);
        QCoreApplication::processEvents();

        EXPECT_EQ(tree->Dump(), before);
        QTreeWidgetItem* row = assembly->m_handle;
        EXPECT_EQ(AssemblyItem(*tree, a, scene), assembly);
        EXPECT_EQ(tree->ItemOf(row), assembly);
        EXPECT_EQ(above->indexOfChild(row), at);
        EXPECT_EQ(row->childCount(), 0);
        EXPECT_EQ(row->text(0), label);
        EXPECT_EQ(tree->currentItem(), row);
        EXPECT_EQ(tree->SelectedItem(), assembly);
        EXPECT_EQ(row->isSelected(), assemblySelected);
        JovSolid* added = scene->CreateNewSolid(box);
        ASSERT_EQ(row->childCount(), 1);
        EXPECT_EQ(tree->ItemOf(row->child(0))->GetSolid(), added);
        EXPECT_TRUE(row->isExpanded());
    }
}

// A renamed shape or solid shows its new name, short or long, in any script.
TEST_F(ModelTree, RenamedItemsShowTheirNewNames)
{
    JovFactory& a = Document("Alpha").GetFactory();
    JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
    JovAssembly* scene = a.CreateNewAssembly();
    JovSolid* solid = scene->CreateNewSolid(box);
    for (const std::string name : {"B2", "Caja de cart\u00f3n ondulado", "\u7bb1"})
    {
        SCOPED_TRACE(name);
        box->SetName(name);
        EXPECT_EQ(ShapeItem(*tree, a, box)->m_handle->text(0), QString::fromStdString(name));
        solid->SetName(name + " 1");
        EXPECT_EQ(Item(*tree, TreeItem::ITEM_SOLID, a, solid, scene)->m_handle->text(0),
                  QString::fromStdString(name + " 1"));
    }
}

TEST_F(ModelTree, DragAndDropClonesPlacesAndRefuses)
{
    JovFactory& a = Document("Alpha").GetFactory();
    JovFactory& b = Document("Beta").GetFactory();
    JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
    JovAssembly* scene = a.CreateNewAssembly();
    JovAssembly* inner = a.CreateNewAssembly();
    inner->CreateNewSolid(box);
    JovShapeAssembly* innerShape = a.CreateNewShapeAssembly(inner, a.GetNewTypeId(), false);
    JovShapeComposite* composite = a.CreateNewShapeComposite("Pack", a.GetNewTypeId(), false);
    composite->AddNewItem(innerShape, JovPosition());
    b.CreateNewAssembly();

    TreeItem* boxItem = ShapeItem(*tree, a, box);
    TreeItem* ownParts = Item(*tree, TreeItem::ITEM_ROOTSHAPE, a);
    TreeItem* otherParts = Item(*tree, TreeItem::ITEM_ROOTSHAPE, b);
    ASSERT_TRUE(boxItem && ownParts && otherParts);

    // Not offered: the shape's own "Parts", an assembly the shape shows, directly or through a
    // composite.
    EXPECT_FALSE(tree->IsDropTarget(boxItem, ownParts));
    EXPECT_FALSE(tree->IsDropTarget(ShapeItem(*tree, a, innerShape), AssemblyItem(*tree, a, inner)));
    EXPECT_FALSE(tree->IsDropTarget(ShapeItem(*tree, a, composite), AssemblyItem(*tree, a, inner)));
    EXPECT_FALSE(tree->Drop(ShapeItem(*tree, a, composite), AssemblyItem(*tree, a, inner)));
    EXPECT_TRUE(inner->GetSolids().size() == 1u);

    // Another document's "Parts": cloned once, then refused by its GUID.
    EXPECT_TRUE(tree->IsDropTarget(boxItem, otherParts));
    EXPECT_TRUE(tree->Drop(boxItem, otherParts));
    const JovNamedEntity* clone = b.GetNamedEntityByGuid(box->GetGuid());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(ShapeItem(*tree, b, dynamic_cast<const JovShape*>(clone)), nullptr);
    const std::string before = tree->Dump();
    EXPECT_FALSE(tree->Drop(boxItem, otherParts));
    EXPECT_EQ(tree->Dump(), before);

    // A composite that holds a shape assembly cannot be cloned: nothing of it stays behind.
    const std::size_t entities = Entities(b).size();
    EXPECT_FALSE(tree->Drop(ShapeItem(*tree, a, composite), otherParts));
    EXPECT_EQ(Entities(b).size(), entities);
    EXPECT_EQ(tree->Dump(), before);

    // Onto an assembly: a new solid, listed first.
    EXPECT_TRUE(tree->Drop(boxItem, AssemblyItem(*tree, a, scene)));
    ASSERT_EQ(scene->GetSolids().size(), 1u);
    EXPECT_EQ(AssemblyItem(*tree, a, scene)->m_firstChild->GetSolid(), scene->GetSolids().front());
}

TEST_F(ModelTree, DeletingAShapeWithSolidsAsksFirst)
{
    CJov3DDoc& alpha = Document("Alpha");
    JovFactory& a = alpha.GetFactory();
    JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
    JovAssembly* scene = a.CreateNewAssembly();
    scene->CreateNewSolid(box);
    // The design as built stands for one opened unchanged.
    alpha.SetModifiedFlag(false);

    messages->answers = {CJov3DMessages::Answer::No, CJov3DMessages::Answer::Yes};
    const std::string before = tree->Dump();
    tree->SelectItem(ShapeItem(*tree, a, box));
    tree->OnCommand(CModelTreeCtrl::ID_DELETE_SHAPE);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0], "By removing type Box you will also remove any dependant solid(s).\n"
                                  "To delete type Box anyway, click 'Yes'.\nTo cancel this operation, click 'No'.");
    EXPECT_EQ(tree->Dump(), before);
    EXPECT_FALSE(box->IsDeleted());
    EXPECT_FALSE(alpha.IsModified());

    tree->OnCommand(CModelTreeCtrl::ID_DELETE_SHAPE);
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(ShapeItem(*tree, a, box), nullptr);
    EXPECT_TRUE(alpha.IsModified());
}

TEST_F(ModelTree, AMissingItemIsLoggedAndTheFactoryGoesOn)
{
    JovFactory& a = Document("Alpha").GetFactory();
    JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
    JovFactory elsewhere;
    JovShapeFoldable* stranger = elsewhere.CreateNewShapeFoldable("Stranger", 1, false);
    const std::string before = tree->Dump();

    TestSupport::CapturingAppender log;
    EXPECT_THROW(tree->OnEntityRemoved(&a, stranger), std::runtime_error);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "CModelTreeCtrl::OnEntityRemoved",
                             "Failed to remove item with desc TreeItem::ITEM_SHAPE > Alpha > Stranger"));
    log.Clear();
    EXPECT_NO_THROW(a.NotifyEntityRemoved(stranger));
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovEntities::JovFactory::NotifyEntityRemoved", "Failed to remove item"));
    EXPECT_EQ(tree->Dump(), before);
    EXPECT_NE(ShapeItem(*tree, a, box), nullptr);
    // Each removal logs the tree before it.
    EXPECT_TRUE(log.Contains(nsCLog::INFO, "CModelTreeCtrl::OnEntityRemoved", "    TreeItem::ITEM_FILE > Alpha\n"));
}

// Both the DXF reader and the native one replace the drawing, so both reloads drop the history.
TEST_F(ModelTree, ReloadClearsTheHistoryAndReadsEachLineOnce)
{
    TestSupport::ScopedTempDir dir;
    JovFactory flat;
    flat.CreateNewSegment(JovPen::PENCUT, nullptr, Point_2(0, 0), Point_2(10, 0));
    flat.CreateNewSegment(JovPen::PENFOLD, nullptr, Point_2(0, 0), Point_2(0, 10));
    const std::string dxf = (dir.Path() / "plan.dxf").string();
    {
        JovTools::JovVisitorDxfSerializer serializer(dxf);
        flat.ProcessVisitor(&serializer, JovFilter());
    }
    const std::string native = (dir.Path() / "plan.des3").string();
    std::string reason;
    ASSERT_TRUE(JovTools::JovVisitorDesSerializer::SaveDocument(flat, native, reason)) << reason;

    for (const std::string& path : {dxf, native})
    {
        CJov3DDoc& alpha = Document("Alpha");
        ASSERT_TRUE(alpha.Load2DFile(path)) << path;
        JovFactory& a = alpha.GetFactory();
        std::vector<JovEntity*> lines;
        for (JovEntity* entity : Entities(a))
            if (entity->Is2D())
                lines.push_back(entity);
        ASSERT_EQ(lines.size(), 2u) << path;
        ASSERT_TRUE(alpha.GetHistory().Run(new UNDO::CommandDelete(1, &a, {lines[0]})));
        ASSERT_TRUE(alpha.GetHistory().CanUndo());

        tree->SelectItem(Item(*tree, TreeItem::ITEM_2D, a));
        tree->OnCommand(CModelTreeCtrl::ID_RELOAD_2D);
        EXPECT_FALSE(alpha.GetHistory().CanUndo()) << path;
        EXPECT_FALSE(alpha.GetHistory().Undo());

        Jov3DTest::PeerDrawing peer;
        peer.Snapshot("reloaded", a);
        const std::vector<std::vector<std::string>> read = peer.Read();
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].size(), 2u) << path;
        for (std::size_t i = 1; i < read[0].size(); ++i)
            EXPECT_NE(read[0][i], read[0][i - 1]);
    }
}

namespace
{
// A main window whose document manager opens the documents' windows in its MDI area.
struct Windows
{
    Windows()
    {
        main.setCentralWidget(area);
        main.resize(900, 700);
        manager.AddStandardTemplates();
    }
    // The windows go before the manager does.
    void CloseAll()
    {
        for (QMdiSubWindow* frame : area->subWindowList())
            delete frame;
    }
    QMainWindow main;
    QMdiArea* area = new QMdiArea();
    CJov3DDocManager manager{area, &main};
};
} // namespace

TEST_F(ModelTree, DoubleClickOpensTheAssemblyWindow)
{
    Windows windows;
    windows.main.show();
    CJov3DDoc& alpha = Document("Alpha");
    JovAssembly* scene = alpha.GetFactory().CreateNewAssembly();
    tree->Activate(AssemblyItem(*tree, alpha.GetFactory(), scene));
    ASSERT_NE(CModelTreeCtrl::FirstAssemblyView(&alpha), nullptr);
    EXPECT_EQ(CModelTreeCtrl::FirstAssemblyView(&alpha)->GetAssembly(), scene);
    windows.CloseAll();
    documents.clear();
}

// A design cleared while the tree and an assembly window follow it: the window closes, the
// document's branch stays with nothing below its headings and follows what comes next, and the
// tree goes afterwards without reaching anything the clear destroyed (the sanitizer build checks).
TEST_F(ModelTree, AClearedDesignLeavesItsBranchEmpty)
{
    // Not shown: the event loop's turns below would paint a GL window with no context.
    Windows windows;
    CJov3DDoc& alpha = Document("Alpha");
    JovFactory& a = alpha.GetFactory();
    const std::string headings = tree->Dump();
    JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
    JovAssembly* scene = a.CreateNewAssembly();
    JovSolid* first = scene->CreateNewSolid(box);
    scene->CreateNewDimension(JovDimension::DimTypeX, JovDimension::TextValue, first, -1, Origin(),
                              CGAL::eSide::INTERIOR, first, -1, Point_3(1, 0, 0), CGAL::eSide::INTERIOR,
                              Vector_2(0, 0));
    a.CreateNewAssembly()->CreateNewSolid(box);
    tree->Activate(AssemblyItem(*tree, a, scene));
    ASSERT_EQ(windows.area->subWindowList().size(), 1);
    tree->SelectItem(Item(*tree, TreeItem::ITEM_SOLID, a, first, scene));
    // Unchanged since it was built: the window closes without a question.
    alpha.SetModifiedFlag(false);

    a.Clear();
    QCoreApplication::processEvents();
    // The closed window goes on the event loop's next turn, as in the program, before its document.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tree->Dump(), headings);
    EXPECT_EQ(tree->ItemCount(), 4u);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* file = tree->topLevelItem(0);
    ASSERT_EQ(file->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(file->child(i)->childCount(), 0) << file->child(i)->text(0).toStdString();
    EXPECT_TRUE(windows.area->subWindowList().isEmpty()) << "the assembly's window closed with it";

    JovAssembly* again = a.CreateNewAssembly();
    JovSolid* placed = again->CreateNewSolid(a.CreateNewShapeFoldable("Lid", 2, false));
    EXPECT_NE(Item(*tree, TreeItem::ITEM_SOLID, a, placed, again), nullptr);
    again->RemoveSolid(placed);
    EXPECT_EQ(Item(*tree, TreeItem::ITEM_SOLID, a, placed, again), nullptr);
    tree.reset();
    windows.CloseAll();
    documents.clear();
}

// The orders in which the tree and the documents go, and a listener that detaches itself from
// inside a notification: nothing reaches an object that is gone (the sanitizer build checks).
TEST(ModelTreeLifetime, DocumentsAndTreeGoInEitherOrder)
{
    for (const bool treeFirst : {true, false})
    {
        auto tree = std::make_unique<CModelTreeCtrl>();
        auto alpha = NewDocument("Alpha");
        JovFactory& a = alpha->GetFactory();
        JovShapeFoldable* box = a.CreateNewShapeFoldable("Box", 1, false);
        JovAssembly* scene = a.CreateNewAssembly();
        scene->CreateNewSolid(box);
        auto bar = std::make_unique<CModelViewBar>("Model Explorer", nullptr, tree.release());
        if (treeFirst)
        {
            bar.reset();
            scene->CreateNewSolid(box);
            a.CreateNewShapeFoldable("Late", 2, false);
            a.RemoveAssembly(scene->GetId());
            alpha.reset();
        }
        else
        {
            alpha.reset();
            EXPECT_EQ(bar->GetTree()->topLevelItemCount(), 0);
            bar.reset();
        }
        EXPECT_EQ(CModelTreeCtrl::GetInstance() != nullptr, true);
        delete CModelTreeCtrl::GetInstance();
    }
}

namespace
{
// Detaches itself (and a second listener) when told of a new shape.
class Leaving : public JovFactoryListener, public JovAssemblyListener
{
public:
    void OnAttached(JovFactory*) override {}
    void OnShapeAdded(JovFactory* factory, JovShape*) override
    {
        ++told;
        factory->DetachListener(this);
        if (other != nullptr)
            factory->DetachListener(other);
    }
    void OnAssemblyAdded(JovFactory*, JovAssembly*) override {}
    void OnFactoryDestroyed(JovFactory*) override {}
    void OnEntityRemoved(JovFactory*, JovEntity*) override {}
    void OnAssemblyRemoved(JovFactory*, JovAssembly*) override {}
    void OnNameChanged(JovFactory*, JovEntity*) override {}
    void OnModifications(JovFactory*) override {}
    void OnSolidAdded(JovAssembly* assembly, JovSolid*) override
    {
        ++told;
        assembly->DetachListener(this);
        if (other != nullptr)
            assembly->DetachListener(other);
    }
    void OnStepAdded(const unsigned int&, const unsigned int&) override {}
    void OnStepRemoved(const unsigned int&, const unsigned int&) override {}

    Leaving* other = nullptr;
    int told = 0;
};
} // namespace

TEST(ModelTreeLifetime, AListenerDetachingInsideANotification)
{
    JovFactory design;
    JovAssembly* scene = design.CreateNewAssembly();
    Leaving first;
    Leaving second;
    Leaving third;
    first.other = &second;
    for (Leaving* listener : {&first, &second, &third})
    {
        design.AttachListener(listener);
        scene->AttachListener(listener);
    }
    JovShapeFoldable* box = design.CreateNewShapeFoldable("Box", 1, false);
    scene->CreateNewSolid(box);
    // The first detached the second before its turn: the second is not told; the third is.
    EXPECT_EQ(first.told, 2);
    EXPECT_EQ(second.told, 0);
    EXPECT_EQ(third.told, 2);
    design.CreateNewShapeFoldable("Lid", 2, false);
    EXPECT_EQ(first.told + second.told + third.told, 4);
}

// A block freed while every other block of the pool is in use goes back to the pool and is the
// next one given out (the tree frees its rows and index entries this way when a design closes).
TEST(BlockPool, AFreedBlockIsGivenOutAgain)
{
    _3DTree::BlockPool pool(sizeof(double));
    std::vector<void*> blocks;
    // The pool's first chunk, to its last block.
    for (int i = 0; i < 32; ++i)
        blocks.push_back(pool.Allocate(sizeof(double)));
    void* last = blocks.back();
    _3DTree::BlockPool::Free(last);
    EXPECT_EQ(pool.Allocate(sizeof(double)), last);
    for (void* block : blocks)
        _3DTree::BlockPool::Free(block);
    std::vector<void*> again;
    for (int i = 0; i < 32; ++i)
        again.push_back(pool.Allocate(sizeof(double)));
    std::sort(blocks.begin(), blocks.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, blocks) << "every block came back once";
    for (void* block : again)
        _3DTree::BlockPool::Free(block);
}
