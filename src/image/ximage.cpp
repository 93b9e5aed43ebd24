#include "image/ximage.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/file_io.h"
#include "base/user_text.h"
#include "gdi/dib.h"
#include "image/own_codecs.h"

namespace gs {

namespace {

constexpr const char* kUnsupported = GS_TEXT("gs", "Unsupported operation for this format");
// The order in which the dispatcher tries the type codes.
constexpr int kDecodeOrder[] = {CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_ICO, CXIMAGE_FORMAT_GIF,
                                CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_TIF, CXIMAGE_FORMAT_TGA, CXIMAGE_FORMAT_PCX,
                                CXIMAGE_FORMAT_WBMP, CXIMAGE_FORMAT_WMF, CXIMAGE_FORMAT_WEBP, CXIMAGE_FORMAT_SVG};
constexpr int kEncodeOrder[] = {CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_ICO, CXIMAGE_FORMAT_TIF, CXIMAGE_FORMAT_JPG,
                                CXIMAGE_FORMAT_GIF, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_TGA, CXIMAGE_FORMAT_PCX,
                                CXIMAGE_FORMAT_WBMP, CXIMAGE_FORMAT_WMF, CXIMAGE_FORMAT_WEBP, CXIMAGE_FORMAT_SVG};

// A fresh record for a decoder that keeps the caller's settings.
ImageData decodeTarget(const ImageData& from) {
    ImageData t;
    t.frame = from.frame;
    t.quality = from.quality;
    t.alphaMax = from.alphaMax;
    return t;
}

}  // namespace

CxImage::CxImage(int type) : m_type(type) {}

CxImage::CxImage(const uint8_t* buffer, size_t size, int type) : m_type(type) { Decode(buffer, size, type); }

void CxImage::setError(const std::string& text) { m_lastError = text.substr(0, 255); }

bool CxImage::decodeWith(CxFile& stream, int type, ImageData& target, std::string& error) {
    const bool* escape = &m_escape;
    for (int code : kDecodeOrder) {
        if (code != type) continue;
        switch (code) {
        case CXIMAGE_FORMAT_BMP: return DecodeBmp(stream, target, error, escape);
        case CXIMAGE_FORMAT_JPG: return DecodeJpeg(stream, target, error, escape, &m_hints);
        case CXIMAGE_FORMAT_ICO: return DecodeIco(stream, target, error, escape);
        case CXIMAGE_FORMAT_GIF: return DecodeGif(stream, target, error, escape);
        case CXIMAGE_FORMAT_PNG: return DecodePng(stream, target, error, escape);
        case CXIMAGE_FORMAT_TIF: return DecodeTiff(stream, target, error, escape);
        case CXIMAGE_FORMAT_TGA: return DecodeTga(stream, target, error, escape);
        case CXIMAGE_FORMAT_PCX: return DecodePcx(stream, target, error, escape);
        case CXIMAGE_FORMAT_WBMP: return DecodeWbmp(stream, target, error, escape);
        case CXIMAGE_FORMAT_WMF: return DecodeWmf(stream, target, error, escape);
        case CXIMAGE_FORMAT_WEBP: return DecodeWebp(stream, target, error, escape);
        case CXIMAGE_FORMAT_SVG: return DecodeSvg(stream, target, error, escape);
        }
    }
    error = userText(kUnsupported);
    return false;
}

bool CxImage::Decode(CxFile& stream, int type) {
    ImageData target = decodeTarget(m_image);
    std::string error;
    m_hints.originalWidth = m_hints.originalHeight = 0;
    if (!decodeWith(stream, type, target, error)) {
        setError(error.empty() ? "Unknown error" : error);
        if (type == CXIMAGE_FORMAT_GIF || type == CXIMAGE_FORMAT_TIF) m_image.numFrames = target.numFrames;
        return false;
    }
    if (!target.valid()) {
        setError("Unknown error");
        return false;
    }
    m_image = std::move(target);
    m_type = type;
    m_lastError.clear();
    return true;
}

bool CxImage::Decode(const uint8_t* buffer, size_t size, int type) {
    if (!buffer || size > size_t(std::numeric_limits<int32_t>::max())) {
        setError(buffer ? "Can't allocate memory" : "invalid file pointer");
        return false;
    }
    CxMemFile mem(buffer, int32_t(size), true);
    return Decode(mem, type);
}

bool CxImage::Load(const std::string& path, int type) {
    if (type == CXIMAGE_FORMAT_SVG) {
        // A document from a file may use the files beside it, so it is opened by its path.
        ImageData target = decodeTarget(m_image);
        std::string error;
        if (!LoadSvgFile(path, target, error)) {
            setError(error);
            return false;
        }
        m_image = std::move(target);
        m_type = type;
        m_lastError.clear();
        return true;
    }
    CxIOFile file;
    if (!file.Open(path, "rb")) {
        setError("Can't open file for reading");
        return false;
    }
    return Decode(file, type);
}

bool CxImage::Encode(CxFile& stream, int type) {
    std::string error;
    bool ok = false;
    bool found = false;
    for (int code : kEncodeOrder) {
        if (code != type) continue;
        found = true;
        switch (code) {
        case CXIMAGE_FORMAT_BMP: ok = EncodeBmp(stream, m_image, error); break;
        case CXIMAGE_FORMAT_ICO: ok = EncodeIco(stream, m_image, error); break;
        case CXIMAGE_FORMAT_TIF: ok = EncodeTiff(stream, m_image, error); break;
        case CXIMAGE_FORMAT_JPG: ok = EncodeJpeg(stream, m_image, error); break;
        case CXIMAGE_FORMAT_GIF: ok = EncodeGif(stream, m_image, error); break;
        case CXIMAGE_FORMAT_PNG: ok = EncodePng(stream, m_image, error); break;
        case CXIMAGE_FORMAT_TGA: ok = EncodeTga(stream, m_image, error); break;
        case CXIMAGE_FORMAT_PCX: ok = EncodePcx(stream, m_image, error); break;
        case CXIMAGE_FORMAT_WBMP: ok = EncodeWbmp(stream, m_image, error); break;
        case CXIMAGE_FORMAT_WMF: error = translate("gs", "Save WMF not supported"); break;
        case CXIMAGE_FORMAT_WEBP: ok = EncodeWebp(stream, m_image, error); break;
        case CXIMAGE_FORMAT_SVG: error = translate("gs", "Save SVG not supported"); break;
        }
        break;
    }
    if (!found) error = userText(kUnsupported);
    if (!ok) {
        setError(error.empty() ? "Unknown error" : error);
        return false;
    }
    m_lastError.clear();
    return true;
}

bool CxImage::Encode(std::vector<uint8_t>& out, int type) {
    CxMemFile mem;
    mem.Open();
    if (!Encode(mem, type)) return false;
    const size_t size = size_t(mem.Size());
    uint8_t* data = mem.GetBuffer();
    out.assign(data, data + size);
    std::free(data);
    return true;
}

bool CxImage::EncodePages(CxFile& stream, std::span<CxImage* const> pages, int type, std::string& error) {
    if (type != CXIMAGE_FORMAT_TIF) {
        error = userText(kUnsupported);
        return false;
    }
    std::vector<const ImageData*> data;
    for (CxImage* p : pages) data.push_back(p ? &p->m_image : nullptr);
    return EncodeTiffPages(stream, data, error);
}

bool CxImage::Save(const std::string& path, int type) {
    AtomicFile file(path);
    if (!file.open()) {
        setError("Can't create file for writing");
        return false;
    }
    bool ok;
    {
        CxIOFile stream(file.stream());
        ok = Encode(stream, type) && stream.Flush();
    }
    if (!ok) {
        if (m_lastError.empty()) setError("Can't write file");
        file.abandon();
        return false;
    }
    if (!file.commit()) {
        setError("Can't write file");
        return false;
    }
    return true;
}

RGBQuad CxImage::GetTransColor() const {
    if (m_image.bpp <= 8 && m_image.transIndex >= 0 && size_t(m_image.transIndex) < m_image.palette.size())
        return m_image.palette[size_t(m_image.transIndex)];
    return m_image.transColor;
}

uint8_t CxImage::AlphaGet(int x, int y) const {
    if (m_image.alpha.empty() || x < 0 || y < 0 || x >= m_image.width || y >= m_image.height) return 255;
    return m_image.alpha[size_t(y) * size_t(m_image.width) + size_t(x)];
}

void CxImage::SetMinDecodeSize(int width, int height) {
    m_hints.minWidth = width;
    m_hints.minHeight = height;
}

}  // namespace gs
