// Pictures in and out of the program without an icon file: Export of the Make! panel's picture
// and the capture of the screen as the source picture.
#include "document/app_core.h"
#include "document/document_texts.h"
#include "document/picture_export.h"

namespace gs {

namespace {

constexpr const char* kNoCapture = GS_TEXT("gs", "Screen capture is not available here.");

}  // namespace

void AppCore::setScreenGrabber(ScreenGrabber* screen) {
    m_screen = screen;
    m_tools->setScreenGrabber(screen);
}

bool AppCore::exportCommand() {
    const Bitmap* picture = m_makePanel.preview().colour();
    if (!picture) return false;
    FileDialog dialog;
    dialog.defaultExtension = kExportExtension;
    dialog.defaultName = kExportDefaultName;
    dialog.filter = userText(kExportFilter);
    dialog.overwritePrompt = true;
    const std::optional<std::string> path = m_prompts.saveFileName(dialog);
    if (!path) return false;
    if (!ExportPicture(*picture, *path, m_colours.programBackground())) {
        m_prompts.message(userText(kExportFailed), doctext::kCaption);
        return false;
    }
    return true;
}

bool AppCore::copyScreenCommand() {
    if (!m_screen) {
        m_prompts.message(userText(kNoCapture), doctext::kCaption);
        return false;
    }
    m_screen->captureScreen([this](BitmapPtr picture, const std::string& reason) { screenCaptured(std::move(picture), reason); });
    return true;
}

void AppCore::screenCaptured(BitmapPtr picture, const std::string& reason) {
    if (!picture) {
        // The source picture stays as it was.
        m_prompts.message(reason.empty() ? userText(kNoCapture) : reason, doctext::kCaption);
        return;
    }
    m_document.showSourcePicture(std::move(picture));
}

}  // namespace gs
