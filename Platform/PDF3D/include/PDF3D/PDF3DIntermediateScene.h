#pragma once

#include <PDF3D/PDF3DMaterial.h>
#include <PDF3D/PDF3DModel.h>
#include <PDF3D/PDF3DRigidAnimation.h>
#include <PDF3D/PDF3DView.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// The scene a document writer converts: models numbered in the order they are added (a child
// names its parent by that number), the materials they use, one view and the rigid animations.
class PDF3DIntermediateScene
{
public:
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }

    // A new material owned by the scene; it stays at its address for the scene's life.
    PDF3DMaterial* CreateMaterial();
    std::size_t GetNoMaterials() const { return m_materials.size(); }

    // Numbers the model (0, 1, ...) and returns its number. Throws std::invalid_argument when its
    // parent is neither NO_PARENT nor a model added before it.
    int AddModel(const PDF3DModel& model);
    // The number of the model added last, -1 before the first.
    int GetLastAddedIndex() const { return static_cast<int>(m_models.size()) - 1; }
    std::size_t GetNoModels() const { return m_models.size(); }
    // Throws std::out_of_range for a number no model has.
    const PDF3DModel& GetModel(int index) const;
    PDF3DModel& GetModel(int index);
    // The first model of that name, -1 when none.
    int FindModel(const std::string& name) const;
    // The model's matrix after those of all its ancestors (parent's first), as 12 numbers.
    PDF3DModel::Matrix GetWorldMatrix(int index) const;

    void SetView(const PDF3DView& view);
    bool HasView() const { return m_hasView; }
    const PDF3DView& GetView() const { return m_view; }

    void AddRigidAnimation(const PDF3DRigidAnimation& animation) { m_animations.push_back(animation); }
    const std::vector<PDF3DRigidAnimation>& GetRigidAnimations() const { return m_animations; }

    // The first inconsistency of the scene (a model's geometry, a material another scene made, a
    // node movement naming no model), named with the model or movement; empty when there is none.
    // Writers refuse a scene that fails it.
    std::string Check() const;

private:
    std::string m_name;
    std::deque<PDF3DMaterial> m_materials;
    std::vector<PDF3DModel> m_models;
    PDF3DView m_view;
    bool m_hasView = false;
    std::vector<PDF3DRigidAnimation> m_animations;
};

// Matrices of 12 numbers (rotation columns, then translation): a x b.
PDF3DModel::Matrix PDF3DMultiply(const PDF3DModel::Matrix& a, const PDF3DModel::Matrix& b);
