// Windows metafiles. Drawing one needs a metafile player, which this platform does not have:
// decoding reads the header and refuses the file, an empty stream with its own message.
#include "base/user_text.h"
#include "image/own_codecs.h"
#include "image/own_codecs_io.h"

namespace gs {

bool DecodeWmf(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    (void)image;
    if (cancelled(escape)) {
        error = translate("gs", "Cancelled");
        return false;
    }
    uint8_t header[88];  // room for a placeable or an enhanced metafile header
    const size_t got = in.Read(header, 1, sizeof header);
    error = got == 0 ? "empty WMF" : "corrupted WMF";
    return false;
}

}  // namespace gs
