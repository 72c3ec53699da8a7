#pragma once

#include <cstdint>
#include <functional>

class CJovGEOMView;

// How the options command shows the options sheet: the sheet on the view unless replaced (tests
// answer it). The sheet's result (IDOK when confirmed).
using OptionsSheetRunner = std::function<int32_t(CJovGEOMView& view)>;
void SetOptionsSheetRunner(OptionsSheetRunner runner);

// The options command (33175): the sheet, then, on OK only, timer 1 restarted with the
// "Preferences"/"sauvegarde auto" period (stopped for 0).
int32_t RunOptionsCommand(CJovGEOMView& view);
