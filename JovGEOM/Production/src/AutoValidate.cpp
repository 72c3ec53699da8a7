#include <Production/AutoValidate.h>

#include <Database/CCurrentSelect.h>

namespace
{
// The state the next use applies; program-wide, like the selection it switches.
bool nextAutoValidate = true;
} // namespace

void ToggleAutoValidate()
{
    CurSel.SetAutoValidate(nextAutoValidate ? 1 : 0, 1);
    nextAutoValidate = !nextAutoValidate;
    CurSel.SaveSettings();
}
