// An int field that notes its own changes, so that an index grouping objects by that field can
// follow them without reading every object again (the way ObjectList::Revision serves indexes
// over a list's elements). It reads and assigns like the int it stands for. Each Tag is one
// field kind with at most one index reading its changes.
#pragma once
#include <vector>

namespace kv {

template <class Tag>
class CountedInt {
 public:
  CountedInt(int value = 0) : value_(value) {}  // NOLINT: stands in for an int
  // A copy is a new field of another object: nothing of an indexed object changed.
  CountedInt(const CountedInt& other) : value_(other.value_) {}
  CountedInt& operator=(const CountedInt& other) { return *this = other.value_; }
  CountedInt& operator=(int value) {
    if (value != value_) {
      value_ = value;
      if (changed_.size() < kMaxNoted)
        changed_.push_back(this);
      else
        overflow_ = true;
    }
    return *this;
  }
  operator int() const { return value_; }  // NOLINT: stands in for an int

  // Hands over the fields changed since the last call (a field may come more than once) and
  // forgets them. False when more changed than were noted: read every object again then.
  static bool TakeChanged(std::vector<const CountedInt*>& out) {
    out.swap(changed_);
    changed_.clear();
    const bool complete = !overflow_;
    overflow_ = false;
    return complete;
  }

 private:
  // Beyond this many changes between two looks an index is built again anyway.
  static constexpr size_t kMaxNoted = 1 << 16;

  int value_;
  static inline std::vector<const CountedInt*> changed_;
  static inline bool overflow_ = false;
};

}  // namespace kv
