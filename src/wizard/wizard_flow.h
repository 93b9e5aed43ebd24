#pragma once
// The wizard's pages as a state machine, without widgets: which page follows which, what each
// page's buttons and controls allow, and the remembered choices. Every page reads its option file
// when it opens and writes it when the user leaves it with "&Next>"; "<&Back" and "&Cancel" write
// nothing. The page objects live for the whole wizard, so going back or repeating shows the values
// last confirmed. A window shows the page the flow names and forwards each button to it.
#include <optional>
#include <string>
#include <vector>

#include "base/user_text.h"
#include "wizard/batch_run.h"
#include "wizard/wizard_options.h"

namespace gs {

enum class WizardPage { Mode, InputFiles, IconOptions, ImageOptions, OutputPath, Finish };

// How a page ends: "&Next>" (also "&Finish"), "&Cancel", "<&Back" (also "&Repeat").
enum class WizardPageResult : int { Next = 1, Cancel = 2, Back = 3 };

// The texts of the pages, shown through userText().
inline constexpr const char* kWizardModeTitle = GS_TEXT("gs", "Glyphsmith");
inline constexpr const char* kWizardInputTitle = GS_TEXT("gs", "Input files");
inline constexpr const char* kWizardIconOptionTitle = GS_TEXT("gs", "Destination Icon Option");
inline constexpr const char* kWizardImageOptionTitle = GS_TEXT("gs", "Destination Image Option");
inline constexpr const char* kWizardOutputTitle = GS_TEXT("gs", "Output Path");
inline constexpr const char* kWizardFinishTitle = GS_TEXT("gs", "Finish");
inline constexpr const char* kWizardFinishedStatus = GS_TEXT("gs", "...has been finished!");
inline constexpr const char* kWizardFolderChooserTitle = GS_TEXT("gs", "Select Destination Path:");
inline constexpr const char* kWizardSideRangeMessage = GS_TEXT("gs", "Please enter an integer between 1 and 128.");
inline constexpr const char* kWizardSideIntegerMessage = GS_TEXT("gs", "Please enter an integer.");
inline constexpr const char* kWizardIconInputFilter = GS_TEXT("gs", "Windows icon(*.ico)|*.ico|All Files (*.*)|*.*|");
// The pictures the loader reads; ".jpeg" files were once missing from the first entry.
inline constexpr const char* kWizardPictureInputFilter = GS_TEXT(
    "gs",
    "All support formats|*.jpg;*.jpeg;*.gif;*.png;*.bmp;*.pcx;*.tif;*.tiff;*.tga;*.webp;*.svg;*.svgz|JPEG Files "
    "(*.jpg,*.jpeg)|*.jpg;*.jpeg|Gif Files (*.gif)|*.gif|Bmp Files (*.bmp)|*.bmp|Png File (*.png)|*.png|Tif "
    "Files (*.tif,*.tiff)|*.tif;*.tiff|Tga Files (*.tga)|*.tga|Pcx Files (*.pcx)|*.pcx|All Files (*.*)|*.*|");

const char* wizardPageTitle(WizardPage page);
// Worker threads for a run on a machine with this many processors: one is left to the window.
int wizardJobs(unsigned processors);

// A custom side as typed: an integer from 1 to 128 (256 only as a pair, see WizardIconOptions).
// None with the message to show when it is not.
std::optional<int> parseWizardSide(const std::string& text, std::string* error);

class WizardFlow {
public:
    // Opens the mode page, which reads its file.
    explicit WizardFlow(std::string optionsDir);

    WizardPage page() const { return m_page; }
    // The wizard has ended ("&Cancel", "&Finish", or "<&Back" where there is nothing before).
    bool ended() const { return m_ended; }
    int32_t mode() const { return m_options.mode.mode; }
    const WizardOptions& options() const { return m_options; }
    // The controls write their values here as the user changes them.
    WizardOptions& options() { return m_options; }

    // --- Buttons ---------------------------------------------------------------------------------
    // "&Next>": checks and saves the page, then opens the next one. False (the page stays, and
    // `error` says why) when a value is refused or the button is disabled. On the finish page this
    // is "&Finish" and ends the wizard.
    bool next(std::string* error = nullptr);
    // "<&Back", and "&Repeat" on the finish page (back to the mode page, every value kept).
    void back();
    void cancel() { m_ended = true; }
    // Ends a page with its result code.
    bool end(WizardPageResult result, std::string* error = nullptr);

    // --- What each page allows --------------------------------------------------------------------
    bool backShown() const { return m_page != WizardPage::Mode; }
    bool backEnabled() const;
    bool nextEnabled() const;
    // Input files page.
    const char* inputFilter() const;
    void addInputs(const std::vector<std::string>& paths);
    // "&Delete": the item that has the focus; nothing without one.
    void deleteInput(int focused);
    void clearInputs();
    // Icon options page: "Stretch to fit" unless the size is "As is", the width and height only for
    // "Custom size", the colour well only while "Change specify color to Transparent" is checked.
    bool stretchEnabled() const;
    bool customSizeEnabled() const;
    bool transparentColourEnabled() const { return m_options.icon.changeColour != 0; }
    // The custom width and height as typed; checked on "&Next>".
    const std::string& customWidthText() const { return m_widthText; }
    const std::string& customHeightText() const { return m_heightText; }
    void setCustomWidthText(std::string text) { m_widthText = std::move(text); }
    void setCustomHeightText(std::string text) { m_heightText = std::move(text); }
    // Image options page: the colour well only while the background box is checked.
    bool backgroundColourEnabled() const { return m_options.image.useBackground != 0; }

    // --- The finish page --------------------------------------------------------------------------
    // What the run reads: the inputs, the chosen options and the destination.
    bool running() const { return m_running; }
    bool runDone() const { return m_runDone; }
    // The run is under way; counters start at the number of inputs.
    void runStarted();
    void runProgress(const BatchCounters& counters);
    void runFinished(const BatchCounters& counters);
    const BatchCounters& counters() const { return m_counters; }
    // "Saved files:" is shown once the run has ended.
    int savedShown() const { return m_runDone ? m_counters.saved : 0; }
    const std::string& status() const { return m_status; }

private:
    void open(WizardPage page);
    bool checkCustomSize(std::string* error);

    std::string m_optionsDir;
    WizardOptions m_options;
    WizardPage m_page = WizardPage::Mode;
    bool m_ended = false;
    // The mode the input list in memory belongs to: a list of the other kind is never shown.
    int32_t m_listMode = kImageToIcon;
    std::string m_widthText;
    std::string m_heightText;
    bool m_running = false;
    bool m_runDone = false;
    BatchCounters m_counters;
    std::string m_status;
};

// Runs the conversion the flow's options describe (pictures to icons or icons to pictures) into the
// destination folder, which is made when missing. `programBackground` is what the GIF reduction
// flattens onto.
BatchCounters runWizardConversion(const WizardOptions& options, const BatchHooks& hooks,
                                  ColorRef programBackground = 0x00FFFFFF);

}  // namespace gs
