#include "platform/physics/physics.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/object.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf {

namespace {
// The area's rectangle given its object's World.
Rect colliderRect(const Collider2D& c, const Object& o, const Object::World& w) {
  if (c.size.x <= 0 && c.size.y <= 0 && c.offset.x == 0 && c.offset.y == 0) return o.rectIn(w);
  Vec3 p = w.pos;
  Vec3 s = w.scale;
  Vec2 sz = (c.size.x > 0 || c.size.y > 0) ? c.size : o.size;
  float wd = std::abs(sz.x * s.x), h = std::abs(sz.y * s.y);
  float cx = p.x + c.offset.x * s.x, cy = p.y + c.offset.y * s.y;
  return {cx - wd / 2, cy - h / 2, wd, h};
}
}  // namespace

Rect Collider2D::worldRect() const {
  Object* o = object();
  if (!o) return {};
  return colliderRect(*this, *o, o->world());
}

namespace {

bool live(const Component& c) { return c.isActiveAndEnabled(); }

// An area covering more grid cells than this is tested against every other area; a few
// screen-sized areas among many small ones then cost a pass each, not hundreds of cells.
constexpr int64_t kBigCells = 16;
// Up to this many areas a sort along x beats the grid's fixed costs.
constexpr size_t kSweepMax = 512;
// Neighbours to the right that the sweep tests at once, without a branch.
constexpr uint32_t kWindow = 16;

// Bit w is set when the box with edges (right, y0, y1) and left edge at or before the
// next ones' meets the w-th of the kWindow boxes from `at`: its left edge is at or
// before `right` and the two overlap in y. Four at a time where the processor can.
uint32_t windowHits(const float* left, const float* top, const float* bottom, size_t at, float right, float y0,
                    float y1) {
#if defined(__SSE2__)
  const __m128 r = _mm_set1_ps(right), lo = _mm_set1_ps(y0), hi = _mm_set1_ps(y1);
  auto four = [&](size_t i) {
    __m128 m = _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(left + i), r),
                          _mm_and_ps(_mm_cmple_ps(lo, _mm_loadu_ps(bottom + i)), _mm_cmple_ps(_mm_loadu_ps(top + i), hi)));
    return uint32_t(_mm_movemask_ps(m));
  };
  static_assert(kWindow == 16);
  return four(at) | four(at + 4) << 4 | four(at + 8) << 8 | four(at + 12) << 12;
#else
  uint32_t hits = 0;
  for (uint32_t w = 0; w < kWindow; ++w) {
    const size_t b = at + w;
    hits |= uint32_t((left[b] <= right) & (y0 <= bottom[b]) & (top[b] <= y1)) << w;
  }
  return hits;
#endif
}

int cellIndex(float v, double inv) { return int(std::clamp(std::floor(double(v) * inv), -1e9, 1e9)); }

uint64_t cellKey(int cx, int cy) { return (uint64_t(uint32_t(cx)) << 32) | uint32_t(cy); }


}  // namespace

void PhysicsWorld::maybeRegister(Component& c) {
  if (auto* col = dynamic_cast<Collider2D*>(&c)) {
    col->id_ = nextId_++;
    colliders_.push_back({col->ref<Component>().weak(), col});
    if (!order_.empty()) order_.push_back(uint32_t(colliders_.size() - 1));
  }
}

void PhysicsWorld::deliver(bool enter, Collider2D& a, Collider2D& b) {
  auto send = [enter](Collider2D& self, Collider2D& other) {
    Object* o = self.object();
    if (!o || o->destroyed()) return;
    // Handlers may add components (appended, and told too); none is removed before the
    // end of the frame, so indexes stay valid.
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (enter)
        c->OnTriggerEnter2D(other);
      else
        c->OnTriggerExit2D(other);
    }
  };
  send(a, b);
  send(b, a);
}

bool PhysicsWorld::touching(const Collider2D& a, const Collider2D& b) const {
  Key k = a.id_ < b.id_ ? Key{a.id_, b.id_} : Key{b.id_, a.id_};
  if (a.leaving_ || b.leaving_) return false;
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), k,
                             [](const Contact& c, const Key& key) { return c.key < key; });
  return it != contacts_.end() && it->key == k;
}

void PhysicsWorld::endContact(Contact& c) {
  auto a = c.a.weak.lock(), b = c.b.weak.lock();
  if (a && a->object()) --static_cast<Collider2D&>(*a).touching_;
  if (b && b->object()) --static_cast<Collider2D&>(*b).touching_;
  if (!a || !b || !a->object() || !b->object()) return;  // a side already gone: nobody left to tell
  ended_.push_back({a, b, a->object()->shared_from_this(), b->object()->shared_from_this()});
}

template <class Pred>
void PhysicsWorld::endContactsWhere(Pred&& pred) {
  size_t w = 0;
  for (size_t i = 0; i < contacts_.size(); ++i) {
    Contact& c = contacts_[i];
    if (pred(c)) {
      endContact(c);
      continue;
    }
    if (w != i) contacts_[w] = std::move(c);
    ++w;
  }
  contacts_.erase(contacts_.begin() + long(w), contacts_.end());
}

// Marks an area in contact as leaving; one pass over the contacts at the next delivery
// then ends all contacts of everything that left, however many objects were hidden.
void PhysicsWorld::leave(Collider2D& c) {
  if (c.touching_ == 0 || c.leaving_ || !c.object()) return;
  c.leaving_ = true;
  leaving_.emplace_back(c.ref<Component>().weak().lock(), c.object()->shared_from_this());
}

void PhysicsWorld::endLeaving() {
  if (leaving_.empty()) return;
  endContactsWhere([](const Contact& c) {
    return c.a.weak.expired() || c.b.weak.expired() || c.a.raw->leaving_ || c.b.raw->leaving_;
  });
  for (auto& [c, o] : leaving_) static_cast<Collider2D&>(*c).leaving_ = false;
  leaving_.clear();
}

void PhysicsWorld::objectHidden(Object& o) {
  if (contacts_.empty()) return;
  std::vector<Object*> todo{&o};
  while (!todo.empty()) {
    Object* x = todo.back();
    todo.pop_back();
    for (auto& c : x->components())
      if (auto* col = dynamic_cast<Collider2D*>(c.get())) leave(*col);
    for (auto& k : x->children()) todo.push_back(k.get());
  }
}

void PhysicsWorld::componentSwitched(Component& c) {
  auto* col = dynamic_cast<Collider2D*>(&c);
  if (col && !live(*col)) leave(*col);
}

void PhysicsWorld::flushEnded() {
  endLeaving();
  // A handler may hide more areas; their ends are delivered in the same pass.
  while (!ended_.empty()) {
    // The two lists trade buffers, so that delivering allocates nothing once warm.
    std::vector<Ended> list = std::move(spareEnded_);
    list.clear();
    list.swap(ended_);
    for (auto& e : list) deliver(false, static_cast<Collider2D&>(*e.a), static_cast<Collider2D&>(*e.b));
    list.clear();
    spareEnded_ = std::move(list);
    endLeaving();
  }
}

// Every way an area stops counting (hide, switch-off, destroy, a move under a hidden
// parent) marks it leaving as it happens, so there is nothing to scan for here.
void PhysicsWorld::endLostContacts() { flushEnded(); }

namespace {
// The area's box on the canvas, from its object's world position and scale (rotation
// plays no part), computed as colliderRect() does; false when it is not finite.
bool boxOf(const Collider2D& c, const Object& o, Vec3 pos, Vec3 scale, float& x0, float& y0, float& x1, float& y1) {
  Vec2 sz = (c.size.x > 0 || c.size.y > 0) ? c.size : o.size;
  float w = std::abs(sz.x * scale.x), h = std::abs(sz.y * scale.y);
  x0 = pos.x + c.offset.x * scale.x - w / 2;
  y0 = pos.y + c.offset.y * scale.y - h / 2;
  x1 = x0 + w;
  y1 = y0 + h;
  // x - x is 0 for a finite x and NaN for an infinite or NaN one.
  return (x0 - x0) + (y0 - y0) + (x1 - x1) + (y1 - y1) == 0;
}
}  // namespace

// Finds every overlapping pair of live areas into pairs_, sorted by key. Reads each
// area's collider and object once, straight into the flat entries the passes use.
void PhysicsWorld::broadPhase() {
  entries_.clear();
  pairs_.clear();
  // Areas are visited in the left-to-right order of the last step, which the sweep
  // below then only has to touch up.
  if (order_.size() != colliders_.size()) {
    order_.resize(colliders_.size());
    for (uint32_t k = 0; k < order_.size(); ++k) order_[k] = k;
  }
  idle_.clear();
  double extent = 0;
  // Nothing moves during this pass, and areas often share a parent (a layer of
  // pieces): its World is computed once for a run of its children.
  const Object* lastParent = nullptr;
  Object::World parentWorld{};
  for (uint32_t k : order_) {
    const Collider2D& c = *colliders_[k].raw;
    const Object* o = c.object();
    Entry e;
    bool live = c.enabled() && !c.destroyed() && o && o->activeInHierarchy();
    if (live) {
      Vec3 pos = o->localPosition, scale = o->localScale;
      if (const Object* p = o->parent()) {
        if (p != lastParent) {
          lastParent = p;
          parentWorld = p->world();
        }
        if (parentWorld.rot == 0) {  // Object::worldUnder without the rotation
          pos = {parentWorld.pos.x + pos.x * parentWorld.scale.x, parentWorld.pos.y + pos.y * parentWorld.scale.y,
                 parentWorld.pos.z + pos.z};
          scale = {parentWorld.scale.x * scale.x, parentWorld.scale.y * scale.y, parentWorld.scale.z * scale.z};
        } else {
          Object::World w = o->worldUnder(parentWorld);
          pos = w.pos;
          scale = w.scale;
        }
      }
      live = boxOf(c, *o, pos, scale, e.b.x0, e.b.y0, e.b.x1, e.b.y1);
    }
    if (!live) {
      idle_.push_back(k);
      continue;
    }
    e.id = c.id_;
    e.area = k;
    e.big = false;
    entries_.push_back(e);
    extent += std::max(e.b.x1 - e.b.x0, e.b.y1 - e.b.y0);
  }
  if (entries_.size() <= kSweepMax)
    sweepPairs();
  else if (entries_.size() > 1)
    gridPairs(extent);
  order_.clear();
  for (const Entry& e : entries_) order_.push_back(e.area);
  order_.insert(order_.end(), idle_.begin(), idle_.end());
  sortPairs();
}

// Pairs in key order, in time linear in areas and pairs. Ids grow with the index in
// colliders_ (areas are appended as they register and removed in place), so a counting
// sort on the first area's index puts the pairs in order of their first id; then each
// run of one first area is ordered by the second id: most runs are a few pairs long
// (an insertion sort), a huge area's may be thousands (a full sort). Faster than a
// comparison sort of everything, whose branches are guesses.
void PhysicsWorld::sortPairs() {
  auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
  if (nextId_ > (uint64_t(1) << 32)) {  // ids no longer fit the counting sort's assumptions
    std::sort(pairs_.begin(), pairs_.end(), byKey);
    return;
  }
  auto first = [&](const Pair& p) { return size_t(entries_[p.i].area); };
  histogram_.assign(colliders_.size() + 1, 0);
  for (const Pair& p : pairs_) ++histogram_[first(p) + 1];
  for (size_t k = 1; k < histogram_.size(); ++k) histogram_[k] += histogram_[k - 1];
  pairsTmp_.resize(pairs_.size());
  for (const Pair& p : pairs_) pairsTmp_[histogram_[first(p)]++] = p;  // now each holds its run's end
  Pair* out = pairsTmp_.data();
  size_t start = 0;
  for (size_t k = 0; k < colliders_.size(); ++k) {
    const size_t end = histogram_[k];
    if (end - start > 16) {
      std::sort(out + start, out + end, byKey);
    } else {
      for (size_t i = start + 1; i < end; ++i) {
        Pair p = out[i];
        size_t j = i;
        for (; j > start && p.key.second < out[j - 1].key.second; --j) out[j] = out[j - 1];
        out[j] = p;
      }
    }
    start = end;
  }
  pairs_.swap(pairsTmp_);
}

// Few areas: sort by left edge and test each against those starting before its right edge.
void PhysicsWorld::sweepPairs() {
  const size_t n = entries_.size();
  // Insertion sort: areas move little between steps. Past a budget (many jumps) a
  // full sort is cheaper.
  size_t moves = 0;
  for (size_t i = 1; i < n && moves <= 8 * n; ++i) {
    if (!(entries_[i].b.x0 < entries_[i - 1].b.x0)) continue;
    Entry e = entries_[i];
    size_t j = i;
    for (; j > 0 && e.b.x0 < entries_[j - 1].b.x0; --j, ++moves) entries_[j] = entries_[j - 1];
    entries_[j] = e;
  }
  if (moves > 8 * n)
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.b.x0 < b.b.x0; });
  // The areas that start before a's right edge are tested in a fixed window of the
  // next kWindow, without a branch (where the run ends and whether two areas overlap in
  // y are coin tosses to the processor); only a longer run goes on one by one. The
  // window reads flat copies of the edges, with sentinels past the end that never count.
  const size_t padded = n + kWindow + 1;
  left_.resize(padded);
  top_.resize(padded);
  bottom_.resize(padded);
  float* left = left_.data();
  float* top = top_.data();
  float* bottom = bottom_.data();
  const Entry* es = entries_.data();
  for (size_t i = 0; i < n; ++i) {
    left[i] = es[i].b.x0;
    top[i] = es[i].b.y0;
    bottom[i] = es[i].b.y1;
  }
  for (size_t i = n; i < padded; ++i) {
    left[i] = INFINITY;  // boxes are finite: past every right edge
    top[i] = INFINITY;
    bottom[i] = -INFINITY;
  }
  for (uint32_t a = 0; a < n; ++a) {
    const float right = es[a].b.x1, y0 = es[a].b.y0, y1 = es[a].b.y1;
    uint32_t hits = windowHits(left, top, bottom, a + 1, right, y0, y1);
    for (; hits; hits &= hits - 1) addPair(a, a + 1 + uint32_t(std::countr_zero(hits)));
    for (uint32_t b = a + 1 + kWindow; left[b] <= right; ++b)
      if ((y0 <= bottom[b]) & (top[b] <= y1)) addPair(a, b);
  }
}

// Many areas: a uniform grid sized from their mean extent keeps the cost linear however
// far the field reaches. The cell entries are bucketed by a hash of the cell (counting
// sort), so each bucket is one contiguous run holding what the tests need. A pair is
// counted only in the cell that holds the top-left corner of its overlap, so it is
// found exactly once.
void PhysicsWorld::gridPairs(double extent) {
  const uint32_t n = uint32_t(entries_.size());
  const double cell = std::clamp(2 * extent / n, 8.0, 4096.0), inv = 1 / cell;
  cells_.clear();
  big_.clear();
  for (uint32_t k = 0; k < n; ++k) {
    Entry& e = entries_[k];
    int x0 = cellIndex(e.b.x0, inv), x1 = cellIndex(e.b.x1, inv);
    int y0 = cellIndex(e.b.y0, inv), y1 = cellIndex(e.b.y1, inv);
    if ((int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > kBigCells) {
      e.big = true;
      big_.push_back(k);
      continue;
    }
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) cells_.push_back({cellKey(x, y), e.b, k, uint8_t(x - x0), uint8_t(y - y0)});
  }

  const size_t m = cells_.size();
  if (m > 1) {
    int bits = 1;
    while ((size_t(1) << bits) < m) ++bits;
    const size_t buckets = size_t(1) << bits;
    auto bucketOf = [bits](uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits)); };
    runEnd_.assign(buckets, 0);
    for (const Cell& c : cells_) ++runEnd_[bucketOf(c.key)];
    uint32_t sum = 0;
    for (auto& r : runEnd_) {
      uint32_t count = r;
      r = sum;
      sum += count;
    }
    bucketed_.resize(m);
    for (const Cell& c : cells_) bucketed_[runEnd_[bucketOf(c.key)]++] = c;  // now each holds its run's end
    uint32_t lo = 0;
    for (size_t b = 0; b < buckets; ++b) {
      const uint32_t hi = runEnd_[b];
      for (uint32_t p = lo; p < hi; ++p) {
        const Cell& cp = bucketed_[p];
        for (uint32_t q = p + 1; q < hi; ++q) {
          const Cell& cq = bucketed_[q];
          // The same cell (not just the same bucket), overlapping, and this cell holds
          // the overlap's top-left corner: the later of the two first cells in x and in
          // y, i.e. one of them starts here in each direction.
          bool hit = (cq.key == cp.key) & cp.b.overlaps(cq.b) & ((cp.dx == 0) | (cq.dx == 0)) &
                     ((cp.dy == 0) | (cq.dy == 0));
          if (hit) addPair(cp.entry, cq.entry);
        }
      }
      lo = hi;
    }
  }
  for (uint32_t i : big_)
    for (uint32_t j = 0; j < n; ++j) {
      if (j == i || (entries_[j].big && j < i)) continue;
      if (entries_[i].b.overlaps(entries_[j].b)) addPair(i, j);
    }
}

void PhysicsWorld::dropGone() {
  size_t before = colliders_.size();
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), [](const Slot& s) { return s.weak.expired(); }),
                   colliders_.end());
  if (colliders_.size() != before) order_.clear();  // indexes moved: start from creation order
}

void PhysicsWorld::step() {
  flushEnded();
  broadPhase();

  // Merge the sorted old contacts with the sorted overlaps of now.
  next_.clear();
  begun_.clear();
  lost_.clear();
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < contacts_.size() && contacts_[i].key < pairs_[j].key)) {
      lost_.push_back(std::move(contacts_[i++]));
    } else if (i == contacts_.size() || pairs_[j].key < contacts_[i].key) {
      const Pair& p = pairs_[j++];
      Contact c{p.key, colliders_[entries_[p.i].area], colliders_[entries_[p.j].area]};
      ++c.a.raw->touching_;
      ++c.b.raw->touching_;
      next_.push_back(c);
      begun_.push_back(std::move(c));
    } else {
      next_.push_back(std::move(contacts_[i++]));
      ++j;
    }
  }
  contacts_.swap(next_);

  // Handlers may start or stop areas: deliver from the lists made above.
  for (auto& c : lost_) endContact(c);
  flushEnded();
  for (auto& c : begun_) {
    auto a = c.a.weak.lock(), b = c.b.weak.lock();
    if (a && b) deliver(true, static_cast<Collider2D&>(*a), static_cast<Collider2D&>(*b));
  }
}

}  // namespace pf
