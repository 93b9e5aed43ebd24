#pragma once
// Command-line words split into the verb, its operands and its options. Global options
// (--options-dir, --help, --version) are taken wherever they stand.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gs::cli {

struct OptionSpec {
    std::set<std::string> flags;         // options without a value, e.g. "--stretch"
    std::set<std::string> valued;        // options with a value, e.g. "-o", "--formats"
};

struct Arguments {
    std::string verb;
    std::vector<std::string> operands;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::string optionsDir;
    bool help = false;
    bool version = false;

    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> value(const std::string& name) const {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

// Parses argv[1..]; on a usage error returns none and sets the message.
std::optional<Arguments> parseArguments(const std::vector<std::string>& words,
                                        const std::map<std::string, OptionSpec>& verbs, std::string& error);

}  // namespace gs::cli
