#pragma once

#include <JovFactory/JovDimension.h>
#include <JovFactory/JovGroundProperties.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovNameIndex.h>
#include <JovFactory/JovStableList.h>

#include <JovBasics/JovKernel.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace JovEntities
{
class JovAssemblyListener;
class JovAssemblyVisitor;
class JovEntity3D;
class JovFactory;
class JovFoldingStrategy;
class JovGraphics;
class JovShape;
class JovShapeAssembly;
class JovSolid;

// One scene of a design: solids placing the document's shapes, dimensions measured on them,
// ground, saved points of view per step, and the animation steps, which exist only as the step
// positions of the solids. The assembly owns its solids and dimensions; the document owns the
// assembly. Copies share the solids, dimensions and listeners (the lists are copied as pointers)
// and own nothing; a solid tells the assembly that listed it of a new number of positions, so a
// copy counts the steps as they were when it was made.
class JovAssembly
{
public:
    JovAssembly(const unsigned int& id, const std::string& name, JovFactory* document);
    JovAssembly(const JovAssembly& other);
    JovAssembly& operator=(const JovAssembly& other);
    // Releases the lists only; the document destroys the content first (DestroyContent).
    virtual ~JovAssembly();

    const unsigned int& GetId() const { return _id; }
    const std::string& GetName() const { return _name; }
    // Made unique among the document's assemblies.
    void SetName(std::string name);
    JovFactory* GetFactory() { return _pDocument; }
    const JovFactory* GetFactory() const { return _pDocument; }
    JovShapeAssembly* GetShape() { return _pShape; }
    const JovShapeAssembly* GetShape() const { return _pShape; }
    void SetShape(JovShapeAssembly* shape) { _pShape = shape; }
    JovGroundProperties& GetGround() { return _ground; }
    const JovGroundProperties& GetGround() const { return _ground; }
    bool HasEntities() const { return !_solids.Empty(); }
    bool HasLookPositions() const { return !_lookPositions.empty(); }
    // In the order they were added; valid until the next change of the list.
    const std::vector<JovSolid*>& GetSolids() const { return _solids.Items(); }
    const std::vector<JovDimension*>& GetDimensions() const { return _dimensions.Items(); }
    bool HasSolid(const JovSolid* solid) const { return _solids.Contains(solid); }
    // The names of the solids, as the name rules compare them.
    const JovNameIndex& GetSolidNames() const { return _solidNames; }
    // Files a listed solid under its new name (a solid renames itself).
    void OnSolidRenamed(const JovSolid* solid, const std::string& oldName);

    // A solid flat at every step but the last, where it is folded, named after the shape with
    // the first free "_k" suffix.
    JovSolid* CreateNewSolid(const JovShape* shape);
    // With the given name and positions; a name that is not valid throws "Can not set invalid
    // solid name", and a shape that shows this assembly (at any depth) throws "JovAssembly cannot
    // place a shape that shows the assembly itself!"; both leave the assembly and the shape as
    // they were.
    JovSolid* CreateNewSolid(const JovShape* shape, const std::string& name,
                             const std::vector<JovPositionLink>& positions);
    int GetNewSolidId() const;
    // base + "_k" for the smallest k from 0 that is a valid solid name.
    std::string GetSuggestedSolidName(std::string base);
    // Not blank, and no solid bears it regardless of ASCII letter case.
    bool IsValidSolidName(std::string name) const;
    // Tells the listeners, removes the solid's dependents, unlists, unhooks and destroys it.
    // A solid that the assembly does not list is left alone.
    void RemoveSolid(JovSolid* solid);
    void ApplyTransformation(const Aff_transformation_3& T);
    // True when this assembly places other, directly or through nested assembly shapes.
    virtual bool IsReferringToAssemblyDownward(const JovAssembly* other) const;

    // A dimension between two picked points, numbered from the document, shown at the last
    // step only and named "Dim" with the first free solid-name suffix; listed and announced.
    // Its colour is left to the caller.
    JovDimension* CreateNewDimension(const JovDimension::enuDimType& type, const JovDimension::enuTextType& textType,
                                     const JovSolid* solid1, const int& faceId1, const Point_3& point1,
                                     const CGAL::eSide& side1, const JovSolid* solid2, const int& faceId2,
                                     const Point_3& point2, const CGAL::eSide& side2, const Vector_2& textOffset);
    // Tells the listeners, unlists, deletes and destroys the dimension; one that the assembly
    // does not list is left alone.
    void RemoveDimension(JovDimension* dimension);

    // The step operations change every solid at once and tell the listeners (steps, step).
    int AddNewStep();
    int InsertStepBefore(const unsigned int& step);
    int InsertStepAfter(const unsigned int& step);
    int RemoveStep(const unsigned int& step);

    // Both from the solids' numbers of positions as they change: no walk over the solids.
    virtual int GetMaxStep() const;
    unsigned int GetNoAnimationSteps() const;
    // The number of keys of a sampling window: its two ends and the steps strictly inside.
    unsigned int GetNoAnimationSteps(const double& start, const double& end) const;
    double GetTimeAtStep(const unsigned int& step) const;

    std::vector<std::pair<int, JovLookPosition>> GetLookPositions() const { return _lookPositions; }
    void AddLookPosition(const int& step, const JovLookPosition& position);
    void RemoveLookPosition(const int& step);
    void SetAllLookPositions(const JovLookPosition& position);

    // Exceptions of one solid or dimension are logged and the walk goes on.
    virtual void ProcessVisitor(JovAssemblyVisitor* visitor);
    virtual void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                      const JovEntity3D* parent) const;
    virtual Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T, const JovEntity3D* parent);

    void AttachListener(JovAssemblyListener* listener) const;
    void DetachListener(JovAssemblyListener* listener) const;
    virtual void NotifySolidAdded(JovSolid* solid);
    virtual void NotifySolidRemoved(JovSolid* solid);
    virtual void NotifyDimensionAdded(JovDimension* dimension);
    virtual void NotifyDimensionRemoved(JovDimension* dimension);
    virtual void NotifyStepAdded(const unsigned int& noSteps, const unsigned int& step);
    virtual void NotifyStepRemoved(const unsigned int& noSteps, const unsigned int& step);

private:
    friend class JovFactory;
    friend class JovSolid;
    // A listed solid's number of positions went from before to after.
    void OnSolidPositionsResized(const std::size_t& before, const std::size_t& after);
    void CountPositions(const std::size_t& count, bool listed);
    // Destroys the dimensions, then the solids, unhooking each from what it depends on, without
    // telling anybody: the assembly itself is going.
    void DestroyContent();
    unsigned int RunStepVisitor(const int& mode, const int& step);

    unsigned int _id;
    std::string _name;
    // A bulk delete stays linear: no removal walks the others.
    JovStableList<JovSolid> _solids;
    JovStableList<JovDimension> _dimensions;
    // The names of _solids, kept with it.
    JovNameIndex _solidNames;
    // How many listed solids have each number of positions; the largest number is the step count.
    std::map<std::size_t, std::size_t> _solidsByPositions;
    JovGroundProperties _ground;
    JovFactory* _pDocument;
    JovShapeAssembly* _pShape;
    std::vector<std::pair<int, JovLookPosition>> _lookPositions;
    mutable std::vector<JovAssemblyListener*> _listeners;
};
} // namespace JovEntities
