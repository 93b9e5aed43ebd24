#pragma once
// Copy, Cut, Erase, Paste and Paste to fit on the editor's selection. The last copy is also kept
// here (the internal clipboard), so a paste still works after another program has put text on
// the desktop's clipboard.
#include <memory>

#include "base/prompts.h"
#include "base/user_text.h"
#include "document/clipboard.h"
#include "editor/commands.h"
#include "editor/tools/tool_env.h"
#include "entities/bmp_section.h"

namespace gs {

inline constexpr const char* kClipboardSetFailed = GS_TEXT("gs", "Unable to Clipborad data");
inline constexpr const char* kClipboardBadBitmap = GS_TEXT("gs", "位图格式无效");

class ClipboardCommands {
public:
    ClipboardCommands(ToolEnv& tools, Prompts& prompts) : m_tools(tools), m_prompts(prompts) {}
    void setClipboard(Clipboard* clipboard) { m_clipboard = clipboard; }

    static bool handles(Command command);
    // Copy, Cut and Erase need a selection; Paste and Paste to fit a picture on the clipboard or
    // a copy kept here.
    bool enabled(Command command) const;
    bool run(Command command);

    bool copy();
    bool cut();
    bool erase();
    // The picture becomes a floating selection of the select tool: over (0, 0) to (width - 1,
    // height - 1) in entity coordinates (the bottom-left corner), as a captured piece floats,
    // or stretched over the whole image (fit).
    bool paste(bool fit);

    const CBmpSection* internalSection() const { return m_section.get(); }

private:
    std::unique_ptr<CBmpSection> sectionToPaste();

    ToolEnv& m_tools;
    Prompts& m_prompts;
    Clipboard* m_clipboard = nullptr;
    std::unique_ptr<CBmpSection> m_section;
};

}  // namespace gs
