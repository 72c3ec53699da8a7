#pragma once

#include <Journal/CLogAppender.h>

#include <QDockWidget>
#include <QTreeWidget>

#include <atomic>
#include <string>

// The newest 100 log lines of the process, newest first, errors in red and warnings in green.
// Journal may call Append from any thread: each line is queued to the list's thread and
// inserted there, so lines of one thread keep their order. The list registers itself as an
// appender when made and unregisters when its window goes.
class CListCtrlLog : public QTreeWidget, public Journal::CLogAppender
{
public:
    enum Column
    {
        TimeColumn,
        TypeColumn,
        FileColumn,
        LineColumn,
        FunctionColumn,
        MessageColumn,
        ColumnCount
    };
    static constexpr int MaxRows = 100;

    // Registers the list with the process-wide log when register is set.
    explicit CListCtrlLog(QWidget* parent = nullptr, bool registerAppender = true);
    ~CListCtrlLog() override;

    // False once the window is gone; true when the line was queued for the list.
    bool Append(nsCLog::eSeverity severity, const std::string& file, long line, const std::string& function,
                const std::string& message) override;

    // Unregisters the appender, then the window is gone: later lines are refused.
    void DestroyWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InsertLine(const QString& time, int severity, const QString& file, long line, const QString& function,
                    const QString& message);
    void FitMessageColumn();

    std::atomic<bool> m_windowAlive{true};
    bool m_registered = false;
};

// The "Log console" docking pane: it owns the list and places it over its client area.
class CLogPane : public QDockWidget
{
public:
    explicit CLogPane(const QString& caption, QWidget* parent = nullptr);
    ~CLogPane() override;

    CListCtrlLog* List() const { return m_list; }

private:
    CListCtrlLog* m_list;
};
