#include <Jov3DExporterJob/CRedirector.h>
#include <Jov3DExporterJob/CRedirectorListener.h>

#include <ProgramStart/RunAndWait.h>

#include <QProcess>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace
{
std::string ErrorText(int code)
{
    char text[64];
    std::snprintf(text, sizeof text, "Redirect console error: %x\r\n", static_cast<unsigned int>(code));
    return text;
}

// Counts a handler of the process's signals while it runs.
class HandlerScope
{
public:
    explicit HandlerScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~HandlerScope() { --m_depth; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    int& m_depth;
};
} // namespace

struct CRedirector::Run
{
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    // One decoder for the whole run: it keeps the bytes of a character split between chunks.
    QStringDecoder decoder{QStringDecoder::Utf8};
};

CRedirector::CRedirector() = default;

CRedirector::~CRedirector() { CRedirector::Close(); }

bool CRedirector::Open(const std::string& program, const std::vector<std::string>& arguments)
{
    Close();
    std::string resolved;
    int error = ProgramStart::FindProgram(program, true, resolved);
    if (error == 0)
    {
        m_run = std::make_unique<Run>();
        QProcess& process = *m_run->process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        ProgramStart::PrepareProcess(process, resolved, arguments);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [this] {
            HandlerScope scope(m_inHandler);
            Drain();
        });
        QObject::connect(&process, &QProcess::finished, &process, [this] {
            HandlerScope scope(m_inHandler);
            OnFinished();
        });
        QObject::connect(&process, &QProcess::errorOccurred, &process, [this](QProcess::ProcessError code) {
            HandlerScope scope(m_inHandler);
            OnError(code);
        });
        process.start();
        if (process.waitForStarted(ProgramStart::kStartWaitMs))
            return true;
        // The program passed the checks above but could not be executed (no interpreter line,
        // wrong format).
        error = ENOEXEC;
    }
    WriteStdErr(ErrorText(error));
    Close();
    errno = error;
    return false;
}

void CRedirector::Close()
{
    if (!m_run)
        return;
    std::unique_ptr<Run> run = std::move(m_run);
    // Nothing of this run reaches the owner any more, not even the end that ending it causes.
    QObject::disconnect(run->process.get(), nullptr, nullptr, nullptr);
    if (ProgramStart::EndProcess(*run->process))
        WriteStdErr(kStoppedText);
    if (m_inHandler > 0)
        run->process.release()->deleteLater();
}

bool CRedirector::IsRunning() const { return m_run && m_run->process->state() != QProcess::NotRunning; }

void CRedirector::WriteStdOut(const std::string&) {}

void CRedirector::WriteStdErr(const std::string&) {}

void CRedirector::Drain()
{
    // WriteStdOut may close or reopen the redirector: look at the run again after each chunk.
    for (Run* run = m_run.get(); run && run == m_run.get() && run->process->bytesAvailable() > 0; run = m_run.get())
    {
        const QByteArray chunk = run->process->read(std::min<qint64>(run->process->bytesAvailable(), kChunkBytes));
        if (chunk.isEmpty())
            return;
        const QString text = run->decoder(chunk);
        if (!text.isEmpty())
            WriteStdOut(text.toStdString());
    }
}

void CRedirector::OnFinished()
{
    Drain();
    if (!m_run)
        return;
    Close();
    if (m_listener)
        m_listener->OnProgramEnded();
}

void CRedirector::OnError(int error)
{
    // A failed start is reported by Open, an end by OnFinished.
    if (error == QProcess::ReadError)
        WriteStdErr("Read stdout pipe error\r\n");
}
