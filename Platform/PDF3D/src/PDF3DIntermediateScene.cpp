/*
 * Keeps the models in a flat list where a parent is named by its index, and AddModel accepts a
 * parent only if it is already stored. GetWorldMatrix relies on that order when it climbs from a
 * model to its root, multiplying matrices with PDF3DMultiply. AddModel and GetModel throw on a bad
 * index, while Check returns the first inconsistency as text.
 */
#include <PDF3D/PDF3DIntermediateScene.h>

#include <stdexcept>
#include <unordered_set>

PDF3DMaterial* PDF3DIntermediateScene::CreateMaterial()
{
    m_materials.emplace_back();
    return &m_materials.back();
}

int PDF3DIntermediateScene::AddModel(const PDF3DModel& model)
{
    // With three models stored, parents 0 to 2 and NO_PARENT pass; 3 would be the new model's own
    // index and is refused before the list changes.
    const int parent = model.GetParentIndex();
    if (parent != PDF3DModel::NO_PARENT && (parent < 0 || parent >= static_cast<int>(m_models.size())))
        throw std::invalid_argument("PDF3DIntermediateScene::AddModel: model '" + model.GetName() + "' names parent " +
                                    std::to_string(parent) + ", which was not added before it");
    m_models.push_back(model);
    return GetLastAddedIndex();
}

const PDF3DModel& PDF3DIntermediateScene::GetModel(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_models.size()))
        throw std::out_of_range("PDF3DIntermediateScene: no model " + std::to_string(index));
    return m_models[static_cast<std::size_t>(index)];
}

PDF3DModel& PDF3DIntermediateScene::GetModel(int index)
{
    // The const overload does the range check; casting its result back is legal because this
    // object is not const.
    return const_cast<PDF3DModel&>(static_cast<const PDF3DIntermediateScene&>(*this).GetModel(index));
}

int PDF3DIntermediateScene::FindModel(const std::string& name) const
{
    // The first match wins, so of two models with the same name only the lower index is found.
    for (std::size_t i = 0; i < m_models.size(); ++i)
        if (m_models[i].GetName() == name)
            return static_cast<int>(i);
    return -1;
}

PDF3DModel::Matrix PDF3DIntermediateScene::GetWorldMatrix(int index) const
{
    // Parents always precede their children, so the chain ends.
    PDF3DModel::Matrix world = GetModel(index).GetMatrix();
    for (int parent = GetModel(index).GetParentIndex(); parent != PDF3DModel::NO_PARENT;
         parent = GetModel(parent).GetParentIndex())
        world = PDF3DMultiply(GetModel(parent).GetMatrix(), world);
    return world;
}

void PDF3DIntermediateScene::SetView(const PDF3DView& view)
{
    m_view = view;
    m_hasView = true;
}

std::string PDF3DIntermediateScene::Check() const
{
    std::unordered_set<const PDF3DMaterial*> ours;
    for (const PDF3DMaterial& material : m_materials)
        ours.insert(&material);
    for (std::size_t i = 0; i < m_models.size(); ++i)
    {
        const PDF3DModel& model = m_models[i];
        const std::string problem = model.CheckGeometry();
        if (!problem.empty())
            return "model " + std::to_string(i) + " '" + model.GetName() + "': " + problem;
        // Materials are compared by address, so an equal one made by another scene still fails; a
        // model without a material passes.
        if (model.GetMaterial() != nullptr && ours.count(model.GetMaterial()) == 0)
            return "model " + std::to_string(i) + " '" + model.GetName() + "': material of another scene";
    }
    for (const PDF3DRigidAnimation& animation : m_animations)
        for (const PDF3DRANodeMovementData& movement : animation.GetNodeMovements())
            if (FindModel(movement.GetName()) < 0)
                return "node movement '" + movement.GetName() + "' of animation '" + animation.GetName() +
                       "' names no model";
    return std::string();
}

PDF3DModel::Matrix PDF3DMultiply(const PDF3DModel::Matrix& a, const PDF3DModel::Matrix& b)
{
    // Element (row r, column c) of the rotation part is at 3 c + r; the translation at 9 + r.
    PDF3DModel::Matrix out{};
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += a[3 * k + r] * b[3 * c + k];
            out[3 * c + r] = sum;
        }
        // The product applies b first, then a, so b's translation is turned by a before a's is
        // added: a quarter turn about z with translation (10, 0, 0), times a translation of (1, 0,
        // 0), gives (10, 1, 0).
        double t = a[9 + r];
        for (int k = 0; k < 3; ++k)
            t += a[3 * k + r] * b[9 + k];
        out[9 + r] = t;
    }
    return out;
}
