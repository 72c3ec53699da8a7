#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <memory>
#include <string>

class CDC;
class QImage;

// A size in whole pixels.
struct PictureSize
{
    int32_t cx = 0;
    int32_t cy = 0;
};

// One raster picture read from a file, drawn at any size. Qt's image readers decode it (whatever
// format they read, chosen by the file's content); a PDF first becomes a JPEG of its first page
// through Ghostscript. Copies of a holder share its decoded picture.
class CImage : public CObject
{
public:
    CImage();
    // Loads path; a failure leaves the holder without a picture.
    explicit CImage(const std::string& path);
    // Shares other's decoded picture and path; no file is read again.
    CImage(const CImage& other);
    CImage& operator=(const CImage&) = delete;
    ~CImage() override;

    // 1 when a picture was decoded from path, 0 otherwise. A file that cannot be read keeps the
    // previous picture; one that is read but not decoded leaves none. The path becomes the given
    // one (for a PDF too: its JPEG is a private work file, removed once decoded).
    int32_t Load(const std::string& path);
    // 0 without a picture; else draws it whole, upright, into the device rectangle with top-left
    // corner (x, y) and the given size, and answers 1.
    int32_t Render(CDC* dc, int32_t x, int32_t y, int32_t width, int32_t height) const;
    // The picture's size in pixels; (0, 0) without a picture.
    PictureSize GetPixelSize() const;
    const std::string& GetPath() const { return m_path; }
    bool HasPicture() const { return m_picture != nullptr; }
    // The decoded picture (shared between copies), or null.
    const QImage* GetPicture() const { return m_picture.get(); }

    // Writes the first page of pdf as a JPEG (92 dots per inch, quality 75) into jpeg with
    // Ghostscript, in its safe mode, waiting at most the launcher's limit. 1 when the program
    // ended well and left a non-empty jpeg; 0 otherwise (a missing program shows message 314).
    static int32_t ConvertPdfToJpeg(const std::string& pdf, const std::string& jpeg);
    // The Ghostscript program: the setting "Preferences"/"Ghostscript" when it is not empty, else
    // gs found on PATH; empty when there is none.
    static std::string FindGhostscript();

private:
    std::shared_ptr<const QImage> m_picture;
    std::string m_path;
};
