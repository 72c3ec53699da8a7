#pragma once

#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovShape.h>

#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovAssembly;
class JovFace;
class JovFactoryListener;
class JovFold;
class JovGraphics;
class JovNamedEntity;
class JovShape;
class JovShapeAsset;
class JovShapeAssembly;
class JovShapeComposite;
class JovShapeExtrusion;
class JovShapeFoldable;
class JovShapeRepetition;
class JovShapeRevolution;
class JovShapeTessellated;

// A whole design in memory: the factory base plus the shapes, the assemblies and the listeners
// that follow its changes. It owns its shapes and its assemblies; an assembly owns its solids
// and dimensions. Teardown (Clear, RemoveAssembly, destruction) goes from the top down: the
// assemblies' dimensions and solids, then the assemblies, then shapes and entities, so nothing
// is left pointing to a destroyed shape.
class JovFactory : public JovFactoryBase
{
public:
    JovFactory();
    // A copy would share the entities and assemblies that each factory owns.
    JovFactory(const JovFactory&) = delete;
    JovFactory& operator=(const JovFactory&) = delete;
    // Tells every listener OnFactoryDestroyed, then destroys assemblies, shapes and entities.
    ~JovFactory() override;

    // Tells the listeners of every assembly (OnAssemblyRemoved) and of every entity not flagged
    // deleted (OnEntityRemoved) while all still stand; destroys the assemblies with their solids
    // and dimensions, then the base's content; then tells once of the groups and layers and of the
    // modification. The image store stays but loses its images. Listeners stay.
    void Clear();

    void NotifyModifications() override;
    void NotifyEntityRemoved(JovEntity* entity) override;
    void NotifyNameChanged(JovEntity* entity) override;
    void NotifyGroupsLayersModified() override;
    virtual void NotifyShapeAdded(JovShape* shape);
    virtual void NotifyAssemblyAdded(JovAssembly* assembly);
    virtual void NotifyAssemblyRemoved(JovAssembly* assembly);

    // Listed once; OnAttached is called every time.
    void AttachListener(JovFactoryListener* listener) const;
    void DetachListener(JovFactoryListener* listener) const;

    // Shape creation: id 0 takes the next type id; the name is made unique among the shapes
    // (a blank name throws "Invalid name template!" and nothing is added); createSolid places
    // the shape in assembly 0 when that assembly is still empty.
    JovShapeFoldable* CreateNewShapeFoldable(const std::string& name, const unsigned int& id, const bool& createSolid);
    // The faces and folds belong to the shape once added (after the name was accepted).
    JovShapeFoldable* CreateNewShapeFoldable(const std::string& name, const unsigned int& id,
                                             std::vector<JovFace*>& faces, std::vector<JovFold*>& folds,
                                             const double& thickness, const double& foldRelativePosition,
                                             const JovShape::enuOffset& offset, const int& initInteger,
                                             const double& initReal, const bool& createSolid);
    JovShapeTessellated* CreateNewShapeTessellated(const std::string& name, const unsigned int& id,
                                                   const bool& createSolid);
    JovShapeAsset* CreateNewShapeAsset(const std::string& name, const unsigned int& id, const bool& createSolid);
    JovShapeRevolution* CreateNewShapeRevolution(const std::string& name, const unsigned int& id,
                                                 const bool& createSolid);
    // One step, closed ends.
    JovShapeExtrusion* CreateNewShapeExtrusion(const std::string& name, const unsigned int& id,
                                               const bool& createSolid);
    // The segments are added first, then the length is set.
    JovShapeExtrusion* CreateNewShapeExtrusion(const std::string& name, const std::vector<Segment_2>& segments,
                                               const double& length, const unsigned int& id, const bool& createSolid);
    JovShapeRepetition* CreateNewShapeRepetition(const std::string& name, const unsigned int& id,
                                                 const bool& createSolid);
    JovShapeComposite* CreateNewShapeComposite(const std::string& name, const unsigned int& id,
                                               const bool& createSolid);
    // No name is set: the shape shows its assembly's name; the assembly is not told.
    JovShapeAssembly* CreateNewShapeAssembly(JovAssembly* assembly, const unsigned int& id, const bool& createSolid);
    // Lists the shape (the factory owns it from now on), raises the type id counter to id,
    // notifies, and with createSolid gives an empty assembly 0 a solid of it.
    void AddShape(JovShape* shape, const unsigned int& id, const bool& createSolid);

    // An empty name gives "Assembly <id>"; the name is used unchanged. Shape id 0 takes the
    // next type id for the assembly's shape.
    JovAssembly* CreateNewAssembly(const unsigned int& id, const unsigned int& shapeId, const std::string& name);
    // With the smallest id that no assembly has.
    JovAssembly* CreateNewAssembly();
    // The first assembly with that id, else the first assembly, else null.
    JovAssembly* GetAssemblyById(const unsigned int& id);
    // Throws "Failed to find assembly <id>\n" when no assembly has that id.
    const JovAssembly* GetAssemblyById(const unsigned int& id) const;
    // Flags the assembly's shape deleted, tells the listeners, then destroys the assembly with
    // its solids and dimensions. Nothing when no assembly has the id.
    void RemoveAssembly(const unsigned int& id);
    // The template trimmed, or with "_0", "_1", ... appended until no other assembly bears it
    // (case-sensitive). A blank template throws "Invalid name template!".
    std::string GetSuggestedAssemblyName(std::string nameTemplate, JovAssembly* assembly) const;
    std::vector<JovAssembly*>& GetAssemblies() { return _assemblies; }
    const std::vector<JovAssembly*>& GetAssemblies() const { return _assemblies; }

    // A name that no other named entity of the list bears (deleted ones count): name itself
    // when free, else its stem (trailing digits dropped, "name" when empty) followed by 1, 2, ...
    std::string GetValidName(const std::string& name, const JovNamedEntity* entity) const;
    // Searches the entity list only (not the solids and dimensions of the assemblies).
    const JovNamedEntity* GetNamedEntityByGuid(std::string guid) const;

    // Opaque to the factory: its owner may keep a pointer here.
    void SetContainer(void* container) { _pContainer = container; }
    void* GetContainer() const { return _pContainer; }

    // entity->Clone(this), listed; listeners hear of a cloned shape. Null for kinds that are
    // never cloned.
    JovEntity* CreateClone(const JovEntity* entity);
    // The flat design: bitmaps first, then the other 2D entities that the filter accepts.
    void Draw(JovGraphics* renderer, JovFilter filter);

private:
    // The assembly's contents go before the assembly, and the assembly before any shape.
    void DestroyAssemblies();
    // Builds a shape of the kind with the given (or next) type id and this factory, names it,
    // lets configure apply the kind's settings, and adds it; a shape refused on the way is
    // destroyed, never listed.
    template <class Shape, class Configure>
    Shape* CreateShape(const std::string* name, const unsigned int& id, const bool& createSolid, Configure configure);

    template <class Call>
    void NotifyListeners(Call&& call, bool reverse = false);
    // OnEntityRemoved to every listener, a failing one logged; no modification notice.
    void TellEntityRemoved(JovEntity* entity);
    // Removes, newest first and announced, the entities past the first count.
    void DropEntitiesFrom(std::size_t count);

    mutable std::vector<JovFactoryListener*> _listeners;
    int _cloneDepth = 0;
    void* _pContainer;
};
} // namespace JovEntities
