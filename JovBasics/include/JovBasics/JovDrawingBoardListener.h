#pragma once

namespace JovBasics
{
// Told about the progress of a drawing board's Draw.
class JovDrawingBoardListener
{
public:
    virtual void OnBoardDrawingBegin(const int& triangleCount) = 0;
    virtual void OnBoardDrawingEnd(const int& drawnSegmentCount) = 0;
    // Triangles are counted from 0 in drawing order.
    virtual void OnBoardTriangle(const int& triangleIndex) = 0;

protected:
    // Boards do not own their listeners and never delete them through this interface.
    ~JovDrawingBoardListener() = default;
};
} // namespace JovBasics
