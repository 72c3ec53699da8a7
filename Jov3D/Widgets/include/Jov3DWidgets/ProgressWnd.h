#pragma once

#include <JovBasics/JovJobListener.h>

#include <QString>
#include <QWidget>

#include <atomic>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

// A small always-on-top window that follows one job: its texts, optionally a bar with the
// percentage in the title, and a Cancel button (also Esc) that asks the job to stop.
// While a job runs the window is application-modal: other windows take no input and refuse to
// close, so nothing the job uses can be destroyed under it. Notifications from a worker thread
// are queued to the window's thread and applied there in order.
class CProgressWnd : public QWidget, public JovBasics::JovJobListener
{
public:
    // Shown at once. Without a parent the owner is the application's main window.
    explicit CProgressWnd(QWidget* parent = nullptr, bool withBar = false, bool smooth = false);
    ~CProgressWnd() override;

    void OnJobInitialize() override;
    void OnJobBegin(const int& maximum, const std::string& text) override;
    void OnJobProgress(const int& position, const std::string& text) override;
    void OnJobEnd(const int& code, const std::string& text) override;

    // Saves the position (when persistent) and hides the window for good.
    virtual void DestroyWindow();
    // Cancel button and Esc.
    void OnCancel();

    // Returns the bar's previous position with a bar, position without.
    int SetPos(int position);
    void SetText(const QString& text);
    void SetPersistentPosition(bool persistent) { m_persistentPosition = persistent; }

    QString Text() const;
    bool IsCancelled() const { return m_cancelled.load(); }
    // From the first notification of a job to its end.
    bool IsJobRunning() const { return m_jobRunning; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyBegin(int maximum, const QString& text);
    void ApplyProgress(int position, const QString& text);
    void ApplyEnd(const QString& text);
    void StartModal();
    void EndModal();
    void LayoutFor(int lines);
    void PlaceWindow();
    void SavePosition() const;
    int Percent(int position) const;
    // Runs call here at once on the window's thread, else queued to it.
    template <class Call>
    void OnWindowThread(Call call);

    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_title;
    bool m_withBar;
    std::atomic<bool> m_cancelled{false};
    bool m_persistentPosition = true;
    bool m_jobRunning = false;
    bool m_destroyed = false;
    int m_previousPosition = 0;
    int m_previousPercent = 0;
    int m_step = 1;
    int m_maximum = 100;
    int m_minimum = 0;
    int m_textLines = 4;
};
