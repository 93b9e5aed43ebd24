#include <gtest/gtest.h>

#include <map>

#include "base/user_text.h"
#include "cli/language.h"
#include "support/test_support.h"

namespace gs {

namespace {

Language languageWith(const std::map<std::string, std::string>& variables) {
    return languageOf([&](const char* name) {
        auto it = variables.find(name);
        return it == variables.end() ? std::string() : it->second;
    });
}

// A broken icon read by the real program under a locale of its own (nothing else inherited).
test::CommandResult infoOfBrokenIcon(const std::string& locale) {
    test::TempDir dir;
    const std::string bad = dir.file("broken.ico");
    test::writeFile(bad, {0, 0, 2, 0});
    return test::runCommand("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES " + locale + " " +
                            test::shellQuote(test::glyphsmithPath()) + " info " + test::shellQuote(bad));
}

}  // namespace

TEST(Language, ReadFromTheLocaleTheWayGettextDoes) {
    using L = Language;
    const struct {
        std::map<std::string, std::string> variables;
        Language expected;
    } cases[] = {
        {{}, L::English},
        {{{"LANG", "zh_CN.UTF-8"}}, L::Chinese},
        {{{"LANG", "zh_TW"}}, L::Chinese},
        {{{"LANG", "en_US.UTF-8"}}, L::English},
        {{{"LANG", "de_DE.UTF-8"}}, L::English},
        {{{"LANG", "C"}}, L::English},
        {{{"LANG", "C.UTF-8"}}, L::English},
        {{{"LANG", "POSIX"}}, L::English},
        // LC_ALL before LC_MESSAGES before LANG.
        {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, L::English},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, L::Chinese},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "zh_SG"}, {"LANG", "en_US"}}, L::Chinese},
        // LANGUAGE's list comes first; languages without a catalogue are passed over.
        {{{"LANGUAGE", "zh_CN:en"}, {"LANG", "en_US.UTF-8"}}, L::Chinese},
        {{{"LANGUAGE", "fr:de:zh"}, {"LANG", "en_US.UTF-8"}}, L::Chinese},
        {{{"LANGUAGE", "en_US:en"}, {"LANG", "zh_CN.UTF-8"}}, L::English},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "zh_CN.UTF-8"}}, L::Chinese},
        {{{"LANGUAGE", "fr"}, {"LANG", "fr_FR.UTF-8"}}, L::English},
        {{{"LANGUAGE", "zh_CN"}, {"LC_ALL", "C"}}, L::Chinese},
        {{{"LANGUAGE", ""}, {"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, L::English},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        EXPECT_EQ(languageWith(c.variables), c.expected) << shown;
    }
}

TEST(Language, TheCatalogueReplacesTheProgramsOwnWords) {
    ASSERT_TRUE(useLanguage(Language::English, nullptr));
    EXPECT_EQ(userText("读图标文件头时出错!"),
              "Cannot read the icon file's header: the file is not an icon or is damaged.");
    EXPECT_EQ(userText("a text no catalogue holds"), "a text no catalogue holds");
    ASSERT_TRUE(useLanguage(Language::Chinese, nullptr));
    EXPECT_EQ(userText("读图标文件头时出错!"), "读图标文件头时出错!");
}

TEST(Language, FillTextPutsValuesInOnce) {
    EXPECT_EQ(fillText("Cannot compress the %1 x %2 image", {"256", "128"}), "Cannot compress the 256 x 128 image");
    EXPECT_EQ(fillText("%2 before %1", {"a", "b"}), "b before a");
    EXPECT_EQ(fillText("%1 stays", {"%2"}), "%2 stays");
    EXPECT_EQ(fillText("100% and %3 and a trailing %", {"x"}), "100% and %3 and a trailing %");
}

TEST(Language, TheProgramSpeaksTheLocalesLanguage) {
    auto english = infoOfBrokenIcon("LANG=en_US.UTF-8");
    EXPECT_EQ(english.status, 1);
    EXPECT_NE(english.err.find("Cannot read the icon file's header"), std::string::npos) << english.err;
    auto c = infoOfBrokenIcon("LANG=C");
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.err.find("Cannot read the icon file's header"), std::string::npos) << c.err;
    auto chinese = infoOfBrokenIcon("LANG=zh_CN.UTF-8");
    EXPECT_EQ(chinese.status, 1);
    EXPECT_NE(chinese.err.find(": 读图标文件头时出错!\n"), std::string::npos) << chinese.err;
}

}  // namespace gs
