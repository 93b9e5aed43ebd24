#include "cli/arguments.h"
#include "base/user_text.h"

namespace gs::cli {

std::optional<Arguments> parseArguments(const std::vector<std::string>& words,
                                        const std::map<std::string, OptionSpec>& verbs, std::string& error) {
    Arguments args;
    const OptionSpec* spec = nullptr;
    bool operandsOnly = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        auto takeValue = [&](const std::string& name, std::string& out) -> bool {
            if (i + 1 >= words.size()) {
                error = fillText(translate("gs", "option %1 needs a value"), {name});
                return false;
            }
            out = words[++i];
            return true;
        };
        if (!operandsOnly && w == "--") {
            operandsOnly = true;
            continue;
        }
        if (!operandsOnly && w.size() > 1 && w[0] == '-') {
            std::string name = w, inlineValue;
            bool hasInline = false;
            if (auto eq = w.find('='); eq != std::string::npos && w.rfind("--", 0) == 0) {
                name = w.substr(0, eq);
                inlineValue = w.substr(eq + 1);
                hasInline = true;
            }
            if (name == "--help" || name == "-h") {
                args.help = true;
                continue;
            }
            if (name == "--version") {
                args.version = true;
                continue;
            }
            if (name == "--options-dir") {
                if (hasInline)
                    args.optionsDir = inlineValue;
                else if (!takeValue(name, args.optionsDir))
                    return std::nullopt;
                continue;
            }
            if (!spec) {
                error = fillText(translate("gs", "unknown option %1"), {name});
                return std::nullopt;
            }
            if (spec->flags.count(name)) {
                if (hasInline) {
                    error = fillText(translate("gs", "option %1 takes no value"), {name});
                    return std::nullopt;
                }
                args.flags.insert(name);
                continue;
            }
            if (spec->valued.count(name)) {
                std::string v;
                if (hasInline)
                    v = inlineValue;
                else if (!takeValue(name, v))
                    return std::nullopt;
                args.values[name] = v;
                continue;
            }
            error = fillText(translate("gs", "unknown option %1 for %2"), {name, args.verb});
            return std::nullopt;
        }
        if (args.verb.empty()) {
            auto it = verbs.find(w);
            if (it == verbs.end()) {
                error = fillText(translate("gs", "unknown command %1"), {w});
                return std::nullopt;
            }
            args.verb = w;
            spec = &it->second;
            continue;
        }
        args.operands.push_back(w);
    }
    return args;
}

}  // namespace gs::cli
