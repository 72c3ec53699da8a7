#pragma once

// The hook to an outside crash-report library. The program loads no such library (code is
// never loaded by a bare name), so the reporter always stands as one whose library did not
// load: no entry point, no fallback handler, nothing to wait for at exit.
class CrashReporter
{
public:
    CrashReporter() = default;
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    bool AllEntryPointsFound() const { return m_allFound; }
    bool FallbackHandlerInstalled() const { return m_fallbackInstalled; }
    bool Initialised() const { return m_initialised; }

private:
    bool m_allFound = false;
    bool m_fallbackInstalled = false;
    bool m_initialised = false;
};
