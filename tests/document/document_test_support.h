/*
 * Tests queue answers and file names before running a command, then read back the log and the
 * dialog list to see what was asked. ScriptedPrompts::messages filters that log down to the
 * message texts. Recorder turns each listener callback into a short text with its number, so a
 * test can check with saw what the panels were told. FixedSelector answers the size and depth
 * questions with set values, and Workspace puts all of these around one canvas and one document.
 */
#pragma once
// A scripted stand-in for the shell's dialogs and a listener that writes down what the panels hear.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/prompts.h"
#include "document/document_listener.h"
#include "document/size_depth_selector.h"
#include "document/workspace_document.h"
#include "editor/editor_listener.h"

namespace gs::test {

// Answers come from queues; an empty queue answers Cancel (or no file). Every text is recorded.
class ScriptedPrompts : public Prompts {
public:
    // Each ask takes the front answer, so tests push them in the order the command will ask.
    std::deque<Answer> answers;
    // A nullopt entry plays a cancelled dialog, as an empty queue does.
    std::deque<std::optional<std::string>> saveNames;
    std::deque<std::optional<std::string>> openNames;
    std::vector<std::string> log;            // "message: ...", "ask: ...", "save dialog", "open dialog"
    // Every file dialog's settings in call order, so tests can check its filter, default name and
    // extension.
    std::vector<FileDialog> dialogs;

    void message(const std::string& text, const std::string&) override { log.push_back("message: " + text); }
    Answer ask(const std::string& text, Buttons) override {
        log.push_back("ask: " + text);
        if (answers.empty()) return Answer::Cancel;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> saveFileName(const FileDialog& d) override {
        log.push_back("save dialog");
        dialogs.push_back(d);
        return pop(saveNames);
    }
    std::optional<std::string> openFileName(const FileDialog& d) override {
        log.push_back("open dialog");
        dialogs.push_back(d);
        return pop(openNames);
    }
    // Colour choice always cancels.
    std::optional<ColorRef> chooseColour(ColorRef) override { return std::nullopt; }
    std::vector<std::string> messages() const;

private:
    static std::optional<std::string> pop(std::deque<std::optional<std::string>>& q) {
        if (q.empty()) return std::nullopt;
        auto v = q.front();
        q.pop_front();
        return v;
    }
};

// Each callback becomes one log line with its label followed by the number, so onTabRemoved(2)
// logs "tab remove 2".
class Recorder : public DocumentListener, public EditorListener {
public:
    std::vector<std::string> log;
    void onIconListRebuild(int select) override { add("list", select); }
    void onIconListRefreshRow(int index) override { add("row", index); }
    void onColourBarFollowImage(int index) override { add("colourbar", index); }
    void onImageSelected(int index) override { add("view select", index); }
    void onTabAdded(int index, const std::string& text) override { add("tab add " + text, index); }
    void onTabRemoved(int index) override { add("tab remove", index); }
    void onTabText(int index, const std::string& text) override { add("tab text " + text, index); }
    void onCurrentEntryChanged(int index, const std::string& title) override { add("current " + title, index); }
    void onRecentFile(const std::string& path) override { log.push_back("recent " + path); }
    void onViewRefresh() override { log.push_back("view refresh"); }
    bool saw(const std::string& entry) const;

private:
    void add(const std::string& what, int n) { log.push_back(what + " " + std::to_string(n)); }
};

struct FixedSelector : SizeDepthSelector {
    // Defaults to 32 x 32 at 32 bits; setting size to nullopt makes GetSelectedSize report no
    // size.
    std::optional<Size> size = Size{32, 32};
    int depth = 32;
    std::optional<Size> GetSelectedSize() const override { return size; }
    int GetSelectedDepth() const override { return depth; }
};

// A workspace with its canvas, scripted prompts, a recorder and a selector, started with New.
struct Workspace {
    ScriptedPrompts prompts;
    Recorder recorder;
    FixedSelector selector;
    // Declared before doc, so it is built first; doc is given references to it and to prompts.
    EditorCanvas view;
    WorkspaceDocument doc{view, prompts};
    Workspace();
};

}  // namespace gs::test
