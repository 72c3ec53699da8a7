/*
 * Places a block as a grid of copies, each shifted, scaled and turned. Draw and ConvertToSegments
 * visit the cells and pass this reference to the block, which calls back GetTransformation for
 * each of them. The block pointer is used unchecked, so it must be valid as long as the reference
 * is in use.
 */
#include <JovFactory/JovBlock.h>
#include <JovBasics/AngleMath.h>
#include <JovFactory/JovBlockRef.h>

#include <cmath>

namespace JovEntities
{
// The x component of the scale vector becomes the single scale for both axes, so arcs stay
// circular: (2, 3, 1) scales by 2.
JovBlockRef::JovBlockRef(const unsigned int& id, const JovGroup* group, const JovBlock* block,
                         const Point_3& insertPoint, const Vector_3& scaleV, const double& angle, const int& rows,
                         const int& cols, const double& rowSpacing, const double& colSpacing, JovFactoryBase* factory)
    : JovEntity2D(id, nullptr, group, factory), _pBlock(block), _insertPoint(insertPoint), _scaleV(scaleV),
      _scale(scaleV.x()), _angle(angle), _cols(cols), _rows(rows), _colSpacing(colSpacing), _rowSpacing(rowSpacing)
{
}

JovEntity::enuCode JovBlockRef::GetCode() const { return CODE_BLOCK_REF; }

const std::string& JovBlockRef::GetBlockName() const { return _pBlock->GetName(); }

Aff_transformation_2 JovBlockRef::GetTransformation(const int& row, const int& col) const
{
    const Point_3& base = _pBlock->GetBasePoint();
    // The stored angle is in degrees, while sine and cosine need radians.
    const double radians = _angle * JovBasics::AngleMath::kPi / 180.0;
    const Aff_transformation_2 offBase(CGAL::TRANSLATION, Vector_2(-base.x(), -base.y()));
    const Aff_transformation_2 scaling(CGAL::SCALING, _scale);
    const Aff_transformation_2 rotation(CGAL::ROTATION, std::sin(radians), std::cos(radians));
    const Aff_transformation_2 placing(
        CGAL::TRANSLATION, Vector_2(_insertPoint.x() + row * _rowSpacing, _insertPoint.y() + col * _colSpacing));
    // Applied from right to left: the base point moves to the origin first, so that scaling and
    // rotation turn about it. With base (1, 1), scale 2, angle 90 and insertion at (10, 0), the
    // point (2, 1) in cell (0, 0) goes to (1, 0), (2, 0), (0, 2) and finally (10, 2). The cell
    // offset comes last, so the grid itself is neither scaled nor turned.
    return placing * (rotation * (scaling * offBase));
}

// If either count is zero or negative, nothing is drawn.
void JovBlockRef::Draw(JovGraphics* renderer) const
{
    for (int row = 0; row < _rows; ++row)
        for (int col = 0; col < _cols; ++col)
            _pBlock->Draw(renderer, row, col, this);
}

void JovBlockRef::ConvertToSegments(JovBasics::JovTree& tree) const
{
    for (int row = 0; row < _rows; ++row)
        for (int col = 0; col < _cols; ++col)
            _pBlock->ConvertToSegments(tree, row, col, this);
}

JovEntity2D::SpecialPoints JovBlockRef::GetSpecialPoints() const { return {}; }

void JovBlockRef::EvaluateDrawingPoints() const {}
} // namespace JovEntities
