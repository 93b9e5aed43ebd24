#pragma once
// What the batch commands print while they run: one line per message on standard error, a
// progress bar while a run takes longer than a second on a terminal, and the closing summary.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "base/color.h"
#include "base/prompts.h"
#include "wizard/batch_run.h"

namespace gs::cli {

class BatchConsole {
public:
    // The bar is drawn only when `err` is the process's standard error and that is a terminal.
    BatchConsole(std::ostream& err, int total);
    ~BatchConsole();
    BatchConsole(const BatchConsole&) = delete;
    BatchConsole& operator=(const BatchConsole&) = delete;

    void line(const std::string& text);
    void progress(const BatchCounters& counters);
    // Removes the bar and prints "Source files: N, processed: P, saved: S".
    void finish(const BatchCounters& counters);

    Prompts& prompts() { return m_prompts; }
    BatchHooks hooks(int jobs);

private:
    class LinePrompts : public SilentPrompts {
    public:
        explicit LinePrompts(BatchConsole& console) : m_console(console) {}
        void message(const std::string& text, const std::string&) override { m_console.line(text); }

    private:
        BatchConsole& m_console;
    };

    void drawBarLocked();
    void clearBarLocked();
    void tick();

    std::ostream& m_err;
    int m_total = 0;
    int m_done = 0;
    bool m_terminal = false;
    bool m_barShown = false;
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_start;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_ticker;
    LinePrompts m_prompts{*this};
};

// "RRGGBB" or "#RRGGBB" as a colour reference.
std::optional<ColorRef> parseHexColour(const std::string& text);
// --jobs: 1 or more; the number of processors when not given. None for a bad value.
std::optional<int> parseJobs(const std::optional<std::string>& text);

}  // namespace gs::cli
