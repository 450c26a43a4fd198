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
      if (changes_.fields.size() < kMaxNoted)
        changes_.fields.push_back(this);
      else
        changes_.overflow = true;
    }
    return *this;
  }
  operator int() const { return value_; }  // NOLINT: stands in for an int

  // Hands over the fields changed since the last call (a field may come more than once) and
  // forgets them. False when more changed than were noted: read every object again then.
  static bool TakeChanged(std::vector<const CountedInt*>& out) {
    out.swap(changes_.fields);
    changes_.fields.clear();
    const bool complete = !changes_.overflow;
    changes_.overflow = false;
    return complete;
  }
  // Forgets every noted change, as when the objects noted are gone with their list.
  static void ResetChanges() { changes_ = TChanges{}; }

 private:
  // Beyond this many changes between two looks an index is built again anyway.
  static constexpr size_t kMaxNoted = 1 << 16;

  // What the fields of this kind noted since the index last looked.
  struct TChanges {
    std::vector<const CountedInt*> fields;
    bool overflow = false;  // more changed than were noted
  };

  int value_;
  static inline TChanges changes_;
};

}  // namespace kv
