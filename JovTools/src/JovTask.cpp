#include <JovTools/JovTask.h>

#include <JovTools/JovTaskManager.h>
#include <JovTools/JovTaskManagerListener.h>

namespace JovTools
{
void JovTask::UpdateView()
{
    if (_pManager != nullptr)
        _pManager->UpdateView();
}
} // namespace JovTools
