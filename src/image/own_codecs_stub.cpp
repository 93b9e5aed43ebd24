// Placeholder until the project's own codecs are in: every call fails cleanly.
#include "image/own_codecs.h"

namespace gs {

namespace {
// Sets the one message that each entry point below reports. The stream and the image are left as
// they were, and escape is never read.
bool unsupported(std::string& error) {
    error = "Unsupported operation for this format";
    return false;
}
}  // namespace

// Each of the nine decoders and encoders fails at once with the same text, so a caller sees the
// format as unsupported rather than as a stream error.
bool DecodeGif(CxFile&, ImageData&, std::string& e, const bool*) { return unsupported(e); }
bool EncodeGif(CxFile&, const ImageData&, std::string& e) { return unsupported(e); }
bool DecodeTga(CxFile&, ImageData&, std::string& e, const bool*) { return unsupported(e); }
bool EncodeTga(CxFile&, const ImageData&, std::string& e) { return unsupported(e); }
bool DecodePcx(CxFile&, ImageData&, std::string& e, const bool*) { return unsupported(e); }
bool EncodePcx(CxFile&, const ImageData&, std::string& e) { return unsupported(e); }
bool DecodeWbmp(CxFile&, ImageData&, std::string& e, const bool*) { return unsupported(e); }
bool EncodeWbmp(CxFile&, const ImageData&, std::string& e) { return unsupported(e); }
bool DecodeWmf(CxFile&, ImageData&, std::string& e, const bool*) { return unsupported(e); }

}  // namespace gs
