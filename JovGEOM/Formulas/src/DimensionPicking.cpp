#include <Formulas/DimensionPicking.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/PointPairInput.h>
#include <Input/SharedEntityCount.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>

#include <Framework/CWnd.h>

namespace
{
constexpr int32_t kNormal = 0;
constexpr int32_t kHighlighted = 2;
// Draws on the view's surface, taken for this one drawing only: the input loop repaints the view
// with a painter of its own between the user's steps.
void DrawOnView(CWnd* view, CEG* engine, CBdd* entity, int32_t mode)
{
    CDC* dc = GetViewDrawingDC(view);
    if (dc == nullptr)
        return;
    entity->Draw(dc, engine, mode, nullptr);
    view->ReleaseDC(dc);
}

} // namespace

int32_t PickEntitiesForDimension(CWnd* view, CEG* engine, CSuperBase* database, CBdd* dimension, int32_t add)
{
    if (!TraceFirstMissing("PickEntitiesForDimension", view, engine, database) || dimension == nullptr)
        return 1;
    CSelect criterion(CSelect::WindowCrossing, 0.1f, 1, -1);
    if (add)
    {
        dimension->SetMarked(1);
        const int32_t flag = 1;
        database->AddEntity(dimension, &flag);
        DrawOnView(view, engine, dimension, kHighlighted);
        ++SharedEntityCount();
    }
    while (SelectListeEntites(view, engine, CSelect::WindowCrossing, &criterion, DimensionPickWindowPrompt) != 0)
    {
        float dx = 0.0f;
        float dy = 0.0f;
        if (!GestBddGetVector(view, engine, &dx, &dy, DimensionPickFirstPointPrompt, DimensionPickSecondPointPrompt))
            break;
        for (int32_t i = 1; i <= criterion.GetCount(); ++i)
            if (CBdd* entity = criterion.GetAt(i))
            {
                entity->SetMarked(1);
                DrawOnView(view, engine, entity, kHighlighted);
            }
    }
    dimension->SetMarked(0);
    DrawOnView(view, engine, dimension, kNormal);
    criterion.Clear();
    return 1;
}
