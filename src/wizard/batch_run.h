#pragma once
// What a batch run reports and how its caller watches and stops it.
#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "base/color.h"

namespace gs {

class Prompts;

// The caption of the run's message boxes.
inline constexpr const char* kBatchCaption = "Glyphsmith";

struct BatchCounters {
    int sourceFiles = 0;  // "Sourec files:"
    int processed = 0;    // "Processed files:"
    int saved = 0;        // "Saved files:"
    int filesDone = 0;    // inputs handled so far, successful or not
    int failed = 0;       // inputs that were not converted completely
    bool cancelled = false;
    // The progress bar's position: every input handled, so a run with failures still ends full.
    int position() const { return filesDone; }
};

struct BatchHooks {
    // Message boxes of the run ("File format error ...", ...); none shows nothing.
    Prompts* prompts = nullptr;
    // Called on the calling thread after every input, in list order.
    std::function<void(const BatchCounters&)> progress;
    // Details the wizard pages do not show (an unreadable icon, a picture that could not be
    // saved); the command line prints them.
    std::function<void(const std::string&)> notice;
    // Checked between files; when set the run stops before the next file.
    const std::atomic<bool>* cancel = nullptr;
    // Files converted at once, on worker threads while this thread writes and reports; 0 does
    // everything on this thread. Whatever the number, files are written, counted and reported in
    // list order, exactly as one after the other.
    int jobs = 0;
};

// Splits a path into its base name (no folder, no extension) and its extension (no dot).
std::pair<std::string, std::string> splitBaseName(const std::string& path);
// Joins the destination folder and a file name with '/'.
std::string joinOutputPath(const std::string& folder, const std::string& name);
// A path spelled so that two spellings of the same file compare equal (absolute, with links,
// "." and ".." resolved as far as the file system allows).
std::string canonicalPath(const std::string& path);

}  // namespace gs
