// The checker finds each fault in a file crafted to have it, finds none in what `make` writes, and
// the repair mends every crafted file without changing a pixel.
#include <gtest/gtest.h>

#include "base/user_text.h"
#include "icon/crafted_icons.h"
#include "icon/icon_check.h"
#include "icon/icon_maker.h"
#include "icon/icon_repair.h"
#include "support/test_support.h"

namespace gs {

namespace {

std::string findingsText(const IconCheck& check) {
    std::string text;
    for (const auto& f : check.findings) text += "  [" + f.code + "] " + formatFinding(f) + "\n";
    return text;
}

}  // namespace

TEST(IconCheck, TheSoundIconHasNoErrorOrWarning) {
    const IconCheck check = checkIcon(scanIcoData(test::soundIcon().bytes()));
    EXPECT_TRUE(check.clean()) << findingsText(check);
    EXPECT_TRUE(check.has("file-size"));
    EXPECT_TRUE(check.has("image-cost"));
}

TEST(IconCheck, EachCraftedFileReportsItsFinding) {
    for (const auto& c : test::craftedCases()) {
        const IconCheck check = checkIcon(scanIcoData(c.make()));
        bool found = false;
        for (const auto& f : check.findings)
            if (f.code == c.code && f.severity == c.severity && f.text.find(c.text) != std::string::npos) found = true;
        EXPECT_TRUE(found) << c.code << ": \"" << c.text << "\" not among\n" << findingsText(check);
        // Only notes leave a file clean.
        EXPECT_EQ(check.clean(), c.severity == Severity::Note) << c.code << "\n" << findingsText(check);
        EXPECT_FALSE(check.has("header") && c.code != "header") << c.code;
    }
}

TEST(IconCheck, ErrorsAndWarningsNameTheLoadersTheyBreak) {
    for (const auto& c : test::craftedCases())
        for (const auto& f : checkIcon(scanIcoData(c.make())).findings)
            EXPECT_EQ(f.breaks.empty(), f.severity == Severity::Note) << formatFinding(f);
}

TEST(IconCheck, WhatMakeWritesIsCleanInEveryFormat) {
    auto picture = Bitmap::create(90, 70, 32);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x)
            picture->setRawPixel(x, y, (x + y) % 7 == 0 ? 0u : (uint32_t(128 + x) << 24) | uint32_t(x * 2 << 16 | y * 3));
    auto piece = framePicture(std::move(picture), {}, true);
    ASSERT_TRUE(piece);
    std::vector<MakeFormat> every(allMakeFormats().begin(), allMakeFormats().end());
    std::vector<std::vector<MakeFormat>> sets = {every};
    for (const MakeFormat& f : every) sets.push_back({f});
    for (const auto& formats : sets) {
        auto icon = makeIconFromPiece(*piece->colour, *piece->mask, formats, Resample::Smooth);
        ASSERT_TRUE(icon);
        const IconCheck check = checkIcon(scanIcoData(serializeIcon(*icon)));
        EXPECT_TRUE(check.clean()) << formats.size() << " formats, first " << formats[0].text << "\n"
                                   << findingsText(check);
    }
}

TEST(IconCheck, UnreadableAndEmptyInputsAreFindingsNotFailures) {
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{0, 0, 1},
                                              std::vector<uint8_t>{0, 0, 1, 0, 1, 0}}) {
        const IconCheck check = checkIcon(scanIcoData(bytes));
        EXPECT_FALSE(check.clean());
        std::string error;
        EXPECT_FALSE(repairIcon(scanIcoData(bytes), {}, &error));
        EXPECT_EQ(error, "no image of the file can be read");
    }
}

// A catalogue that writes every text in capitals, "%1" and the like kept as they are.
std::string shoutingCatalogue(const char*, const char* text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] == '%' && i + 1 < out.size()) ++i;
        else if (out[i] >= 'a' && out[i] <= 'z') out[i] = char(out[i] - 'a' + 'A');
    return out;
}

TEST(IconCheck, FindingsAreShownInTheUserLanguageButKeepTheirWrittenTextForScripts) {
    std::vector<IconCheck> written;
    for (const auto& c : test::craftedCases()) written.push_back(checkIcon(scanIcoData(c.make())));
    setTextTranslator(shoutingCatalogue);
    std::vector<IconCheck> shown;
    for (const auto& c : test::craftedCases()) shown.push_back(checkIcon(scanIcoData(c.make())));
    setTextTranslator(nullptr);
    ASSERT_EQ(shown.size(), written.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i].findings.size(), written[i].findings.size());
        for (size_t k = 0; k < shown[i].findings.size(); ++k) {
            const IconFinding& s = shown[i].findings[k];
            const IconFinding& w = written[i].findings[k];
            // What check --json reports does not change with the language.
            EXPECT_EQ(s.code, w.code);
            EXPECT_EQ(s.text, w.text);
            EXPECT_EQ(s.breaks, w.breaks);
            // What a person reads is the catalogue's: no small letter is left but in the values.
            EXPECT_NE(shownText(s), s.text) << s.text;
            EXPECT_EQ(shownText(s).find("image "), std::string::npos) << shownText(s);
            EXPECT_EQ(shownText(w), w.text);
        }
    }
    const IconFinding finding{Severity::Warning, "entry-planes", 0, "x", {"every loader", "Windows"}, "Y"};
    setTextTranslator(shoutingCatalogue);
    EXPECT_EQ(formatFinding(finding), "WARNING: Y (BREAKS: EVERY LOADER, WINDOWS)");
    setTextTranslator(nullptr);
    EXPECT_EQ(formatFinding(finding), "warning: Y (breaks: every loader, Windows)");
}

TEST(IconRepair, EveryCraftedFileComesOutCleanWithTheSamePixels) {
    for (const auto& c : test::craftedCases()) {
        const std::vector<uint8_t> original = c.make();
        std::string error;
        auto repaired = repairIcon(scanIcoData(original), {}, &error);
        if (c.code == "header" || c.code == "no-images") {
            // A cursor's images are still an icon's; an empty directory leaves nothing to mend.
            EXPECT_EQ(bool(repaired), c.code == "header") << c.code << ": " << error;
            if (!repaired) continue;
        }
        ASSERT_TRUE(repaired) << c.code << ": " << error;
        const IconCheck after = checkIcon(scanIcoData(repaired->bytes));
        EXPECT_TRUE(after.clean()) << c.code << "\n" << findingsText(after);
        if (c.severity != Severity::Note) {
            EXPECT_FALSE(repaired->changes.empty()) << c.code;
        }
        // Every image of the result shows what an image of that size showed before, and every size
        // that could be read is still there.
        const auto before = test::shownPixels(original);
        const auto now = test::shownPixels(repaired->bytes);
        for (const auto& image : now) {
            bool same = false;
            for (const auto& old : before)
                same = same || (old.width == image.width && old.height == image.height && old.pixels == image.pixels);
            EXPECT_TRUE(same) << c.code << ": " << image.width << " x " << image.height << " changed";
        }
        for (const auto& old : before) {
            bool kept = false;
            for (const auto& image : now) kept = kept || (old.width == image.width && old.height == image.height);
            EXPECT_TRUE(kept) << c.code << ": " << old.width << " x " << old.height << " lost";
        }
    }
}

TEST(IconRepair, ASoundFileIsLeftAsItIs) {
    const auto bytes = test::soundIcon().bytes();
    auto repaired = repairIcon(scanIcoData(bytes));
    ASSERT_TRUE(repaired);
    EXPECT_TRUE(repaired->changes.empty()) << repaired->changes.front();
    EXPECT_EQ(repaired->bytes, bytes);
}

TEST(IconRepair, TheBudgetCompressesLargeImagesThenDropsWhatIsAllowed) {
    const auto bytes = test::soundIcon().bytes();
    // Compressing the 48 x 48 bitmap is the first saving; dropping is the user's choice.
    RepairOptions options;
    options.budget = bytes.size() - 2000;
    auto fitted = repairIcon(scanIcoData(bytes), options);
    ASSERT_TRUE(fitted);
    EXPECT_FALSE(fitted->overBudget);
    EXPECT_LE(fitted->bytes.size(), options.budget);
    ASSERT_FALSE(fitted->changes.empty());
    std::string steps;
    for (const auto& change : fitted->changes) steps += change + "\n";
    // The 256 x 256 written at the default level is recompressed first, then the largest bitmap.
    EXPECT_EQ(steps.find("image 1 (256 x 256 at 32 bits, PNG): PNG recompressed at the best compression, saves "), 0u)
        << steps;
    EXPECT_NE(steps.find("image 2 (48 x 48 at 32 bits): stored as PNG, saves "), std::string::npos) << steps;

    // Without its 256 x 256 the largest image is the one the budget compresses: it goes first.
    auto smaller = test::soundIcon();
    smaller.blocks.erase(smaller.blocks.begin());
    smaller.entries.erase(smaller.entries.begin());
    smaller.layOut();
    RepairOptions squeeze;
    squeeze.budget = smaller.bytes().size() - 2000;
    auto squeezed = repairIcon(scanIcoData(smaller.bytes()), squeeze);
    ASSERT_TRUE(squeezed);
    EXPECT_FALSE(checkIcon(scanIcoData(squeezed->bytes)).has("png-order"));

    options.budget = 3000;
    auto tight = repairIcon(scanIcoData(bytes), options);
    ASSERT_TRUE(tight);
    EXPECT_TRUE(tight->overBudget);
    EXPECT_NE(tight->changes.back().find("over the budget of 3000"), std::string::npos);
    EXPECT_EQ(test::shownPixels(tight->bytes).size(), 7u);  // nothing dropped without leave

    ASSERT_TRUE(parseDropList("256,48-32", options.drop));
    auto dropped = repairIcon(scanIcoData(bytes), options);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(test::shownPixels(dropped->bytes).size(), 5u);
    std::string all;
    for (const auto& change : dropped->changes) all += change + "\n";
    EXPECT_NE(all.find("dropped image 1 (256 x 256 at 32 bits, PNG), saves "), std::string::npos) << all;
    // What stays shows what it showed.
    for (const auto& image : test::shownPixels(dropped->bytes)) {
        bool same = false;
        for (const auto& old : test::shownPixels(bytes))
            same = same || (old.width == image.width && old.height == image.height && old.pixels == image.pixels);
        EXPECT_TRUE(same) << image.width;
    }
}

TEST(IconRepair, DropListsParseOrSayWhy) {
    std::vector<DropRule> rules;
    ASSERT_TRUE(parseDropList("96,16-4", rules));
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].size, 96u);
    EXPECT_EQ(rules[0].bits, 0u);
    EXPECT_EQ(rules[1].bits, 4u);
    std::string error;
    for (const char* bad : {"", "x", "16-", "16-4x", "0", "16,,32"}) {
        EXPECT_FALSE(parseDropList(bad, rules, &error)) << bad;
        EXPECT_NE(error.find("--drop takes SIZE or SIZE-DEPTH"), std::string::npos);
    }
}

}  // namespace gs
