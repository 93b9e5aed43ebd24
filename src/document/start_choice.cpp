#include "document/start_choice.h"

#include "base/bytes.h"
#include "base/file_io.h"
#include "base/options_dir.h"

namespace gs {

namespace {

// The file is 4 bytes; anything much longer is not ours and is not read into memory.
constexpr uint64_t kMaxStartFileBytes = 4096;

}  // namespace

StartChoice readStartChoice(const std::string& optionsDir) {
    auto bytes = readWholeFile(optionFilePath(optionsDir, kStartChoiceFile), kMaxStartFileBytes);
    if (!bytes || bytes->size() < 4) return StartChoice::LoadImage;
    const int32_t value = loadI32(bytes->data());
    if (value < 0 || value > 2) return StartChoice::LoadImage;
    return StartChoice(value);
}

bool writeStartChoice(const std::string& optionsDir, StartChoice choice) {
    if (!ensureDirectory(optionsDir)) return false;
    uint8_t bytes[4];
    storeU32(bytes, uint32_t(int32_t(choice)));
    return writeFileAtomic(optionFilePath(optionsDir, kStartChoiceFile), bytes);
}

}  // namespace gs
