// Every option-file reader over the same bytes: the wizard pages' files and "IconOption.data".
#include <cstddef>
#include <cstdint>
#include <span>

#include "icon/make_formats.h"
#include "wizard/wizard_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    gs::WizardModeOptions mode;
    mode.deserialize(bytes);
    gs::WizardInputOptions input;
    input.deserialize(bytes);
    gs::WizardIconOptions icon;
    icon.deserialize(bytes);
    icon.derive();
    gs::WizardImageOptions image;
    image.deserialize(bytes);
    gs::WizardOutputPath output;
    output.deserialize(bytes);
    auto flags = gs::parseIconOptionData(bytes);
    (void)gs::checkedFormats(flags);
    (void)gs::serializeIconOptionData(flags);
    return 0;
}
