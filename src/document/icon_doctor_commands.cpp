// "Check icon..." and "Shell preview" in the core's command table: they examine the current icon
// file as it is saved, and the repair writes a mended copy that opens beside the original.
#include "document/app_core.h"
#include "document/document_texts.h"
#include "document/icon_doctor.h"

namespace gs {

bool AppCore::iconDoctorEnabled() const { return !m_document.path().empty(); }

bool AppCore::runIconDoctor(Command command) {
    if (!m_shell) return false;
    std::string error;
    const std::string path = m_document.path();
    auto report = examineIconFile(path, &error);
    if (!report) {
        m_prompts.message(error, doctext::kCaption);
        return false;
    }
    if (command == Command::ShellPreview) {
        m_shell->shellPreview(*report);
        return true;
    }
    if (!m_shell->iconCheckDialog(*report)) return true;
    FileDialog dialog;
    dialog.defaultExtension = doctext::kSaveExtension;
    dialog.defaultName = repairedFileName(path);
    dialog.filter = userText(doctext::kSaveFilter);
    dialog.overwritePrompt = true;
    const std::optional<std::string> target = m_prompts.saveFileName(dialog);
    if (!target) return false;
    auto changes = repairIconFile(*report, *target, &error);
    if (!changes) {
        m_prompts.message(error, *target);
        return false;
    }
    std::string text = changes->empty() ? "Nothing needed mending; the copy holds the same images." : "Repaired:";
    for (const std::string& change : *changes) text += "\n" + change;
    m_prompts.message(text, *target);
    // The mended copy opens beside the original, which stays as it is.
    return m_document.openIcon(*target);
}

}  // namespace gs
