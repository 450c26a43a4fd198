// An int field whose changes are counted, so that an index over that field can tell when to
// build itself again (the way ObjectList::Revision serves indexes over a list's elements). It
// reads and assigns like the int it stands for. Fields of one Tag share a count.
#pragma once
#include <cstdint>

namespace kv {

template <class Tag>
class CountedInt {
 public:
  CountedInt(int value = 0) : value_(value) {}  // NOLINT: stands in for an int
  CountedInt(const CountedInt& other) : value_(other.value_) { ++changes_; }
  CountedInt& operator=(const CountedInt& other) { return *this = other.value_; }
  CountedInt& operator=(int value) {
    if (value != value_) {
      value_ = value;
      ++changes_;
    }
    return *this;
  }
  operator int() const { return value_; }  // NOLINT: stands in for an int

  // Goes up whenever any counted int of this Tag changes its value (or a new copy of one is made).
  static uint64_t Changes() { return changes_; }

 private:
  int value_;
  static inline uint64_t changes_ = 0;
};

}  // namespace kv
