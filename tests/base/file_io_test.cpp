/*
 * Tests whole-file writes and reads against the file system: a replaced file leaves no temporary
 * behind, failed writes leave the old file or folder as it was, devices are written in place,
 * symbolic links are written through, and reads refuse missing paths, folders and files over a
 * size limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_io.h"
#include "support/test_support.h"

namespace gs {

TEST(WriteFileAtomic, ReplacesTheTargetAndLeavesNoTemporary) {
    test::TempDir dir;
    std::string path = dir.file("a.bin");
    test::writeFile(path, {1, 2, 3});
    const std::vector<uint8_t> bytes = {9, 8, 7, 6};
    ASSERT_TRUE(writeFileAtomic(path, bytes));
    EXPECT_EQ(test::readFile(path), bytes);
    // Only a.bin remains in the folder, so no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteFileAtomic, FailuresLeaveTheOldFileUntouched) {
    test::TempDir dir;
    // The target is a directory.
    std::string asDir = dir.file("target.ico");
    std::filesystem::create_directory(asDir);
    EXPECT_FALSE(writeFileAtomic(asDir, std::vector<uint8_t>{1}));
    // The failed write leaves the folder where it was.
    EXPECT_TRUE(std::filesystem::is_directory(asDir));
    // A folder that cannot be written (root may write anywhere, so only check when it bites).
    std::string ro = dir.file("ro");
    std::filesystem::create_directory(ro);
    test::writeFile(ro + "/old", {5});
    // Read and execute only, so no new file can be made in this folder.
    chmod(ro.c_str(), 0555);
    // Checked only where the mode is enforced, since root can still write.
    if (access(ro.c_str(), W_OK) != 0) {
        EXPECT_FALSE(writeFileAtomic(ro + "/old", std::vector<uint8_t>{6}));
        // The old content survives the refused write.
        EXPECT_EQ(test::readFile(ro + "/old"), std::vector<uint8_t>{5});
    }
    // A missing folder.
    EXPECT_FALSE(writeFileAtomic(dir.file("missing/x"), std::vector<uint8_t>{1}));
}

TEST(WriteFileAtomic, DevicesAreWrittenInPlaceAndLinksFollowed) {
    // A full device reports the failure and stays a device.
    if (std::filesystem::is_character_file("/dev/full")) {
        // 100000 bytes to /dev/full must report failure.
        EXPECT_FALSE(writeFileAtomic("/dev/full", std::vector<uint8_t>(100000, 1)));
        // The device is not replaced by a regular file.
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
    test::TempDir dir;
    test::writeFile(dir.file("real"), {1});
    std::filesystem::create_symlink(dir.file("real"), dir.file("link"));
    ASSERT_TRUE(writeFileAtomic(dir.file("link"), std::vector<uint8_t>{2, 3}));
    // The link stays a link, and the bytes land in its target.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
    EXPECT_EQ(test::readFile(dir.file("real")), (std::vector<uint8_t>{2, 3}));
}

TEST(ReadWholeFile, RefusesMissingFilesDirectoriesAndOversizedFiles) {
    test::TempDir dir;
    EXPECT_FALSE(readWholeFile(dir.file("none")).has_value());
    EXPECT_FALSE(readWholeFile(dir.path()).has_value());
    test::writeFile(dir.file("f"), std::vector<uint8_t>(100, 1));
    // A limit of 99 refuses this 100-byte file.
    EXPECT_FALSE(readWholeFile(dir.file("f"), 99).has_value());
    // Without a limit argument the whole 100 bytes are read.
    EXPECT_EQ(readWholeFile(dir.file("f"))->size(), 100u);
}

}  // namespace gs
