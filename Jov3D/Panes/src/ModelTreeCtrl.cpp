/*
 * Mirrors the followed documents as linked TreeItem nodes, with a TreeRow in the widget for a node
 * and an index from descriptor to node. OnAttached lays down a document's fixed branches; later
 * notices from factories and assemblies add nodes through AddItem, which finds the place by asking
 * CanContain and Excludes, or take them out through RemoveItem. Menu commands and drops change the
 * factory or assembly, not the nodes, so the tree changes when the notice comes back. Nodes go at
 * once, while rows of solids and dimensions may wait without a node until DropRemovedRows.
 */
#include <Jov3DPanes/ModelTreeCtrl.h>

#include "BlockPool.h"

#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/Jov3DDocTemplate.h>

#include <Jov3DViews/Jov3DViewAssembly.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovSolid.h>
#include <JovTools/JovVisitorTreeBuilder.h>

#include <JovMFCUtilities/CPath.h>

#include <Journal/CGlobalLog.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

using namespace JovEntities;
using _3DTree::TreeItem;
using _3DTree::TreeItemDescriptor;

namespace
{
// Lines of the tree written to the log with each removal: beyond them only a count, so that a
// bulk delete does not grow with the square of the tree.
constexpr std::size_t kLoggedDumpLines = 20;
// Removed rows of one parent below this share of its rows go one by one; from it on, the parent
// leaves the widget while they go, and comes back with the others.
constexpr int kBatchShare = 16;

const char* const kNoItem = "No tree item selected!";
const char* const kWrongItem = "NOT the expected tree item!";

// A string number that is not found gives an empty text, so a label or menu entry comes out blank
// instead of failing.
std::string Text(int number) { return LoadJov3DString(number).value_or(std::string()); }

// Runs body and turns whatever it throws into a log line, so that a listener call or a Qt event
// handler does not pass an exception on to its caller. Results set by the body before the throw
// remain: Drop still returns its done flag and GetViewAssembly its null view. OnEntityRemoved is
// not wrapped, because its throw is meant to reach the caller.
template <class Body>
void Guarded(const char* function, Body&& body)
{
    try
    {
        body();
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, function, std::string("Exception (") + function + ") : " + e.what());
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, function, std::string("Unknown exception (") + function + ")");
    }
}

// Gives null both for a missing entity and for one whose factory is not a JovFactory.
JovFactory* FactoryOf(JovNamedEntity* entity)
{
    return entity != nullptr ? dynamic_cast<JovFactory*>(entity->GetFactory()) : nullptr;
}

bool IsShapeAssembly(const JovShape* shape)
{
    return shape != nullptr && shape->GetCode() == JovEntity::CODE_SHAPE_ASSEMBLY;
}

// The picture of a shape item and of a solid item by the shape's code; 0 for other codes.
int ImageOf(int code, bool solid)
{
    // An extrusion, for example, gets picture 6 as a shape and 13 as a solid. A shape that stands
    // for an assembly gets 9 in both columns, the picture TreeItemAssembly uses too.
    static const struct
    {
        int code, shape, solid;
    } pictures[] = {{JovEntity::CODE_SHAPE_FOLDABLE, 3, 10},  {JovEntity::CODE_SHAPE_TESSELLATED, 4, 11},
                    {JovEntity::CODE_SHAPE_ASSET, 4, 11},     {JovEntity::CODE_SHAPE_REVOLUTION, 5, 12},
                    {JovEntity::CODE_SHAPE_EXTRUSION, 6, 13}, {JovEntity::CODE_SHAPE_REPETITION, 7, 14},
                    {JovEntity::CODE_SHAPE_COMPOSITE, 8, 15}, {JovEntity::CODE_SHAPE_ASSEMBLY, 9, 9}};
    for (const auto& picture : pictures)
        if (picture.code == code)
            return solid ? picture.solid : picture.shape;
    return 0;
}

// The table is indexed by TreeItem::Kind, so its order must follow the enum: 6 gives
// "TreeItem::ITEM_SHAPE". A new kind needs an entry here and a higher upper bound, or its name
// comes out empty.
const char* KindName(int kind)
{
    static const char* const names[] = {
        "TreeItem::ITEM_FILE",      "TreeItem::ITEM_2D",      "TreeItem::ITEM_ROOTSHAPE", "TreeItem::ITEM_ASSEMBLIES",
        "TreeItem::ITEM_ASSEMBLY",  "TreeItem::ITEM_ROOTSET", "TreeItem::ITEM_SHAPE",     "TreeItem::ITEM_SOLID",
        "TreeItem::ITEM_DIMENSION", "TreeItem::ITEM_GROUND"};
    return kind >= 0 && kind <= 9 ? names[kind] : "";
}

CJov3DDoc* DocumentOf(const JovFactory* factory)
{
    // The cast is unchecked: a factory given to the tree must have a CJov3DDoc, or nothing, as its
    // container.
    return factory != nullptr ? static_cast<CJov3DDoc*>(factory->GetContainer()) : nullptr;
}

// Appended in place: a description goes to the log with every removal.
void AppendDescriptionOf(std::string& text, int kind, const JovFactory* factory, const JovNamedEntity* named)
{
    // A solid "Lid" in a document titled "Box" gives "TreeItem::ITEM_SOLID > Box > Lid"; without
    // an entity the text ends after the title, and without a document after the kind.
    text += KindName(kind);
    if (const CJov3DDoc* document = DocumentOf(factory))
        text.append(" > ").append(document->GetTitle());
    if (named != nullptr)
        text.append(" > ").append(named->GetName());
}

std::string DescriptionOf(int kind, const JovFactory* factory, const JovNamedEntity* named)
{
    std::string text;
    AppendDescriptionOf(text, kind, factory, named);
    return text;
}

void AddCommand(QMenu& menu, int id, const std::string& text)
{
    QAction* action = menu.addAction(QString::fromStdString(text));
    // contextMenuEvent reads the id back from the chosen action and passes it to OnCommand.
    action->setData(id);
}

bool IsSolidOrDimension(int kind) { return kind == TreeItem::ITEM_SOLID || kind == TreeItem::ITEM_DIMENSION; }

unsigned int AssemblyIdOf(const TreeItem& item)
{
    if (const JovSolid* solid = item.GetSolid())
        return solid->GetAssemblyId();
    if (const JovDimension* dimension = item.GetDimension())
        return dimension->GetAssemblyId();
    // Stands for "no assembly". TreeItemAssembly tests the kind before it asks for the id, so this
    // value does not decide a place in the tree.
    return ~0u;
}

// ---- the item kinds

class TreeItemFile : public TreeItem
{
public:
    using TreeItem::TreeItem;
    int GetType() const override { return ITEM_FILE; }
    // The first sorting step of AddItem: whatever shares the factory goes into this branch, and
    // the children then decide further down. Files of other documents have another factory and
    // stay beside this one.
    bool CanContain(const TreeItem& q) const override { return q.GetFactory() == m_factory; }
    // A new file item therefore goes after the ones already there, which keeps documents in the
    // order they were attached.
    bool Excludes(const TreeItem&) const override { return true; }
    int GetImageIndex() const override { return 0; }
    std::string GetLabel() const override
    {
        const CJov3DDoc* document = GetDocument();
        if (document == nullptr)
            return std::string();
        // A document whose path yields no title, such as one without a path, shows its own title
        // instead.
        const std::string title = nsPath::CPath(document->GetPathName().c_str()).GetTitle();
        return title.empty() ? document->GetTitle() : title;
    }
    bool BuildContextMenu(QMenu& menu) const override
    {
        AddCommand(menu, CModelTreeCtrl::ID_NEW_ASSEMBLY, Text(278));
        AddCommand(menu, CModelTreeCtrl::ID_CLOSE_FILE, FormatJov3DString(192, GetLabel()));
        return true;
    }
};

class TreeItem2D : public TreeItem
{
public:
    using TreeItem::TreeItem;
    int GetType() const override { return ITEM_2D; }
    void Activate(CModelTreeCtrl&) override
    {
        if (CJov3DDoc* document = GetDocument())
            document->OnShow2DView();
    }
    bool CanContain(const TreeItem&) const override { return false; }
    // Sends the later branches and whatever belongs in them past this item, so the flat drawing
    // stays the first row of its document.
    bool Excludes(const TreeItem&) const override { return true; }
    int GetImageIndex() const override { return 1; }
    std::string GetLabel() const override { return Text(189); }
    bool BuildContextMenu(QMenu& menu) const override
    {
        AddCommand(menu, CModelTreeCtrl::ID_SHOW_2D, Text(190));
        AddCommand(menu, CModelTreeCtrl::ID_RELOAD_2D, Text(259));
        return true;
    }
};

class TreeItemShapeRoot : public TreeItem
{
public:
    using TreeItem::TreeItem;
    int GetType() const override { return ITEM_ROOTSHAPE; }
    bool CanContain(const TreeItem& q) const override { return q.GetType() == ITEM_SHAPE; }
    bool Excludes(const TreeItem& q) const override
    {
        const int kind = q.GetType();
        // These kinds must be excluded here, or AddItem would put them in front of "Parts" before
        // it looks at the assemblies branch that follows.
        return kind == ITEM_ASSEMBLIES || kind == ITEM_ASSEMBLY || IsSolidOrDimension(kind) || kind == ITEM_GROUND;
    }
    int GetImageIndex() const override { return 2; }
    std::string GetLabel() const override { return Text(110); }
};

class TreeItemAssemblies : public TreeItem
{
public:
    using TreeItem::TreeItem;
    int GetType() const override { return ITEM_ASSEMBLIES; }
    bool CanContain(const TreeItem& q) const override
    {
        const int kind = q.GetType();
        // Solids and dimensions are accepted although they belong one level deeper: AddItem goes
        // on with the assembly items below, which sort them by assembly id.
        return kind == ITEM_ASSEMBLY || IsSolidOrDimension(kind) || kind == ITEM_GROUND;
    }
    bool Excludes(const TreeItem&) const override { return false; }
    int GetImageIndex() const override { return 2; }
    std::string GetLabel() const override { return Text(276); }
    bool BuildContextMenu(QMenu& menu) const override
    {
        AddCommand(menu, CModelTreeCtrl::ID_NEW_ASSEMBLY, Text(279));
        return true;
    }
};

class TreeItemShape : public TreeItem
{
public:
    TreeItemShape(JovFactory* factory, JovShape* shape) : TreeItem(factory), m_shape(shape) {}
    int GetType() const override { return ITEM_SHAPE; }
    TreeItemDescriptor GetDescriptor() const override { return {ITEM_SHAPE, m_factory, m_shape, nullptr}; }
    void Activate(CModelTreeCtrl&) override
    {
        CJov3DDoc* document = GetDocument();
        if (document == nullptr || m_shape == nullptr)
            return;
        switch (m_shape->GetCode())
        {
        // A shape that stands for an assembly opens the view of that assembly, not a shape view;
        // when it has no assembly nothing happens.
        case JovEntity::CODE_SHAPE_ASSEMBLY:
            if (JovAssembly* assembly = static_cast<JovShapeAssembly*>(m_shape)->GetAssembly())
                document->ShowAssemblyView(assembly);
            break;
        case JovEntity::CODE_SHAPE_FOLDABLE:
        case JovEntity::CODE_SHAPE_TESSELLATED:
        case JovEntity::CODE_SHAPE_ASSET:
        case JovEntity::CODE_SHAPE_REVOLUTION:
        case JovEntity::CODE_SHAPE_EXTRUSION:
        case JovEntity::CODE_SHAPE_REPETITION:
        case JovEntity::CODE_SHAPE_COMPOSITE:
            document->ShowShapeView(m_shape);
            break;
        default:
            break;
        }
    }
    bool CanContain(const TreeItem&) const override { return false; }
    bool Excludes(const TreeItem& q) const override
    {
        // Ordinary shapes go to the end of "Parts". A new assembly shape goes before the first
        // assembly shape: with A, S1, B in the list, where S1 is one, a new S2 gives A, S2, S1, B.
        return !(IsShapeAssembly(m_shape) && IsShapeAssembly(q.GetShape()));
    }
    int GetImageIndex() const override { return m_shape ? ImageOf(m_shape->GetCode(), false) : 0; }
    std::string GetLabel() const override { return m_shape ? m_shape->GetName() : std::string(); }
    bool BuildContextMenu(QMenu& menu) const override
    {
        if (m_shape == nullptr)
            return false;
        // For a shape that stands for an assembly the menu holds the edit command alone: it is not
        // placed, duplicated or deleted from here.
        if (!IsShapeAssembly(m_shape))
        {
            AddCommand(menu, CModelTreeCtrl::ID_NEW_SOLID, Text(163));
            AddCommand(menu, CModelTreeCtrl::ID_DUPLICATE_SHAPE, FormatJov3DString(249, m_shape->GetName()));
            menu.addSeparator();
            AddCommand(menu, CModelTreeCtrl::ID_DELETE_SHAPE, FormatJov3DString(116, m_shape->GetName()));
            menu.addSeparator();
        }
        AddCommand(menu, CModelTreeCtrl::ID_EDIT_SHAPE, Text(165));
        return true;
    }
    JovShape* GetShape() const override { return m_shape; }

private:
    JovShape* m_shape;
};

class TreeItemAssembly : public TreeItem
{
public:
    TreeItemAssembly(JovFactory* factory, JovAssembly* assembly) : TreeItem(factory), m_assembly(assembly) {}
    int GetType() const override { return ITEM_ASSEMBLY; }
    // The key holds the assembly's address in the assembly field and leaves the entity null;
    // OnAssemblyAdded and OnAssemblyRemoved build the same form to find the item.
    TreeItemDescriptor GetDescriptor() const override { return {ITEM_ASSEMBLY, m_factory, nullptr, m_assembly}; }
    void Activate(CModelTreeCtrl&) override
    {
        if (CJov3DDoc* document = GetDocument())
            document->ShowAssemblyView(m_assembly);
    }
    bool CanContain(const TreeItem& q) const override
    {
        // Solids and dimensions are matched by assembly id, not by address. Ids need to be
        // distinct within one document only, as the file item has already kept other documents'
        // items out.
        return IsSolidOrDimension(q.GetType()) && m_assembly != nullptr && AssemblyIdOf(q) == m_assembly->GetId();
    }
    bool Excludes(const TreeItem& q) const override
    {
        // Only a solid or dimension of another assembly is sent past this item. Another assembly
        // is not excluded, so a new one is placed before the first and the newest stands on top.
        return IsSolidOrDimension(q.GetType()) && (m_assembly == nullptr || AssemblyIdOf(q) != m_assembly->GetId());
    }
    int GetImageIndex() const override { return 9; }
    std::string GetLabel() const override { return m_assembly ? m_assembly->GetName() : std::string(); }
    bool BuildContextMenu(QMenu& menu) const override
    {
        AddCommand(menu, CModelTreeCtrl::ID_SHOW_3D, Text(191));
        // The last assembly of a document stays.
        if (m_assembly != nullptr && m_factory != nullptr && m_factory->GetAssemblies().size() >= 2)
            AddCommand(menu, CModelTreeCtrl::ID_REMOVE_ASSEMBLY, FormatJov3DString(280, m_assembly->GetName()));
        return true;
    }
    JovAssembly* GetAssembly() const override { return m_assembly; }

private:
    JovAssembly* m_assembly;
};

class TreeItemSolid : public TreeItem
{
public:
    // The assembly that lists the solid; an item goes before its assembly does.
    TreeItemSolid(JovFactory* factory, JovSolid* solid, const JovAssembly* assembly)
        : TreeItem(factory), m_solid(solid), m_assembly(assembly)
    {
    }
    int GetType() const override { return ITEM_SOLID; }
    // The assembly is part of the key because OnSolidRemoved looks the solid up together with the
    // assembly that sent the notice.
    TreeItemDescriptor GetDescriptor() const override { return {ITEM_SOLID, m_factory, m_solid, m_assembly}; }
    void Activate(CModelTreeCtrl& tree) override
    {
        CJov3DDoc* document = GetDocument();
        if (document == nullptr || m_solid == nullptr)
            return;
        // FindAssemblyView opens the view when none shows this assembly yet. Its frame is brought
        // to the front before the solid is selected in it.
        if (CJov3DViewAssembly* view = tree.FindAssemblyView(document, m_solid->GetAssemblyId()))
        {
            if (CJov3DDocManager* manager = CJov3DDocManager::Get())
                manager->ActivateFrame(view);
            document->SelectSolidInView(m_solid, view);
        }
    }
    bool CanContain(const TreeItem&) const override { return false; }
    bool Excludes(const TreeItem& q) const override
    {
        // Another solid is not excluded, so a new solid goes before the first one, newest on top.
        // Dimensions pass all solids and end up below them.
        return q.GetType() == ITEM_DIMENSION || q.GetType() == ITEM_GROUND;
    }
    int GetImageIndex() const override
    {
        // The picture follows the shape the solid is made from; a solid without a shape gets
        // picture 0.
        return m_solid && m_solid->GetShape() ? ImageOf(m_solid->GetShape()->GetCode(), true) : 0;
    }
    std::string GetLabel() const override { return m_solid ? m_solid->GetName() : std::string(); }
    bool BuildContextMenu(QMenu& menu) const override
    {
        if (m_solid == nullptr)
            return false;
        const std::string& name = m_solid->GetName();
        AddCommand(menu, CModelTreeCtrl::ID_DELETE_SOLID, FormatJov3DString(116, name));
        menu.addSeparator();
        AddCommand(menu, CModelTreeCtrl::ID_HIDE_SOLID, FormatJov3DString(347, name));
        AddCommand(menu, CModelTreeCtrl::ID_SHOW_SOLID, FormatJov3DString(348, name));
        AddCommand(menu, CModelTreeCtrl::ID_DUPLICATE_SOLID, FormatJov3DString(349, name));
        menu.addSeparator();
        AddCommand(menu, CModelTreeCtrl::ID_EDIT_SOLID, FormatJov3DString(166, name));
        return true;
    }
    JovSolid* GetSolid() const override { return m_solid; }

private:
    JovSolid* m_solid;
    const JovAssembly* m_assembly;
};

class TreeItemDimension : public TreeItem
{
public:
    TreeItemDimension(JovFactory* factory, JovDimension* dimension) : TreeItem(factory), m_dimension(dimension) {}
    int GetType() const override { return ITEM_DIMENSION; }
    // No assembly in this key: OnEntityRemoved is given the factory and the entity alone and must
    // be able to build the same one.
    TreeItemDescriptor GetDescriptor() const override { return {ITEM_DIMENSION, m_factory, m_dimension, nullptr}; }
    void Activate(CModelTreeCtrl& tree) override
    {
        CJov3DDoc* document = GetDocument();
        if (document == nullptr || m_dimension == nullptr)
            return;
        if (CJov3DViewAssembly* view = tree.FindAssemblyView(document, m_dimension->GetAssemblyId()))
        {
            if (CJov3DDocManager* manager = CJov3DDocManager::Get())
                manager->ActivateFrame(view);
            document->EditDimension(m_dimension, view);
        }
    }
    bool CanContain(const TreeItem&) const override { return false; }
    // A solid is put before the first dimension, while a further dimension goes to the end. Adding
    // D1, S1, D2, S2 to an empty assembly gives S2, S1, D1, D2.
    bool Excludes(const TreeItem& q) const override { return q.GetType() != ITEM_SOLID; }
    int GetImageIndex() const override { return 17; }
    std::string GetLabel() const override { return m_dimension ? m_dimension->GetName() : std::string(); }
    bool BuildContextMenu(QMenu& menu) const override
    {
        if (m_dimension == nullptr)
            return false;
        AddCommand(menu, CModelTreeCtrl::ID_EDIT_DIMENSION, Text(165));
        AddCommand(menu, CModelTreeCtrl::ID_DELETE_DIMENSION, FormatJov3DString(116, m_dimension->GetName()));
        return true;
    }
    JovDimension* GetDimension() const override { return m_dimension; }

private:
    JovDimension* m_dimension;
};

// A row of the widget. Its label, the item it shows (null once the item is gone and the row waits
// for the batch) and its picture are members rather than item data, which Qt keeps in lists of
// its own: a row costs fewer allocations to make and to free. The label is kept in UTF-8 (a short
// name needs no heap block) and converted when the view asks for it.
class TreeRow : public QTreeWidgetItem
{
public:
    // The type number marks the rows made here; RowOf relies on it for its unchecked cast.
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    TreeRow(TreeItem* item, int image) : QTreeWidgetItem(kType), m_item(item), m_image(image) {}
    // Rows come from their tree's pool and go back to it.
    static void* operator new(std::size_t size, _3DTree::BlockPool& pool) { return pool.Allocate(size); }
    // The language calls this form when a constructor throws after the matching operator new. The
    // block's header names its pool, so the pool argument is not needed to give it back.
    static void operator delete(void* row, _3DTree::BlockPool&) noexcept { _3DTree::BlockPool::Free(row); }
    static void operator delete(void* row) noexcept { _3DTree::BlockPool::Free(row); }

    QVariant data(int column, int role) const override
    {
        if (column == 0)
            switch (role)
            {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return QString::fromStdString(m_label);
            case Qt::UserRole:
                // The address reads as 0 once the row's item is gone.
                return QVariant::fromValue(reinterpret_cast<quintptr>(m_item));
            case Qt::UserRole + 1:
                return m_image;
            default:
                break;
            }
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override
    {
        if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        {
            // Other roles, such as the background set by SetDropHighlight, stay in Qt's own item
            // data.
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        std::string label = value.toString().toStdString();
        // An unchanged label ends here without a signal, which keeps RefreshLabels cheap for the
        // view although it sets the text of the whole tree.
        if (label == m_label)
            return;
        m_label = std::move(label);
        // The base class is not called for the label, so the view must be told here or it would go
        // on showing the old text.
        emitDataChanged();
    }

    std::string m_label;
    TreeItem* m_item;
    int m_image;
    // Rows below this one whose items are gone.
    int m_staleChildren = 0;
};

TreeRow* RowOf(const QTreeWidgetItem* handle)
{
    // Gives null for no row and for a row of another type, so callers can pass the result of
    // itemAt or currentItem straight in.
    return handle != nullptr && handle->type() == TreeRow::kType
               ? static_cast<TreeRow*>(const_cast<QTreeWidgetItem*>(handle))
               : nullptr;
}

bool IsStale(const QTreeWidgetItem* handle)
{
    const TreeRow* row = RowOf(handle);
    // No row at all does not count as stale; only a row that has lost its item does.
    return row != nullptr && row->m_item == nullptr;
}

bool IsWithin(const QTreeWidgetItem* row, const QTreeWidgetItem* top)
{
    // A row counts as within itself, so this is also true when row and top are the same; a null
    // row is within nothing.
    for (; row != nullptr; row = row->parent())
        if (row == top)
            return true;
    return false;
}

// The removal line goes to the log with every removed item: the names it is filed under are made
// once, not for each line. The caller builds the line only when the log writes.
void LogRemoval(const std::string& line)
{
    static const std::string file = __FILE__;
    static const std::string function = "_3DTree::TreeItem::Remove";
    Journal::CGlobalLog::writeLog(file, __LINE__, function, nsCLog::INFO, line);
}

QPointer<CModelTreeCtrl>& Instance()
{
    // A QPointer turns null by itself when the widget is destroyed, so GetInstance does not hand
    // out a tree that is gone.
    static QPointer<CModelTreeCtrl> instance;
    return instance;
}

// Every item below an item (not the item itself), without recursion: a long sibling chain must
// not exhaust the stack.
void CollectBelow(const TreeItem* item, std::vector<TreeItem*>& below)
{
    if (item->m_firstChild == nullptr)
        return; // a leaf, most removals: nothing to allocate
    // Holds the first items of sibling chains still to be walked. For children A and B, where A
    // has a1 and a2, the result is A, B, a1, a2: a parent comes before its own children.
    std::vector<TreeItem*> chains{item->m_firstChild};
    while (!chains.empty())
    {
        TreeItem* chain = chains.back();
        chains.pop_back();
        for (TreeItem* child = chain; child != nullptr; child = child->m_next)
        {
            below.push_back(child);
            if (child->m_firstChild != nullptr)
                chains.push_back(child->m_firstChild);
        }
    }
}

// Deletes an item with every item below it.
void DeleteSubtree(TreeItem* item)
{
    // The items below are gathered first, because the links that lead to them are stored in the
    // items being deleted. The siblings of the item itself are not touched.
    std::vector<TreeItem*> below;
    CollectBelow(item, below);
    delete item;
    for (TreeItem* child : below)
        delete child;
}
} // namespace

// The pools serve the objects made and freed with each solid; they go with the tree, after every
// row and item.
struct CModelTreeCtrl::Store
{
    using Entry = std::pair<const TreeItemDescriptor, TreeItem*>;

    // Blocks are as large as the largest class listed, so these kinds all fit. A new item class
    // belongs in this list; if it were larger than the blocks, BlockPool::Allocate would take it
    // from the heap.
    _3DTree::BlockPool items{
        std::max({sizeof(TreeItemFile), sizeof(TreeItem2D), sizeof(TreeItemShapeRoot), sizeof(TreeItemAssemblies),
                  sizeof(TreeItemShape), sizeof(TreeItemAssembly), sizeof(TreeItemSolid), sizeof(TreeItemDimension)})};
    _3DTree::BlockPool rows{sizeof(TreeRow)};
    // An entry with the links and hash its node keeps.
    _3DTree::BlockPool entries{sizeof(Entry) + 2 * sizeof(void*)};
    // Declared after entries because members are destroyed in reverse order: the index must give
    // its nodes back while their pool still stands. The bucket array is not a single object and
    // comes from the heap, as does a node that does not fit a block.
    std::unordered_map<TreeItemDescriptor, TreeItem*, _3DTree::TreeItemDescriptorHash,
                       std::equal_to<TreeItemDescriptor>, _3DTree::PoolAllocator<Entry>>
        index{0, _3DTree::TreeItemDescriptorHash(), std::equal_to<TreeItemDescriptor>(),
              _3DTree::PoolAllocator<Entry>(entries)};
};

// ---- _3DTree

namespace _3DTree
{
std::string TreeItemDescriptor::GetDescription() const
{
    // Only these kinds keep an entity in the descriptor. It is read through its address, so the
    // entity must still exist when the description is made.
    const auto* named = kind == TreeItem::ITEM_SHAPE || IsSolidOrDimension(kind)
                            ? dynamic_cast<const JovNamedEntity*>(static_cast<const JovEntity*>(entity))
                            : nullptr;
    return DescriptionOf(kind, factory, named);
}

std::size_t TreeItemDescriptorHash::operator()(const TreeItemDescriptor& d) const
{
    // Covers the same four fields as operator==, so equal descriptors get equal hashes. A field
    // added to the comparison may stay out of the hash, but not the other way round.
    std::size_t h = std::hash<const void*>()(d.factory);
    h = h * 31 + std::hash<const void*>()(d.entity);
    h = h * 31 + std::hash<const void*>()(d.assembly);
    return h * 31 + d.kind;
}

void* TreeItem::operator new(std::size_t size, BlockPool& pool) { return pool.Allocate(size); }

// Needed for a constructor that throws after the pool's operator new; both forms of delete find
// the pool through the block's header.
void TreeItem::operator delete(void* item, BlockPool&) noexcept { BlockPool::Free(item); }

void TreeItem::operator delete(void* item) noexcept { BlockPool::Free(item); }

TreeItemDescriptor TreeItem::GetDescriptor() const
{
    // Kind and factory are enough for the file, drawing, parts and assemblies items because a
    // document has one of each. A second one would take over the index entry of the first.
    return {static_cast<unsigned char>(GetType()), m_factory, nullptr, nullptr};
}

CJov3DDoc* TreeItem::GetDocument() const { return DocumentOf(m_factory); }

std::string TreeItem::GetDescription() const
{
    std::string text;
    AppendDescription(text);
    return text;
}

void TreeItem::AppendDescription(std::string& text) const
{
    // Assembly items are not asked for their name, so their description ends with the document's
    // title.
    const JovNamedEntity* named = nullptr;
    if (GetShape() != nullptr)
        named = GetShape();
    else if (GetSolid() != nullptr)
        named = GetSolid();
    else if (GetDimension() != nullptr)
        named = GetDimension();
    AppendDescriptionOf(text, GetType(), m_factory, named);
}

void TreeItem::Dump(std::ostream& out, const std::string& indent, std::size_t* maxLines) const
{
    // Siblings are walked in a loop and children by recursion, so the stack grows with the depth
    // of the tree and not with the number of solids.
    for (const TreeItem* item = this; item != nullptr; item = item->m_next)
    {
        if (maxLines != nullptr)
        {
            // The counter is shared by all levels through the pointer. With 3 lines left, a file,
            // its drawing and its parts branch are written, and then each level stops here as the
            // calls return.
            if (*maxLines == 0)
                return;
            --*maxLines;
        }
        out << indent << item->GetDescription() << '\n';
        if (item->m_firstChild != nullptr)
            item->m_firstChild->Dump(out, indent + "    ", maxLines);
    }
}
} // namespace _3DTree

// ---- CModelTreeCtrl

CModelTreeCtrl::CModelTreeCtrl(QWidget* parent) : QTreeWidget(parent), m_store(std::make_unique<Store>())
{
    setObjectName(QString::number(kControlId));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // the label editor never opens
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetImageLists(160, 158);
    // The tree made last takes over as the one that documents attach to; an earlier one keeps the
    // factories it already follows.
    Instance() = this;
    CJov3DDoc::SetModelTree(this);
    // The default prompt keeps a pointer to the tree, which is sound because the function is a
    // member and goes with it.
    m_openFilePrompt = [this](const std::string& filter) {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QString::fromStdString(filter), nullptr,
                                            QFileDialog::ReadOnly)
            .toStdString();
    };
}

CModelTreeCtrl::~CModelTreeCtrl()
{
    // An older tree that goes after a newer one was made must leave the newer one registered.
    if (Instance() == this)
    {
        Instance() = nullptr;
        CJov3DDoc::SetModelTree(nullptr);
    }
    // The factories still standing (and their assemblies) must not tell a tree that is gone.
    for (const auto& [assembly, factory] : m_assemblies)
        assembly->DetachListener(this);
    // Both containers hold only what still stands: OnFactoryDestroyed and OnAssemblyRemoved take
    // out what has gone before. An entry left behind would make these loops call a destroyed
    // object.
    for (JovFactory* factory : m_factories)
        factory->DetachListener(this);
    if (m_first != nullptr)
        DeleteSubtree(m_first);
    clear(); // the rows, while their pool stands
}

// Rows that wait for their removal are not counted, as their items have already left the index.
std::size_t CModelTreeCtrl::ItemCount() const { return m_store->index.size(); }

CModelTreeCtrl* CModelTreeCtrl::GetInstance()
{
    if (Instance().isNull())
        new CModelTreeCtrl(); // registers itself; the pane that shows it takes it over
    return Instance().data();
}

void CModelTreeCtrl::SetImageLists(int normalBitmap, int stateBitmap)
{
    // One strip of 16-pixel images; white is transparent.
    QPixmap strip(QString(":/bitmaps/%1").arg(normalBitmap));
    // Without the picture in the resources the icon size stays as the style sets it.
    if (!strip.isNull())
        setIconSize(QSize(16, 16));
    (void)stateBitmap; // Qt items have no state pictures; the state image 3 shows nothing more
}

void CModelTreeCtrl::SetOpenFilePrompt(std::function<std::string(const std::string&)> prompt)
{
    // An empty function is allowed: "Reload 2D file" then behaves as if the prompt had been
    // cancelled.
    m_openFilePrompt = std::move(prompt);
}

// ---- the linked items

void CModelTreeCtrl::LinkBefore(TreeItem* q, TreeItem* r)
{
    // Puts q directly in front of r under the same parent: A, r becomes A, q, r. When r was the
    // first of its chain, the parent's first child, or m_first at the top level, moves to q. r's
    // own back link is changed last because the tests before it still need the old value.
    q->m_parent = r->m_parent;
    q->m_next = r;
    q->m_previous = r->m_previous;
    if (r->m_previous != nullptr)
        r->m_previous->m_next = q;
    else if (r->m_parent != nullptr)
        r->m_parent->m_firstChild = q;
    else
        m_first = q;
    r->m_previous = q;
}

void CModelTreeCtrl::AddItem(TreeItem* q)
{
    q->m_key = q->GetDescriptor();
    // An item filed with a key already in use takes the entry over. Callers that may be told
    // twice, such as OnShapeAdded, look the key up before they make an item.
    m_store->index[q->m_key] = q;
    if (m_first == nullptr)
    {
        m_first = q;
        InsertIntoTree(q);
        return;
    }
    // Goes down one level per turn. A solid of assembly 1 enters its file item, passes the drawing
    // and the parts branch, enters the assemblies branch, passes the assemblies with other ids and
    // ends below assembly 1.
    TreeItem* p = m_first;
    for (;;)
    {
        TreeItem* container = nullptr;
        if (p->CanContain(*q))
            container = p;
        else
        {
            // At each sibling r the question whether q goes before r comes first, and only then
            // whether the next sibling can hold q. An item kind must therefore exclude whatever
            // belongs inside a later sibling, or q would be placed too early in the chain.
            for (TreeItem* r = p;; r = r->m_next)
            {
                if (!r->Excludes(*q))
                {
                    LinkBefore(q, r);
                    InsertIntoTree(q);
                    return;
                }
                // Every sibling excluded q and none can hold it, so it becomes the last of this
                // chain. A solid whose assembly has no item ends up beside the assemblies in this
                // way.
                if (r->m_next == nullptr)
                {
                    q->m_parent = r->m_parent;
                    q->m_previous = r;
                    r->m_next = q;
                    InsertIntoTree(q);
                    return;
                }
                if (r->m_next->CanContain(*q))
                {
                    container = r->m_next;
                    break;
                }
            }
        }
        // Provisional while the container has children: the next turn works among them and sets
        // the parent again from the neighbour it finds.
        q->m_parent = container;
        if (container->m_firstChild != nullptr)
        {
            p = container->m_firstChild;
            if (container->m_handle != nullptr)
                container->m_handle->setExpanded(true);
            continue;
        }
        // The first child needs no neighbours; its links stay null as the constructor left them.
        container->m_firstChild = q;
        InsertIntoTree(q);
        if (container->m_handle != nullptr)
            container->m_handle->setExpanded(true);
        return;
    }
}

void CModelTreeCtrl::InsertIntoTree(TreeItem* item)
{
    auto* handle = new (m_store->rows) TreeRow(item, item->GetImageIndex());
    handle->m_label = item->GetLabel(); // not in the widget yet: nothing to tell
    // The item must be linked before this call, as parent and previous item give the row its
    // place: behind a previous row at index 2 the new one gets index 3, and without a previous
    // item index 0.
    QTreeWidgetItem* parent = item->m_parent != nullptr ? item->m_parent->m_handle : nullptr;
    const QTreeWidgetItem* after = item->m_previous != nullptr ? item->m_previous->m_handle : nullptr;
    if (parent != nullptr)
        parent->insertChild(after ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(after)) + 1 : 0, handle);
    else
        insertTopLevelItem(after ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(after)) + 1 : 0, handle);
    item->m_handle = handle;
}

TreeItem* CModelTreeCtrl::FindItem(const TreeItemDescriptor& descriptor) const
{
    const auto it = m_store->index.find(descriptor);
    return it == m_store->index.end() ? nullptr : it->second;
}

TreeItem* CModelTreeCtrl::ItemOf(const QTreeWidgetItem* handle) const
{
    const TreeRow* row = RowOf(handle);
    // A row waiting for its removal gives null, so clicks, drags and commands treat it like empty
    // space.
    return row != nullptr ? row->m_item : nullptr;
}

bool CModelTreeCtrl::RemoveItem(const TreeItemDescriptor& descriptor)
{
    // The index stands for the sibling walk: a bulk delete stays linear.
    const auto it = m_store->index.find(descriptor);
    if (it == m_store->index.end())
        return false;
    TreeItem* item = it->second;
    // The item's own entry goes here, since Remove clears only the entries of the items below it.
    // The iterator is not used after this, so the item is read from it first.
    m_store->index.erase(it);
    Remove(item);
    return true;
}

void CModelTreeCtrl::Remove(TreeItem* item)
{
    // Takes the item out of its chain together with everything below it; the items below keep
    // their links among themselves until they are deleted.
    if (item->m_previous != nullptr)
        item->m_previous->m_next = item->m_next;
    else if (item->m_parent != nullptr)
        item->m_parent->m_firstChild = item->m_next;
    else
        m_first = item->m_next;
    if (item->m_next != nullptr)
        item->m_next->m_previous = item->m_previous;
    item->m_next = nullptr;
    item->m_previous = nullptr;

    // Every item below goes from the index with the item, under the key it was filed with: the
    // index must never keep an item that is deleted.
    std::vector<TreeItem*> below;
    CollectBelow(item, below);
    // An entry is erased only while it still leads to this child, because AddItem may have given
    // the same key to a later item.
    for (TreeItem* child : below)
        if (const auto it = m_store->index.find(child->m_key); it != m_store->index.end() && it->second == child)
            m_store->index.erase(it);
    // The description reads the names of the entity and the document, so both must still exist
    // when an item is removed while the log is writing.
    if (Journal::CGlobalLog::IsWriting())
    {
        m_logLine.assign("Removing TreeItem : ");
        item->AppendDescription(m_logLine);
        LogRemoval(m_logLine);
    }
    if (m_dragged == item->m_handle || m_dropTarget == item->m_handle || m_highlighted == item->m_handle ||
        m_pressed == item->m_handle)
    {
        m_dragging = false;
        m_dragged = m_dropTarget = m_highlighted = m_pressed = nullptr;
    }
    // Only a solid or dimension row with a parent and nothing below it may wait for the batch. The
    // batch counts on this: freeing a stale row must not take live rows with it.
    if (item->m_handle != nullptr && item->m_firstChild == nullptr && IsSolidOrDimension(item->GetType()) &&
        item->m_handle->parent() != nullptr && item->m_handle->childCount() == 0)
        DeferRowRemoval(item->m_handle);
    else
    {
        // Pending rows go first, because m_rowParents may list this row or one below it and would
        // be left with a freed address. The flush can also give this item a new row through
        // ReplaceRowOf, so m_handle is read only afterwards.
        DropRemovedRows();
        delete item->m_handle; // with the nodes below it
    }
    // Last, since the item's row and links are needed up to here. A row kept for the batch has
    // already let go of its item.
    DeleteSubtree(item);
}

void CModelTreeCtrl::DeferRowRemoval(QTreeWidgetItem* handle)
{
    TreeRow* row = RowOf(handle);
    TreeRow* parent = RowOf(handle->parent());
    // From here on the row counts as stale, and ItemOf no longer leads to the item that is about
    // to be deleted.
    row->m_item = nullptr;
    // The parent is listed when its first row goes stale, so it appears once in the batch. Three
    // solids removed from one assembly give a count of 3, one listed parent and one queued call.
    if (parent->m_staleChildren++ == 0)
        m_rowParents.push_back(parent);
    // The first stale row of the whole tree queues the flush. Because the tree is the context
    // object, Qt drops the call if the tree is destroyed before it runs.
    if (m_staleRows++ == 0)
        QMetaObject::invokeMethod(
            this, [this] { DropRemovedRows(); }, Qt::QueuedConnection);
}

void CModelTreeCtrl::DropRemovedRows()
{
    // The queued call may come after Remove has already flushed the rows; it then has nothing to
    // do.
    if (m_staleRows == 0)
        return;
    m_staleRows = 0;
    std::vector<QTreeWidgetItem*> parents;
    // Count and list are emptied before any row is touched, so a call that comes in through a
    // signal of the widget does not handle the same parents again.
    parents.swap(m_rowParents);
    // A press or drag may have met a row after its item went.
    if (IsStale(m_dragged) || IsStale(m_dropTarget) || IsStale(m_highlighted) || IsStale(m_pressed))
    {
        m_dragging = false;
        m_dragged = m_dropTarget = m_highlighted = m_pressed = nullptr;
    }
    // Taking a parent out and putting it back can move the view, so the scroll position is set
    // again at the end.
    const int scrolled = verticalScrollBar()->value();
    // A listed parent stays valid while the others are handled: the rows freed on the way are
    // stale ones without children, and a replaced parent is the one being handled.
    for (QTreeWidgetItem* parent : parents)
        DropStaleRowsOf(parent);
    verticalScrollBar()->setValue(scrolled);
}

void CModelTreeCtrl::DropStaleRowsOf(QTreeWidgetItem* parent)
{
    const int stale = std::exchange(RowOf(parent)->m_staleChildren, 0);
    const int count = parent->childCount();
    // With 1000 rows below the parent, 62 stale ones are deleted singly (62 * 16 = 992) and 63 go
    // by the batch (63 * 16 = 1008). The product is taken in long long so that a large count
    // cannot overflow.
    if (static_cast<long long>(stale) * kBatchShare < count)
    {
        // Runs from the back so that a deletion does not shift the rows still to be checked, and
        // ends as soon as the counted number has gone.
        for (int i = count - 1, left = stale; i >= 0 && left > 0; --i)
            if (IsStale(parent->child(i)))
            {
                delete parent->child(i);
                --left;
            }
        return;
    }
    // Nothing stays below the parent, so there is no view state of children to keep and the whole
    // row can be exchanged.
    if (stale == count)
    {
        ReplaceRowOf(parent);
        return;
    }
    // Taking the parent out forgets the view's state of the rows that stay: keep it by hand.
    QTreeWidgetItem* current = currentItem();
    const bool currentSelected = current != nullptr && current->isSelected();
    const bool currentBelow = IsWithin(current, parent);
    // Read before any row is deleted; afterwards current may point to a freed row and must not be
    // looked into.
    const bool currentStale = IsStale(current);
    std::vector<QTreeWidgetItem*> expanded;
    // Collects the expanded rows from the parent downwards. Stale rows are passed over because
    // their addresses will be invalid when the list is used.
    std::vector<QTreeWidgetItem*> walk{parent};
    while (!walk.empty())
    {
        QTreeWidgetItem* row = walk.back();
        walk.pop_back();
        if (row->childCount() == 0)
            continue;
        if (row->isExpanded())
            expanded.push_back(row);
        for (int i = 0; i < row->childCount(); ++i)
            if (!IsStale(row->child(i)))
                walk.push_back(row->child(i));
    }
    // Out of the widget, the stale rows leave one by one from the front of the parent's list,
    // without a notification of the view each and without moving the others.
    QTreeWidgetItem* above = parent->parent();
    const int at = above != nullptr ? above->indexOfChild(parent) : indexOfTopLevelItem(parent);
    if (above != nullptr)
        above->takeChild(at);
    else
        takeTopLevelItem(at);
    QList<QTreeWidgetItem*> kept;
    kept.reserve(count - stale);
    // Deleting a child also takes it out of its parent's list, so both branches shorten the list
    // by one and the loop ends. The rows that stay keep their order in kept.
    while (parent->childCount() > 0)
    {
        QTreeWidgetItem* first = parent->child(0);
        if (IsStale(first))
            delete first;
        else
            kept.push_back(parent->takeChild(0));
    }
    parent->addChildren(kept);
    if (above != nullptr)
        above->insertChild(at, parent);
    else
        insertTopLevelItem(at, parent);
    // Expansion is kept by the view, not by the row, so it can be set only after the parent is
    // back in the widget.
    for (QTreeWidgetItem* row : expanded)
        row->setExpanded(true);
    // A current row that went leaves its parent current, as Qt does when all rows go at once.
    if (currentBelow && currentStale)
        setCurrentItem(parent, 0, QItemSelectionModel::NoUpdate);
    else if (currentBelow)
        setCurrentItem(current, 0,
                       currentSelected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
}

void CModelTreeCtrl::ReplaceRowOf(QTreeWidgetItem* parent)
{
    // Every row below goes: a new row takes the parent's place, and the old one goes with its rows
    // at once. Qt deletes rows below a row it removes without telling the view of each, while any
    // way of taking rows out of a row that stays walks them one by one.
    TreeRow* old = RowOf(parent);
    auto* row = new (m_store->rows) TreeRow(old->m_item, old->m_image);
    // The assignment copies neither the children nor the members TreeRow adds. Item and picture
    // came through the constructor, the label follows below, and the count of stale rows starts at
    // 0.
    static_cast<QTreeWidgetItem&>(*row) = *old; // its data and flags
    row->m_label = old->m_label;
    QTreeWidgetItem* current = currentItem();
    const bool currentBelow = IsWithin(current, parent);
    // Selection passes to the new row only if the parent itself was current and selected. A
    // removed solid that was selected leaves its parent current but not selected.
    const bool currentSelected = currentBelow && current == parent && current->isSelected();
    const bool expanded = parent->isExpanded();
    // A press or drag that rests on the parent goes on with the new row, as the old address is
    // freed below.
    for (QTreeWidgetItem** held : {&m_pressed, &m_dragged, &m_dropTarget, &m_highlighted})
        if (*held == parent)
            *held = row;
    // The item must point to the new row before the old one goes; later inserts and label changes
    // work through m_handle.
    if (old->m_item != nullptr)
        old->m_item->m_handle = row;
    QTreeWidgetItem* above = parent->parent();
    // The place is read before the deletion and stays right for the insertion, since only the row
    // at this index leaves.
    const int at = above != nullptr ? above->indexOfChild(parent) : indexOfTopLevelItem(parent);
    delete parent;
    if (above != nullptr)
        above->insertChild(at, row);
    else
        insertTopLevelItem(at, row);
    row->setExpanded(expanded);
    // A current row that went leaves its parent current, as Qt does when all rows go at once.
    if (currentBelow)
        setCurrentItem(row, 0, currentSelected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
}

void CModelTreeCtrl::LogDump() const
{
    if (!Journal::CGlobalLog::IsWriting())
        return;
    std::ostringstream out;
    // Dump counts this down across all levels. A tree of 50 items gives 20 lines and then "... 30
    // more items".
    std::size_t lines = kLoggedDumpLines;
    if (m_first != nullptr)
        m_first->Dump(out, "    ", &lines);
    if (m_store->index.size() > kLoggedDumpLines)
        out << "    ... " << (m_store->index.size() - kLoggedDumpLines) << " more items\n";
    JOV_LOG(nsCLog::INFO, "CModelTreeCtrl::OnEntityRemoved", out.str());
}

std::string CModelTreeCtrl::Dump() const
{
    std::ostringstream out;
    if (m_first != nullptr)
        m_first->Dump(out, std::string());
    return out.str();
}

void CModelTreeCtrl::RefreshLabels()
{
    // The index reaches every filed item without a walk of the tree. Its order does not matter
    // here, as each label is set on its own.
    for (const auto& [descriptor, item] : m_store->index)
        if (item->m_handle != nullptr)
            item->m_handle->setText(0, QString::fromStdString(item->GetLabel()));
}

// A null item clears the current row.
void CModelTreeCtrl::SelectItem(TreeItem* item) { setCurrentItem(item != nullptr ? item->m_handle : nullptr); }

// Gives null when nothing is current or when the current row only waits for its removal.
TreeItem* CModelTreeCtrl::SelectedItem() const { return ItemOf(currentItem()); }

// ---- listeners

void CModelTreeCtrl::OnAttached(JovFactory* factory)
{
    if (factory == nullptr || FindItem({TreeItem::ITEM_FILE, factory, nullptr, nullptr}) != nullptr)
        return; // attached again: the branch stands
    // Kept for the destructor, which detaches from it. The attaching itself is done by the caller
    // of this notice.
    m_factories.insert(factory);
    auto* file = new (m_store->items) TreeItemFile(factory);
    // The file item must come first, because the others find their branch through its factory. The
    // drawing, parts and assemblies follow in the order they are to be shown.
    AddItem(file);
    AddItem(new (m_store->items) TreeItem2D(factory));
    auto* parts = new (m_store->items) TreeItemShapeRoot(factory);
    AddItem(parts);
    auto* assemblies = new (m_store->items) TreeItemAssemblies(factory);
    AddItem(assemblies);
    file->m_handle->setExpanded(true);
    JovTools::JovVisitorTreeBuilder builder(this, this);
    // The fixed branches must stand before the factory is visited: shapes, assemblies and solids
    // find their place only by passing through them.
    factory->ProcessVisitor(&builder, JovFilter());
    parts->m_handle->setExpanded(true);
    assemblies->m_handle->setExpanded(true);
}

void CModelTreeCtrl::OnShapeAdded(JovFactory* factory, JovShape* shape)
{
    // A shape that already has an item is left as it is, so a repeated notice does not show it
    // twice.
    if (shape != nullptr && FindItem({TreeItem::ITEM_SHAPE, factory, shape, nullptr}) == nullptr)
        AddItem(new (m_store->items) TreeItemShape(factory, shape));
}

void CModelTreeCtrl::OnAssemblyAdded(JovFactory* factory, JovAssembly* assembly)
{
    if (assembly == nullptr)
        return;
    assembly->AttachListener(this);
    // Records the factory with the assembly, so that a factory that goes can take its assemblies
    // out of the map without asking them.
    m_assemblies[assembly] = factory;
    if (FindItem({TreeItem::ITEM_ASSEMBLY, factory, nullptr, assembly}) == nullptr)
        AddItem(new (m_store->items) TreeItemAssembly(factory, assembly));
}

void CModelTreeCtrl::ForgetFactory(JovFactory* factory)
{
    m_factories.erase(factory);
    // erase returns the entry after the removed one, which keeps the loop valid while it thins out
    // the map.
    for (auto it = m_assemblies.begin(); it != m_assemblies.end();)
        it = it->second == factory ? m_assemblies.erase(it) : std::next(it);
}

void CModelTreeCtrl::OnFactoryDestroyed(JovFactory* factory)
{
    // The factory destroys its assemblies next without telling: they are forgotten, never
    // detached from.
    ForgetFactory(factory);
    // Removing the file item takes the document's whole branch along, including the index entries
    // of all items below.
    RemoveItem({TreeItem::ITEM_FILE, factory, nullptr, nullptr});
}

void CModelTreeCtrl::RemoveBranch(JovFactory* factory)
{
    // Unlike in OnFactoryDestroyed, the factory and its assemblies live on here and would go on
    // sending notices, so the tree detaches from them. This must come before ForgetFactory, which
    // drops the entries the loop needs.
    for (auto it = m_assemblies.begin(); it != m_assemblies.end(); ++it)
        if (it->second == factory)
            it->first->DetachListener(this);
    if (m_factories.count(factory) != 0)
        factory->DetachListener(this);
    ForgetFactory(factory);
    RemoveItem({TreeItem::ITEM_FILE, factory, nullptr, nullptr});
}

void CModelTreeCtrl::OnEntityRemoved(JovFactory* factory, JovEntity* entity)
{
    // Only shapes, which are types, and 3D entities have items that can go this way; for others,
    // such as a null entity, the notice is ignored.
    if (entity == nullptr || !(entity->Is3D() || entity->IsType()))
        return;
    // A solid belongs to its assembly, which tells of its removal (OnSolidRemoved) or of its own
    // (OnAssemblyRemoved, whose item takes the solids' items along).
    unsigned char kind = 0;
    if (entity->IsType())
        kind = TreeItem::ITEM_SHAPE;
    else if (entity->GetCode() == JovEntity::CODE_DIMENSION)
        kind = TreeItem::ITEM_DIMENSION;
    else
        return;
    // Written before the removal, so the log shows the tree with the item still in it.
    LogDump();
    // The index compares plain addresses. The items store theirs as JovShape or JovDimension
    // pointers and this one is a JovEntity pointer, so the lookup depends on the JovEntity part
    // lying at the start of both classes.
    const TreeItemDescriptor descriptor{kind, factory, entity, nullptr};
    if (!RemoveItem(descriptor))
    {
        const std::string text = "Failed to remove item with desc " + descriptor.GetDescription();
        JOV_LOG(nsCLog::ERROR, "CModelTreeCtrl::OnEntityRemoved", text);
        throw std::runtime_error(text);
    }
}

void CModelTreeCtrl::OnAssemblyRemoved(JovFactory* factory, JovAssembly* assembly)
{
    if (assembly == nullptr)
        return;
    // An assembly the tree has already forgotten is not called again; its item is still looked for
    // below.
    if (m_assemblies.erase(assembly) != 0)
        assembly->DetachListener(this);
    RemoveItem({TreeItem::ITEM_ASSEMBLY, factory, nullptr, assembly});
}

void CModelTreeCtrl::OnNameChanged(JovFactory*, JovEntity*) { RefreshLabels(); }

void CModelTreeCtrl::AddSolidItem(JovAssembly* assembly, JovSolid* solid)
{
    if (assembly != nullptr && solid != nullptr)
        AddItem(new (m_store->items) TreeItemSolid(assembly->GetFactory(), solid, assembly));
}

void CModelTreeCtrl::AddDimensionItem(JovFactory* factory, JovDimension* dimension)
{
    if (dimension != nullptr)
        AddItem(new (m_store->items) TreeItemDimension(factory, dimension));
}

void CModelTreeCtrl::OnSolidAdded(JovAssembly* assembly, JovSolid* solid)
{
    Guarded("CModelTreeCtrl::OnSolidAdded", [&] { AddSolidItem(assembly, solid); });
}

void CModelTreeCtrl::OnSolidRemoved(JovAssembly* assembly, JovSolid* solid)
{
    Guarded("CModelTreeCtrl::OnSolidRemoved", [&] {
        // A solid without an item is only noted in the log, unlike a missing shape or dimension in
        // OnEntityRemoved, which throws.
        if (assembly == nullptr || !RemoveItem({TreeItem::ITEM_SOLID, assembly->GetFactory(), solid, assembly}))
            JOV_LOG(nsCLog::INFO, "CModelTreeCtrl::OnSolidRemoved", "Failed to remove ITEM_SOLID node!");
    });
}

void CModelTreeCtrl::OnDimensionAdded(JovDimension* dimension)
{
    // The notice brings no assembly or factory, so the factory is asked from the dimension; the
    // assembly item is later found by the dimension's assembly id.
    Guarded("CModelTreeCtrl::OnDimensionAdded", [&] { AddDimensionItem(FactoryOf(dimension), dimension); });
}

// ---- views

CJov3DViewAssembly* CModelTreeCtrl::GetViewAssembly(JovAssembly* assembly)
{
    // Stays null when there is no manager, assembly or document, and also when something throws.
    CJov3DViewAssembly* view = nullptr;
    Guarded("CModelTreeCtrl::GetViewAssembly", [&] {
        CJov3DDocManager* manager = CJov3DDocManager::Get();
        if (manager == nullptr || assembly == nullptr)
            return;
        const std::vector<CJov3DDoc*> documents = manager->GetDocuments();
        if (documents.empty())
            return;
        view = documents.front()->GetAssemblyView(assembly);
    });
    return view;
}

void CModelTreeCtrl::UpdateView(JovAssembly* assembly)
{
    Guarded("CModelTreeCtrl::UpdateView", [&] {
        if (CJov3DViewAssembly* view = GetViewAssembly(assembly))
        {
            view->FitWidthCenter();
            view->update();
        }
    });
}

CJov3DViewAssembly* CModelTreeCtrl::FirstAssemblyView(CJov3DDoc* document)
{
    if (document == nullptr)
        return nullptr;
    // A document can hold views of several classes; the cast picks the first assembly view in the
    // document's own order.
    for (QWidget* view : document->GetViews())
        if (auto* assemblyView = dynamic_cast<CJov3DViewAssembly*>(view))
            return assemblyView;
    return nullptr;
}

CJov3DViewAssembly* CModelTreeCtrl::FindAssemblyView(CJov3DDoc* document, unsigned int assemblyId)
{
    if (document == nullptr)
        return nullptr;
    // An open view of the assembly is preferred. Only when none shows this id is one asked from
    // the document, and an id the factory does not know gives null.
    for (QWidget* view : document->GetViews())
        if (auto* assemblyView = dynamic_cast<CJov3DViewAssembly*>(view))
            if (const JovAssembly* shown = assemblyView->GetAssembly(); shown && shown->GetId() == assemblyId)
                return assemblyView;
    JovAssembly* assembly = document->GetFactory().GetAssemblyById(assemblyId);
    if (assembly == nullptr)
        return nullptr;
    // Opened on the document from the assembly template, fitted.
    CJov3DViewAssembly* view = document->GetAssemblyView(assembly);
    if (view != nullptr)
        view->FitWidthCenter();
    return view;
}

void CModelTreeCtrl::Activate(TreeItem* item)
{
    if (item == nullptr)
        return;
    // The selection moves even when the item's own action does nothing, as for a file item.
    SelectItem(item);
    Guarded("CModelTreeCtrl::Activate", [&] { item->Activate(*this); });
}

// ---- commands

namespace
{
template <class Item>
Item* Expect(TreeItem* selected, std::initializer_list<int> kinds)
{
    // Meant to run inside Guarded, which turns these throws into log lines: a command sent with
    // the wrong selection then does nothing else. Several kinds may be allowed, as for a new
    // assembly, which starts from a file or an assemblies item.
    if (selected == nullptr)
        throw std::runtime_error(kNoItem);
    for (const int kind : kinds)
        if (selected->GetType() == kind)
            return selected;
    throw std::runtime_error(kWrongItem);
}

JovAssembly* AssemblyWithIdOrFirst(JovFactory* factory, unsigned int id)
{
    if (factory == nullptr)
        return nullptr;
    if (JovAssembly* assembly = factory->GetAssemblyById(id))
        return assembly;
    // An unknown id falls back to the first assembly; null is left for a factory without any.
    return factory->GetAssemblies().empty() ? nullptr : factory->GetAssemblies().front();
}

void MarkModified(const TreeItem* item)
{
    // Reads the document through the item, so call it before anything that may delete the item.
    if (CJov3DDoc* document = item->GetDocument())
        document->SetModifiedFlag(true);
}
} // namespace

void CModelTreeCtrl::OnCommand(int id)
{
    TreeItem* item = SelectedItem();
    // The commands of this first switch fetch the selection and catch exceptions themselves. Those
    // of the second one share the item found above and one guard; an id found in neither does
    // nothing.
    switch (id)
    {
    case ID_NEW_SOLID:
        OnTreeNewSolid();
        return;
    case ID_DELETE_SHAPE:
        OnTreeDeleteShape();
        return;
    case ID_NEW_ASSEMBLY:
        OnTreeNewAssembly();
        return;
    case ID_CLOSE_FILE:
        OnTreeCloseFile();
        return;
    case ID_SHOW_3D:
        OnTreeShow3D();
        return;
    case ID_REMOVE_ASSEMBLY:
        OnTreeRemoveAssembly();
        return;
    case ID_DUPLICATE_SOLID:
        OnTreeSolidDuplicate();
        return;
    case ID_RELOAD_2D:
        OnTreeReload2D();
        return;
    default:
        break;
    }
    if (item == nullptr)
        return;
    CJov3DDoc* document = item->GetDocument();
    Guarded("CModelTreeCtrl::OnCommand", [&] {
        switch (id)
        {
        case ID_EDIT_SHAPE:
            if (item->GetShape() && document)
                document->EditShape(item->GetShape());
            break;
        case ID_DUPLICATE_SHAPE:
            if (item->GetShape() && item->GetFactory())
            {
                // No item is made here: the clone shows up in the tree when the factory calls
                // OnShapeAdded.
                item->GetFactory()->CreateClone(item->GetShape());
                MarkModified(item);
            }
            break;
        case ID_SHOW_2D:
            if (item->GetType() == TreeItem::ITEM_2D && document)
                document->OnShow2DView();
            break;
        case ID_DELETE_SOLID:
            if (JovSolid* solid = item->GetSolid())
                if (JovAssembly* assembly = item->GetFactory()->GetAssemblyById(solid->GetAssemblyId()))
                {
                    MarkModified(item); // the item goes with the solid
                    assembly->RemoveSolid(solid);
                }
            break;
        case ID_HIDE_SOLID:
        case ID_SHOW_SOLID:
            if (JovSolid* solid = item->GetSolid())
            {
                // The same case serves both commands: the comparison gives true for show and false
                // for hide.
                solid->SetVisibleAllSteps(id == ID_SHOW_SOLID);
                if (CJov3DViewAssembly* view = FirstAssemblyView(document))
                    view->update();
            }
            break;
        case ID_EDIT_SOLID:
            // The document needs no test of its own here, since FirstAssemblyView gives null for a
            // null document.
            if (JovSolid* solid = item->GetSolid())
                if (CJov3DViewAssembly* view = FirstAssemblyView(document))
                {
                    if (CJov3DDocManager* manager = CJov3DDocManager::Get())
                        manager->ActivateFrame(view);
                    document->SelectSolidInView(solid, view);
                }
            break;
        case ID_EDIT_DIMENSION:
            if (JovDimension* dimension = item->GetDimension())
                if (CJov3DViewAssembly* view = FirstAssemblyView(document))
                    document->EditDimension(dimension, view);
            break;
        case ID_DELETE_DIMENSION:
            if (JovDimension* dimension = item->GetDimension())
                if (JovAssembly* assembly = item->GetFactory()->GetAssemblyById(dimension->GetAssemblyId()))
                {
                    // Marked before the removal for the same reason as with a solid: the item may
                    // be gone afterwards.
                    MarkModified(item);
                    assembly->RemoveDimension(dimension);
                }
            break;
        default:
            break;
        }
    });
}

void CModelTreeCtrl::OnTreeNewSolid()
{
    Guarded("CModelTreeCtrl::OnTreeNewSolid", [&] {
        TreeItem* item = Expect<TreeItem>(SelectedItem(), {TreeItem::ITEM_SHAPE});
        // Takes the assembly with id 0, or the document's first when there is none with that id.
        JovAssembly* assembly = AssemblyWithIdOrFirst(item->GetFactory(), 0);
        if (assembly == nullptr || item->GetShape() == nullptr)
            return;
        assembly->CreateNewSolid(item->GetShape());
        MarkModified(item);
        UpdateView(assembly);
    });
}

void CModelTreeCtrl::OnTreeDeleteShape()
{
    TreeItem* item = SelectedItem();
    if (item == nullptr || item->GetShape() == nullptr)
        return;
    // Everything needed later is read from the item now, because factory->Remove leads to
    // OnEntityRemoved, which deletes it.
    JovShape* shape = item->GetShape();
    JovFactory* factory = item->GetFactory();
    CJov3DDoc* document = item->GetDocument();
    // Only a shape with dependants is asked about; any answer but Yes leaves everything as it was.
    // A shape without them goes at once.
    if (shape->HasChildrens())
    {
        const std::string name = shape->GetName();
        std::string text = Text(138);
        // Puts the name in for up to two "%s" marks in the text; with fewer marks the remaining
        // turns change nothing.
        for (int k = 0; k < 2; ++k)
            if (const std::size_t at = text.find("%s"); at != std::string::npos)
                text.replace(at, 2, name);
        if (CJov3DMessages::Get().ShowMessage(text, CJov3DMessages::Buttons::YesNo) != CJov3DMessages::Answer::Yes)
            return;
    }
    try
    {
        factory->Remove(shape);
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, "CModelTreeCtrl::OnTreeDeleteShape",
                std::string("Exception (CModelTreeCtrl::OnTreeDeleteShape) : ") + e.what());
    }
    // Reached after an exception as well, so a removal that stopped part way also leaves the
    // document marked as modified.
    if (document != nullptr)
        document->SetModifiedFlag(true);
}

void CModelTreeCtrl::OnTreeNewAssembly()
{
    Guarded("CModelTreeCtrl::OnTreeNewAssembly", [&] {
        TreeItem* item = Expect<TreeItem>(SelectedItem(), {TreeItem::ITEM_FILE, TreeItem::ITEM_ASSEMBLIES});
        item->GetFactory()->CreateNewAssembly();
        MarkModified(item);
    });
}

void CModelTreeCtrl::OnTreeCloseFile()
{
    Guarded("CModelTreeCtrl::OnTreeCloseFile", [&] {
        TreeItem* item = Expect<TreeItem>(SelectedItem(), {TreeItem::ITEM_FILE});
        CJov3DDoc* document = item->GetDocument();
        CJov3DDocManager* manager = CJov3DDocManager::Get();
        if (document == nullptr || manager == nullptr || manager->GetMdiArea() == nullptr)
            return;
        // Closing the document's last window closes it; the windows are found before any goes.
        std::vector<QPointer<QMdiSubWindow>> frames;
        for (QMdiSubWindow* frame : manager->GetMdiArea()->subWindowList())
            for (QWidget* view : document->GetViews())
                if (frame->isAncestorOf(view))
                {
                    // One entry per window, even if it holds several views of the document.
                    frames.emplace_back(frame);
                    break;
                }
        // Closing one window can destroy others of the list, which the QPointer shows as null.
        // Neither the document nor the item is used from here on, because both may go with the
        // last window.
        for (const QPointer<QMdiSubWindow>& frame : frames)
            if (!frame.isNull())
                frame->close();
    });
}

void CModelTreeCtrl::OnTreeShow3D()
{
    Guarded("CModelTreeCtrl::OnTreeShow3D", [&] {
        TreeItem* item = Expect<TreeItem>(SelectedItem(), {TreeItem::ITEM_ASSEMBLY});
        if (CJov3DDoc* document = item->GetDocument())
            document->ShowAssemblyView(item->GetAssembly());
    });
}

void CModelTreeCtrl::OnTreeRemoveAssembly()
{
    Guarded("CModelTreeCtrl::OnTreeRemoveAssembly", [&] {
        TreeItem* item = Expect<TreeItem>(SelectedItem(), {TreeItem::ITEM_ASSEMBLY});
        if (item->GetAssembly() == nullptr)
            return;
        // Taken before the removal, since the notice of the removed assembly deletes the selected
        // item.
        CJov3DDoc* document = item->GetDocument();
        item->GetFactory()->RemoveAssembly(item->GetAssembly()->GetId());
        if (document != nullptr)
            document->SetModifiedFlag(true);
    });
}

void CModelTreeCtrl::OnTreeSolidDuplicate()
{
    Guarded("CModelTreeCtrl::OnTreeSolidDuplicate", [&] {
        TreeItem* item = SelectedItem();
        if (item == nullptr || item->GetSolid() == nullptr)
            return;
        CJov3DDoc* document = item->GetDocument();
        // The copy goes into the assembly shown by the document's first assembly view; without an
        // open one nothing is duplicated.
        CJov3DViewAssembly* view = FirstAssemblyView(document);
        if (view == nullptr)
            return;
        JovAssembly* assembly = view->GetAssembly();
        JovSolid* solid = item->GetSolid();
        if (assembly == nullptr || solid->GetShape() == nullptr)
            return;
        JovNameValidator validator(assembly, solid);
        const std::string name = validator.GetSuggestedSolidName(solid->GetShape());
        // The copy shares the shape of the original and takes over its step positions, under the
        // name suggested for this assembly.
        assembly->CreateNewSolid(solid->GetShape(), name, solid->GetStepPositions());
        document->SetModifiedFlag(true);
    });
}

void CModelTreeCtrl::OnTreeReload2D()
{
    Guarded("CModelTreeCtrl::OnTreeReload2D", [&] {
        TreeItem* item = SelectedItem();
        if (item == nullptr || item->GetType() != TreeItem::ITEM_2D)
            return;
        CJov3DDoc* document = item->GetDocument();
        if (document == nullptr)
            return;
        std::string path = document->GetFlatDesignPath();
        std::error_code error;
        // The stored path is used without asking as long as it names a regular file. The form with
        // an error code does not throw for a path that cannot be read; it counts as missing and
        // leads to the prompt.
        if (path.empty() || !std::filesystem::is_regular_file(path, error))
        {
            static const char* const filter = "Jovalen (*.des);;Autodesk (*.dxf);;Adobe Illustrator (*.ai);;"
                                              "Encapsulated postscript (*.eps);;Common File Format 2 (*.cf2)";
            path = m_openFilePrompt ? m_openFilePrompt(filter) : std::string();
            if (path.empty())
                return;
        }
        // The document clears its history with the entities the reload replaces.
        if (document->Load2DFile(path))
            document->OnShow2DView();
    });
}

// ---- drag and drop

bool CModelTreeCtrl::IsDropTarget(const TreeItem* dragged, const TreeItem* target) const
{
    // Only an item that shows a shape can be dragged, so solids, dimensions and branches end here.
    if (dragged == nullptr || target == nullptr || dragged->GetShape() == nullptr)
        return false;
    // A shape that leads back to the target assembly, directly or through assemblies it contains,
    // is refused: placing it would make the assembly contain itself.
    if (target->GetType() == TreeItem::ITEM_ASSEMBLY)
        return target->GetAssembly() != nullptr &&
               !dragged->GetShape()->IsReferringToAssemblyDownward(target->GetAssembly());
    // The parts branch takes shapes from other documents only, as a shape is already listed in its
    // own.
    return target->GetType() == TreeItem::ITEM_ROOTSHAPE && target->GetFactory() != dragged->GetFactory();
}

bool CModelTreeCtrl::Drop(TreeItem* dragged, TreeItem* target)
{
    // Tested again because Drop can be called without the mouse handlers, which make the same test
    // while dragging.
    if (!IsDropTarget(dragged, target) || dragged == target)
        return false;
    for (const TreeItem* above = target->m_parent; above != nullptr; above = above->m_parent)
        if (above == dragged)
            return false;
    if (target->m_handle != nullptr)
        target->m_handle->setExpanded(true);
    bool done = false;
    Guarded("CModelTreeCtrl::Drop", [&] {
        JovShape* shape = dragged->GetShape();
        JovFactory* targetFactory = target->GetFactory();
        if (target->GetType() == TreeItem::ITEM_ROOTSHAPE)
        {
            // A shape with the same GUID in the target document counts as already there: no second
            // copy is made, and the drop reports false.
            if (targetFactory->GetNamedEntityByGuid(shape->GetGuid()) == nullptr)
                done = targetFactory->CreateClone(shape) != nullptr;
            if (done)
                MarkModified(target);
            return;
        }
        JovAssembly* assembly = target->GetAssembly();
        const JovShape* placed = shape;
        if (targetFactory != dragged->GetFactory())
        {
            // For a drop from another document a shape with the same GUID is used if the target
            // has one, and a clone is made only otherwise. The solid must not refer to a shape of
            // the source document.
            placed = dynamic_cast<const JovShape*>(targetFactory->GetNamedEntityByGuid(shape->GetGuid()));
            if (placed == nullptr)
                placed = dynamic_cast<const JovShape*>(targetFactory->CreateClone(shape));
        }
        // Checked again for the shape actually placed, since the target document's own version may
        // refer to the assembly where the dragged one does not.
        if (placed == nullptr || placed->IsReferringToAssemblyDownward(assembly))
            return;
        assembly->CreateNewSolid(placed);
        MarkModified(target);
        // Set before the view is updated, so a problem while drawing does not turn a finished drop
        // into a failed one.
        done = true;
        UpdateView(assembly);
    });
    return done;
}

void CModelTreeCtrl::SetDropHighlight(QTreeWidgetItem* handle)
{
    // Called with each mouse move of a drag; nothing is repainted while the pointer stays on one
    // row.
    if (m_highlighted == handle)
        return;
    if (m_highlighted != nullptr)
        m_highlighted->setBackground(0, QBrush());
    m_highlighted = handle;
    if (handle != nullptr)
        handle->setBackground(0, palette().highlight());
}

void CModelTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    // Null when the press lands on empty space, which keeps mouseMoveEvent from starting a drag.
    m_pressed = itemAt(event->position().toPoint());
    m_pressPosition = event->position().toPoint();
}

void CModelTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The distance is the sum of both directions: with a start distance of 10, a move of 6 right
    // and 4 down begins the drag. Smaller movements stay an ordinary click.
    if (!m_dragging && (event->buttons() & Qt::LeftButton) && m_pressed != nullptr &&
        (at - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
    {
        // Only shapes are dragged.
        if (const TreeItem* item = ItemOf(m_pressed); item && item->GetType() == TreeItem::ITEM_SHAPE)
        {
            m_dragging = true;
            m_dragged = m_pressed;
            m_dropTarget = nullptr;
            setCursor(Qt::DragCopyCursor);
        }
    }
    // The move that starts a drag already looks for its target here. Qt's own handling is left out
    // while dragging, so the selection does not follow the pointer.
    if (m_dragging)
    {
        QTreeWidgetItem* under = itemAt(at);
        m_dropTarget = IsDropTarget(ItemOf(m_dragged), ItemOf(under)) ? under : nullptr;
        SetDropHighlight(m_dropTarget);
        setCursor(m_dropTarget ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CModelTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging)
    {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    unsetCursor();
    SetDropHighlight(nullptr);
    // Rows are turned into items before the fields are cleared; a row whose item went during the
    // drag gives null and cancels the drop.
    TreeItem* dragged = ItemOf(m_dragged);
    TreeItem* target = ItemOf(m_dropTarget);
    // The drag is over before Drop runs, because the drop changes the rows these fields could
    // point to.
    m_dragged = m_dropTarget = m_pressed = nullptr;
    if (dragged != nullptr && target != nullptr)
        Drop(dragged, target);
}

void CModelTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (TreeItem* item = ItemOf(itemAt(event->position().toPoint())))
    {
        // Qt's own double-click handling is skipped on an item, so the row is not opened or closed
        // in addition to the action.
        Activate(item);
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CModelTreeCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu called by the keyboard opens at the middle of the current row, one called by the
    // mouse under the pointer.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard && currentItem()
                          ? visualItemRect(currentItem()).center()
                          : event->pos();
    TreeItem* item = ItemOf(itemAt(at));
    if (item == nullptr)
        return;
    // Selected first because OnCommand acts on the selection and is given only the id.
    SelectItem(item);
    QMenu menu(this);
    if (!item->BuildContextMenu(menu))
        return;
    // The menu runs an event loop in which the item may be removed, so item is not used after
    // this; OnCommand looks the selection up anew.
    if (QAction* chosen = menu.exec(viewport()->mapToGlobal(at)))
        OnCommand(chosen->data().toInt());
}
