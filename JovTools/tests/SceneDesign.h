/*
 * Design holds a factory with one assembly: Cube and Board add shapes to the factory, and Place
 * puts a shape into the assembly as a solid with a list of positions. StepStrategy then chooses
 * which of those positions applies. Tests hand its address to the visitors, so a change of step
 * takes effect in their next run.
 */
#pragma once

// A small design built in code for the scene visitors and the 3D tools: a unit cube of 12
// triangles, flat single-face boards, one assembly and a strategy that shows one stored step.
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovLoop.h>

#include <TestSupport/StubTextureWrappers.h>

#include <string>
#include <vector>

namespace SceneDesign
{
// Every solid at its stored position of one step.
class StepStrategy : public JovEntities::JovFoldingStrategy
{
public:
    explicit StepStrategy(unsigned int step = 0) : step(step) {}
    // No fold is ever bent, so boards stay flat.
    double GetFoldAngle(const JovEntities::JovEntity3D*, const JovEntities::JovFold*, const bool&) const override
    {
        return 0.0;
    }
    JovEntities::JovPosition GetPosition(const JovEntities::JovEntity3D* entity) const override
    {
        const auto* solid = dynamic_cast<const JovEntities::JovSolid*>(entity);
        // The step picks from the positions given to Place, so each solid needs one for the step
        // in use. An entity that is not a solid gets a default position.
        return solid != nullptr ? solid->GetPosition(step) : JovEntities::JovPosition();
    }
    bool IsCompleted() const override { return true; }
    enuType GetType() const override { return FOLD_STATUS; }
    void Initialize(const JovEntities::JovFactory* factory) const override { initializedFor = factory; }

    unsigned int step;
    // The factory last passed to Initialize, null until then. It is mutable because Initialize is
    // const.
    mutable const JovEntities::JovFactory* initializedFor = nullptr;
};

// The angle fills only the third component of the rotation vector; left at its default, the solid
// is moved but not turned.
inline JovEntities::JovPositionLink At(double x, double y, double z, double angleZ = 0.0)
{
    return JovEntities::JovPosition(Point_3(x, y, z), Vector_3(0, 0, angleZ), JovEntities::JovPosition::VISIBLE, 1.0);
}

struct Design
{
    Design() : assembly(design.CreateNewAssembly()) {}

    // The unit cube [0, 1]^3, two triangles per side.
    JovEntities::JovShapeTessellated* Cube(const std::string& name)
    {
        JovEntities::JovShapeTessellated* cube = design.CreateNewShapeTessellated(name, 0, false);
        const Point_3 p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
        // Corner indexes of each side, counter-clockwise seen from outside: 0, 3, 2, 1 gives a
        // normal along -z for the bottom. Keep that order when changing a row, or the side faces
        // inwards.
        const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        for (const auto& q : quads)
        {
            // Each quad is split along the diagonal from its first to its third corner: 4, 5, 6, 7
            // becomes 4, 5, 6 and 4, 6, 7.
            cube->AddFacet(p[q[0]], p[q[1]], p[q[2]], Vector_3(0, 0, 0));
            cube->AddFacet(p[q[0]], p[q[2]], p[q[3]], Vector_3(0, 0, 0));
        }
        return cube;
    }

    // One flat face [x0, x0 + 10] x [0, 10], anchored.
    JovEntities::JovShapeFoldable* Board(const std::string& name, double x0 = 0)
    {
        auto* face = new JovEntities::JovFace(1);
        auto* loop = new JovBasics::JovLoop();
        // Counter-clockwise from the lower left corner; the closing side back to the first point
        // is not added as a point of its own.
        loop->AddPoint(Point_2(x0, 0), false);
        loop->AddPoint(Point_2(x0 + 10, 0), false);
        loop->AddPoint(Point_2(x0 + 10, 10), false);
        loop->AddPoint(Point_2(x0, 10), false);
        face->AddLoop(loop);
        std::vector<JovEntities::JovFace*> faces = {face};
        std::vector<JovEntities::JovFold*> folds;
        JovEntities::JovShapeFoldable* board = design.CreateNewShapeFoldable(
            name, 0, faces, folds, 1.0, 0.5, JovEntities::JovShape::OFFSET_ORIGIN, 0, 0.0, false);
        board->SetAnchoredFace(face);
        return board;
    }

    // The n-th position is the one shown at step n; by default there is a single one at the
    // origin. One shape may be placed several times under different names.
    JovEntities::JovSolid* Place(const JovEntities::JovShape* shape, const std::string& name,
                                 std::vector<JovEntities::JovPositionLink> positions = {At(0, 0, 0)})
    {
        return assembly->CreateNewSolid(shape, name, positions);
    }

    // The order of these members matters. The wrappers are set up before the factory and released
    // after it, and the factory has to exist when the constructor creates the assembly from it.
    TestSupport::WrapperFactoryScope wrappers;
    JovEntities::JovFactory design;
    JovEntities::JovAssembly* assembly;
    StepStrategy strategy;
};
} // namespace SceneDesign
