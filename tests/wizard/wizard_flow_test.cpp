// The wizard's pages without widgets: the order of the pages in each mode, what Back, Repeat and
// Cancel keep and save, the enable rules and the custom size check.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"
#include "wizard/wizard_flow.h"

namespace gs {
namespace {

// Presses Next from the current page until Finish and returns every page seen, starting page
// included. Only the input list and the output path are filled, and only when empty, because those
// are the two pages whose Next stays disabled without a value.
std::vector<WizardPage> walkToFinish(WizardFlow& flow) {
    std::vector<WizardPage> seen{flow.page()};
    while (flow.page() != WizardPage::Finish) {
        // Filling only an empty list keeps a list loaded from an earlier run, which the check at
        // the end of the Back/Repeat test relies on.
        if (flow.page() == WizardPage::InputFiles && flow.options().input.paths.empty())
            flow.addInputs({"/pictures/a.png"});
        if (flow.page() == WizardPage::OutputPath && flow.options().output.path.empty())
            flow.options().output.path = "/out";
        EXPECT_TRUE(flow.next()) << int(flow.page());
        seen.push_back(flow.page());
    }
    return seen;
}

TEST(WizardFlow, EachModeShowsItsPagesInOrderAndBackRetracesThem) {
    using P = WizardPage;
    struct Case {
        int32_t mode;
        std::vector<P> pages;
    };
    const Case cases[] = {
        {kImageToIcon, {P::Mode, P::InputFiles, P::IconOptions, P::OutputPath, P::Finish}},
        {kIconToImage, {P::Mode, P::InputFiles, P::ImageOptions, P::OutputPath, P::Finish}},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps the files saved while walking one mode from feeding the
        // next case.
        test::TempDir dir;
        WizardFlow flow(dir.path());
        // The mode page has nothing before it, so Back is hidden there.
        EXPECT_FALSE(flow.backShown());
        flow.options().mode.mode = c.mode;
        EXPECT_EQ(walkToFinish(flow), c.pages) << c.mode;
        // On the Finish page Back acts as Repeat and returns to the mode page, not to the output
        // page.
        flow.back();  // "&Repeat"
        EXPECT_EQ(flow.page(), P::Mode);
        EXPECT_EQ(walkToFinish(flow), c.pages) << c.mode;
        // From the output page, "<&Back" retraces the pages until the wizard ends.
        flow.back();
        // In both modes three Nexts from the mode page reach the output page (Mode, InputFiles,
        // options page, OutputPath). The input list and output path were saved on the previous
        // walk, so nothing blocks Next.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(flow.next());
        std::vector<P> back{flow.page()};
        // Back on the mode page ends the wizard, so the mode page is recorded but nothing after
        // it. For image to icon this gives OutputPath, IconOptions, InputFiles, Mode: the case's
        // pages reversed with Finish dropped.
        while (!flow.ended()) {
            flow.back();
            if (!flow.ended()) back.push_back(flow.page());
        }
        EXPECT_EQ(back, std::vector<P>(c.pages.rbegin() + 1, c.pages.rend())) << c.mode;
    }
}

TEST(WizardFlow, BackAndRepeatKeepTheConfirmedValuesAndOnlyNextWrites) {
    test::TempDir dir;
    WizardFlow flow(dir.path());
    flow.options().mode.mode = kImageToIcon;
    ASSERT_TRUE(flow.next());
    flow.addInputs({"/p/a.png", "/p/b.gif", "/p/c.bmp"});
    // Index 1 removes "/p/b.gif"; index 7 matches no item, and the list stays a, c.
    flow.deleteInput(1);
    flow.deleteInput(7);  // no item with the focus: nothing
    ASSERT_TRUE(flow.next());
    ASSERT_EQ(flow.page(), WizardPage::IconOptions);
    // Size index 4 derives a 64-pixel target and colour index 0 derives 32 bits, as checked after
    // Repeat and in the fresh wizard.
    flow.options().icon.sizeIndex = 4;
    flow.options().icon.colourIndex = 0;
    flow.options().icon.leftTop = 1;
    ASSERT_TRUE(flow.next());
    flow.options().output.path = "/out/icons";
    ASSERT_TRUE(flow.next());
    ASSERT_EQ(flow.page(), WizardPage::Finish);

    // What "<&Back" leaves behind is not written: the page reopens with its file's values.
    flow.back();  // Repeat
    ASSERT_TRUE(flow.next());
    ASSERT_TRUE(flow.next());
    // This edit is never confirmed by Next. The Back below leaves the page without saving, so the
    // next visit reloads 4 from the file.
    flow.options().icon.sizeIndex = 7;
    flow.back();
    ASSERT_EQ(flow.page(), WizardPage::InputFiles);
    EXPECT_EQ(flow.options().input.paths, (std::vector<std::string>{"/p/a.png", "/p/c.bmp"}));
    ASSERT_TRUE(flow.next());
    EXPECT_EQ(flow.options().icon.sizeIndex, 4);
    EXPECT_EQ(flow.options().icon.colourIndex, 0);
    EXPECT_EQ(flow.options().icon.leftTop, 1);
    EXPECT_EQ(flow.options().icon.targetWidth, 64);
    ASSERT_TRUE(flow.next());
    EXPECT_EQ(flow.options().output.path, "/out/icons");

    // A new wizard starts from the files.
    WizardFlow again(dir.path());
    EXPECT_EQ(again.mode(), kImageToIcon);
    walkToFinish(again);
    EXPECT_EQ(again.options().input.paths, (std::vector<std::string>{"/p/a.png", "/p/c.bmp"}));
    EXPECT_EQ(again.options().icon.targetBits, 32);
    EXPECT_EQ(again.options().output.path, "/out/icons");
}

TEST(WizardFlow, AListOfTheOtherModeIsNeverShownEvenWhenNoFileCanBeWritten) {
    for (bool writable : {true, false}) {
        test::TempDir dir;
        // A plain file where the options folder should be: nothing can be written below it.
        const std::string optionsDir = writable ? dir.path() : dir.file("blocked");
        // Writing a file at the options folder's path makes each save below it fail, so nothing is
        // remembered across pages.
        if (!writable) test::writeFile(optionsDir, {1});
        WizardFlow flow(optionsDir);
        ASSERT_TRUE(flow.next());
        flow.addInputs({"/p/a.png"});
        ASSERT_TRUE(flow.next());
        // Two Backs go IconOptions, InputFiles, Mode. The Next before them saved the list under
        // image to icon, where the folder is writable.
        flow.back();
        flow.back();
        ASSERT_EQ(flow.page(), WizardPage::Mode);
        flow.options().mode.mode = kIconToImage;
        ASSERT_TRUE(flow.next());
        EXPECT_TRUE(flow.options().input.paths.empty()) << writable;
        // The open-file filter follows the chosen mode.
        EXPECT_STREQ(flow.inputFilter(), kWizardIconInputFilter);
        // Back in the first mode the list returns only where it could be remembered.
        flow.back();
        flow.options().mode.mode = kImageToIcon;
        ASSERT_TRUE(flow.next());
        // When writable, the file still holds the image-to-icon list, because the icon-mode page
        // was left by Back, which does not save. When blocked, the list lived only in memory and
        // was dropped when the mode changed.
        EXPECT_EQ(flow.options().input.paths.size(), writable ? 1u : 0u);
    }
}

TEST(WizardFlow, TheRunWaitsForAnInputAndAnOutputFolder) {
    test::TempDir dir;
    WizardFlow flow(dir.path());
    EXPECT_TRUE(flow.nextEnabled());
    ASSERT_TRUE(flow.next());
    EXPECT_FALSE(flow.nextEnabled());
    EXPECT_FALSE(flow.next());
    EXPECT_EQ(flow.page(), WizardPage::InputFiles);
    flow.addInputs({"/p/a.png"});
    // Enabling follows the current list, so clearing it disables Next again.
    flow.clearInputs();
    EXPECT_FALSE(flow.nextEnabled());
    flow.addInputs({"/p/a.png"});
    ASSERT_TRUE(flow.next());
    ASSERT_TRUE(flow.next());
    ASSERT_EQ(flow.page(), WizardPage::OutputPath);
    // A path of blanks counts as empty.
    flow.options().output.path = "  ";
    EXPECT_FALSE(flow.nextEnabled());
    flow.options().output.path = "/out";
    EXPECT_TRUE(flow.nextEnabled());
    ASSERT_TRUE(flow.next());

    // While the run goes, neither "&Finish" nor "&Repeat".
    flow.runStarted();
    EXPECT_EQ(flow.counters().sourceFiles, 1);
    EXPECT_FALSE(flow.nextEnabled());
    EXPECT_FALSE(flow.backEnabled());
    BatchCounters done;
    done.sourceFiles = 1;
    done.processed = done.saved = 1;
    // Progress alone does not change the saved count shown; only runFinished does.
    flow.runProgress(done);
    EXPECT_EQ(flow.savedShown(), 0);
    flow.runFinished(done);
    EXPECT_EQ(flow.savedShown(), 1);
    EXPECT_EQ(flow.status(), kWizardFinishedStatus);
    // Next on the finished page ends the wizard.
    EXPECT_TRUE(flow.end(WizardPageResult::Next));
    EXPECT_TRUE(flow.ended());
}

TEST(WizardFlow, IconOptionsEnableRulesAndTheCustomSizeCheck) {
    test::TempDir dir;
    WizardFlow flow(dir.path());
    ASSERT_TRUE(flow.next());
    flow.addInputs({"/p/a.png"});
    ASSERT_TRUE(flow.next());
    ASSERT_EQ(flow.page(), WizardPage::IconOptions);
    // The custom width edit shows the stored custom width, 48 by default.
    EXPECT_EQ(flow.customWidthText(), "48");

    struct Rule {
        int32_t sizeIndex;
        bool stretch, custom;
    };
    // Stretch is enabled for size indexes 0 to 8 and the custom edits only for 8. Indexes outside
    // the list disable both.
    for (const Rule& r : {Rule{0, true, false}, Rule{7, true, false}, Rule{8, true, true}, Rule{9, false, false},
                          Rule{42, false, false}, Rule{-1, false, false}}) {
        flow.options().icon.sizeIndex = r.sizeIndex;
        EXPECT_EQ(flow.stretchEnabled(), r.stretch) << r.sizeIndex;
        EXPECT_EQ(flow.customSizeEnabled(), r.custom) << r.sizeIndex;
    }
    EXPECT_FALSE(flow.transparentColourEnabled());
    flow.options().icon.changeColour = 1;
    EXPECT_TRUE(flow.transparentColourEnabled());

    struct Side {
        const char* width;
        const char* height;
        const char* error;  // null: accepted
    };
    // Text that is not a whole integer, or too large for one, gets the integer message. Sides
    // outside 1 to 128 get the range message, leading and trailing blanks are ignored, and 256 is
    // accepted here paired with 256 but not with 128.
    const Side sides[] = {
        {"1", "128", nullptr},
        {" 20 ", "30", nullptr},
        {"0", "32", kWizardSideRangeMessage},
        {"32", "129", kWizardSideRangeMessage},
        {"-5", "32", kWizardSideRangeMessage},
        {"", "32", kWizardSideIntegerMessage},
        {"3x", "32", kWizardSideIntegerMessage},
        {"256", "256", nullptr},
        {"256", "128", kWizardSideRangeMessage},
        {"99999999999", "3", kWizardSideIntegerMessage},
    };
    for (const Side& s : sides) {
        // Set again each round because an accepted pair leaves the page, and Back returns to it.
        flow.options().icon.sizeIndex = WizardIconOptions::kCustomSizeIndex;
        flow.setCustomWidthText(s.width);
        flow.setCustomHeightText(s.height);
        std::string error;
        const bool moved = flow.next(&error);
        EXPECT_EQ(moved, s.error == nullptr) << s.width << " " << s.height;
        if (s.error) {
            EXPECT_EQ(flow.page(), WizardPage::IconOptions);
            EXPECT_EQ(error, s.error) << s.width << " " << s.height;
        } else {
            EXPECT_EQ(flow.page(), WizardPage::OutputPath);
            EXPECT_GT(flow.options().icon.targetWidth, 0);
            flow.back();
        }
    }
    // The edits are checked only while they can be changed.
    flow.options().icon.sizeIndex = 9;
    flow.setCustomWidthText("0");
    EXPECT_TRUE(flow.next());
    EXPECT_EQ(flow.options().icon.targetWidth, -1);
}

TEST(WizardFlow, CancelEndsWithoutWritingAndTheRunWritesWhereTheOutputPageSays) {
    test::TempDir dir;
    {
        WizardFlow flow(dir.path());
        flow.options().mode.mode = kIconToImage;
        flow.end(WizardPageResult::Cancel);
        EXPECT_TRUE(flow.ended());
        // Cancel writes nothing, not even the changed mode.
        EXPECT_FALSE(std::filesystem::exists(dir.file(kWizardModeFile)));
    }
    {
        WizardFlow flow(dir.path());
        flow.end(WizardPageResult::Back);  // the mode page has nothing before it
        EXPECT_TRUE(flow.ended());
    }
    auto picture = Bitmap::create(20, 10, 24);
    test::writeBmp(dir.file("p.bmp"), *picture);
    WizardOptions options;
    options.input.paths = {dir.file("p.bmp")};
    options.icon.sizeIndex = 0;
    // The output folder does not exist yet; the run creates it and names the icon after the input
    // file.
    options.output.path = dir.file("made/below");
    const BatchCounters counters = runWizardConversion(options, {});
    EXPECT_EQ(counters.saved, 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("made/below/p.ico")));

    // The job count is pinned at these points: 0 and 2 give 1, and 8 gives 7.
    EXPECT_EQ(wizardJobs(0), 1);
    EXPECT_EQ(wizardJobs(2), 1);
    EXPECT_EQ(wizardJobs(8), 7);
}

}  // namespace
}  // namespace gs
