// The size and depth selectors, the Icon Size dialog and the Start dialog's remembered choice.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/icon_size_dialog.h"
#include "document/size_depth_list.h"
#include "document/start_choice.h"
#include "document_test_support.h"
#include "support/test_support.h"

namespace gs {
namespace {

using test::Workspace;

std::vector<std::string> sizeTexts(const SizeDepthList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.sizeItems()) out.push_back(item.text);
    return out;
}

// The fixture's document starts with one 48 × 48, 24-bit image ("New Icon").
struct SelectorFixture : ::testing::Test {
    Workspace w;
    SizeDepthList list{w.prompts};
    int changes = 0;
    void SetUp() override {
        list.attach(&w.doc, &w.view);
        list.setChangedCallback([this] { ++changes; });
        w.doc.setSizeDepthSelector(&list);
        w.doc.setListSelection(0);
    }
};

TEST_F(SelectorFixture, StartsWithTheFixedItems) {
    EXPECT_EQ(sizeTexts(list),
              (std::vector<std::string>{"16x16", "20x20", "24x24", "32x32", "48x48", "64x64", "72x72", "custom..."}));
    std::vector<std::pair<std::string, int>> depths;
    for (const auto& d : list.depthItems()) depths.emplace_back(d.text, d.bits);
    EXPECT_EQ(depths, (std::vector<std::pair<std::string, int>>{
                          {"monochrom", 1}, {"16 color", 4}, {"256 color", 8}, {"24bit", 24}, {"32bit XP", 32}}));
    EXPECT_EQ(list.GetSelectedSize(), (Size{16, 16}));
    EXPECT_EQ(list.GetSelectedDepth(), 8);
    EXPECT_EQ(list.chooseSize(3), SizeChoice::Size);
    list.chooseDepth(4);
    EXPECT_EQ(list.GetSelectedSize(), (Size{32, 32}));
    EXPECT_EQ(list.GetSelectedDepth(), 32);
    EXPECT_EQ(changes, 2);
    // Rows that do not exist change nothing.
    list.chooseSize(8);
    list.chooseDepth(-1);
    EXPECT_EQ(list.sizeSelection(), 3);
    EXPECT_EQ(list.depthSelection(), 4);
}

TEST_F(SelectorFixture, CustomNeverNamesTheMarkerButTheEditedImage) {
    EXPECT_EQ(list.chooseSize(7), SizeChoice::Custom);
    EXPECT_EQ(list.GetSelectedSize(), (Size{48, 48}));
    SizeDepthList alone{w.prompts};
    alone.chooseSize(7);
    EXPECT_EQ(alone.GetSelectedSize(), std::nullopt);  // the document then uses the edited image
}

TEST_F(SelectorFixture, ANewCustomSizeGoesJustBeforeCustomAndIsSelected) {
    list.chooseSize(7);
    list.customSizeChosen(Size{40, 30});
    EXPECT_EQ(sizeTexts(list).size(), 9u);
    EXPECT_EQ(sizeTexts(list)[7], "40x30");
    EXPECT_EQ(sizeTexts(list)[8], "custom...");
    EXPECT_EQ(list.sizeSelection(), 7);
    EXPECT_EQ(list.GetSelectedSize(), (Size{40, 30}));
    EXPECT_TRUE(w.prompts.log.empty());
    // A second one also comes last before the marker.
    list.chooseSize(8);
    list.customSizeChosen(Size{100, 7});
    EXPECT_EQ(sizeTexts(list)[8], "100x7");
    EXPECT_TRUE(list.isCustomItem(9));
    // The document reads the choice: Insert makes a 100 × 7 image.
    list.chooseDepth(1);
    ASSERT_TRUE(w.doc.insertImage());
    const IconImage& made = w.doc.icon()->images.back();
    EXPECT_EQ(made.width, 100u);
    EXPECT_EQ(made.height, 7u);
    EXPECT_EQ(made.bitsPerPixel, 4u);
}

TEST_F(SelectorFixture, AListedSizeOrCancelGoesBackToTheSelectedImage) {
    list.chooseDepth(0);
    list.chooseSize(7);
    list.customSizeChosen(Size{48, 48});
    EXPECT_EQ(w.prompts.messages(), std::vector<std::string>{"The size is exist in the combobox!"});
    EXPECT_EQ(sizeTexts(list).size(), 8u);
    EXPECT_EQ(list.sizeSelection(), 4);   // 48x48, the image's size
    EXPECT_EQ(list.depthSelection(), 3);  // 24bit

    list.chooseDepth(0);
    list.chooseSize(7);
    list.customSizeChosen(std::nullopt);
    EXPECT_EQ(w.prompts.messages().size(), 1u);
    EXPECT_EQ(list.sizeSelection(), 4);
    EXPECT_EQ(list.depthSelection(), 3);
}

TEST_F(SelectorFixture, SelectFromImageKeepsASelectorWithoutMatch) {
    list.chooseSize(1);
    list.SelectFromImage(40, 30, 32);
    EXPECT_EQ(list.sizeSelection(), 1);
    EXPECT_EQ(list.depthSelection(), 4);
    list.SelectFromImage(64, 64, 16);  // no 16-bit item
    EXPECT_EQ(list.sizeSelection(), 5);
    EXPECT_EQ(list.depthSelection(), 4);
    // "custom..." is never matched, even by a size equal to its marker value.
    list.SelectFromImage(2222, 2222, 1);
    EXPECT_EQ(list.sizeSelection(), 5);
    EXPECT_EQ(list.depthSelection(), 0);
    // By image index of the current icon; an index without an image changes nothing.
    list.SelectFromImage(0);
    EXPECT_EQ(list.sizeSelection(), 4);
    EXPECT_EQ(list.depthSelection(), 3);
    list.chooseSize(0);
    list.SelectFromImage(5);
    EXPECT_EQ(list.sizeSelection(), 0);
}

// --- Icon Size dialog ---------------------------------------------------------------------------

using Control = IconSizeDialogState::Control;

TEST(IconSizeDialog, SquareKeepsBothEqual) {
    IconSizeDialogState d;
    EXPECT_EQ(d.widthText(), "32");
    EXPECT_EQ(d.heightSlider(), 32);
    EXPECT_TRUE(d.square());
    d.sliderMoved(Control::WidthSlider, 64);
    EXPECT_EQ(d.widthText(), "64");
    EXPECT_EQ(d.heightText(), "64");
    EXPECT_EQ(d.widthSlider(), 64);
    EXPECT_EQ(d.heightSlider(), 64);
    d.editChanged(Control::HeightEdit, "20");
    EXPECT_EQ(d.widthText(), "20");
    EXPECT_EQ(d.heightText(), "20");
    EXPECT_EQ(d.widthSlider(), 20);
    EXPECT_EQ(d.heightSlider(), 20);
}

TEST(IconSizeDialog, WithoutSquareEachControlMovesOnlyItsPartner) {
    IconSizeDialogState d(32, 32, false);
    d.editChanged(Control::WidthEdit, "20");
    EXPECT_EQ(d.widthSlider(), 20);
    EXPECT_EQ(d.heightSlider(), 32);
    EXPECT_EQ(d.heightText(), "32");
    d.sliderMoved(Control::HeightSlider, 100);
    EXPECT_EQ(d.heightText(), "100");
    EXPECT_EQ(d.widthText(), "20");
    EXPECT_EQ(d.widthSlider(), 20);
    // "Square" alone changes nothing; the next change makes them equal.
    d.setSquare(true);
    EXPECT_EQ(d.widthSlider(), 20);
    d.editChanged(Control::WidthEdit, "7");
    EXPECT_EQ(d.heightText(), "7");
    EXPECT_EQ(d.heightSlider(), 7);
}

TEST(IconSizeDialog, TypedTextReadsItsFirstFourCharactersAndSlidersStayInRange) {
    EXPECT_EQ(IconSizeDialogState::editValue("48"), 48);
    EXPECT_EQ(IconSizeDialogState::editValue("12345"), 1234);
    EXPECT_EQ(IconSizeDialogState::editValue("12ab"), 12);
    EXPECT_EQ(IconSizeDialogState::editValue(""), 0);
    EXPECT_EQ(IconSizeDialogState::editValue("x9"), 0);
    IconSizeDialogState d;
    d.editChanged(Control::WidthEdit, "500");
    EXPECT_EQ(d.widthSlider(), 128);
    EXPECT_EQ(d.heightSlider(), 128);
    EXPECT_EQ(d.heightText(), "500");
    d.editChanged(Control::WidthEdit, "");
    EXPECT_EQ(d.widthSlider(), 1);
    EXPECT_EQ(d.widthText(), "");
}

TEST(IconSizeDialog, EchoesOfItsOwnMovesDoNotSynchroniseAgain) {
    IconSizeDialogState d(32, 32, false);
    int shown = 0;
    d.setShowCallback([&] {
        ++shown;
        EXPECT_FALSE(d.guard());
        // The window writes the slider; its change signal comes back with a stale position.
        d.sliderMoved(Control::WidthSlider, 99);
    });
    d.editChanged(Control::WidthEdit, "20");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(d.guard());
    EXPECT_EQ(d.widthText(), "20");  // not rewritten to "99" by the echo
}

TEST(IconSizeDialog, OkAcceptsOnlyIntegersFromOneTo128) {
    struct Case {
        const char* width;
        const char* height;
        bool ok;
    };
    const Case cases[] = {{"1", "128", true}, {" 40 ", "30", true}, {"0", "30", false}, {"129", "30", false},
                          {"40", "", false},  {"4x", "30", false},  {"-5", "30", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " / " + c.height);
        IconSizeDialogState d(32, 32, false);
        d.editChanged(Control::WidthEdit, c.width);
        d.editChanged(Control::HeightEdit, c.height);
        test::ScriptedPrompts prompts;
        auto size = d.accept(prompts);
        EXPECT_EQ(size.has_value(), c.ok);
        if (c.ok) {
            EXPECT_TRUE(prompts.log.empty());
        } else {
            EXPECT_EQ(prompts.messages(), std::vector<std::string>{"Please enter an integer between 1 and 128."});
        }
    }
    IconSizeDialogState d(32, 32, false);
    d.editChanged(Control::WidthEdit, "40");
    d.editChanged(Control::HeightEdit, "30");
    test::ScriptedPrompts prompts;
    EXPECT_EQ(d.accept(prompts), (Size{40, 30}));
}

// --- Start dialog ----------------------------------------------------------------------------------

TEST(StartChoice, RemembersTheChoiceAndDefaultsToLoadImage) {
    test::TempDir dir;
    const std::string options = dir.file("options");
    EXPECT_EQ(readStartChoice(options), StartChoice::LoadImage);
    ASSERT_TRUE(writeStartChoice(options, StartChoice::Wizard));
    EXPECT_EQ(test::readFile(options + "/DialogStart.dat"), (std::vector<uint8_t>{2, 0, 0, 0}));
    EXPECT_EQ(readStartChoice(options), StartChoice::Wizard);
    ASSERT_TRUE(writeStartChoice(options, StartChoice::CaptureScreen));
    EXPECT_EQ(readStartChoice(options), StartChoice::CaptureScreen);

    for (const auto& bytes :
         {std::vector<uint8_t>{1, 0}, std::vector<uint8_t>{7, 0, 0, 0}, std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}}) {
        test::writeFile(options + "/DialogStart.dat", bytes);
        EXPECT_EQ(readStartChoice(options), StartChoice::LoadImage);
    }
}

TEST(StartChoice, AWriteThatCannotHappenReportsFailure) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("DialogStart.dat"));  // in the way of the file
    EXPECT_FALSE(writeStartChoice(dir.path(), StartChoice::Wizard));
    EXPECT_EQ(readStartChoice(dir.path()), StartChoice::LoadImage);
    EXPECT_FALSE(writeStartChoice("/dev/null/options", StartChoice::Wizard));  // no folder can be made there
}

}  // namespace
}  // namespace gs
