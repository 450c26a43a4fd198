// ObjectList<T>: the game's ordered list of shared references.
//
// - A traversal visits the elements in order; the element being visited (or any other) may be
//   removed and new ones appended meanwhile. Removed slots are left as holes while a traversal
//   is running and squeezed out when the last one ends.
// - Removing the first element is cheap: its slot becomes free room before the live elements,
//   given back in one move when the store fills up, so a rolling window (append at the end,
//   drop from the front) costs the same whatever its length and, once grown, allocates nothing.
// - Finding or removing a value means the first element that compares equal to it under the
//   element type's Compare (or the default comparison of TObject).
// - Sorting is a stable merge sort in both directions. It only ever asks "left before right?",
//   so a comparator that contradicts itself (the random sort modes) still ends and keeps every
//   element once.
#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace kv {

// Root of the game's objects. Each gets a creation serial, so where the game falls back on the
// default comparison of two objects the result is the creation order, the same from run to run.
class TObject {
 public:
  TObject() : serial(NextSerial()) {}
  TObject(const TObject&) : serial(NextSerial()) {}
  TObject& operator=(const TObject&) { return *this; }  // a copy keeps its own identity
  virtual ~TObject() = default;

  // The default comparison: creation order.
  int Compare(const TObject& other) const {
    return serial < other.serial ? -1 : serial > other.serial ? 1 : 0;
  }

  const uint64_t serial;

 private:
  static uint64_t NextSerial();
};

template <class T>
concept HasCompare = requires(const T& a, const T& b) {
  { a.Compare(b) } -> std::convertible_to<int>;
};

// The comparison the lists use: T's own Compare, else identity.
template <class T>
int CompareObjects(const T& a, const T& b) {
  if constexpr (HasCompare<T>) {
    return static_cast<int>(a.Compare(b));
  } else {
    return &a == &b ? 0 : (std::less<const T*>()(&a, &b) ? -1 : 1);
  }
}

// Stable bottom-up merge sort of v by a three-way comparator (negative: a before b).
// Descending keeps ties in their given order too. scratch is reused between calls so a
// per-frame sort allocates nothing once warmed up.
template <class V, class Cmp>
void MergeSort(std::vector<V>& v, std::vector<V>& scratch, Cmp cmp, bool ascending = true) {
  const size_t n = v.size();
  if (n < 2) return;
  scratch.resize(n);
  V* src = v.data();
  V* dst = scratch.data();
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        const int c = cmp(src[i], src[j]);
        const bool takeLeft = ascending ? c <= 0 : c >= 0;
        dst[k++] = std::move(takeLeft ? src[i++] : src[j++]);
      }
      while (i < mid) dst[k++] = std::move(src[i++]);
      while (j < hi) dst[k++] = std::move(src[j++]);
    }
    std::swap(src, dst);
  }
  if (src != v.data()) std::move(src, src + n, v.data());
}

template <class T>
class ObjectList {
 public:
  using Ptr = std::shared_ptr<T>;

  class Iterator;
  struct Sentinel {};

  ObjectList() = default;
  ObjectList(const ObjectList& o) { CopyFrom(o); }
  ObjectList& operator=(const ObjectList& o) {
    if (this != &o) {
      Clear();
      CopyFrom(o);
    }
    return *this;
  }
  ObjectList(std::initializer_list<Ptr> init) {
    for (const Ptr& p : init) AddLast(p);
  }

  // Empty references are not stored (a hole would be indistinguishable from them).
  bool AddLast(Ptr p) {
    if (!p) return false;
    // A full store with a fair share of free room at the front moves down rather than grows:
    // a rolling window then keeps its store for good.
    if (items_.size() == items_.capacity() && head_ > 0 && head_ * 4 >= items_.size() &&
        cursors_.empty())
      CompactFront();
    items_.push_back(std::move(p));
    ++live_;
    ++revision_;
    ++order_;
    return true;
  }

  bool AddFirst(Ptr p) {
    if (!p) return false;
    ++live_;
    ++revision_;
    ++order_;
    if (head_ > 0) {
      // Into the free room before the first element: running traversals keep their slots.
      items_[--head_] = std::move(p);
      return true;
    }
    items_.insert(items_.begin(), std::move(p));
    // Running traversals keep their place; the new first element is before it.
    for (Iterator* it : cursors_) ++it->index_;
    return true;
  }

  // The same elements (the same objects) in the same order.
  friend bool operator==(const ObjectList& a, const ObjectList& b) {
    if (a.live_ != b.live_) return false;
    auto i = a.items_.begin(), j = b.items_.begin();
    for (;;) {
      while (i != a.items_.end() && !*i) ++i;
      while (j != b.items_.end() && !*j) ++j;
      if (i == a.items_.end() || j == b.items_.end()) return i == a.items_.end() && j == b.items_.end();
      if (*i++ != *j++) return false;
    }
  }

  size_t Count() const { return live_; }
  // Goes up whenever an element is added or removed (not when the order changes), so that an
  // index built over the elements knows when to build itself again.
  uint64_t Revision() const { return revision_; }
  // Goes up whenever an element is added or removed and whenever the list is sorted or turned
  // round, for indexes that depend on the positions as well.
  uint64_t OrderRevision() const { return order_; }
  bool IsEmpty() const { return live_ == 0; }

  Ptr First() const {
    const size_t i = FirstSlot();
    return i < items_.size() ? items_[i] : nullptr;
  }
  Ptr Last() const {
    for (size_t i = items_.size(); i-- > head_;)
      if (items_[i]) return items_[i];
    return nullptr;
  }
  // The first element without taking a reference to it, or nullptr. Valid until the list
  // lets go of it.
  T* PeekFirst() const {
    const size_t i = FirstSlot();
    return i < items_.size() ? items_[i].get() : nullptr;
  }
  // The index-th live element, or nullptr when out of range.
  Ptr ValueAtIndex(size_t index) const {
    if (!HasHoles()) return index < items_.size() - head_ ? items_[head_ + index] : nullptr;
    for (size_t i = head_; i < items_.size(); ++i)
      if (items_[i] && index-- == 0) return items_[i];
    return nullptr;
  }

  // The first element equal to value under Compare, or nullptr.
  Ptr Find(const T& value) const {
    for (size_t i = head_; i < items_.size(); ++i)
      if (items_[i] && CompareObjects<T>(*items_[i], value) == 0) return items_[i];
    return nullptr;
  }
  Ptr Find(const Ptr& value) const { return value ? Find(*value) : nullptr; }
  bool Contains(const Ptr& value) const { return Find(value) != nullptr; }

  // The first element for which pred holds, or nullptr. A plain look: no traversal is
  // registered and no reference copied but the one returned, so pred must not change the list.
  template <class Pred>
  Ptr FindFirst(Pred pred) const {
    for (size_t i = head_; i < items_.size(); ++i)
      if (items_[i] && pred(*items_[i])) return items_[i];
    return nullptr;
  }

  // The slots in order, empty ones (holes left by a running traversal) included: for a walk
  // over the elements in a hot loop that neither adds nor removes any, with the store's ends
  // read once. Valid until the list changes.
  std::span<const Ptr> Slots() const { return {items_.data() + head_, items_.size() - head_}; }

  // Calls f(element) for each element in order. A plain walk like FindFirst: no traversal is
  // registered and no reference taken, so f must not add to or remove from the list.
  template <class F>
  void ForEach(F f) const {
    for (size_t i = head_; i < items_.size(); ++i)
      if (items_[i]) f(*items_[i]);
  }

  // Index of the first element equal to value under Compare, or -1.
  int IndexOf(const Ptr& value) const {
    if (!value) return -1;
    int n = 0;
    for (size_t i = head_; i < items_.size(); ++i) {
      if (!items_[i]) continue;
      if (CompareObjects<T>(*items_[i], *value) == 0) return n;
      ++n;
    }
    return -1;
  }

  // Removes the first element equal to value under Compare; false when there is none.
  bool Remove(const Ptr& value) {
    if (!value) return false;
    for (size_t i = head_; i < items_.size(); ++i)
      if (items_[i] && CompareObjects<T>(*items_[i], *value) == 0) {
        RemoveAt(i);
        return true;
      }
    return false;
  }

  // Removes exactly this object (by identity), whatever its Compare says.
  bool RemoveObject(const T* object) {
    for (size_t i = head_; i < items_.size(); ++i)
      if (items_[i] && items_[i].get() == object) {
        RemoveAt(i);
        return true;
      }
    return false;
  }

  Ptr RemoveFirst() {
    const size_t i = FirstSlot();
    if (i == items_.size()) return nullptr;
    Ptr p = std::move(items_[i]);
    RemoveAt(i);
    return p;
  }
  Ptr RemoveLast() {
    for (size_t i = items_.size(); i-- > head_;)
      if (items_[i]) {
        Ptr p = std::move(items_[i]);
        RemoveAt(i);
        return p;
      }
    return nullptr;
  }

  // For rolling windows that reuse the element leaving them: when the first element satisfies
  // pred and this list holds the only reference to it, moves it to the end and returns it;
  // otherwise nullptr and the list is as it was. Costs the same as removing the first element
  // and appending it, without touching its reference count.
  template <class Pred>
  T* RecycleFirst(Pred pred) {
    const size_t i = FirstSlot();
    if (i == items_.size()) return nullptr;
    if (items_[i].use_count() != 1 || !pred(*items_[i])) return nullptr;
    if (i == head_ && cursors_.empty() && items_.size() < items_.capacity()) {
      // The usual case of a full window: the first slot becomes free room and the reference
      // moves straight into the store's spare room at the end.
      items_.push_back(std::move(items_[i]));
      ++head_;
      revision_ += 2;  // a removal and an append
      order_ += 2;
      return items_.back().get();
    }
    Ptr p = std::move(items_[i]);
    RemoveAt(i);
    T* object = p.get();
    AddLast(std::move(p));
    return object;
  }

  void Clear() {
    if (cursors_.empty()) {
      items_.clear();
      head_ = 0;
    } else {
      for (Ptr& p : items_) p.reset();
      holes_ = true;
    }
    live_ = 0;
    ++revision_;
    ++order_;
  }

  // Sorts by T's Compare (or by cmp), stable in both directions.
  void Sort(bool ascending = true) {
    SortWith([](const T& a, const T& b) { return CompareObjects<T>(a, b); }, ascending);
  }
  template <class Cmp>
  void SortWith(Cmp cmp, bool ascending = true) {
    auto three = [&cmp](const Ptr& a, const Ptr& b) { return static_cast<int>(cmp(*a, *b)); };
    ++order_;
    if (head_ > 0 && cursors_.empty()) CompactFront();
    if (!HasHoles() && head_ == 0) {
      MergeSort(items_, scratch_, three, ascending);
      return;
    }
    // A traversal is running: sort the live elements and put them back into the live slots,
    // so the running cursors keep valid positions.
    std::vector<Ptr> live;
    live.reserve(live_);
    for (const Ptr& p : items_)
      if (p) live.push_back(p);
    MergeSort(live, scratch_, three, ascending);
    size_t k = 0;
    for (Ptr& p : items_)
      if (p) p = live[k++];
  }

  void Reverse() {
    ++order_;
    std::reverse(items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end());
    // A running traversal would now walk the wrong way; it carries on from the mirrored slot.
    for (Iterator* it : cursors_)
      if (it->index_ >= head_ && it->index_ < items_.size())
        it->index_ = head_ + (items_.size() - 1 - it->index_);
  }

  // A snapshot of the live elements in order.
  std::vector<Ptr> ToVector() const {
    std::vector<Ptr> out;
    out.reserve(live_);
    for (size_t i = head_; i < items_.size(); ++i)
      if (items_[i]) out.push_back(items_[i]);
    return out;
  }

  // Traversal. The iterator holds its own reference to the visited element, so removing it
  // from the list inside the loop body leaves the loop variable valid.
  class Iterator {
   public:
    using value_type = Ptr;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const ObjectList* list, size_t index) : list_(list), index_(index) {
      Register();
      Settle();
    }
    Iterator(const Iterator& o) : list_(o.list_), index_(o.index_), current_(o.current_) {
      Register();
    }
    Iterator& operator=(const Iterator& o) {
      if (this != &o) {
        Unregister();
        list_ = o.list_;
        index_ = o.index_;
        current_ = o.current_;
        Register();
      }
      return *this;
    }
    ~Iterator() { Unregister(); }

    const Ptr& operator*() const { return current_; }
    T* operator->() const { return current_.get(); }
    Iterator& operator++() {
      ++index_;
      Settle();
      return *this;
    }
    bool operator==(Sentinel) const { return !current_; }
    bool operator!=(Sentinel) const { return static_cast<bool>(current_); }

   private:
    friend class ObjectList;
    void Register() {
      if (list_) list_->cursors_.push_back(this);
    }
    void Unregister() {
      if (!list_) return;
      auto& c = list_->cursors_;
      auto it = std::find(c.begin(), c.end(), this);
      if (it != c.end()) {
        *it = c.back();
        c.pop_back();
      }
      if (c.empty()) const_cast<ObjectList*>(list_)->Compact();
      list_ = nullptr;
    }
    // Moves onto the next live slot at or after index_ (holes are skipped).
    void Settle() {
      const auto& items = list_->items_;
      while (index_ < items.size() && !items[index_]) ++index_;
      current_ = index_ < items.size() ? items[index_] : nullptr;
    }

    const ObjectList* list_ = nullptr;
    size_t index_ = 0;
    Ptr current_;
  };

  Iterator begin() const { return Iterator(this, head_); }
  // A traversal that starts at the index-th live element.
  Iterator At(size_t index) const {
    if (!HasHoles()) return Iterator(this, head_ + index);
    size_t slot = head_;
    for (; slot < items_.size(); ++slot)
      if (items_[slot] && index-- == 0) break;
    return Iterator(this, slot);
  }
  Sentinel end() const { return Sentinel{}; }

 private:
  bool HasHoles() const { return holes_; }

  // The slot of the first live element, or items_.size() when there is none.
  size_t FirstSlot() const {
    size_t i = head_;
    if (holes_)
      while (i < items_.size() && !items_[i]) ++i;
    return i;
  }

  void RemoveAt(size_t i) {
    --live_;
    ++revision_;
    ++order_;
    if (!cursors_.empty()) {
      items_[i].reset();
      holes_ = true;
    } else if (i == head_) {
      // The first slot becomes free room, given back when the store fills up (AddLast).
      items_[i].reset();
      ++head_;
      if (live_ == 0) {
        items_.clear();
        head_ = 0;
      }
    } else {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  // Gives the free room before the first element back. Only without running traversals (their
  // slots would move).
  void CompactFront() {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }

  void Compact() {
    if (!holes_) return;
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    holes_ = false;
    head_ = 0;
  }

  void CopyFrom(const ObjectList& o) {
    for (const Ptr& p : o.items_)
      if (p) items_.push_back(p);
    live_ = items_.size();
    ++revision_;
    ++order_;
  }

  std::vector<Ptr> items_;
  std::vector<Ptr> scratch_;
  size_t live_ = 0;
  size_t head_ = 0;  // items_[0, head_) is free room: empty, neither live nor a hole
  uint64_t revision_ = 0;
  uint64_t order_ = 0;
  bool holes_ = false;
  mutable std::vector<Iterator*> cursors_;
};

}  // namespace kv
