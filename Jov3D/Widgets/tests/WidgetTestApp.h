#pragma once

// The one application object of the widget tests, with the program's settings kept in a
// private folder; Reset empties them before each test.
namespace Jov3DWidgetsTest
{
void EnsureApplication();
void ResetSettings();
} // namespace Jov3DWidgetsTest
