// Stored entities that once crashed or hung the entity fuzz target (tests/data/crashers/entity_*)
// run through the same steps as a plain test; only finishing matters.
#include <gtest/gtest.h>

#include <filesystem>

#include "entity_input.h"
#include "support/test_support.h"

namespace gs {

TEST(KeptEntityInputs, EveryOneLoadsAndDrawsOrIsRefused) {
    const std::filesystem::path dir = std::filesystem::path(test::dataDir()) / "crashers";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file() || !entry.path().filename().string().starts_with("entity_")) continue;
        const auto bytes = test::readFile(entry.path().string());
        fuzz::RunStoredEntity(bytes.data(), bytes.size());
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace gs
