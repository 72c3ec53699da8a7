#pragma once

#include <array>
#include <string>

// The run-long texts of the dialogs, empty at start-up (no dialog reads them yet): the last
// rotations about the three axes of the 3D view panel and the point-of-view dialog, and the
// texts the page set-up and questionnaire dialogs share.
struct DialogTexts
{
    std::array<std::string, 3> pointOfView;
    std::array<std::string, 20> shared;
};
DialogTexts& GetDialogTexts();
