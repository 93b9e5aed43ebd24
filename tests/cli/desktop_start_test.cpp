#include <gtest/gtest.h>

#include "cli/cli.h"

namespace gs::cli {

// Which words start the window and which run the command line.
TEST(DesktopStart, OnlyFilesAndTheOptionsFolderStartTheWindow) {
    struct Case {
        std::vector<std::string> words;
        bool desktop;
        std::string optionsDir;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {{}, true, "", {}},
        {{"a.png", "b.ico"}, true, "", {"a.png", "b.ico"}},
        {{"--options-dir", "/o", "a.png"}, true, "/o", {"a.png"}},
        {{"a.png", "--options-dir", "/o"}, true, "/o", {"a.png"}},
        {{"info", "a.ico"}, false, "", {}},
        // A mistyped command is not taken for a file.
        {{"frobnicate"}, false, "", {}},
        {{"frobnicate.png"}, true, "", {"frobnicate.png"}},
        {{"--options-dir", "/o", "make", "a.png"}, false, "", {}},
        {{"--help"}, false, "", {}},
        {{"--version"}, false, "", {}},
        {{"a.png", "--formats", "all"}, false, "", {}},
        {{"--options-dir"}, false, "", {}},
        // A file that happens to be named like a command, after another file, is a file.
        {{"a.png", "info"}, true, "", {"a.png", "info"}},
    };
    for (const Case& c : cases) {
        const std::optional<DesktopStart> start = desktopStartOf(c.words);
        ASSERT_EQ(start.has_value(), c.desktop) << ::testing::PrintToString(c.words);
        if (!start) continue;
        EXPECT_EQ(start->optionsDir, c.optionsDir);
        EXPECT_EQ(start->files, c.files);
    }
}

}  // namespace gs::cli
