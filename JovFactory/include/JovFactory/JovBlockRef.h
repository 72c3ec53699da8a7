#pragma once

#include <JovFactory/JovEntity2D.h>

#include <string>

namespace JovBasics
{
class JovTree;
}

namespace JovEntities
{
class JovBlock;

// A placement of a block, possibly as an array of rows x cols copies: block points are moved
// off the base point, scaled by the x scale, turned by the angle (degrees, counter-clockwise)
// and moved to the insertion point; copy (row, col) is then shifted by row * rowSpacing along
// x and col * colSpacing along y (not turned). It has no pen; its box stays empty.
class JovBlockRef : public JovEntity2D
{
public:
    // block is not owned and must outlive the reference.
    JovBlockRef(const unsigned int& id, const JovGroup* group, const JovBlock* block, const Point_3& insertPoint,
                const Vector_3& scaleV, const double& angle, const int& rows, const int& cols, const double& rowSpacing,
                const double& colSpacing, JovFactoryBase* factory);
    JovBlockRef(const JovBlockRef&) = delete;
    // Shares the block.
    JovBlockRef& operator=(const JovBlockRef& other) = default;

    enuCode GetCode() const override;
    void Draw(JovGraphics* renderer) const override;
    SpecialPoints GetSpecialPoints() const override;
    void ConvertToSegments(JovBasics::JovTree& tree) const;

    const std::string& GetBlockName() const;
    const Point_3& InsertPoint() const { return _insertPoint; }
    const Vector_3& ScaleV() const { return _scaleV; }
    const double& Scale() const { return _scale; }
    const double& Angle() const { return _angle; }
    const int& GetRowsCount() const { return _rows; }
    const int& GetColsCount() const { return _cols; }
    const double& GetRowSpacing() const { return _rowSpacing; }
    const double& GetColSpacing() const { return _colSpacing; }
    Aff_transformation_2 GetTransformation(const int& row, const int& col) const;

protected:
    void EvaluateDrawingPoints() const override;

private:
    const JovBlock* _pBlock;
    Point_3 _insertPoint;
    Vector_3 _scaleV;
    // The x scale, the only one used; kept beside the vector so Scale can hand out a reference.
    double _scale;
    double _angle;
    int _cols;
    int _rows;
    double _colSpacing;
    double _rowSpacing;
};
} // namespace JovEntities
