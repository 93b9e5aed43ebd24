#pragma once
// GIF beyond the single-picture calls of own_codecs.h: writing several pictures as one animation.
#include <string>
#include <vector>

#include "image/cx_file.h"
#include "image/image_data.h"

namespace gs {

// Writes the pictures as the frames of one looping GIF ("NETSCAPE2.0" block), each with its own
// colour table. Fails with "invalid file pointer" without a stream, "multipage GIF, no images!"
// without pictures and "Bad image pointer" for a missing or empty picture.
bool EncodeGifFrames(CxFile* out, const std::vector<const ImageData*>& frames, std::string& error);

}  // namespace gs
