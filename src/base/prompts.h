#pragma once
// What the core asks of the shell: message boxes, questions and file dialogs.
// The desktop app shows real dialogs; the command line prints; tests script the answers.
#include <optional>
#include <string>

#include "base/color.h"

namespace gs {

enum class Buttons { Ok, OkCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialog {
    std::string defaultExtension;
    std::string defaultName;
    std::string filter;
    bool overwritePrompt = false;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void message(const std::string& text, const std::string& caption) = 0;
    virtual Answer ask(const std::string& text, Buttons buttons) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialog& dialog) = 0;
    virtual std::optional<std::string> openFileName(const FileDialog& dialog) = 0;
    virtual std::optional<ColorRef> chooseColour(ColorRef initial) = 0;
};

// Shows nothing and answers Cancel: for callers that have nobody to ask.
class SilentPrompts : public Prompts {
public:
    void message(const std::string&, const std::string&) override {}
    Answer ask(const std::string&, Buttons) override { return Answer::Cancel; }
    std::optional<std::string> saveFileName(const FileDialog&) override { return std::nullopt; }
    std::optional<std::string> openFileName(const FileDialog&) override { return std::nullopt; }
    std::optional<ColorRef> chooseColour(ColorRef) override { return std::nullopt; }
};

}  // namespace gs
