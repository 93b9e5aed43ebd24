#include "cli/batch_console.h"
#include "base/user_text.h"

#include <unistd.h>

#include <iostream>

namespace gs::cli {

namespace {
constexpr auto kQuietPeriod = std::chrono::seconds(1);
constexpr int kBarWidth = 30;
}  // namespace

BatchConsole::BatchConsole(std::ostream& err, int total)
    : m_err(err), m_total(total), m_start(std::chrono::steady_clock::now()) {
    m_terminal = &err == &std::cerr && isatty(STDERR_FILENO);
    if (m_terminal && total > 0) m_ticker = std::thread([this] { tick(); });
}

BatchConsole::~BatchConsole() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_ticker.joinable()) m_ticker.join();
}

void BatchConsole::tick() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, std::chrono::milliseconds(200));
        if (!m_stopping && std::chrono::steady_clock::now() - m_start >= kQuietPeriod) drawBarLocked();
    }
}

void BatchConsole::drawBarLocked() {
    if (!m_terminal || m_total <= 0) return;
    const int filled = int(int64_t(m_done) * kBarWidth / m_total);
    m_err << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(kBarWidth - filled), ' ') << "] "
          << m_done << "/" << m_total << std::flush;
    m_barShown = true;
}

void BatchConsole::clearBarLocked() {
    if (!m_barShown) return;
    m_err << "\r\033[K" << std::flush;
    m_barShown = false;
}

void BatchConsole::line(const std::string& text) {
    std::lock_guard lock(m_mutex);
    const bool redraw = m_barShown;
    clearBarLocked();
    m_err << text << "\n";
    if (redraw) drawBarLocked();
    else m_err << std::flush;
}

void BatchConsole::progress(const BatchCounters& counters) {
    std::lock_guard lock(m_mutex);
    m_done = counters.filesDone;
    if (m_barShown || (m_terminal && std::chrono::steady_clock::now() - m_start >= kQuietPeriod)) drawBarLocked();
}

void BatchConsole::finish(const BatchCounters& counters) {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_ticker.joinable()) m_ticker.join();
    std::lock_guard lock(m_mutex);
    clearBarLocked();
    m_err << fillText(translate("gs", "Source files: %1, processed: %2, saved: %3"),
                      {std::to_string(counters.sourceFiles), std::to_string(counters.processed),
                       std::to_string(counters.saved)})
          << "\n"
          << std::flush;
}

BatchHooks BatchConsole::hooks(int jobs) {
    BatchHooks h;
    h.prompts = &m_prompts;
    h.progress = [this](const BatchCounters& c) { progress(c); };
    h.notice = [this](const std::string& text) { line(text); };
    h.jobs = jobs;
    return h;
}

std::optional<ColorRef> parseHexColour(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return RGB(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

std::optional<int> parseJobs(const std::optional<std::string>& text) {
    if (!text) {
        const unsigned n = std::thread::hardware_concurrency();
        return n == 0 ? 1 : int(std::min(n, 64u));
    }
    if (text->empty() || text->size() > 4 || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(*text);
    if (n < 1 || n > 256) return std::nullopt;
    return n;
}

}  // namespace gs::cli
