// glyphsmith extract PROGRAM... -d DIR
// Writes every icon group of each program as an .ico file named after the program and the group.
#include "base/file_io.h"
#include "base/options_dir.h"
#include "base/user_text.h"
#include "cli/verbs.h"
#include "icon/pe_icons.h"

namespace gs::cli {

namespace {

// Prints the message and the synopsis, then returns 2 so that callers can return its result
// directly.
int usage(std::ostream& err, const std::string& message) {
    err << "glyphsmith extract: " << message << "\n"
        << translate("gs", "Usage: glyphsmith extract PROGRAM... -d DIR\n");
    return 2;
}

}  // namespace

OptionSpec extractOptions() { return {{}, {"-d"}}; }

int runExtract(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.operands.empty()) return usage(err, translate("gs", "no program given"));
    const auto destination = args.value("-d");
    // An empty -d value is refused just like a missing one.
    if (!destination || destination->empty()) return usage(err, translate("gs", "no destination folder (-d DIR)"));
    // The folder is made before any program is read, so a failure here stops the command without
    // writing anything.
    if (!ensureDirectory(*destination)) {
        err << "glyphsmith extract: " << fillText(translate("gs", "cannot make the folder %1"), {*destination}) << "\n";
        return 1;
    }
    bool allWritten = true;
    for (const std::string& path : args.operands) {
        std::string error;
        auto program = readPeIconFile(path, &error);
        if (!program) {
            err << path << ": " << error << "\n";
            allWritten = false;
            continue;
        }
        for (const PeIconGroup& group : program->groups) {
            // Each group is assembled into .ico bytes; empty bytes count as a failure, with the
            // reason left in error by the assembly.
            const std::vector<uint8_t> bytes = assemblePeIconGroup(group, &error);
            const std::string target = *destination + "/" + peIconGroupFileStem(path, group) + ".ico";
            // A group that fails is reported with its label and skipped, while the program's other
            // groups and the remaining programs are still written; each file written is named on
            // out.
            if (bytes.empty() || !writeFileAtomic(target, bytes, &error)) {
                err << path << ": " << fillText(translate("gs", "group %1: %2"), {peIconGroupLabel(group), error})
                    << "\n";
                allWritten = false;
                continue;
            }
            out << target << "\n";
        }
    }
    return allWritten ? 0 : 1;
}

}  // namespace gs::cli
