// The concurrent piece of the batch runs: the ordered runner and a batch stopped half-way from
// another thread. These also run under ThreadSanitizer (./test.sh, build-tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "base/prompts.h"
#include "support/test_support.h"
#include "wizard/image_to_icon.h"
#include "wizard/ordered_runner.h"
#include "wizard_test_support.h"

namespace gs {
namespace {

TEST(OrderedRunner, HandsResultsOverInOrderAndStopsWhereTheConsumerSays) {
    for (int jobs : {1, 4}) {
        std::atomic<size_t> produced{0};
        std::vector<size_t> seen;
        const std::function<size_t(size_t)> produce = [&](size_t i) {
            // Later items finish first, so order comes from the runner, not from timing.
            std::this_thread::sleep_for(std::chrono::microseconds((i % 4) * 200));
            ++produced;
            return i * 10;
        };
        const std::function<bool(size_t, size_t&)> consume = [&](size_t i, size_t& r) {
            EXPECT_EQ(r, i * 10);
            seen.push_back(i);
            return i + 1 < 50;  // stop after item 49 of 200
        };
        EXPECT_EQ(runOrdered<size_t>(200, jobs, produce, consume), 50u) << jobs;
        ASSERT_EQ(seen.size(), 50u);
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i);
        // Workers run at most a small window ahead of the consumer.
        EXPECT_LE(produced.load(), 50u + 2 * size_t(jobs)) << jobs;
    }
}

TEST(BatchCancel, AnotherThreadStopsARunHalfWay) {
    test::TempDir dir;
    std::vector<std::string> inputs;
    for (int i = 0; i < 24; ++i) {
        const std::string path = dir.file("p" + std::to_string(i) + ".bmp");
        auto picture = Bitmap::create(40, 30, 24);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) picture->setRawPixel(x, y, uint32_t(i * 10 + x + y * 256));
        wiztest::writeBmp(path, *picture);
        inputs.push_back(path);
    }
    const std::string out = dir.file("out");
    std::filesystem::create_directory(out);

    WizardIconOptions options;
    options.sizeIndex = 0;
    options.colourIndex = 1;
    options.derive();
    std::atomic<bool> cancel{false};
    std::atomic<bool> halfWay{false};
    SilentPrompts prompts;
    BatchHooks hooks;
    hooks.prompts = &prompts;
    hooks.jobs = 4;
    hooks.cancel = &cancel;
    // Half-way the run waits until the stop has come, so the test does not depend on how fast
    // either thread is.
    hooks.progress = [&](const BatchCounters& c) {
        if (c.filesDone != 12) return;
        halfWay = true;
        while (!cancel.load()) std::this_thread::yield();
    };
    // The stop comes from a thread of its own, as the window's close does.
    std::thread stopper([&] {
        while (!halfWay.load()) std::this_thread::yield();
        cancel = true;
    });
    const BatchCounters counters = ConvertImagesToIcons(inputs, options, out, hooks);
    halfWay = true;  // releases the stopper should the run have ended early
    stopper.join();

    EXPECT_TRUE(counters.cancelled);
    EXPECT_EQ(counters.saved, 12);
    // What was saved is a prefix of the list, each file whole.
    for (int i = 0; i < 24; ++i) {
        const std::string icon = out + "/p" + std::to_string(i) + ".ico";
        EXPECT_EQ(std::filesystem::exists(icon), i < counters.saved) << icon;
        if (i < counters.saved) {
            EXPECT_TRUE(ReadIconFromICOFile(icon)) << icon;
        }
    }
}

}  // namespace
}  // namespace gs
