#pragma once

#include <JovTools/JovState.h>

#include <string>

class QWidget;

// What a state shows its cursor on: the manager of a view gives its view.
class JovCursorHost
{
public:
    virtual QWidget* GetCursorWidget() const = 0;

protected:
    ~JovCursorHost() = default;
};

// The base of every interaction state of the program: the cursor of a cursor kind and the status
// messages. Kinds: 2 cross, 3 hand, 4 four-way arrows, 5 wait, 6 to 13 the program's own tools,
// anything else the arrow.
class JovStateDefault : public JovTools::JovState
{
public:
    explicit JovStateDefault(const int& stateId = 0) : JovTools::JovState(stateId) {}

    // Remembers the manager's view as the cursor's widget.
    void Initialize(JovTools::JovStateManager* manager) override;
    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;

    virtual int GetCursorKind(bool flag) const;
    virtual void SetCursorKind(int kind);
    virtual void UpdateCursor(bool flag);
    virtual void ShowStatusMessage(JovTools::JovStateManager* manager);
    virtual void ResetCursorKind() { _cursorKind = 0; }

    int GetShownCursorKind() const { return _cursorKind; }

    // The program's text of that number as the state's status message (empty when it has none).
    static void ShowStatusMessageId(JovTools::JovState* state, JovTools::JovStateManager* manager, int stringId);

protected:
    void TakeCursorHost(JovTools::JovStateManager* manager);

    int _cursorKind = 0;
    QWidget* _cursorWidget = nullptr;
};
