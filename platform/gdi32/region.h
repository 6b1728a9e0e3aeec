// A region as a banded list of rectangles: rows of equal top and bottom (bands), each
// a sorted run of disjoint x spans; touching spans and identical adjacent bands merged,
// so equal areas always have equal lists.
#pragma once
#include <windows.h>

#include <vector>

namespace gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT &rect);

  static Region intersect(const Region &a, const Region &b);
  static Region unite(const Region &a, const Region &b);
  static Region subtract(const Region &a, const Region &b);
  static Region exclusiveOr(const Region &a, const Region &b);

  void offset(int dx, int dy);
  bool contains(int x, int y) const;
  bool intersects(const RECT &rect) const;
  bool empty() const { return rects_.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int complexity() const;
  const RECT &box() const { return box_; }
  const std::vector<RECT> &rects() const { return rects_; }
  bool operator==(const Region &other) const;

  // Calls f(RECT) for each rectangle of the region clipped to `bounds`.
  template <class F>
  void forEachIn(const RECT &bounds, F &&f) const {
    for (const RECT &r : rects_) {
      if (r.top >= bounds.bottom) break;
      if (r.bottom <= bounds.top || r.right <= bounds.left || r.left >= bounds.right) continue;
      RECT c{r.left > bounds.left ? r.left : bounds.left, r.top > bounds.top ? r.top : bounds.top,
             r.right < bounds.right ? r.right : bounds.right,
             r.bottom < bounds.bottom ? r.bottom : bounds.bottom};
      f(c);
    }
  }

 private:
  enum class Op { And, Or, Diff, Xor };
  static Region combine(const Region &a, const Region &b, Op op);
  void appendBand(int top, int bottom, const std::vector<int> &edges);
  void updateBox();

  std::vector<RECT> rects_;
  RECT box_{0, 0, 0, 0};
};

}  // namespace gdi
