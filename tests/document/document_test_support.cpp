/*
 * Defines the helper bodies: messages keeps only the texts logged as messages, saw looks for an
 * exact log entry, and Workspace wires its listeners and selector before running New.
 */
#include "document_test_support.h"

#include <algorithm>

namespace gs::test {

std::vector<std::string> ScriptedPrompts::messages() const {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.rfind("message: ", 0) == 0) out.push_back(l.substr(9));
    return out;
}

bool Recorder::saw(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

Workspace::Workspace() {
    doc.setListener(&recorder);
    view.setListener(&recorder);
    doc.setSizeDepthSelector(&selector);
    doc.OnNewDocument();
}

}  // namespace gs::test
