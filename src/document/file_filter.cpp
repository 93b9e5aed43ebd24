#include "document/file_filter.h"

namespace gs {

namespace {

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t end = s.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(s.substr(start));
            break;
        }
        parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> nameFiltersOf(const std::string& filter) {
    std::vector<std::string> out;
    const std::vector<std::string> parts = split(filter, '|');
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string label = parts[i];
        const size_t paren = label.find('(');
        if (paren != std::string::npos) label = label.substr(0, paren);
        label = trimmed(label);
        std::string patterns;
        for (const std::string& p : split(parts[i + 1], ';')) {
            std::string pattern = trimmed(p);
            if (pattern.empty()) continue;
            if (pattern == "*.*") pattern = "*";
            if (!patterns.empty()) patterns += ' ';
            patterns += pattern;
        }
        if (label.empty() || patterns.empty()) continue;
        out.push_back(label + " (" + patterns + ")");
    }
    return out;
}

}  // namespace gs
