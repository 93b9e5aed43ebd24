#pragma once
// The Start dialog's remembered choice: "DialogStart.dat" in the options folder, one 32-bit
// little-endian integer. Read when the dialog opens, written only when it closes with "OK".
#include <string>

namespace gs {

inline constexpr const char* kStartChoiceFile = "DialogStart.dat";

enum class StartChoice : int {
    LoadImage = 0,      // "Load Image..."
    CaptureScreen = 1,  // "Capture from Screen"
    Wizard = 2,         // "Wizard..."
};

// The stored choice; "Load Image..." when the file is missing, short, unreadable or holds
// anything other than 0, 1 or 2.
StartChoice readStartChoice(const std::string& optionsDir);
// Writes the choice (creating the folder when needed); false when it could not be written, in
// which case any older file is left as it was.
bool writeStartChoice(const std::string& optionsDir, StartChoice choice);

}  // namespace gs
