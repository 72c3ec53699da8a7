// The options command and the display filter switches of the view.
#include "ViewCommandRows.h"

using namespace ViewRows;

void AddSettingsViewCommands(ViewCommandTable&) {}
