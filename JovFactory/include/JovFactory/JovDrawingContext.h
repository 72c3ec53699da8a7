#pragma once

namespace JovEntities
{
class JovShapeFoldable;

// What a renderer asks while drawing the faces of a foldable shape; the editing states of the
// 3D program override it to report the picked face.
class JovDrawingContext
{
public:
    JovDrawingContext() = default;
    JovDrawingContext(const JovDrawingContext&) = default;
    JovDrawingContext& operator=(const JovDrawingContext&) = default;
    virtual ~JovDrawingContext() = default;

    virtual bool IsFaceHighlighted(const JovShapeFoldable* shape, const int& faceId) const;
    virtual bool IsFaceSelected(const JovShapeFoldable* shape, const int& faceId) const;
};
} // namespace JovEntities
