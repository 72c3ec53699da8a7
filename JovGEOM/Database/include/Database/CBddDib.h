#pragma once

#include <Database/CBdd.h>

#include <cstdint>
#include <memory>
#include <string>

class CImage;

// A raster picture (type code 69) placed in an axis-parallel rectangle: the reference point is
// its top-left corner, the rectangle runs to (x + width, y - height). The drawing stores only the
// file name and the rectangle; the picture is read from disk again when a drawing is read. A
// picture is never finite, so the whole-drawing draw paints it first, under the rest.
class CBddDib : public CBdd
{
public:
    CBddDib();
    // (x1, y1) the top-left corner, (x2, y2) the bottom-right one; image is taken over (may be null).
    CBddDib(CImage* image, float x1, float y1, float x2, float y2, int32_t hidden, const CListAsso& associations,
            uint8_t layer, LineType lineType, uint8_t group, const std::string& fileName);
    CBddDib(CImage* image, float x1, float y1, float x2, float y2, int32_t hidden, const CAsso& association,
            uint8_t layer, LineType lineType, uint8_t group, const std::string& fileName);
    CBddDib(CImage* image, float x1, float y1, float x2, float y2, int32_t hidden, uint8_t kind, CBdd* target,
            uint8_t layer, LineType lineType, uint8_t group, const std::string& fileName);
    ~CBddDib() override;

    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    float GetWidth() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    float GetHeight() const { return m_height; }
    void SetHeight(float height) { m_height = height; }
    CImage* GetImage() const { return m_image.get(); }
    // Replaces (and deletes) the current image; the entity owns image from now on. Answers it.
    CImage* SetImage(CImage* image);

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // The rectangle, only when the entity has an image.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Every value but the associations, perforation, number and owner; the image is a copy that
    // shares other's decoded picture (nothing is read again). this picture's locks come first.
    CBddDib* CopyFrom(CBddDib* other);
    // Reading ends with the picture looked for at the stored name, then beside the drawing file
    // (file->GetFilePath()), then in the install folder, each time under the stored name's last
    // component ('/' and '\' both separate); the stored name is kept as it was read. 1 when tag
    // 255 ends the record (nothing loaded).
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void Initialise(CImage* image, float x1, float y1, float x2, float y2, const std::string& fileName);
    // The image from the first of the three places where it decodes; message 174 when none.
    void LoadAfterReading(const std::string& drawingPath);
    int32_t DrawFrame(CDC* dc, CEG* engine, bool screenOnly);
    int32_t SelectByWindow(int32_t mode, CSelect* selection);

    std::unique_ptr<CImage> m_image;
    std::string m_fileName;
    float m_width = 0.0f;
    float m_height = 0.0f;
};
