/*
 * Keeps a document's path, title and modified flag and runs the steps of new, open and save. A
 * save goes from SaveModified through DoFileSave and DoSave to OnSaveDocument, and the path
 * changes after that succeeds. Here OnSaveDocument refuses and AskSaveAsPath gives no path, so
 * saving depends on overrides.
 */
#include <Framework/CDocument.h>

#include <Services/MessageBox.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kTextAskToSave = 61699;

} // namespace

// Cuts after the last slash, backslash or colon: "C:\work\a.des" gives "a.des", and a path ending
// in a separator gives an empty name.
std::string_view CDocument::FileNamePart(std::string_view path)
{
    const std::size_t at = path.find_last_of("\\/:");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

// The owner's write bit is tested as well because access lets root write to a file marked
// read-only.
bool CDocument::IsWritableFile(const std::string& path)
{
    struct stat info
    {
    };
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) &&
           ::access(path.c_str(), W_OK) == 0;
}

void CDocument::SetPathName(const std::string& path, bool addToRecentFiles)
{
    m_pathName = path;
    m_title = std::string(FileNamePart(path));
    if (addToRecentFiles)
        AddToRecentFileList(path);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_modified = false;
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    // Tried before DeleteContents, so a file that cannot be opened leaves the present contents
    // alone.
    std::ifstream probe(path, std::ios::binary);
    if (!probe)
        return false;
    DeleteContents();
    m_modified = false;
    return true;
}

bool CDocument::OnSaveDocument(const std::string& /*path*/) { return false; }

// True means the caller may go on; cancelling or a failed save gives false.
bool CDocument::SaveModified()
{
    if (!m_modified)
        return true;
    switch (AskNumberedMessage(kTextAskToSave, m_pathName.empty() ? m_title : m_pathName,
                               MB_YESNOCANCEL | MB_ICONEXCLAMATION))
    {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    default:
        return true;
    }
}

bool CDocument::DoFileSave() { return DoSave(IsWritableFile(m_pathName) ? m_pathName : std::string()); }

// Without replace the document keeps its own path and title, as for a copy.
bool CDocument::DoSave(const std::string& path, bool replace)
{
    std::string target = path;
    if (target.empty())
    {
        target = AskSaveAsPath(m_pathName.empty() ? m_title : m_pathName);
        if (target.empty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    if (replace)
        SetPathName(target);
    return true;
}

std::string CDocument::AskSaveAsPath(const std::string& /*proposed*/) { return {}; }
