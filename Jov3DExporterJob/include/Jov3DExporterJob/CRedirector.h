#pragma once

#include <memory>
#include <string>
#include <vector>

class CRedirectorListener;

// Runs a console program with its standard output and error merged into one stream and hands
// what it prints, as it arrives and in chunks of at most 255 bytes decoded as UTF-8, to
// WriteStdOut. The redirector lives on the thread that runs the Qt event loop (the user
// interface): output and the end of the program arrive through that loop, so there is no reader
// thread to stop and no program is left running unsupervised.
class CRedirector
{
public:
    CRedirector();
    virtual ~CRedirector();
    CRedirector(const CRedirector&) = delete;
    CRedirector& operator=(const CRedirector&) = delete;

    // Closes first (ending a program still running), then starts program, an absolute path or a
    // name searched on PATH, with each argument passed as one argument and no shell in between.
    // True when the program runs. On failure "Redirect console error: <code in hex>\r\n" goes to
    // WriteStdErr with the system's error code (2 for a missing program), errno holds the code.
    bool Open(const std::string& program, const std::vector<std::string>& arguments);
    // Ends a program still running (asked to stop, then killed after a short wait), says so
    // through WriteStdErr, and releases it; does nothing when idle.
    virtual void Close();

    // The program's output, valid UTF-8 text; a character split between chunks arrives whole.
    virtual void WriteStdOut(const std::string& text);
    // The redirector's own error texts.
    virtual void WriteStdErr(const std::string& text);

    // Not owned; may be null.
    void SetListener(CRedirectorListener* listener) { m_listener = listener; }
    bool IsRunning() const;

    static constexpr int kChunkBytes = 255;
    static constexpr char kStoppedText[] = "The running program was stopped\r\n";

private:
    struct Run;
    void Drain();
    void OnFinished();
    void OnError(int error);

    std::unique_ptr<Run> m_run;
    CRedirectorListener* m_listener = nullptr;
    // Depth of our handlers of the process's signals: the process must outlive them.
    int m_inHandler = 0;
};
