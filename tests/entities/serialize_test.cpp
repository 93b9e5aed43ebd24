#include <gtest/gtest.h>

#include <cstring>

#include "entities/bmp_section.h"
#include "entities/entity_archive.h"
#include "entities/entity_factory.h"
#include "entities/marks.h"
#include "entities/shapes.h"

namespace gs {

namespace {

std::vector<uint8_t> le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

std::vector<uint8_t> le64(double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    std::vector<uint8_t> out;
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
    return out;
}

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

template <class T>
T withBase(T e) {
    e.m_crColor = 0x00123456;
    e.m_nPenStyle = PS_DASHDOT;
    e.m_nPenWidth = 3;
    return e;
}

}  // namespace

TEST(EntitySerialize, LineStoresBaseFieldsThenItsPointsLittleEndian) {
    CLine line = withBase(CLine({1.5, -2}, {3, 4.25}));
    ByteWriter w;
    line.Serialize(w);
    EXPECT_EQ(w.data(), cat({le32(0x00123456), le32(PS_DASHDOT), le32(3), le64(1.5), le64(-2), le64(3), le64(4.25)}));
}

TEST(EntitySerialize, EveryClassRoundTripsThroughItsClassName) {
    struct Case {
        std::unique_ptr<CEntity> entity;
        size_t size;  // bytes stored
    };
    std::vector<Point2D> pts = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    Case cases[] = {
        {std::make_unique<CLine>(withBase(CLine({1, 2}, {3, 4}))), 12 + 32},
        {std::make_unique<CRectangle>(withBase(CRectangle({1, 2}, {3, 4}))), 12 + 32},
        {std::make_unique<CCircle>(withBase(CCircle({1, 2}, {3, 4}))), 12 + 32},
        {std::make_unique<CArc>(withBase(CArc({1, 2}, {3, 4}, {1, 9}))), 12 + 48},
        {std::make_unique<CEllipse>(withBase(CEllipse({1, 2}, {3, 4}))), 12 + 32},
        {std::make_unique<CText>(withBase(CText({1, 2}, "hello", {30, 12}, std::nullopt))), 12 + 16},
        {std::make_unique<CPix>(withBase(CPix({7, 8}))), 12 + 16},
        {std::make_unique<CPolygon>(withBase(CPolygon(pts))), 12},
        {std::make_unique<CPolybezier>(withBase(CPolybezier(pts))), 12},
        {std::make_unique<CSpray>(withBase(CSpray({1, 2}, {3, 4}))), 12 + 32},
        {std::make_unique<CBmpSection>(withBase(CBmpSection({0, 0}, {3, 2}, nullptr, nullptr, 32))), 12 + 32},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.entity->GetRuntimeClassName());
        ByteWriter w;
        c.entity->Serialize(w);
        EXPECT_EQ(w.data().size(), c.size);
        auto loaded = createEntityByName(c.entity->GetRuntimeClassName());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetType(), c.entity->GetType());
        EXPECT_EQ(createEntityByType(c.entity->GetType())->GetRuntimeClassName(),
                  std::string(c.entity->GetRuntimeClassName()));
        ByteReader r(w.data());
        ASSERT_TRUE(loaded->Serialize(r));
        EXPECT_EQ(r.remaining(), 0u);
        ByteWriter again;
        loaded->Serialize(again);
        EXPECT_EQ(again.data(), w.data());
        EXPECT_EQ(loaded->m_crColor, 0x00123456u);
        // A short record fails instead of reading past its end.
        std::vector<uint8_t> cut(w.data().begin(), w.data().end() - 1);
        ByteReader rc(cut);
        EXPECT_FALSE(createEntityByName(c.entity->GetRuntimeClassName())->Serialize(rc));
    }
    EXPECT_FALSE(createEntityByName("CWindow"));
    EXPECT_FALSE(createEntityByType(6));
}

TEST(EntitySerialize, PointArraysUseTheArchiveCountEncoding) {
    CPoint2DArray a;
    a.m_points = {{1, 2}, {3, 4}, {5, 6}};
    ByteWriter w;
    a.Serialize(w);
    ASSERT_EQ(w.data().size(), 2u + 48u);
    EXPECT_EQ(w.data()[0], 3);
    EXPECT_EQ(w.data()[1], 0);
    CPoint2DArray b;
    ByteReader r(w.data());
    ASSERT_TRUE(b.Serialize(r));
    EXPECT_EQ(b.m_points, a.m_points);

    // 0xFFFF elements and more: the escape and a 32-bit count.
    ByteWriter big;
    writeArchiveCount(big, 0xFFFF);
    EXPECT_EQ(big.data(), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
    uint32_t n = 0;
    ByteReader rb(big.data());
    ASSERT_TRUE(readArchiveCount(rb, n));
    EXPECT_EQ(n, 0xFFFFu);

    // A count larger than what remains fails without allocating for it.
    ByteWriter lie;
    writeArchiveCount(lie, 0x7FFFFFFF);
    Point2D{1, 1}.Serialize(lie);
    ByteReader rl(lie.data());
    EXPECT_FALSE(b.Serialize(rl));
    EXPECT_EQ(b.m_points, a.m_points);
}

}  // namespace gs
