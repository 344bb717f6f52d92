/*
 * Checks the base layer: how transforms combine and map points and rectangles, the seeded random
 * numbers, and the lifetime of reference-counted objects. The random generator and the live-object
 * count are shared state, so the tests reseed the one and compare the other with a value taken at
 * the start.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"

using namespace eng;

TEST(AffineTransform, ComposesRightToLeftAndInverts) {
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    AffineTransform move = AffineTransform::translation(10, 20);
    // First scale, then move.
    Vec2 p = (move * scale).apply(Vec2(1, 1));
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    // (1, 1) is scaled to (2, 3) and moved to (12, 23); the inverse has to undo both steps in the
    // opposite order.
    Vec2 back = (move * scale).inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(Rect, BoundingBoxOfRotatedRectangle) {
    // 90° clockwise: (x, y) -> (y, -x)
    AffineTransform rot{0, -1, 1, 0, 0, 0};
    Rect r = rot.apply(Rect(0, 0, 10, 4));
    EXPECT_FLOAT_EQ(r.origin.x, 0);
    EXPECT_FLOAT_EQ(r.origin.y, -10);
    EXPECT_FLOAT_EQ(r.size.width, 4);
    EXPECT_FLOAT_EQ(r.size.height, 10);
}

TEST(Random, SameSeedSameSequenceAndBothBoundsReached) {
    seedRandom(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(random(200, 800));
    seedRandom(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a[i], random(200, 800));
    std::set<int> seen;
    // With 2000 draws from two values, missing either bound by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(random(0, 1));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    for (int i = 0; i < 1000; ++i) {
        int v = random(-80, 80);
        ASSERT_GE(v, -80);
        ASSERT_LE(v, 80);
    }
}

namespace {
struct Counted : Ref {
    bool init() { return true; }
};
} // namespace

TEST(Ref, AutoreleasedObjectLivesUntilTheDrainUnlessRetained) {
    long before = Ref::liveCount();
    Counted* kept = createRef<Counted>();
    // Nobody retains this one, so the drain frees it, while the first object lives on until its
    // own release.
    createRef<Counted>();
    kept->retain();
    EXPECT_EQ(Ref::liveCount(), before + 2);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}
