/*
 * Runs the repair verb: it reads one icon, scans it, and has repairIcon mend it under an optional
 * budget and drop list. The result is written atomically either to the -o file or over the input,
 * and each change is then reported. After that, the written bytes are checked again, and any
 * warning or error still present is listed. Exactly one of -o and --in-place must be given, and
 * --drop is accepted only together with --budget. The exit status is 2 for usage errors, 1 when
 * reading, repairing or saving fails or the result is still over budget, and 0 otherwise.
 */
#include <charconv>

#include "base/file_io.h"
#include "base/user_text.h"
#include "cli/verbs.h"
#include "icon/icon_check.h"
#include "icon/icon_repair.h"

namespace gs::cli {

namespace {

constexpr const char* kUsage =
    GS_TEXT("gs",
            "Usage: glyphsmith repair ICON (-o OUT | --in-place) [--budget BYTES] [--drop LIST]\n"
            "  mends what can be mended without changing what any image shows and says what it changed\n"
            "  -o OUT           write the mended icon to OUT\n"
            "  --in-place       replace ICON (the old file stays intact when the save fails)\n"
            "  --budget BYTES   make the file fit: PNG-compress large images, then drop what --drop allows\n"
            "  --drop LIST      images the budget may drop, as SIZE or SIZE-DEPTH names: 96,64,16-4\n");

int usageError(std::ostream& err, const std::string& message) {
    err << "glyphsmith repair: " << message << "\n" << userText(kUsage);
    return 2;
}

}  // namespace

OptionSpec repairOptions() { return {{"--in-place"}, {"-o", "--budget", "--drop"}}; }

int runRepair(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.operands.size() != 1)
        return usageError(err,
                          args.operands.empty() ? translate("gs", "no icon given") : translate("gs", "give one icon"));
    const std::string& input = args.operands[0];
    const auto output = args.value("-o");
    // The output choices are checked in order: both given, neither given, then an empty -o name.
    if (output && args.has("--in-place"))
        return usageError(err, translate("gs", "give -o OUT or --in-place, not both"));
    if (!output && !args.has("--in-place"))
        return usageError(err, translate("gs", "no output given (-o OUT or --in-place)"));
    if (output && output->empty()) return usageError(err, translate("gs", "-o needs a file name"));
    RepairOptions options;
    if (auto budget = args.value("--budget")) {
        // Parsed the same way as check's --budget: the whole value must be a number, and 0 is
        // refused.
        auto [end, ec] = std::from_chars(budget->data(), budget->data() + budget->size(), options.budget);
        if (ec != std::errc() || end != budget->data() + budget->size() || options.budget == 0)
            return usageError(err,
                              fillText(translate("gs", "--budget takes a number of bytes above 0, not %1"), {*budget}));
    }
    if (auto drop = args.value("--drop")) {
        std::string error;
        if (!parseDropList(*drop, options.drop, &error)) return usageError(err, error);
        // options.budget was set above only from a valid --budget, so a value of 0 here means no
        // budget was given.
        if (options.budget == 0) return usageError(err, translate("gs", "--drop needs --budget"));
    }
    std::string reason;
    auto bytes = readWholeFile(input, kMaxFileBytes, &reason);
    if (!bytes) {
        err << input << ": " << fillText(translate("gs", "cannot read the file: %1"), {reason}) << "\n";
        return 1;
    }
    const ScannedIcon icon = scanIcoData(std::move(*bytes));
    auto repaired = repairIcon(icon, options, &reason);
    if (!repaired) {
        err << input << ": " << fillText(translate("gs", "cannot repair: %1"), {reason}) << "\n";
        return 1;
    }
    // With --in-place the mended bytes go back over the input path.
    const std::string target = output ? *output : input;
    if (!writeFileAtomic(target, repaired->bytes, &reason)) {
        err << target << ": " << fillText(translate("gs", "cannot save: %1"), {reason}) << "\n";
        return 1;
    }
    // Changes are reported under the input's name; a repair with no changes says so instead.
    if (repaired->changes.empty()) out << input << ": " << translate("gs", "nothing to mend") << "\n";
    for (const std::string& change : repaired->changes) out << input << ": " << change << "\n";
    // What a budget traded away (PNG below 256 pixels) shows in a check of the result.
    const IconCheck after = checkIcon(scanIcoData(std::vector<uint8_t>(repaired->bytes)), {});
    for (const IconFinding& f : after.findings)
        if (f.severity != Severity::Note) out << target << ": " << fillText(translate("gs", "still %1"), {formatFinding(f)}) << "\n";
    // A result that is still over budget has been saved, but it still gives exit status 1.
    return repaired->overBudget ? 1 : 0;
}

}  // namespace gs::cli
