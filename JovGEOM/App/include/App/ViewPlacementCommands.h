#pragma once

#include <App/ViewCommands.h>

// The view's rows over the placement tools: point entities at entered positions (32951) and
// texts typed at the keyboard (33345), the latter with the command bar's Direction and Dimension
// showing the text settings' orientation and size while it runs.
void AddPlacementViewCommands(ViewCommandTable& table);
