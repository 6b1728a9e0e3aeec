// Regions are checked through their algebra and their banded rectangles.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests GDI regions by building them from rectangles, combining them and comparing the result with
// an expected region, a bounding box or single points. Rgn owns one handle and deletes it at the
// end of its scope; it is passed by reference, since a copy would delete the same handle again.
// CombineRgn writes into a region that must already exist, so results start as empty Rgn objects.
// The last test needs no expected shapes: it derives the answer for each point from the two source
// regions.
struct Rgn {
  HRGN h;
  explicit Rgn(int l, int t, int r, int b) : h(CreateRectRgn(l, t, r, b)) {}
  Rgn() : h(CreateRectRgn(0, 0, 0, 0)) {}
  ~Rgn() { DeleteObject(h); }
  operator HRGN() const { return h; }
};

// Returns the kind of the result: NULLREGION for empty, SIMPLEREGION for one rectangle,
// COMPLEXREGION for more, or ERROR.
int combine(const Rgn &dst, const Rgn &a, const Rgn &b, int mode) { return CombineRgn(dst, a, b, mode); }

// A region from a list of rectangles, united.
void unite(const Rgn &dst, std::initializer_list<RECT> rects) {
  // Emptied first, so what dst held before does not enter the union.
  SetRectRgn(dst, 0, 0, 0, 0);
  for (const RECT &r : rects) {
    Rgn part(r.left, r.top, r.right, r.bottom);
    CombineRgn(dst, dst, part, RGN_OR);
  }
}

TEST(Regions, IntersectionAndUnionWithItselfAndEmpty) {
  Rgn a, empty, result;
  // The first two rectangles overlap and the third stands apart, so the region has several bands
  // and a gap.
  unite(a, {{0, 0, 10, 10}, {5, 5, 20, 30}, {40, 0, 50, 5}});
  EXPECT_EQ(COMPLEXREGION, combine(result, a, a, RGN_AND));
  EXPECT_TRUE(EqualRgn(result, a));
  EXPECT_EQ(COMPLEXREGION, combine(result, a, empty, RGN_OR));
  EXPECT_TRUE(EqualRgn(result, a));
  EXPECT_EQ(NULLREGION, combine(result, a, empty, RGN_AND));
  EXPECT_EQ(NULLREGION, combine(result, a, a, RGN_DIFF));
  EXPECT_EQ(NULLREGION, combine(result, a, a, RGN_XOR));
}

TEST(Regions, UnionOfTouchingRectanglesIsOneRectangle) {
  Rgn a;
  // The first two join into 0 to 20 across, and the third continues that width from 10 down to 15.
  // Equal neighbouring bands have to merge for the result to count as SIMPLEREGION.
  unite(a, {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 10, 20, 15}});
  RECT box;
  EXPECT_EQ(SIMPLEREGION, GetRgnBox(a, &box));
  EXPECT_EQ(0, box.left);
  EXPECT_EQ(20, box.right);
  EXPECT_EQ(15, box.bottom);
  Rgn same(0, 0, 20, 15);
  EXPECT_TRUE(EqualRgn(a, same));
}

TEST(Regions, DifferenceCutsAHole) {
  Rgn outer(0, 0, 30, 30), hole(10, 10, 20, 20), frame;
  EXPECT_EQ(COMPLEXREGION, combine(frame, outer, hole, RGN_DIFF));
  EXPECT_TRUE(PtInRegion(frame, 0, 0));
  EXPECT_TRUE(PtInRegion(frame, 9, 15));
  // Left and top edges belong to a rectangle, right and bottom edges do not: the hole covers 10 to
  // 19, so 20 is in the frame again, and 30 is outside the square.
  EXPECT_FALSE(PtInRegion(frame, 10, 10));
  EXPECT_FALSE(PtInRegion(frame, 19, 19));
  EXPECT_TRUE(PtInRegion(frame, 20, 15));
  EXPECT_FALSE(PtInRegion(frame, 30, 15));
  // The first lies wholly in the hole; the second reaches the frame from 20 to 24.
  RECT inside{12, 12, 18, 18}, crossing{15, 15, 25, 25};
  EXPECT_FALSE(RectInRegion(frame, &inside));
  EXPECT_TRUE(RectInRegion(frame, &crossing));
  // Putting the hole back gives the outer square again.
  Rgn back;
  combine(back, frame, hole, RGN_OR);
  EXPECT_TRUE(EqualRgn(back, outer));
  // XOR of the frame and the square is the hole.
  Rgn x;
  EXPECT_EQ(SIMPLEREGION, combine(x, frame, outer, RGN_XOR));
  EXPECT_TRUE(EqualRgn(x, hole));
}

TEST(Regions, OffsetMovesEveryRectangle) {
  Rgn a, moved, expected;
  unite(a, {{0, 0, 10, 10}, {20, 20, 30, 30}});
  // RGN_COPY takes just the first source, so the second may be null; a itself is not moved.
  CombineRgn(moved, a, nullptr, RGN_COPY);
  EXPECT_EQ(COMPLEXREGION, OffsetRgn(moved, 5, -3));
  unite(expected, {{5, -3, 15, 7}, {25, 17, 35, 27}});
  EXPECT_TRUE(EqualRgn(moved, expected));
  RECT box;
  GetRgnBox(moved, &box);
  EXPECT_EQ(5, box.left);
  EXPECT_EQ(-3, box.top);
  EXPECT_EQ(35, box.right);
  EXPECT_EQ(27, box.bottom);
}

TEST(Regions, CreationNormalisesCornersAndRejectsBadHandles) {
  Rgn swapped(10, 10, 0, 0), normal(0, 0, 10, 10);
  EXPECT_TRUE(EqualRgn(swapped, normal));
  RECT box;
  // A brush is a valid GDI object of the wrong kind, so the handle's type has to be checked, not
  // just its existence.
  EXPECT_EQ(ERROR, GetRgnBox(reinterpret_cast<HRGN>(GetStockObject(WHITE_BRUSH)), &box));
  EXPECT_EQ(ERROR, CombineRgn(normal, normal, normal, 99));
  Rgn empty;
  EXPECT_EQ(NULLREGION, GetRgnBox(empty, &box));
}

TEST(Regions, RandomAlgebraMatchesPointMembership) {
  // Inclusion–exclusion, checked point by point on pseudo-random regions.
  unsigned seed = 12345;
  // A fixed seed makes a failure repeat on the next run. The upper bits are used because the low
  // bits of such a generator repeat after a short period.
  auto next = [&seed](int n) {
    seed = seed * 1103515245 + 12345;
    return int((seed >> 16) % unsigned(n));
  };
  for (int round = 0; round < 20; ++round) {
    Rgn a, b;
    for (int i = 0; i < 4; ++i) {
      // Corners come in any order and may coincide, so swapped and empty rectangles are covered as
      // well.
      Rgn ra(next(30), next(30), next(30), next(30)), rb(next(30), next(30), next(30), next(30));
      CombineRgn(a, a, ra, RGN_OR);
      // XOR on odd turns cuts holes into b where rectangles overlap, which a plain union would not
      // give.
      CombineRgn(b, b, rb, i % 2 ? RGN_XOR : RGN_OR);
    }
    Rgn both, either, onlyA, differ;
    CombineRgn(both, a, b, RGN_AND);
    CombineRgn(either, a, b, RGN_OR);
    CombineRgn(onlyA, a, b, RGN_DIFF);
    CombineRgn(differ, a, b, RGN_XOR);
    // Coordinates are drawn from 0 to 29, so -1 to 30 also checks points outside the regions on
    // each side.
    for (int y = -1; y < 31; ++y)
      for (int x = -1; x < 31; ++x) {
        bool inA = PtInRegion(a, x, y), inB = PtInRegion(b, x, y);
        ASSERT_EQ(inA && inB, bool(PtInRegion(both, x, y)));
        ASSERT_EQ(inA || inB, bool(PtInRegion(either, x, y)));
        ASSERT_EQ(inA && !inB, bool(PtInRegion(onlyA, x, y)));
        ASSERT_EQ(inA != inB, bool(PtInRegion(differ, x, y)));
      }
  }
}

}  // namespace
