// The view's rows over the point and text placement tools.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/ViewPlacementCommands.h>

#include <Input/TextSettings.h>
#include <Operations/PlacementCommands.h>
#include <Output/CEG.h>

using namespace ViewRows;

namespace
{
constexpr int32_t kPlacePoints = 32951;
constexpr int32_t kPlacePointsMode = 34;
constexpr int32_t kPlaceTexts = 33345;
constexpr int32_t kPlaceTextsMode = 135;
} // namespace

void AddPlacementViewCommands(ViewCommandTable& t)
{
    t.Add(Row(kPlacePoints, kPlacePointsMode, true, ViewUndo::Label, [](ViewCommandContext& c) {
        if (c.engine == nullptr)
            return 0;
        return GestBddPlacePoints(c.window, c.engine, c.database, c.engine->GetCurrentLayer(),
                                  c.engine->GetCurrentGroup(), 0);
    }));
    t.Add(Row(kPlaceTexts, kPlaceTextsMode, true, ViewUndo::Label, [](ViewCommandContext& c) {
        // The bars show what the texts will take, and are cleared once the placing ends.
        c.view.SetImposedValues(TextSettings.orientation, TextSettings.size);
        const int32_t placed = GestBddPlaceTexts(c.window, c.engine, c.database);
        c.view.SetImposedValues(0.0f, 0.0f);
        return placed;
    }));
}
