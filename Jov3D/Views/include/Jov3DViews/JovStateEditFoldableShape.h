#pragma once

#include <Jov3DViews/JovStateDefault3D.h>
#include <Jov3DViews/ShapePages.h>

// The shape view's default state: the face the user picks is marked and shown by the
// "Definition by FACE" page, while the view plays the shape's folding.
class JovStateEditFoldableShape : public JovStateDefaultWPicking3D, public JovStateDrawingContext
{
public:
    // page: null when the manager makes the state as its default.
    explicit JovStateEditFoldableShape(CShapeAnimationPage* page = nullptr);

    void Initialize(JovTools::JovStateManager* manager) override;
    void OnPick(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name) override;
    void OnNoPick(JovTools::JovStateManager* manager, unsigned int x, unsigned int y) override;
    std::string GetStatusText() const override;
    bool IsFaceSelected(const JovEntities::JovShapeFoldable* shape, const int& faceId) const override;

    unsigned int GetSelectedFace() const { return _selectedFace; }

private:
    // The page is told only while the view plays the foldable animation.
    CShapeAnimationPage* PageToTell(JovTools::JovStateManager* manager) const;

    unsigned int _selectedFace = 0;
    CShapeAnimationPage* _pPage;
};
