#pragma once
// The image container: holds one decoded picture and reads or writes it with the codec of a type
// code (see ImageType). Failures are results; the last error text says why.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/color.h"
#include "image/cx_file.h"
#include "image/image_data.h"
#include "image/library_codecs.h"

namespace gs {

class CxImage {
public:
    // An empty container of that type; nothing is decoded.
    explicit CxImage(int type = CXIMAGE_FORMAT_UNKNOWN);
    // Decodes `size` bytes of memory with the decoder of `type` (for BMP the data may be a
    // packed DIB without the file header).
    CxImage(const uint8_t* buffer, size_t size, int type);

    // Opens the file and decodes it with the decoder of `type` only (no format detection).
    bool Load(const std::string& path, int type);
    // Encodes into a temporary file beside the target and renames it over the target, so a
    // failed save leaves any existing file as it was.
    bool Save(const std::string& path, int type);
    bool Decode(CxFile& stream, int type);
    bool Decode(const uint8_t* buffer, size_t size, int type);
    bool Encode(CxFile& stream, int type);
    bool Encode(std::vector<uint8_t>& out, int type);
    // Several pictures in one file (TIFF only).
    static bool EncodePages(CxFile& stream, std::span<CxImage* const> pages, int type, std::string& error);

    bool IsValid() const { return m_image.valid(); }

    // The packed DIB of the picture: 40-byte header, colour table, rows (empty without one).
    std::vector<uint8_t> GetDIB() const { return PackImageDIB(m_image); }
    int GetWidth() const { return m_image.width; }
    int GetHeight() const { return m_image.height; }
    int GetBpp() const { return m_image.bpp; }
    int GetType() const { return m_type; }

    int GetTransIndex() const { return m_image.transIndex; }
    void SetTransIndex(int index) { m_image.transIndex = index; }
    // The transparent colour's table entry (for true-colour pictures the colour itself).
    RGBQuad GetTransColor() const;

    const char* GetLastError() const { return m_lastError.c_str(); }
    // Long decodes test this flag and give up with "Cancelled".
    void SetEscape(bool escape) { m_escape = escape; }
    void SetJpegQuality(uint8_t quality) { m_image.quality = quality; }
    int GetFrame() const { return m_image.frame; }
    void SetFrame(int frame) { m_image.frame = frame; }
    int GetNumFrames() const { return m_image.numFrames; }
    int GetXDPI() const { return m_image.xDpi; }
    int GetYDPI() const { return m_image.yDpi; }

    bool AlphaIsValid() const { return !m_image.alpha.empty(); }
    // Alpha of the pixel at (x, y) counted from the bottom row; 255 without a plane.
    uint8_t AlphaGet(int x, int y) const;

    // Decode hints for codecs that can decode at a reduced scale, and the size they report.
    void SetMinDecodeSize(int width, int height);
    int GetOriginalWidth() const { return m_hints.originalWidth ? m_hints.originalWidth : m_image.width; }
    int GetOriginalHeight() const { return m_hints.originalHeight ? m_hints.originalHeight : m_image.height; }

    ImageData& data() { return m_image; }
    const ImageData& data() const { return m_image; }

private:
    void setError(const std::string& text);
    bool decodeWith(CxFile& stream, int type, ImageData& target, std::string& error);

    ImageData m_image;
    int m_type = CXIMAGE_FORMAT_UNKNOWN;
    std::string m_lastError;
    bool m_escape = false;
    DecodeHints m_hints;
};

}  // namespace gs
