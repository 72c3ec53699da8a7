#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The progress dialog of long operations: a title, a bar over a range advanced by a step, and a
// Cancel button. The operation keeps one as a plain object and asks it to show itself; the
// window is made on demand by the maker the program's interface installs (the modeless Qt
// dialog derives from this class and overrides the window hooks). Without a maker nothing is
// shown, the bar advances unseen and Cancel is never pressed, so batch runs and tests need no
// window.
class CProgressDlg
{
public:
    // Makes a window: a new object of a class derived from this one, owned by the caller.
    using WindowMaker = std::unique_ptr<CProgressDlg> (*)();

    // Installs the maker (null removes it); dialogs already shown keep their windows.
    static void SetWindowMaker(WindowMaker maker);

    CProgressDlg() = default;
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;
    virtual ~CProgressDlg();

    // Shows the window with the title, range and step given so far: true when one is shown
    // (also when it was already); false without a maker.
    bool Create();
    bool IsShown() const { return m_window != nullptr; }
    // Closes the window; the dialog can be shown again.
    void DestroyWindow();

    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    // The bar runs from low to high (high below low is taken as low) and starts at low.
    void SetRange(int32_t low, int32_t high);
    void SetStep(int32_t step);
    int32_t GetLow() const { return m_low; }
    int32_t GetHigh() const { return m_high; }
    int32_t GetStep() const { return m_step; }
    int32_t GetPosition() const { return m_position; }
    // The share of the range done, 0 to 100.
    int32_t GetPercent() const;

    // Lets pending window events run, advances the bar one step (not beyond high) and updates
    // the percentage.
    virtual void StepIt();
    // Lets pending window events run: whether Cancel was pressed; false while never shown.
    virtual bool CheckCancelButton();

protected:
    // Window hooks: the window shows the title, bar and percentage as they now stand; lets the
    // events waiting run; answers whether its Cancel button was pressed.
    virtual void Refresh() {}
    virtual void PumpEvents() {}
    virtual bool CancelPressed() { return false; }

private:
    void Forward();

    std::string m_title;
    int32_t m_low = 0;
    int32_t m_high = 100;
    int32_t m_step = 10;
    int32_t m_position = 0;
    std::unique_ptr<CProgressDlg> m_window;
};
