#pragma once
// The icon checker: what is wrong with a .ico file, how bad it is and which loaders it breaks.
#include <cstdint>
#include <string>
#include <vector>

#include "icon/icon_scan.h"

namespace gs {

enum class Severity {
    Error,    // a loader fails or shows garbage
    Warning,  // some loaders or places show it wrongly
    Note,     // missing sizes, what the file and each image cost
};
const char* severityName(Severity severity);  // as written; userText() of it in the user's language

struct IconFinding {
    Severity severity = Severity::Note;
    std::string code;   // a stable name for scripts, e.g. "masked-not-black"
    uint32_t image = 0;  // the image's number in the directory, from 1; 0 for the whole file
    std::string text;                 // as written, the same in every language (check --json reports it)
    std::vector<std::string> breaks;  // the loaders that fail or show it wrongly, as written
    std::string shown;                // the text in the user's language (empty: the text as written)
};

struct IconCheck {
    uint64_t fileSize = 0;
    std::vector<IconFinding> findings;
    // No error and no warning.
    bool clean() const;
    bool has(const std::string& code) const;
};

struct CheckOptions {
    uint64_t budget = 0;  // bytes; a note says by how much a larger file exceeds it (0: no budget)
};

// The sizes the Windows shell asks an icon for; a missing one is scaled from another image.
inline constexpr uint32_t kShellSizes[] = {16, 24, 32, 48, 256};

IconCheck checkIcon(const ScannedIcon& icon, const CheckOptions& options = {});

// One line: "error: image 2 (32 x 32 at 8 bits): ... (breaks: Windows, ReactOS)".
std::string formatFinding(const IconFinding& finding);
// The finding's text and its list of loaders in the user's language.
const std::string& shownText(const IconFinding& finding);
std::string shownBreaks(const IconFinding& finding);

}  // namespace gs
