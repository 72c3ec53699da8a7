/*
 * Folds a flat plan into one 3D shape and writes it as a design. Run loads the plan into a
 * document, lets the topology builder find faces and folds, and creates a shape from the panels
 * connected to the reference point. The face tree of that shape is then compared with those of the
 * models, and the first match supplies angles and materials. The remaining functions turn option
 * texts into the values Run takes.
 */
#include <JovAutoGenerator/AutoGenerator.h>

#include <JovMFCUtilities/JovFactoryHelpers.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovTools/JovVisitorTopologyBuilder.h>

#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFaceVisitorCopyFoldAngles.h>
#include <JovFactory/JovFaceVisitorFaceTree.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperBase.h>
#include <JovFactory/JovVisitorSelect.h>

#include <JovBasics/FaceTree.h>
#include <JovBasics/eSide.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace JovAutoGenerator
{
namespace
{
// Plan and model trees both come from this walk, with the same identity placement, so Compare sees
// them built alike.
JovBasics::FaceTree FaceTreeOf(JovEntities::JovShapeFoldable& shape)
{
    JovEntities::JovFaceVisitorFaceTree visitor;
    shape.ProcessFaceVisitor(&visitor, Aff_transformation_3(CGAL::IDENTITY), nullptr, nullptr, nullptr);
    return visitor.GetFaceTree();
}

// The first foldable shape of a model, or null when it has none.
JovEntities::JovShapeFoldable* FirstFoldable(JovEntities::JovFactory& model)
{
    JovEntities::JovVisitorSelect select;
    model.ProcessVisitor(&select, JovEntities::JovFilter(
                                      new JovEntities::JovConditionCode(JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)));
    if (select.GetEntities().empty())
        return nullptr;
    // The cast gives null if the entity is of another type, and the caller skips such a model like
    // one without a shape.
    return dynamic_cast<JovEntities::JovShapeFoldable*>(select.GetEntities().front());
}

// Compares tree with the first foldable shape of each model in turn; the first match gives
// shape its fold angles and the materials of its three sides. Models are only read.
void CopyFromFirstMatch(JovBasics::FaceTree& tree, JovEntities::JovShapeFoldable& shape,
                        const std::vector<std::string>& models)
{
    // If no model matches, shape keeps the angles and materials it was created with, and the run
    // still succeeds.
    for (const std::string& path : models)
    {
        if (path.empty())
            continue;
        std::cout << "Processing model file : " << path << std::endl;
        // The reference shape found below lives in this model, which ends with the iteration, so
        // angles and materials are transferred before leaving the loop.
        JovEntities::JovFactory model;
        // A model that does not load is passed over and does not fail the run.
        if (!JovFactoryHelpers::LoadFile(path, model))
            continue;
        JovEntities::JovShapeFoldable* reference = FirstFoldable(model);
        if (reference == nullptr)
            continue;
        JovBasics::FaceTree other = FaceTreeOf(*reference);
        std::cout << other.ToString(false) << std::endl;
        // Zero or more counts as a match; a negative result goes on to the next model.
        if (tree.Compare(other) < 0)
            continue;
        std::cout << "MATCH found!!!" << std::endl;
        std::cout << "-> Setting angles..." << std::endl;
        JovEntities::JovFaceVisitorCopyFoldAngles angles(tree, reference);
        shape.ProcessFaceVisitor(&angles, Aff_transformation_3(CGAL::IDENTITY), nullptr, nullptr, nullptr);
        std::cout << "-> Setting materials..." << std::endl;
        for (const CGAL::eSide side : {CGAL::eSide::EXTERIOR, CGAL::eSide::INTERIOR, CGAL::eSide::EDGE})
            shape.SetMaterial(side, reference->GetMaterial(side));
        return;
    }
}

// Removes the texture wrapper factory this run installed, whatever way the run ends.
struct TextureFactoryScope
{
    TextureFactoryScope()
    {
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
    }
    ~TextureFactoryScope() { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }
    // A copy's destructor would remove the factory while the run still needs it.
    TextureFactoryScope(const TextureFactoryScope&) = delete;
    TextureFactoryScope& operator=(const TextureFactoryScope&) = delete;
};
} // namespace

std::string DefaultOutput(const std::string& input)
{
    // The folder part is left alone: /d/v1.0/plan.dxf gives /d/v1.0/plan.des3, and a bare "plan"
    // becomes plan.des3.
    return std::filesystem::path(input).replace_extension(".des3").string();
}

void ParseReferencePoint(const std::string& text, double& x, double& y)
{
    std::istringstream stream(text);
    double value = 0.0;
    // A failed read leaves the stream failed, so y becomes 0 as well: "x 4" gives (0, 0), while
    // "3" gives (3, 0).
    x = stream >> value ? value : 0.0;
    value = 0.0;
    y = stream >> value ? value : 0.0;
}

std::vector<std::string> ParseModelList(const std::string& text)
{
    std::vector<std::string> models;
    std::istringstream stream(text);
    // Reading the last word up to the end of the text clears good(), so "a b" gives two names. In
    // "a b " the blank stops the read early, and one more pass adds an empty name. An empty text
    // gives one empty name.
    while (stream.good())
    {
        std::string name;
        stream >> name;
        models.push_back(name);
    }
    return models;
}

int Run(const Settings& settings)
{
    // Declared first, so it is destroyed last: the factory is there for each load and is removed
    // after the document is gone.
    TextureFactoryScope textures;
    // Declared before the builder: the shape it creates belongs to the document.
    JovEntities::JovFactory document;
    if (!JovFactoryHelpers::LoadFile(settings.input, document))
        return kRunFailed;

    JovTools::JovVisitorTopologyBuilder builder(1.0, 0.01);
    builder.SetDebug(false);
    builder.SetTolDistance(0.3);
    // 2 * asin(1) is pi, so the tolerance is pi / 180, about 0.01745 radians or one degree.
    builder.SetTolAngle(2.0 * std::asin(1.0) / 180.0);
    builder.SetInitialReferential(JovEntities::JovShape::OFFSET_CENTER);
    builder.SetAllowFaceLoopDetection(true);
    document.ProcessVisitor(&builder, JovEntities::JovFilter());

    // A point in no panel would give a shape of nothing, written as if it were the plan.
    if (!builder.FindConnectedSetOfFaces(Point_2(settings.x, settings.y)))
    {
        std::cerr << "no panel at the reference point" << std::endl;
        return kRunFailed;
    }
    // Set before the shape is created so that the shape takes it: thickness 2 and position 0.25
    // are read back from the written design.
    builder.SetDefaultFoldPosition(settings.thickness, settings.relative);
    // Each fold starts with 90 degrees at step 1, which remains unless a model matches.
    JovEntities::JovShapeFoldable* shape = builder.CreateShapeFoldable(1, 90.0, settings.thickness, "Foldable");
    if (shape == nullptr)
    {
        std::cerr << "no panel at the reference point" << std::endl;
        return kRunFailed;
    }

    JovBasics::FaceTree tree = FaceTreeOf(*shape);
    std::cout << tree.ToString(false) << std::endl;
    CopyFromFirstMatch(tree, *shape, settings.models);

    // This is the single write of the run, and the failures above return before it, so they create
    // no output.
    return JovFactoryHelpers::WriteFile(settings.output, document) ? kDone : kRunFailed;
}
} // namespace JovAutoGenerator
