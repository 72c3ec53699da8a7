// Command 33707: the whole drawing fitted on one A4 page of a PDF file the user names, opened
// afterwards with the desktop's viewer.
#include <App/CJovGEOMView.h>
#include <App/CMainFrame.h>
#include <App/ViewExtraCommands.h>

#include <App/AppDocument.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QUrl>

#include <filesystem>

namespace
{
PdfPathChooser& PathChooser()
{
    static PdfPathChooser chooser;
    return chooser;
}
PdfOpener& Opener()
{
    static PdfOpener opener;
    return opener;
}

FileDialogAnswer AskPdfPath(const FileDialogRequest& request)
{
    if (PathChooser())
        return PathChooser()(request);
    if (CMainFrame* frame = CMainFrame::Get())
        return frame->ShowFileDialog(request);
    return {};
}

void OpenPdf(const std::string& path)
{
    if (Opener())
        Opener()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
} // namespace

void SetPdfPathChooser(PdfPathChooser chooser) { PathChooser() = std::move(chooser); }
void SetPdfOpener(PdfOpener opener) { Opener() = std::move(opener); }

std::string ProposedPdfName(const std::string& documentPath)
{
    // The file name only, at most 260 characters, without its extension (a leading dot is part
    // of the name).
    std::string name = std::filesystem::path(documentPath).filename().string();
    if (name.size() > 260)
        name.resize(260);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0)
        name.resize(dot);
    return name;
}

bool PdfPageIsLandscape(const float extents[4])
{
    const float width = extents[2] - extents[0];
    const float height = extents[3] - extents[1];
    // A drawing of no height (one horizontal line) is wider than high.
    return height == 0.0f ? width > 0.0f : width / height > 1.0f;
}

int32_t PrintToPdf(CJovGEOMView& view)
{
    CSuperBase* database = view.GetDatabase();
    CEG* engine = view.GetEngine();
    if (database == nullptr || engine == nullptr)
        return 0;
    FileDialogRequest request;
    request.open = false;
    request.filter = "Portable Document File (*.pdf)|*.pdf|All Files (*.*)|*.*||";
    request.defaultExtension = "pdf";
    request.folder = GetProgramProfile().GetProfileString("FILES", "DIRLASTOPENEDFILE", Pathes::GetTempDirectory());
    request.name = view.GetDocument() != nullptr ? ProposedPdfName(view.GetDocument()->GetPathName()) : "";
    const FileDialogAnswer answer = AskPdfPath(request);
    if (!answer.accepted || answer.path.empty())
        return 0;
    // The folder must exist: the file is written, never a folder made for it.
    if (!QFileInfo(QString::fromStdString(answer.path)).absoluteDir().exists())
        return 0;
    GestBddDetachBase();
    if (!GestBddAttachBase(database))
        return 0;
    float extents[4] = {};
    database->GetExtents(engine, extents);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(answer.path));
    printer.setDocName("JOVALEN");
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(PdfPageIsLandscape(extents) ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setFullPage(true);
    // The printing gives the screen's window back to the next paint of the view.
    const bool printed = view.PrintTo(printer, false);
    if (!printed || !QFileInfo::exists(QString::fromStdString(answer.path)))
        return 0;
    OpenPdf(answer.path);
    return 0;
}

void AddPdfViewCommands(ViewCommandTable& t)
{
    ViewCommand row;
    row.id = PrintToPdfCommand;
    row.undo = ViewUndo::Nothing;
    row.endRedraw = false;
    row.run = [](ViewCommandContext& c) { return PrintToPdf(c.view); };
    t.Add(row);
}
