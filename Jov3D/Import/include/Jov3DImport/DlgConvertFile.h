#pragma once

#include <Jov3DExporterJob/CRedirectorListener.h>

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class CConsoleView;
class CRedirExporter;

// "Converting file...": runs a converter program with an argument list (no shell), shows what it
// prints, and closes with OK once the program has ended and the output file exists. Otherwise
// it stays open with the program's output until the user cancels; closing ends the program.
class CDlgConvertFile : public QDialog, public CRedirectorListener
{
public:
    explicit CDlgConvertFile(QWidget* parent = nullptr);
    ~CDlgConvertFile() override;

    // Runs the set-up (title, checks, start) before the dialog shows.
    int exec() override;
    void InitDialog();
    void OnProgramEnded() override;
    void OnConversionDone();
    void done(int result) override;

    CConsoleView* Output() const { return m_output; }

    std::string _inputPath;
    std::string _outputPath;
    std::string _programPath;
    std::vector<std::string> _arguments;

private:
    std::unique_ptr<CRedirExporter> _redirector;
    CConsoleView* m_output;
};
