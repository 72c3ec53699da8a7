#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QLineEdit;
class QToolButton;

// A file edit with a browse button that asks, through the program's messages (so tests and batch
// runs answer it), for a file to save. The filter is the program's "label|pattern|...|" text; a
// chosen name without extension takes the default extension.
class CSaveFileEdit : public QWidget
{
public:
    CSaveFileEdit(int id, QWidget* parent = nullptr);

    void SetDefaultExtension(const std::string& extension) { m_extension = extension; }
    void SetFilter(const std::string& pipes) { m_filter = pipes; }
    const std::string& GetDefaultExtension() const { return m_extension; }
    const std::string& GetFilter() const { return m_filter; }
    QLineEdit* Edit() const { return m_edit; }
    QToolButton* Button() const { return m_button; }
    void OnBrowse();

    // "A (*.a)|*.a|B (*.b)|*.b|" as a file dialog reads it: "A (*.a);;B (*.b)".
    static QString DialogFilter(const std::string& pipes);

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
    std::string m_extension;
    std::string m_filter;
};
