/*
 * Flips the selection of the entities that a picking visitor finds in a box given by two left
 * clicks. The first click stores a corner and the second builds the box, runs the visitor over the
 * factory and toggles its results. Between the two, mouse moves drag the second corner and Draw
 * paints the band. _clicks ties the methods together: 0 waits for the first corner, 1 means a band
 * is open.
 */
#include <Jov3DViews/JovStateSelectWindow2D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateManager2D.h>

#include <JovMFCUtilities/CJovGraphicsGdiPlus.h>
#include <JovTools/JovVisitorPickInsideBox.h>

#include <JovBasics/BboxHelpers.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovGraphics.h>

#include <QPoint>

namespace
{
Point_2 DrawingPoint(JovStateManager2D* manager, unsigned int x, unsigned int y)
{
    return manager->GetRenderer()->ConvertMouseCoordinates(QPoint(static_cast<int>(x), static_cast<int>(y)));
}
} // namespace

void JovStateSelectWindow2D::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int, unsigned int x,
                                           unsigned int y)
{
    auto* m = dynamic_cast<JovStateManager2D*>(manager);
    // Tested before _clicks or a corner changes, so a click that cannot be served leaves an open
    // band as it was.
    if (m == nullptr || m->GetView() == nullptr || m->GetRenderer() == nullptr || m->GetFactory() == nullptr)
        return;
    if (_clicks == 0)
    {
        _firstCorner = DrawingPoint(m, x, y);
        _secondCorner = _firstCorner;
        _clicks = 1;
        return;
    }
    _secondCorner = DrawingPoint(m, x, y);
    JovTools::JovVisitorPickInsideBox visitor(JovBasics::BboxHelpers::BboxFromPoints(_firstCorner, _secondCorner));
    m->GetFactory()->ProcessVisitor(&visitor, Picking2D::ViewFilter(manager));
    for (JovEntities::JovEntity2D* entity : visitor.GetEntities())
        entity->SetSelected(!entity->IsSelected());
    // Reset before the update, so that a Draw it causes finds no open band and paints none.
    _clicks = 0;
    UpdateView(manager);
}

void JovStateSelectWindow2D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                         unsigned int y)
{
    auto* m = dynamic_cast<JovStateManager2D*>(manager);
    if (_clicks == 1 && m != nullptr && m->GetRenderer() != nullptr)
    {
        _secondCorner = DrawingPoint(m, x, y);
        // Only the band moves: the cached drawing stays.
        m->RefreshOverlay();
    }
    // The base class gets each move, with or without an open band.
    JovStateDefault2D::OnMouseMove(manager, flags, x, y);
}

void JovStateSelectWindow2D::Draw(JovEntities::JovGraphics* renderer) const
{
    if (_clicks != 1 || renderer == nullptr)
        return;
    renderer->SetPen(0, 1.0f, JovEntities::JovGraphics::PenStyleSolid);
    DrawWindow2D(renderer, _firstCorner, _secondCorner);
}
