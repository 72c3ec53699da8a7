/*
 * Shows log messages as rows of a tree widget, newest on top. Append may run on whichever thread
 * logs: it turns its arguments into Qt strings and queues InsertLine, which adds the row on the
 * thread the list belongs to. The list has to be unregistered from the global log before it dies,
 * so both its destructor and the pane that holds it go through DestroyWindow.
 */
#include <Jov3DWidgets/ListCtrlLog.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Journal/CGlobalLog.h>
#include <Journal/Severity.h>

#include <QHeaderView>
#include <QMetaObject>
#include <QTime>

namespace
{
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
} // namespace

CListCtrlLog::CListCtrlLog(QWidget* parent, bool registerAppender) : QTreeWidget(parent)
{
    setColumnCount(ColumnCount);
    setHeaderLabels(
        {Jov3DTr("Time"), Jov3DTr("Type"), Jov3DTr("File"), Jov3DTr("Line"), Jov3DTr("Function"), Jov3DTr("Message")});
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, 100);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setRootIsDecorated(false);
    setSortingEnabled(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (registerAppender)
    {
        // Comes last, as the log may call Append as soon as the list is registered, and columns
        // and headers must be in place by then.
        Journal::CGlobalLog::AddLogAppender(this);
        m_registered = true;
    }
}

CListCtrlLog::~CListCtrlLog() { DestroyWindow(); }

// May be called more than once: m_registered lets only the first call unregister, so the
// destructor can follow the pane's call.
void CListCtrlLog::DestroyWindow()
{
    // Once unregistered, no call of the log is still inside Append.
    if (m_registered)
    {
        Journal::CGlobalLog::RemoveLogAppender(this);
        m_registered = false;
    }
    m_windowAlive = false;
}

bool CListCtrlLog::Append(nsCLog::eSeverity severity, const std::string& file, long line, const std::string& function,
                          const std::string& message)
{
    if (!m_windowAlive)
        return false;
    // The time of arrival, taken on the logging thread.
    const QTime now = QTime::currentTime();
    const QString time = QString::asprintf("%02d:%02d:%02d", now.hour(), now.minute(), now.second());
    const int sev = static_cast<int>(severity);
    const QString qfile = QString::fromStdString(file);
    const QString qfunction = QString::fromStdString(function);
    const QString qmessage = QString::fromStdString(message);
    // Posting takes no lock of the log, and a list destroyed first drops what is still queued.
    QMetaObject::invokeMethod(
        this,
        [this, time, sev, qfile, line, qfunction, qmessage] {
            InsertLine(time, sev, qfile, line, qfunction, qmessage);
        },
        Qt::QueuedConnection);
    return true;
}

void CListCtrlLog::InsertLine(const QString& time, int severity, const QString& file, long line,
                              const QString& function, const QString& message)
{
    // Checked again because a row queued before DestroyWindow can arrive after it, while the list
    // object still exists.
    if (!m_windowAlive)
        return;
    const QString type = QString::fromLatin1(nsCLog::SeverityName(severity));
    auto* item = new QTreeWidgetItem({time, type, file, QString::number(line), function, message});
    for (int c : {TimeColumn, FileColumn, LineColumn, FunctionColumn})
        item->setForeground(c, QColor(Qt::black));
    if (type == "FATAL" || type == "ERROR")
    {
        item->setForeground(TypeColumn, kRed);
        item->setForeground(MessageColumn, kRed);
    }
    else if (type == "WARNING")
    {
        item->setForeground(TypeColumn, kGreen);
        item->setForeground(MessageColumn, kGreen);
    }
    insertTopLevelItem(0, item);
    // Rows enter at the top, so the surplus one at index MaxRows is the oldest; takeTopLevelItem
    // hands the item over, which is why it is deleted here.
    while (topLevelItemCount() > MaxRows)
        delete takeTopLevelItem(MaxRows);
}

void CListCtrlLog::FitMessageColumn()
{
    int used = 0;
    for (int c = 0; c < MessageColumn; ++c)
        used += columnWidth(c);
    // With a viewport of 800 and five columns of 100 the message gets the remaining 300.
    setColumnWidth(MessageColumn, viewport()->width() - used);
}

void CListCtrlLog::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    FitMessageColumn();
}

CLogPane::CLogPane(const QString& caption, QWidget* parent) : QDockWidget(caption, parent)
{
    setObjectName("LogPane");
    m_list = new CListCtrlLog(this);
    m_list->setObjectName("1344");
    setWidget(m_list);
}

// Unregisters while the list is still whole; Qt deletes it as a child only later, in the base
// class destructor.
CLogPane::~CLogPane() { m_list->DestroyWindow(); }
