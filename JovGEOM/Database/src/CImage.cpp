/*
 * Loads a picture file into an immutable image that copies of the object share, and draws it into
 * a given rectangle. A PDF is first turned into a temporary JPEG by Ghostscript; metafiles, known
 * by their content, and the formats Qt reads are decoded directly. Load ties these steps together,
 * and a result of 0 does not by itself mean that the object holds no picture.
 */
#include <Database/CImage.h>

#include <Framework/CDC.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Services/ProgramLauncher.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>

#include <MetafilePicture/MetafilePicture.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace
{
// Decoding trusts no file: a picture that would need more memory than this is refused.
constexpr int kDecodeLimitMb = 256;

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

bool EndsWithPdf(const std::string& path) { return strings::EndsWithNoCase(path, "PDF"); }

// Ghostscript reads '%' in an output name as a page-number format.
std::string EscapeOutputName(const std::string& path)
{
    std::string escaped;
    for (const char c : path)
    {
        // For example, "50%.jpg" becomes "50%%.jpg", which Ghostscript turns back into a single
        // sign.
        escaped += c;
        if (c == '%')
            escaped += '%';
    }
    return escaped;
}

// Only a regular file is read: an empty name or a folder is no picture.
std::shared_ptr<const QImage> Decode(const std::string& path, bool& readable)
{
    // Tells a file that cannot be read from one that cannot be decoded; Load keeps its former
    // picture in the first case only.
    readable = false;
    const QFileInfo info(ToQString(path));
    if (path.empty() || !info.isFile() || !info.isReadable())
        return nullptr;
    readable = true;
    // Metafiles have no Qt image reader: they are known by their first bytes, whatever the name.
    QFile file(ToQString(path));
    if (file.open(QIODevice::ReadOnly))
    {
        // Peeking leaves the position at the start, so readAll below still gets the whole file.
        const QByteArray head = file.peek(128);
        if (MetafilePicture::KindOf(std::string_view(head.constData(), static_cast<std::size_t>(head.size()))) !=
            MetafilePicture::Kind::None)
        {
            // Tested before the file is read into memory. A recognised metafile that fails is not
            // passed on to the Qt reader.
            if (file.size() > static_cast<qint64>(MetafilePicture::kMaxBytes))
                return nullptr;
            const QByteArray bytes = file.readAll();
            QImage picture;
            if (!MetafilePicture::Decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                         picture))
                return nullptr;
            return std::make_shared<const QImage>(std::move(picture));
        }
    }
    QImageReader reader(ToQString(path));
    // The content decides the format, so a wrong extension does no harm.
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kDecodeLimitMb);
    // Applies the orientation stored in the file, so the width and height are those of the turned
    // picture.
    reader.setAutoTransform(true);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return nullptr;
    return std::make_shared<const QImage>(std::move(image));
}
} // namespace

CImage::CImage() = default;

CImage::CImage(const std::string& path) { Load(path); }

// Only the pointer is copied. Sharing works because the image is const and Load replaces the
// pointer, not the image.
CImage::CImage(const CImage& other) : CObject(), m_picture(other.m_picture), m_path(other.m_path) {}

CImage::~CImage() = default;

std::string CImage::FindGhostscript()
{
    // A configured program wins over the search path; if neither gives one, the result is empty.
    const std::string configured = GetProgramProfile().GetProfileString("Preferences", "Ghostscript");
    if (!configured.empty())
        return configured;
    return QStandardPaths::findExecutable(QStringLiteral("gs")).toStdString();
}

int32_t CImage::ConvertPdfToJpeg(const std::string& pdf, const std::string& jpeg)
{
    const std::string program = FindGhostscript();
    if (program.empty())
    {
        ReportMissingProgram("gs");
        return 0;
    }
    // An absolute name never starts with '-' or '@', which Ghostscript would read as an option.
    const std::string input = QFileInfo(ToQString(pdf)).absoluteFilePath().toStdString();
    // Only the first page is converted. At 92 dots an inch, a page of 8.5 by 11 inches gives 782
    // by 1012 pixels.
    const std::vector<std::string> arguments{
        "-dSAFER",      "-dBATCH",       "-dNOPAUSE", "-dQUIET",    "-dFirstPage=1",
        "-dLastPage=1", "-sDEVICE=jpeg", "-r92",      "-dJPEGQ=75", "-sOutputFile=" + EscapeOutputName(jpeg),
        input};
    if (LaunchProgramAndWait(program, arguments, 0) != 1)
        return 0;
    // The program's result alone is not enough: a non-empty file must be there as well.
    const QFileInfo output(ToQString(jpeg));
    return output.isFile() && output.size() > 0 ? 1 : 0;
}

int32_t CImage::Load(const std::string& path)
{
    std::string source = path;
    std::string workFile;
    if (EndsWithPdf(path))
    {
        // A fresh private file per conversion: nothing an earlier one left can be loaded.
        workFile = Pathes::GetTempFileNameWithExtension("$pi", "jpg");
        if (workFile.empty() || ConvertPdfToJpeg(path, workFile) != 1)
        {
            if (!workFile.empty())
                std::remove(workFile.c_str());
            // The requested name is recorded even on failure, while the former picture stays.
            m_path = path;
            return 0;
        }
        source = workFile;
    }
    m_path = path;

    ShowStatusMessage("Searching image file : " + path + " ..........");
    bool readable = false;
    std::shared_ptr<const QImage> decoded = Decode(source, readable);
    ShowStatusMessage("");
    // The picture is fully decoded in memory by now, so the work file can go whatever the outcome.
    if (!workFile.empty())
        std::remove(workFile.c_str());
    if (!readable)
        return 0;
    // A readable file that could not be decoded arrives here as null and drops the former picture.
    m_picture = std::move(decoded);
    return m_picture ? 1 : 0;
}

// Stretches the picture to the given width and height; the proportions are up to the caller.
int32_t CImage::Render(CDC* dc, int32_t x, int32_t y, int32_t width, int32_t height) const
{
    if (!m_picture || !dc)
        return 0;
    dc->DrawPicture({x, y, x + width, y + height}, *m_picture);
    return 1;
}

PictureSize CImage::GetPixelSize() const
{
    if (!m_picture)
        return {};
    return {m_picture->width(), m_picture->height()};
}
