#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "image/cx_file.h"
#include "support/test_support.h"

namespace gs {

TEST(CxMemFile, GrowsInWholePages) {
    CxMemFile f;
    ASSERT_TRUE(f.Open());
    EXPECT_FALSE(f.Open());  // already attached
    uint8_t one = 7;
    EXPECT_EQ(f.Write(&one, 1, 1), 1u);
    EXPECT_EQ(f.Capacity(), 4096);
    EXPECT_EQ(f.Size(), 1);
    std::vector<uint8_t> big(4097, 0xAB);
    ASSERT_TRUE(f.Seek(0, 0));
    EXPECT_EQ(f.Write(big.data(), 1, big.size()), big.size());
    EXPECT_EQ(f.Capacity(), 8192);
    EXPECT_EQ(f.Size(), 4097);
    EXPECT_TRUE(f.PutC(1));
    EXPECT_EQ(f.Size(), 4098);
}

TEST(CxMemFile, SeekTellEofAndError) {
    uint8_t data[5] = {1, 2, 3, 4, 5};
    CxMemFile f(data, 5);
    ASSERT_TRUE(f.Seek(2, 0));
    EXPECT_FALSE(f.Seek(-1, 0));
    EXPECT_EQ(f.Tell(), 2);
    EXPECT_FALSE(f.Seek(0, 3));
    EXPECT_TRUE(f.Seek(-1, 2));
    EXPECT_EQ(f.GetC(), 5);
    EXPECT_EQ(f.GetC(), -1);
    ASSERT_TRUE(f.Seek(10, 2));
    EXPECT_EQ(f.Tell(), 15);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Error(), 1);
    uint8_t buf[4];
    EXPECT_EQ(f.Read(buf, 1, 4), 0u);
}

TEST(CxMemFile, ReadCountsWholeItems) {
    uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CxMemFile f(data, 8);
    ASSERT_TRUE(f.Seek(2, 0));
    uint8_t buf[12] = {};
    EXPECT_EQ(f.Read(buf, 4, 3), 1u);  // 6 bytes copied, one whole item
    EXPECT_EQ(std::memcmp(buf, data + 2, 6), 0);
    EXPECT_EQ(f.Tell(), 8);
    EXPECT_EQ(f.Read(buf, 0, 3), 0u);
}

TEST(CxMemFile, WithoutBuffer) {
    CxMemFile f;
    uint8_t b = 0;
    EXPECT_EQ(f.Read(&b, 1, 1), 0u);
    EXPECT_EQ(f.Write(&b, 1, 1), 0u);
    EXPECT_FALSE(f.Seek(0, 0));
    EXPECT_EQ(f.Tell(), -1);
    EXPECT_EQ(f.Size(), -1);
    EXPECT_FALSE(f.Flush());
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Error(), -1);
    EXPECT_FALSE(f.PutC(1));
    EXPECT_EQ(f.GetC(), -1);
}

TEST(CxMemFile, GetBufferOutlivesTheStream) {
    uint8_t* kept = nullptr;
    {
        CxMemFile f;
        f.Open();
        const char text[] = "kept";
        f.Write(text, 1, 4);
        kept = f.GetBuffer();
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::memcmp(kept, "kept", 4), 0);
    std::free(kept);
}

TEST(CxMemFile, WritingOverACallersBufferCopiesBeforeGrowing) {
    uint8_t data[4] = {1, 2, 3, 4};
    {
        CxMemFile f(data, 4);
        ASSERT_TRUE(f.Seek(0, 2));
        uint8_t more[3] = {5, 6, 7};
        EXPECT_EQ(f.Write(more, 1, 3), 3u);
        EXPECT_EQ(f.Size(), 7);
        ASSERT_TRUE(f.Seek(0, 0));
        uint8_t all[7];
        EXPECT_EQ(f.Read(all, 1, 7), 7u);
        EXPECT_EQ(all[0], 1);
        EXPECT_EQ(all[6], 7);
    }
    EXPECT_EQ(data[3], 4);  // the caller's buffer is neither freed nor overrun
}

TEST(CxIOFile, ContractWithAndWithoutStream) {
    CxIOFile none;
    uint8_t b = 0;
    EXPECT_EQ(none.Read(&b, 1, 1), 0u);
    EXPECT_EQ(none.Write(&b, 1, 1), 0u);
    EXPECT_EQ(none.Tell(), 0);
    EXPECT_FALSE(none.Seek(0, 0));
    EXPECT_FALSE(none.Flush());
    EXPECT_FALSE(none.PutC(1));
    EXPECT_EQ(none.Size(), -1);
    EXPECT_EQ(none.Error(), -1);
    EXPECT_EQ(none.GetC(), -1);
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Close());

    test::TempDir dir;
    const std::string path = dir.file("s.bin");
    CxIOFile f;
    EXPECT_FALSE(f.Open(dir.file("missing/x"), "rb"));
    ASSERT_TRUE(f.Open(path, "w+b"));
    EXPECT_FALSE(f.Open(path, "rb"));  // a stream is attached
    EXPECT_TRUE(f.PutC(0xFE));
    EXPECT_EQ(f.Write("abc", 1, 3), 3u);
    ASSERT_TRUE(f.Seek(1, 0));
    EXPECT_EQ(f.Size(), 4);
    EXPECT_EQ(f.Tell(), 1);  // Size keeps the position
    EXPECT_EQ(f.GetC(), 'a');
    ASSERT_TRUE(f.Seek(0, 0));
    EXPECT_EQ(f.GetC(), 0xFE);
    EXPECT_TRUE(f.Close());

    // A borrowed stream stays open when the wrapper goes.
    std::FILE* raw = std::fopen(path.c_str(), "rb");
    ASSERT_NE(raw, nullptr);
    {
        CxIOFile borrowed(raw);
        EXPECT_EQ(borrowed.GetC(), 0xFE);
    }
    EXPECT_EQ(std::fgetc(raw), 'a');
    std::fclose(raw);
}

}  // namespace gs
