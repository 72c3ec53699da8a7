/*
 * Builds small designs in memory, runs the scene builder over them and keeps the resulting scene,
 * animation and log messages for checks. The document owns the design: shapes are created in it,
 * then placed as solids in an assembly, and the builder turns that assembly into models. Shapes
 * therefore have to be added and placed before Build, while Tree and Model read what Build left in
 * the scene. One design object holds all of this state, and its builder works through pointers to
 * the neighbouring members.
 */
#pragma once

// Small designs made in code and the scene the builder makes of them.
#include <Jov3DToPDF3D/AssemblySceneBuilder.h>

#include <PDF3D/PDF3DIntermediateScene.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldCurve.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovLoop.h>

#include <TestSupport/StubTextureWrappers.h>

#include <string>
#include <utility>
#include <vector>

namespace PDF3DTest
{
struct RecordingListener : JovEntities::JovLogListener
{
    void writeInfo(const std::string& message) override { infos.push_back(message); }
    void writeError(const std::string&, const long&, const std::string& function, const std::string& message) override
    {
        // Only function and message are kept, joined as "function: message"; the other two
        // arguments are dropped.
        errors.push_back(function + ": " + message);
    }
    std::vector<std::string> infos;
    std::vector<std::string> errors;
};

// A flat wrapper with pixels: values 0xAARRGGBB, handed out as the imaging layer's
// GetPixelBufferBGRA does (bytes red, green, blue, alpha).
class PixelMulti : public TestSupport::StubMulti
{
public:
    // The buffer is sized from the values and not from width and height, so pass width * height of
    // them.
    PixelMulti(int width, int height, std::vector<uint32_t> values) : _values(std::move(values))
    {
        SetPixelSize(width, height);
        SetTextureType(TEXTURE_FILL);
    }
    unsigned char* GetPixelBufferBGRA() const override
    {
        // Each call allocates a fresh array and keeps no pointer to it, so the caller has to
        // release it with delete[].
        auto* bytes = new unsigned char[4 * _values.size()];
        for (std::size_t i = 0; i < _values.size(); ++i)
        {
            // The shifts make the byte order independent of the machine: 0x80FF4020 becomes FF,
            // 40, 20, 80.
            bytes[4 * i] = static_cast<unsigned char>(_values[i] >> 16);
            bytes[4 * i + 1] = static_cast<unsigned char>(_values[i] >> 8);
            bytes[4 * i + 2] = static_cast<unsigned char>(_values[i]);
            bytes[4 * i + 3] = static_cast<unsigned char>(_values[i] >> 24);
        }
        return bytes;
    }

private:
    std::vector<uint32_t> _values;
};

// A square face; the flags make its left or right edge a fold edge, the other edges cut edges.
inline JovBasics::JovLoop* Square(double x0, double x1, bool foldLeft, bool foldRight)
{
    auto* loop = new JovBasics::JovLoop();
    // Each flag describes the edge that starts at its point: foldRight goes with (x1, 0) to (x1,
    // 10), and foldLeft with the closing edge from (x0, 10) back to (x0, 0).
    loop->AddPoint(Point_2(x0, 0), false);
    loop->AddPoint(Point_2(x1, 0), foldRight);
    loop->AddPoint(Point_2(x1, 10), false);
    loop->AddPoint(Point_2(x0, 10), foldLeft);
    return loop;
}

struct SceneDesign
{
    // Uses document, which is ready here because it is declared before assembly.
    SceneDesign() : assembly(document.CreateNewAssembly(0, 0, "Main")) {}

    // Two 10 x 10 faces (1 anchored, 2) joined by fold 101 on x = 10, whose angle goes from 0 at
    // step 0 to `angle` at step 1.
    JovEntities::JovShapeFoldable* AddBoard(const std::string& name, double angle = 90.0)
    {
        JovEntities::JovShapeFoldable* board = document.CreateNewShapeFoldable(name, 0, false);
        board->SetThickness(0.5);
        auto* a = new JovEntities::JovFace(1);
        a->AddLoop(Square(0, 10, false, true));
        board->AddFace(a);
        auto* b = new JovEntities::JovFace(2);
        b->AddLoop(Square(10, 20, true, false));
        board->AddFace(b);
        board->SetAnchoredFace(a);
        auto* fold = new JovEntities::JovFold(101);
        fold->SetFace1(a);
        fold->SetFace2(b);
        // The curve must lie on the edge both faces flag as a fold: the right edge of face 1 and
        // the left edge of face 2, both x = 10.
        fold->AddFoldCurve(JovEntities::JovFoldCurve(Segment_2(Point_2(10, 0), Point_2(10, 10))));
        fold->SetAngleSteps({{0, 0.0}, {1, angle}}, 1);
        board->AddFold(fold);
        return board;
    }

    JovEntities::JovShapeTessellated* AddFacet(const std::string& name)
    {
        JovEntities::JovShapeTessellated* shape = document.CreateNewShapeTessellated(name, 0, false);
        // The triangle slopes, so it has extent along all three axes; the null vector gives no
        // normal direction.
        shape->AddFacet(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 1), CGAL::NULL_VECTOR);
        return shape;
    }

    // A solid of two steps (identity positions, fold status 0 then 1).
    JovEntities::JovSolid* Place(const JovEntities::JovShape* shape, const std::string& name,
                                 JovEntities::JovAssembly* into = nullptr)
    {
        std::vector<JovEntities::JovPositionLink> positions;
        // The statuses match the steps 0 and 1 of the fold angles in AddBoard, so the second
        // position is the fully folded one.
        for (const double status : {0.0, 1.0})
            positions.emplace_back(Aff_transformation_3(CGAL::IDENTITY), status);
        return (into != nullptr ? into : assembly)->CreateNewSolid(shape, name, positions);
    }

    // Runs the builder over assembly 0.
    const PDF3DIntermediateScene& Build(int freeze = -1)
    {
        builder.SetFreezed(freeze);
        // Attached before the run so that messages logged during it are recorded.
        builder.SetListener(&listener);
        builder.ProcessAssembly();
        return scene;
    }

    // (name, parent name) of every model in order; "" for none.
    std::vector<std::pair<std::string, std::string>> Tree() const
    {
        std::vector<std::pair<std::string, std::string>> tree;
        for (std::size_t i = 0; i < scene.GetNoModels(); ++i)
        {
            const PDF3DModel& model = scene.GetModel(static_cast<int>(i));
            // A negative index marks a model without a parent.
            const int parent = model.GetParentIndex();
            tree.emplace_back(model.GetName(), parent < 0 ? "" : scene.GetModel(parent).GetName());
        }
        return tree;
    }

    // The name must belong to a model of the scene, as the found index is used unchecked.
    const PDF3DModel& Model(const std::string& name) const { return scene.GetModel(scene.FindModel(name)); }

    TestSupport::WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    JovEntities::JovAssembly* assembly;
    PDF3DIntermediateScene scene;
    PDF3DRigidAnimation animation;
    RecordingListener listener;
    // Declared last, so it is constructed after the members it points to and destroyed before
    // them. A copied SceneDesign would still point into the original.
    PDF3DExport::AssemblySceneBuilder builder{&scene, &animation, &document, 0};
};
} // namespace PDF3DTest
