/*
 * Forwards status text to the view's top-level window if that listens, skipping _direct and
 * itself, which would recurse.
 */
#include <Jov3DViews/WindowStatusRelay.h>

#include <QWidget>

void CWindowStatusRelay::UpdateStatusText(const std::string& text)
{
    if (_view == nullptr)
        return;
    auto* window = dynamic_cast<JovTools::JovStateManagerListener*>(_view->window());
    if (window != nullptr && window != _direct && window != this)
        window->UpdateStatusText(text);
}
