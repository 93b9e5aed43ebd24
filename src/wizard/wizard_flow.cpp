/*
 * Drives the wizard's pages without any widgets. A WizardFlow opens one page at a time: it loads
 * that page's option file when the page opens and saves it only when next() leaves the page, while
 * back() and cancel() write nothing. next() and back() pick the following page from the mode, so
 * pictures-to-icons goes through the icon options page and icons-to-pictures through the image
 * options page. The custom icon size is kept as typed text and checked only when the icon page is
 * left. On the finish page the window reports a run through runStarted, runProgress and
 * runFinished, and runWizardConversion performs it from the confirmed options.
 */
#include "wizard/wizard_flow.h"

#include <algorithm>

#include "base/options_dir.h"
#include "wizard/icon_to_image.h"
#include "wizard/image_to_icon.h"

namespace gs {

namespace {

// True for an empty string as well as for one made only of spaces and tabs, so an output path of "
// " counts as no folder.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

// A whole number as an edit holds it (spaces around it allowed); none for anything else.
std::optional<long> parseInteger(const std::string& text) {
    // Example: " -12 " trims to "-12", the sign is taken off, and 12 comes back as -12; "+", "1e3"
    // and "" all give none.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t");
    std::string digits = text.substr(first, last - first + 1);
    bool negative = false;
    if (digits[0] == '-' || digits[0] == '+') {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    // Nine digits at most keeps std::stol below any long overflow, so it cannot throw; leading
    // zeros count toward the nine, and "0128" reads as 128.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long value = std::stol(digits);
    return negative ? -value : value;
}

}  // namespace

const char* wizardPageTitle(WizardPage page) {
    switch (page) {
    case WizardPage::Mode: return kWizardModeTitle;
    case WizardPage::InputFiles: return kWizardInputTitle;
    case WizardPage::IconOptions: return kWizardIconOptionTitle;
    case WizardPage::ImageOptions: return kWizardImageOptionTitle;
    case WizardPage::OutputPath: return kWizardOutputTitle;
    case WizardPage::Finish: return kWizardFinishTitle;
    }
    // Reached only for a value outside the enumeration.
    return kWizardModeTitle;
}

// Processors are capped at 1024 and one is left over, never fewer than one worker: 8 gives 7,
// while 1 or 0 give 1.
int wizardJobs(unsigned processors) { return std::max(1, int(std::min(processors, 1024u)) - 1); }

std::optional<int> parseWizardSide(const std::string& text, std::string* error) {
    const std::optional<long> value = parseInteger(text);
    if (!value) {
        if (error) *error = kWizardSideIntegerMessage;
        return std::nullopt;
    }
    // 256 is refused here; checkCustomSize accepts it only as a 256 by 256 pair.
    if (*value < 1 || *value > 128) {
        if (error) *error = kWizardSideRangeMessage;
        return std::nullopt;
    }
    return int(*value);
}

WizardFlow::WizardFlow(std::string optionsDir) : m_optionsDir(std::move(optionsDir)) { open(WizardPage::Mode); }

void WizardFlow::open(WizardPage page) {
    m_page = page;
    switch (page) {
    case WizardPage::Mode: m_options.mode.load(m_optionsDir); break;
    case WizardPage::InputFiles:
        // The page is told the mode before it opens; a list of the other kind is dropped, whether
        // it comes from the file or from an earlier visit whose file could not be written.
        m_options.input.mode = mode();
        // A mode change between visits clears the list before the file is read, so a missing or
        // unreadable input file cannot leave a list of the other kind showing.
        if (m_listMode != mode()) m_options.input.paths.clear();
        m_listMode = mode();
        m_options.input.load(m_optionsDir);
        break;
    case WizardPage::IconOptions:
        m_options.icon.load(m_optionsDir);
        // The edits are refilled from the loaded numbers on every opening, so text typed but never
        // confirmed with "&Next>" is replaced.
        m_widthText = std::to_string(m_options.icon.customWidth);
        m_heightText = std::to_string(m_options.icon.customHeight);
        break;
    case WizardPage::ImageOptions: m_options.image.load(m_optionsDir); break;
    case WizardPage::OutputPath: m_options.output.load(m_optionsDir); break;
    case WizardPage::Finish:
        // Clears the previous run's flags, counters and status so the page starts as before any
        // run.
        m_running = false;
        m_runDone = false;
        m_counters = {};
        m_status.clear();
        break;
    }
}

bool WizardFlow::checkCustomSize(std::string* error) {
    WizardIconOptions& icon = m_options.icon;
    if (!customSizeEnabled()) {
        // The disabled edits only show the remembered values; they are taken when they are sound.
        if (auto w = parseWizardSide(m_widthText, nullptr)) icon.customWidth = *w;
        if (auto h = parseWizardSide(m_heightText, nullptr)) icon.customHeight = *h;
        return true;
    }
    // 256 × 256, the one larger size Windows uses, stays as the command line can store it.
    if (parseInteger(m_widthText) == 256L && parseInteger(m_heightText) == 256L) {
        icon.customWidth = icon.customHeight = 256;
        return true;
    }
    // The width is checked first, so when both sides are wrong `error` carries the width's message
    // and the height is never parsed.
    const std::optional<int> w = parseWizardSide(m_widthText, error);
    if (!w) return false;
    const std::optional<int> h = parseWizardSide(m_heightText, error);
    if (!h) return false;
    // Nothing is stored until both sides pass, so a refused height also leaves the old width in
    // place.
    icon.customWidth = *w;
    icon.customHeight = *h;
    return true;
}

bool WizardFlow::next(std::string* error) {
    if (m_ended) return false;
    if (!nextEnabled()) {
        // A disabled button clears `error` so the caller shows no stale message.
        if (error) error->clear();
        return false;
    }
    // A file that cannot be written is not written; the page still closes with "&Next>".
    switch (m_page) {
    case WizardPage::Mode:
        m_options.mode.save(m_optionsDir);
        open(WizardPage::InputFiles);
        break;
    case WizardPage::InputFiles:
        // The mode is stamped again before saving so the stored list is tagged with the current
        // mode, which a later load compares against.
        m_options.input.mode = mode();
        m_options.input.save(m_optionsDir);
        open(mode() == kIconToImage ? WizardPage::ImageOptions : WizardPage::IconOptions);
        break;
    case WizardPage::IconOptions:
        // A refused custom size keeps the icon page open and writes nothing.
        if (!checkCustomSize(error)) return false;
        m_options.icon.save(m_optionsDir);
        open(WizardPage::OutputPath);
        break;
    case WizardPage::ImageOptions:
        m_options.image.save(m_optionsDir);
        open(WizardPage::OutputPath);
        break;
    case WizardPage::OutputPath:
        m_options.output.save(m_optionsDir);
        open(WizardPage::Finish);
        break;
    case WizardPage::Finish: m_ended = true; break;
    }
    return true;
}

void WizardFlow::back() {
    if (m_ended || !backEnabled()) return;
    switch (m_page) {
    // Ends the wizard on the mode page, even though backShown() hides the button there.
    case WizardPage::Mode: m_ended = true; break;
    case WizardPage::InputFiles: open(WizardPage::Mode); break;
    case WizardPage::IconOptions:
    case WizardPage::ImageOptions: open(WizardPage::InputFiles); break;
    case WizardPage::OutputPath:
        open(mode() == kIconToImage ? WizardPage::ImageOptions : WizardPage::IconOptions);
        break;
    // "&Repeat" returns to the mode page with the values in memory kept; each page then reloads
    // its own file as it opens.
    case WizardPage::Finish: open(WizardPage::Mode); break;
    }
}

bool WizardFlow::end(WizardPageResult result, std::string* error) {
    switch (result) {
    case WizardPageResult::Next: return next(error);
    case WizardPageResult::Back: back(); return true;
    case WizardPageResult::Cancel: cancel(); return true;
    }
    // Any other result code is refused with false.
    return false;
}

// Back is disabled only while a run is under way on the finish page.
bool WizardFlow::backEnabled() const { return m_page != WizardPage::Finish || !m_running; }

bool WizardFlow::nextEnabled() const {
    switch (m_page) {
    case WizardPage::Mode:
    case WizardPage::IconOptions:
    case WizardPage::ImageOptions: return true;
    // The run needs something to convert and a folder to write into: without them it would
    // convert nothing, or write beside wherever the program was started.
    case WizardPage::InputFiles: return !m_options.input.paths.empty();
    case WizardPage::OutputPath: return !m_options.input.paths.empty() && !blank(m_options.output.path);
    case WizardPage::Finish: return !m_running;
    }
    return false;
}

const char* WizardFlow::inputFilter() const {
    return mode() == kIconToImage ? kWizardIconInputFilter : kWizardPictureInputFilter;
}

void WizardFlow::addInputs(const std::vector<std::string>& paths) {
    m_options.input.paths.insert(m_options.input.paths.end(), paths.begin(), paths.end());
}

void WizardFlow::deleteInput(int focused) {
    auto& paths = m_options.input.paths;
    // A negative index (nothing focused) or one past the end leaves the list unchanged.
    if (focused >= 0 && size_t(focused) < paths.size()) paths.erase(paths.begin() + focused);
}

void WizardFlow::clearInputs() { m_options.input.paths.clear(); }

bool WizardFlow::stretchEnabled() const {
    const int32_t size = m_options.icon.sizeIndex;
    // Indices 0 to 8 (fixed sizes and custom) allow stretching; 9 ("As is") and any other stored
    // value do not.
    return size >= 0 && size <= WizardIconOptions::kCustomSizeIndex;
}

bool WizardFlow::customSizeEnabled() const { return m_options.icon.sizeIndex == WizardIconOptions::kCustomSizeIndex; }

void WizardFlow::runStarted() {
    m_running = true;
    m_runDone = false;
    m_counters = {};
    m_counters.sourceFiles = int(m_options.input.paths.size());
    m_status.clear();
}

void WizardFlow::runProgress(const BatchCounters& counters) { m_counters = counters; }

void WizardFlow::runFinished(const BatchCounters& counters) {
    m_counters = counters;
    m_running = false;
    m_runDone = true;
    // A cancelled run leaves the status empty, as runStarted cleared it.
    if (!counters.cancelled) m_status = kWizardFinishedStatus;
}

BatchCounters runWizardConversion(const WizardOptions& options, const BatchHooks& hooks, ColorRef programBackground) {
    const std::string& destination = options.output.path;
    // The destination folder is made first in either mode; programBackground is passed only to the
    // icons-to-images conversion.
    ensureDirectory(destination);
    if (options.mode.mode == kIconToImage)
        return ConvertIconsToImages(options.input.paths, options.image, destination, hooks, programBackground);
    return ConvertImagesToIcons(options.input.paths, options.icon, destination, hooks);
}

}  // namespace gs
