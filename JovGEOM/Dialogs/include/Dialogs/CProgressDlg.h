#pragma once

// The progress dialog of long operations. So far: the step that the drawing operations call;
// the window itself derives from this.
class CProgressDlg
{
public:
    virtual ~CProgressDlg() = default;
    // Advances the bar one step.
    virtual void StepIt() {}
};
