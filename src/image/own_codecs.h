#pragma once
// The codecs this project writes itself. Each reads or writes through a stream; on failure it
// stores its message in `error` and returns false. Decoders test `escape` (when given) before each
// row or block and fail with "Cancelled" when it is set; they load the frame `image.frame` and
// set `image.numFrames`.
#include <string>

#include "image/cx_file.h"
#include "image/image_data.h"

namespace gs {

bool DecodeGif(CxFile& in, ImageData& image, std::string& error, const bool* escape = nullptr);
bool EncodeGif(CxFile& out, const ImageData& image, std::string& error);
bool DecodeTga(CxFile& in, ImageData& image, std::string& error, const bool* escape = nullptr);
bool EncodeTga(CxFile& out, const ImageData& image, std::string& error);
bool DecodePcx(CxFile& in, ImageData& image, std::string& error, const bool* escape = nullptr);
bool EncodePcx(CxFile& out, const ImageData& image, std::string& error);
bool DecodeWbmp(CxFile& in, ImageData& image, std::string& error, const bool* escape = nullptr);
bool EncodeWbmp(CxFile& out, const ImageData& image, std::string& error);
bool DecodeWmf(CxFile& in, ImageData& image, std::string& error, const bool* escape = nullptr);

}  // namespace gs
