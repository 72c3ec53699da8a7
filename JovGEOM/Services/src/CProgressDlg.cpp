/*
 * Keeps the state of a progress display and mirrors it into a window built by an installed maker.
 * The setters change this object's fields first and then copy them over with Forward; without a
 * window the object works alone, pumping events itself when stepped or asked about cancelling.
 */
#include <Services/CProgressDlg.h>

namespace
{
CProgressDlg::WindowMaker& Maker()
{
    static CProgressDlg::WindowMaker maker = nullptr;
    return maker;
}
} // namespace

void CProgressDlg::SetWindowMaker(WindowMaker maker) { Maker() = maker; }

CProgressDlg::~CProgressDlg() = default;

bool CProgressDlg::Create()
{
    if (m_window)
        return true;
    if (!Maker())
        return false;
    m_window = Maker()();
    Forward();
    return m_window != nullptr;
}

void CProgressDlg::DestroyWindow() { m_window.reset(); }

void CProgressDlg::Forward()
{
    if (!m_window)
        return;
    m_window->m_title = m_title;
    m_window->m_low = m_low;
    m_window->m_high = m_high;
    m_window->m_step = m_step;
    m_window->m_position = m_position;
    m_window->Refresh();
}

void CProgressDlg::SetTitle(const std::string& title)
{
    m_title = title;
    Refresh();
    Forward();
}

void CProgressDlg::SetRange(int32_t low, int32_t high)
{
    // A reversed range collapses to an empty one at low, for which GetPercent reports 100.
    m_low = low;
    m_high = high < low ? low : high;
    m_position = low;
    Refresh();
    Forward();
}

void CProgressDlg::SetStep(int32_t step)
{
    m_step = step;
    Forward();
}

int32_t CProgressDlg::GetPercent() const
{
    const int64_t span = int64_t{m_high} - m_low;
    if (span <= 0)
        return 100;
    return static_cast<int32_t>((int64_t{m_position} - m_low) * 100 / span);
}

void CProgressDlg::StepIt()
{
    const int64_t next = int64_t{m_position} + m_step;
    // Computed in 64 bits and held within the range: position 8, step 5 and high 10 give 10, not
    // 13.
    m_position = static_cast<int32_t>(next > m_high ? m_high : next < m_low ? m_low : next);
    if (m_window)
    {
        m_window->StepIt();
        return;
    }
    PumpEvents();
    Refresh();
}

bool CProgressDlg::CheckCancelButton()
{
    if (m_window)
        return m_window->CheckCancelButton();
    PumpEvents();
    return CancelPressed();
}
