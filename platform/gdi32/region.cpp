/*
 * Represents an area as a list of half-open rectangles and combines such areas with set
 * operations. The rectangles are sorted into horizontal bands, top to bottom and then left to
 * right; those of one band share top and bottom and do not touch. Combining cuts both operands
 * into strips at every band edge, works out the spans of each strip and appends them, merging
 * equal neighbours. Point tests and comparison rely on this order, and a cached bounding box has
 * to be refreshed after every change.
 */
#include "gdi32/region.h"

#include <algorithm>

namespace gdi {
namespace {

struct Band {
  int top, bottom;
  size_t begin, end;  // rectangle indices
};

// Groups the sorted rectangles by top, which is enough to identify a band because bands do not
// overlap vertically. Each band holds the half-open index range begin to end.
std::vector<Band> bandsOf(const std::vector<RECT> &rects) {
  std::vector<Band> bands;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (bands.empty() || bands.back().top != rects[i].top)
      bands.push_back({rects[i].top, rects[i].bottom, i, i + 1});
    else
      bands.back().end = i + 1;
  }
  return bands;
}

// Membership of x in a sorted run of spans, advancing `at` monotonically.
bool inSpans(const RECT *spans, size_t count, size_t &at, int x) {
  while (at < count && spans[at].right <= x) ++at;
  // The index never moves back, so callers must pass x in ascending order and start each strip
  // with a fresh index.
  return at < count && spans[at].left <= x;
}

}  // namespace

Region::Region(const RECT &rect) {
  // A rectangle with no area gives an empty region. The intersection shortcut in combine relies on
  // this: spans 0..4 and 6..9 give left 6 and right 4, hence nothing.
  if (rect.left < rect.right && rect.top < rect.bottom) rects_.push_back(rect);
  updateBox();
}

Region Region::intersect(const Region &a, const Region &b) { return combine(a, b, Op::And); }
Region Region::unite(const Region &a, const Region &b) { return combine(a, b, Op::Or); }
Region Region::subtract(const Region &a, const Region &b) { return combine(a, b, Op::Diff); }
Region Region::exclusiveOr(const Region &a, const Region &b) { return combine(a, b, Op::Xor); }

Region Region::combine(const Region &a, const Region &b, Op op) {
  // Fast paths that keep the common cases (clipping to one rectangle) cheap.
  if (op == Op::And && (a.empty() || b.empty())) return Region();
  if (op != Op::And && b.empty()) return a;
  if ((op == Op::Or || op == Op::Xor) && a.empty()) return b;
  if (op == Op::Diff && a.empty()) return Region();
  if (op == Op::And && a.rects_.size() == 1 && b.rects_.size() == 1) {
    const RECT &p = a.rects_[0], &q = b.rects_[0];
    return Region(RECT{std::max(p.left, q.left), std::max(p.top, q.top), std::min(p.right, q.right),
                       std::min(p.bottom, q.bottom)});
  }

  std::vector<Band> bandsA = bandsOf(a.rects_), bandsB = bandsOf(b.rects_);
  // Between two neighbouring edges neither operand changes vertically. Bands 0..10 and 5..15 give
  // edges 0, 5, 10, 15 and so three strips.
  std::vector<int> ys;
  for (const Band &band : bandsA) ys.insert(ys.end(), {band.top, band.bottom});
  for (const Band &band : bandsB) ys.insert(ys.end(), {band.top, band.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  Region result;
  // Both band indices only move forward, since the strips are visited from top to bottom.
  size_t ia = 0, ib = 0;
  std::vector<int> xs, edges;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    int y0 = ys[k], y1 = ys[k + 1];
    while (ia < bandsA.size() && bandsA[ia].bottom <= y0) ++ia;
    while (ib < bandsB.size() && bandsB[ib].bottom <= y0) ++ib;
    // The band may start below this strip, in which case the operand has no spans here.
    bool hasA = ia < bandsA.size() && bandsA[ia].top <= y0;
    bool hasB = ib < bandsB.size() && bandsB[ib].top <= y0;
    const RECT *spansA = hasA ? &a.rects_[bandsA[ia].begin] : nullptr;
    const RECT *spansB = hasB ? &b.rects_[bandsB[ib].begin] : nullptr;
    size_t countA = hasA ? bandsA[ia].end - bandsA[ia].begin : 0;
    size_t countB = hasB ? bandsB[ib].end - bandsB[ib].begin : 0;

    xs.clear();
    for (size_t i = 0; i < countA; ++i) xs.insert(xs.end(), {spansA[i].left, spansA[i].right});
    for (size_t i = 0; i < countB; ++i) xs.insert(xs.end(), {spansB[i].left, spansB[i].right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    edges.clear();
    size_t pa = 0, pb = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      // No span edge lies between xs[i] and xs[i + 1], so testing the left end settles the whole
      // interval.
      bool inA = inSpans(spansA, countA, pa, xs[i]);
      bool inB = inSpans(spansB, countB, pb, xs[i]);
      bool in = op == Op::And ? inA && inB : op == Op::Or ? inA || inB : op == Op::Diff ? inA && !inB : inA != inB;
      if (!in) continue;
      // Touching intervals are joined, so a union of 0..4 and 4..8 is stored as the single span
      // 0..8.
      if (!edges.empty() && edges.back() == xs[i])
        edges.back() = xs[i + 1];
      else
        edges.insert(edges.end(), {xs[i], xs[i + 1]});
    }
    result.appendBand(y0, y1, edges);
  }
  result.updateBox();
  return result;
}

// Takes left and right edges in pairs. If the previous band ends at this top and has the same
// spans, it is extended: 0..5 and 5..10 with equal spans become one band 0..10. Without this,
// equal areas could have different lists and operator== would fail.
void Region::appendBand(int top, int bottom, const std::vector<int> &edges) {
  if (edges.empty()) return;
  size_t spans = edges.size() / 2;
  if (!rects_.empty() && rects_.back().bottom == top) {
    size_t start = rects_.size();
    while (start > 0 && rects_[start - 1].top == rects_.back().top) --start;
    bool same = rects_.size() - start == spans;
    for (size_t i = 0; same && i < spans; ++i)
      same = rects_[start + i].left == edges[2 * i] && rects_[start + i].right == edges[2 * i + 1];
    if (same) {
      for (size_t i = start; i < rects_.size(); ++i) rects_[i].bottom = bottom;
      return;
    }
  }
  for (size_t i = 0; i < spans; ++i) rects_.push_back(RECT{edges[2 * i], top, edges[2 * i + 1], bottom});
}

void Region::updateBox() {
  if (rects_.empty()) {
    box_ = RECT{0, 0, 0, 0};
    return;
  }
  // The order gives top and bottom directly from the first and last rectangles, but left and right
  // need a scan because bands differ in width.
  box_ = RECT{rects_[0].left, rects_.front().top, rects_[0].right, rects_.back().bottom};
  for (const RECT &r : rects_) {
    box_.left = std::min(box_.left, r.left);
    box_.right = std::max(box_.right, r.right);
  }
}

void Region::offset(int dx, int dy) {
  for (RECT &r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  updateBox();
}

bool Region::contains(int x, int y) const {
  if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) return false;
  for (const RECT &r : rects_) {
    // Tops never decrease along the list, so no later rectangle can contain y.
    if (r.top > y) break;
    if (y < r.bottom && x >= r.left && x < r.right) return true;
  }
  return false;
}

bool Region::intersects(const RECT &rect) const {
  bool hit = false;
  // Only pieces with a positive width and height count as a hit.
  forEachIn(rect, [&](const RECT &c) { hit = hit || (c.left < c.right && c.top < c.bottom); });
  return hit;
}

int Region::complexity() const {
  return rects_.empty() ? NULLREGION : rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Comparing the lists one by one is enough because equal areas are split into bands in the same
// way.
bool Region::operator==(const Region &other) const {
  if (rects_.size() != other.rects_.size()) return false;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const RECT &p = rects_[i], &q = other.rects_[i];
    if (p.left != q.left || p.top != q.top || p.right != q.right || p.bottom != q.bottom) return false;
  }
  return true;
}

}  // namespace gdi
