#include <Geometry/BoundedLabel.h>

#include <cstring>

void BoundedLabel::Set(const char* text)
{
    if (text == nullptr)
    {
        m_text.clear();
        return;
    }
    std::size_t length = std::strlen(text);
    if (length > MaxLength)
    {
        length = MaxLength;
        // Never end inside a multi-byte character: back off to the start of the cut one.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    m_text.assign(text, length);
}
