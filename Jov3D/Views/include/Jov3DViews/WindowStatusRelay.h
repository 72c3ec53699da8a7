#pragma once

#include <JovTools/JovStateManagerListener.h>

class QWidget;

// Passes what a view's current state waits for to the status bar of the window the view stands
// in. The window is looked up at each message: a view is often made before its window, and a
// window being torn down is no longer a listener.
class CWindowStatusRelay : public JovTools::JovStateManagerListener
{
public:
    explicit CWindowStatusRelay(const QWidget* view) : _view(view) {}

    void UpdateStatusText(const std::string& text) override;
    // A listener given to the view itself hears the text already.
    void SetDirectListener(const JovTools::JovStateManagerListener* listener) { _direct = listener; }

private:
    const QWidget* _view;
    const JovTools::JovStateManagerListener* _direct = nullptr;
};
