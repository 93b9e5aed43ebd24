/*
 * Runs the check verb: each icon named on the command line is read, scanned with scanIcoData and
 * judged by checkIcon under an optional byte budget, and its findings are printed either as text
 * lines or inside one JSON array. With --shell, shellTable also gives, for each place and each
 * scale in kShellScales, which image is picked, and this is printed as a padded table or as a JSON
 * list. The helpers in the anonymous namespace only format text: jsonString quotes strings,
 * cellText and padded build table cells, and shellJson and findingJson build JSON fragments.
 * runCheck folds every file's clean() into the exit status: 0 when all files are clean, 1
 * otherwise, and 2 for a missing icon or a bad --budget.
 */
#include <charconv>
#include <cstdio>

#include "base/file_io.h"
#include "base/user_text.h"
#include "cli/verbs.h"
#include "icon/icon_check.h"
#include "icon/shell_choice.h"

namespace gs::cli {

namespace {

// Written to err after every usage error, just before runCheck returns 2.
constexpr const char* kUsage =
    GS_TEXT("gs",
            "Usage: glyphsmith check ICON... [--json] [--shell] [--budget BYTES]\n"
            "  lists what is wrong with each icon, one finding a line: error (a loader fails or shows\n"
            "  garbage), warning (some loaders or places show it wrongly) or note (missing sizes, sizes)\n"
            "  --json           the same findings as JSON, for scripts\n"
            "  --shell          also which image Windows shows in each place at 100, 125, 150 and 200 %\n"
            "  --budget BYTES   note by how much a file exceeds this size\n"
            "Exit status: 0 when no file has an error or warning, 1 when one has, 2 for a usage error.\n");

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// Used only for the JSON "scaling" field; the default branch covers Exact along with any other
// value.
const char* scalingName(Scaling s) {
    switch (s) {
    case Scaling::Up: return "up";
    case Scaling::Down: return "down";
    default: return "exact";
    }
}

// Builds one table cell from the size asked for and the pick. For example, asking for 32 and
// getting image 3 at 24x24 gives "32: #3 24x24 up", while image 0 means nothing was picked and
// gives "32: none".
std::string cellText(const ShellPick& pick) {
    const std::string size = std::to_string(pick.requested);
    if (pick.image == 0) return fillText(translate("gs", "%1: none"), {size});
    const std::string image = std::to_string(pick.image);
    if (pick.scaling == Scaling::Exact) return fillText(translate("gs", "%1: #%2"), {size, image});
    const std::string width = std::to_string(pick.width), height = std::to_string(pick.height);
    return fillText(pick.scaling == Scaling::Up ? translate("gs", "%1: #%2 %3x%4 up") : translate("gs", "%1: #%2 %3x%4 down"),
                    {size, image, width, height});
}

// Pads on the right with spaces up to width; text that is already as long or longer is returned
// whole, so a long cell pushes the later columns right instead of being cut off.
std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The place column is 28 characters wide and each scale column 22. The header takes its columns in
// the order of kShellScales while rows take them in the order of row.picks, so the two line up
// only when the picks follow that order.
void printShell(const std::string& path, const std::vector<ShellRow>& rows, std::ostream& out) {
    out << path << ": " << translate("gs", "the image Windows shows (size asked: image shown, scaled up or down)")
        << "\n";
    std::string head = "  " + padded(translate("gs", "place"), 28);
    for (uint32_t scale : kShellScales) head += padded(std::to_string(scale) + " %", 22);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    out << head << "\n";
    for (const ShellRow& row : rows) {
        std::string line = "  " + padded(userText(row.place.name), 28);
        for (const ShellPick& pick : row.picks) line += padded(cellText(pick), 22);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

// Flattens the table into one object per place and scale, taking pick s's scale from
// kShellScales[s]. A pick with image 0 is written with scaling "none" instead of its Scaling
// value.
std::string shellJson(const std::vector<ShellRow>& rows) {
    std::string json = "[";
    // Carried across all rows, so a comma separates objects from different places as well as
    // objects within one place.
    bool first = true;
    for (const ShellRow& row : rows)
        for (size_t s = 0; s < row.picks.size(); ++s) {
            const ShellPick& p = row.picks[s];
            json += std::string(first ? "" : ",") + "{\"place\":" + jsonString(row.place.name) +
                    ",\"scale\":" + std::to_string(kShellScales[s]) + ",\"size\":" + std::to_string(p.requested) +
                    ",\"image\":" + std::to_string(p.image) + ",\"width\":" + std::to_string(p.width) +
                    ",\"height\":" + std::to_string(p.height) + ",\"bits\":" + std::to_string(p.bits) +
                    ",\"scaling\":" + jsonString(p.image ? scalingName(p.scaling) : "none") + "}";
            first = false;
        }
    return json + "]";
}

// One finding as an object; its breaks become an array of quoted strings, which is empty when the
// finding lists none.
std::string findingJson(const IconFinding& f) {
    std::string json = "{\"severity\":" + jsonString(severityName(f.severity)) + ",\"code\":" + jsonString(f.code) +
                       ",\"image\":" + std::to_string(f.image) + ",\"text\":" + jsonString(f.text) + ",\"breaks\":[";
    for (size_t i = 0; i < f.breaks.size(); ++i) json += (i ? "," : "") + jsonString(f.breaks[i]);
    return json + "]}";
}

}  // namespace

// The first list names switches that take no value; the second names options that take one, here
// the byte count of --budget.
OptionSpec checkOptions() { return {{"--json", "--shell"}, {"--budget"}}; }

int runCheck(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.operands.empty()) {
        err << "glyphsmith check: " << translate("gs", "no icon given") << "\n" << userText(kUsage);
        return 2;
    }
    CheckOptions options;
    // from_chars must use up the whole value, and 0 is refused. So "12k" fails on the leftover
    // character, "" and "-5" fail with an error code, and a number too large for budget fails as
    // out of range.
    if (auto budget = args.value("--budget")) {
        auto [end, ec] = std::from_chars(budget->data(), budget->data() + budget->size(), options.budget);
        if (ec != std::errc() || end != budget->data() + budget->size() || options.budget == 0) {
            err << "glyphsmith check: "
                << fillText(translate("gs", "--budget takes a number of bytes above 0, not %1"), {*budget}) << "\n"
                << userText(kUsage);
            return 2;
        }
    }
    const bool json = args.has("--json"), shell = args.has("--shell");
    bool allClean = true;
    // In JSON mode one array holds all files; each file's object after the first is preceded by a
    // comma, and the array is closed after the loop.
    if (json) out << "[";
    for (size_t n = 0; n < args.operands.size(); ++n) {
        const std::string& path = args.operands[n];
        std::string reason;
        // A file that cannot be read, or exceeds kMaxFileBytes, becomes a single Error finding
        // with code "unreadable-file" for image 0, so it is reported and counted like any other
        // error.
        auto bytes = readWholeFile(path, kMaxFileBytes, &reason);
        IconCheck check;
        std::vector<ShellRow> rows;
        if (!bytes) {
            check.findings.push_back({Severity::Error, "unreadable-file", 0, "cannot read the file: " + reason, {},
                                      fillText(translate("gs", "cannot read the file: %1"), {reason})});
        } else {
            const ScannedIcon icon = scanIcoData(std::move(*bytes));
            check = checkIcon(icon, options);
            // Shell rows are computed only for a readable file with --shell given; otherwise rows
            // stays empty.
            if (shell) rows = shellTable(shellCandidates(icon));
        }
        // A file that is not clean makes the exit status 1, but the loop still checks every
        // remaining file.
        allClean = allClean && check.clean();
        if (json) {
            // Each file's object holds its path, size, clean flag and findings, plus "shell" when
            // --shell is given. For an unreadable file "shell" is an empty array.
            out << (n ? "," : "") << "\n{\"file\":" << jsonString(path) << ",\"size\":" << check.fileSize
                << ",\"clean\":" << (check.clean() ? "true" : "false") << ",\"findings\":[";
            for (size_t i = 0; i < check.findings.size(); ++i) out << (i ? "," : "") << "\n  " << findingJson(check.findings[i]);
            out << "]";
            if (shell) out << ",\n \"shell\":" << shellJson(rows);
            out << "}";
        } else {
            for (const IconFinding& f : check.findings) out << path << ": " << formatFinding(f) << "\n";
            // Moving out of *bytes leaves the optional engaged, so this test still tells readable
            // files apart; an unreadable file gets no table.
            if (shell && bytes) printShell(path, rows, out);
        }
    }
    if (json) out << "\n]\n";
    return allClean ? 0 : 1;
}

}  // namespace gs::cli
