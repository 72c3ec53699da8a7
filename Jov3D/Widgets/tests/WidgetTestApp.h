#pragma once

// The one application object of the widget tests, with the program's settings kept in a
// private folder; Reset empties them before each test.
namespace Jov3DWidgetsTest
{
void EnsureApplication();
void ResetSettings();

// A base for fixtures whose members are widgets: the application comes first.
struct ApplicationFirst
{
    ApplicationFirst() { EnsureApplication(); }
};
} // namespace Jov3DWidgetsTest
