#pragma once

#include <JovFactory/JovAssemblyListener.h>
#include <JovFactory/JovFactoryListener.h>

#include <QPoint>
#include <QTreeWidget>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CJov3DDoc;
class CJov3DViewAssembly;
class CModelTreeCtrl;
class QMenu;

namespace JovEntities
{
class JovDimension;
class JovEntity;
class JovShape;
class JovSolid;
} // namespace JovEntities

namespace _3DTree
{
class BlockPool;

// What identifies an item: its kind, its document's factory, the entity it shows and, for
// assemblies and solids, the assembly (null where not used).
struct TreeItemDescriptor
{
    unsigned char kind = 0;
    const JovEntities::JovFactory* factory = nullptr;
    const void* entity = nullptr;
    const JovEntities::JovAssembly* assembly = nullptr;

    bool operator==(const TreeItemDescriptor& other) const
    {
        return kind == other.kind && factory == other.factory && entity == other.entity && assembly == other.assembly;
    }
    std::string GetDescription() const;
};

struct TreeItemDescriptorHash
{
    std::size_t operator()(const TreeItemDescriptor& d) const;
};

// A node of the model tree. The tree owns its items; an item knows its tree window node
// (handle) and its neighbours.
class TreeItem
{
public:
    enum Kind
    {
        ITEM_FILE = 0,
        ITEM_2D = 1,
        ITEM_ROOTSHAPE = 2,
        ITEM_ASSEMBLIES = 3,
        ITEM_ASSEMBLY = 4,
        ITEM_ROOTSET = 5,
        ITEM_SHAPE = 6,
        ITEM_SOLID = 7,
        ITEM_DIMENSION = 8,
        ITEM_GROUND = 9
    };

    explicit TreeItem(JovEntities::JovFactory* factory) : m_factory(factory) {}
    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;
    virtual ~TreeItem() = default;
    // Items come from their tree's pool and go back to it.
    static void* operator new(std::size_t size, BlockPool& pool);
    static void operator delete(void* item, BlockPool& pool) noexcept;
    static void operator delete(void* item) noexcept;

    virtual int GetType() const = 0;
    virtual TreeItemDescriptor GetDescriptor() const;
    // The double-click action.
    virtual void Activate(CModelTreeCtrl&) {}
    // Whether q belongs below this item; whether q goes after this one (else before it).
    virtual bool CanContain(const TreeItem& q) const = 0;
    virtual bool Excludes(const TreeItem& q) const = 0;
    virtual int GetImageIndex() const = 0;
    virtual std::string GetLabel() const = 0;
    // Fills menu with the item's commands (the action data is the command id); false when the
    // item offers none.
    virtual bool BuildContextMenu(QMenu&) const { return false; }

    virtual JovEntities::JovShape* GetShape() const { return nullptr; }
    virtual JovEntities::JovAssembly* GetAssembly() const { return nullptr; }
    virtual JovEntities::JovSolid* GetSolid() const { return nullptr; }
    virtual JovEntities::JovDimension* GetDimension() const { return nullptr; }

    // Kind name, document title and entity name, joined by " > ".
    std::string GetDescription() const;
    void AppendDescription(std::string& text) const;
    // One line per item of this sibling chain (indent and description) with its children below,
    // indented four blanks further; at most maxLines lines (left: how many were not written).
    void Dump(std::ostream& out, const std::string& indent, std::size_t* maxLines = nullptr) const;

    JovEntities::JovFactory* GetFactory() const { return m_factory; }
    // The document of the item's factory (its container); null for none.
    CJov3DDoc* GetDocument() const;

    // The key the tree files the item under, taken once when it is added: a removal never works
    // it out again from entities that may have changed or be going with their document.
    TreeItemDescriptor m_key;
    TreeItem* m_firstChild = nullptr;
    TreeItem* m_parent = nullptr;
    TreeItem* m_next = nullptr;
    TreeItem* m_previous = nullptr;
    QTreeWidgetItem* m_handle = nullptr;

protected:
    JovEntities::JovFactory* m_factory;
};
} // namespace _3DTree

// The "Model Explorer": every open document with its file, flat drawing, shapes ("Parts") and
// assemblies with their solids and dimensions. It follows each document's factory and each
// assembly as a listener, and detaches from every one still standing when it goes, whatever order
// windows and documents close in. Main thread only.
class CModelTreeCtrl : public QTreeWidget,
                       public JovEntities::JovFactoryListener,
                       public JovEntities::JovAssemblyListener
{
public:
    // Command ids of the context menus.
    enum Command
    {
        ID_NEW_SOLID = 32818,
        ID_EDIT_SHAPE = 32819,
        ID_EDIT_SOLID = 32820,
        ID_DELETE_SHAPE = 32821,
        ID_DELETE_SOLID = 32822,
        ID_SHOW_2D = 32910,
        ID_SHOW_3D = 32911,
        ID_NOTHING = 32912,
        ID_CLOSE_FILE = 32915,
        ID_DUPLICATE_SHAPE = 32990,
        ID_EDIT_DIMENSION = 32999,
        ID_DELETE_DIMENSION = 33000,
        ID_RELOAD_2D = 33001,
        ID_HIDE_SOLID = 33003,
        ID_SHOW_SOLID = 33004,
        ID_DUPLICATE_SOLID = 33005,
        ID_NEW_ASSEMBLY = 33011,
        ID_REMOVE_ASSEMBLY = 33012
    };
    // The command that shows a document's 2D window.
    static constexpr int kShow2DWindow = 32828;
    static constexpr int kControlId = 4;

    explicit CModelTreeCtrl(QWidget* parent = nullptr);
    // Detaches from every factory and assembly it still follows; the documents stop attaching it.
    ~CModelTreeCtrl() override;

    // The tree the documents attach to (the last made that still stands); made on first call.
    static CModelTreeCtrl* GetInstance();
    // The normal and state pictures (Qt resources ":/bitmaps/<id>", 16- and 9-pixel images).
    void SetImageLists(int normalBitmap, int stateBitmap);

    // Filed under the assembly that lists the solid, in the assembly's document.
    void AddSolidItem(JovEntities::JovAssembly* assembly, JovEntities::JovSolid* solid);
    void AddDimensionItem(JovEntities::JovFactory* factory, JovEntities::JovDimension* dimension);
    // Forgets a document's branch, its factory and its assemblies (for a factory cleared or
    // replaced while the tree follows it).
    void RemoveBranch(JovEntities::JovFactory* factory);

    // The assembly's view (activated or opened) through the first document; null for none.
    CJov3DViewAssembly* GetViewAssembly(JovEntities::JovAssembly* assembly);
    // The same, then fitted and redrawn.
    void UpdateView(JovEntities::JovAssembly* assembly);

    // JovFactoryListener
    void OnAttached(JovEntities::JovFactory* factory) override;
    void OnShapeAdded(JovEntities::JovFactory* factory, JovEntities::JovShape* shape) override;
    void OnAssemblyAdded(JovEntities::JovFactory* factory, JovEntities::JovAssembly* assembly) override;
    void OnFactoryDestroyed(JovEntities::JovFactory* factory) override;
    // Throws (after logging) when a shape or dimension has no item. Solids are left to the
    // notices of their assemblies.
    void OnEntityRemoved(JovEntities::JovFactory* factory, JovEntities::JovEntity* entity) override;
    void OnAssemblyRemoved(JovEntities::JovFactory* factory, JovEntities::JovAssembly* assembly) override;
    void OnNameChanged(JovEntities::JovFactory* factory, JovEntities::JovEntity* entity) override;
    void OnModifications(JovEntities::JovFactory*) override {}

    // JovAssemblyListener
    void OnSolidAdded(JovEntities::JovAssembly* assembly, JovEntities::JovSolid* solid) override;
    void OnSolidRemoved(JovEntities::JovAssembly* assembly, JovEntities::JovSolid* solid) override;
    void OnDimensionAdded(JovEntities::JovDimension* dimension) override;
    void OnDimensionRemoved(JovEntities::JovDimension*) override {}
    void OnStepAdded(const unsigned int&, const unsigned int&) override {}
    void OnStepRemoved(const unsigned int&, const unsigned int&) override {}

    // Runs a context-menu command on the selected item.
    void OnCommand(int id);
    // The double-click action of an item.
    void Activate(_3DTree::TreeItem* item);
    // Whether dragged may be dropped on target; the drop itself (false when nothing was offered).
    bool IsDropTarget(const _3DTree::TreeItem* dragged, const _3DTree::TreeItem* target) const;
    bool Drop(_3DTree::TreeItem* dragged, _3DTree::TreeItem* target);

    // The whole tree, four blanks per level.
    std::string Dump() const;
    _3DTree::TreeItem* FirstItem() const { return m_first; }
    _3DTree::TreeItem* FindItem(const _3DTree::TreeItemDescriptor& descriptor) const;
    _3DTree::TreeItem* ItemOf(const QTreeWidgetItem* handle) const;
    void SelectItem(_3DTree::TreeItem* item);
    _3DTree::TreeItem* SelectedItem() const;
    std::size_t ItemCount() const;

    // The open-file prompt of "Reload 2D file" (filter in the file dialog's form); empty when
    // cancelled. By default a QFileDialog.
    void SetOpenFilePrompt(std::function<std::string(const std::string& filter)> prompt);

    // The document's first assembly view, or the one of that assembly id (opened when missing).
    static CJov3DViewAssembly* FirstAssemblyView(CJov3DDoc* document);
    CJov3DViewAssembly* FindAssemblyView(CJov3DDoc* document, unsigned int assemblyId);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void AddItem(_3DTree::TreeItem* item);
    void LinkBefore(_3DTree::TreeItem* q, _3DTree::TreeItem* r);
    void InsertIntoTree(_3DTree::TreeItem* item);
    bool RemoveItem(const _3DTree::TreeItemDescriptor& descriptor);
    void Remove(_3DTree::TreeItem* item);
    // Rows of removed solids and dimensions leave the widget in one batch per parent, at the
    // next turn of the event loop or before any other change of the widget's rows: Qt's removal
    // of one row costs more than the rest of a deletion.
    void DeferRowRemoval(QTreeWidgetItem* row);
    void DropRemovedRows();
    void DropStaleRowsOf(QTreeWidgetItem* parent);
    void ReplaceRowOf(QTreeWidgetItem* parent);
    void ForgetFactory(JovEntities::JovFactory* factory);
    void LogDump() const;
    void RefreshLabels();
    void SetDropHighlight(QTreeWidgetItem* handle);

    void OnTreeNewSolid();
    void OnTreeDeleteShape();
    void OnTreeNewAssembly();
    void OnTreeCloseFile();
    void OnTreeShow3D();
    void OnTreeRemoveAssembly();
    void OnTreeSolidDuplicate();
    void OnTreeReload2D();

    // The pools of items, rows and index entries, and the index of the items by descriptor.
    struct Store;
    std::unique_ptr<Store> m_store;
    _3DTree::TreeItem* m_first = nullptr;
    std::set<JovEntities::JovFactory*> m_factories;
    std::map<JovEntities::JovAssembly*, JovEntities::JovFactory*> m_assemblies;
    std::function<std::string(const std::string&)> m_openFilePrompt;

    bool m_dragging = false;
    QPoint m_pressPosition;
    QTreeWidgetItem* m_pressed = nullptr;
    QTreeWidgetItem* m_dragged = nullptr;
    QTreeWidgetItem* m_dropTarget = nullptr;
    QTreeWidgetItem* m_highlighted = nullptr;
    // Rows whose items are gone stay in the widget until DropRemovedRows: how many, and their
    // parents.
    std::size_t m_staleRows = 0;
    std::vector<QTreeWidgetItem*> m_rowParents;
    // The removal log line, kept so that its buffer serves every removal.
    std::string m_logLine;
};
