// The second half of the view's command map.
#include "ViewCommandRows.h"

using namespace ViewRows;

void AddSecondViewCommands(ViewCommandTable&) {}
