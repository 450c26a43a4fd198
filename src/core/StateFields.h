// Fields a state structure keeps that the standard library gives no comparison: a callback and
// a weak pointer. A state structure compares field by field (its reset is checked that way), so
// these two compare by what a reset can tell: whether a callback is set, and which object a
// weak pointer was taken from (expired or not). And a field that the structure's reset keeps on
// purpose, `Kept`.
#pragma once
#include <functional>
#include <memory>

namespace kv {

// A std::function that compares by whether it is set: a fresh one is empty.
template <class Sig>
struct Hook : std::function<Sig> {
  using std::function<Sig>::function;
  using std::function<Sig>::operator=;
  bool operator==(const Hook& o) const { return bool(*this) == bool(o); }
};

// A std::weak_ptr that compares by the object it was taken from, so that one that has expired
// still differs from one never set.
template <class T>
struct WeakRef : std::weak_ptr<T> {
  using std::weak_ptr<T>::weak_ptr;
  using std::weak_ptr<T>::operator=;
  bool operator==(const WeakRef& o) const { return !this->owner_before(o) && !o.owner_before(*this); }
};

// A field that its structure's reset keeps on purpose: what belongs to a device rather than to
// the run (an open joystick's handle). The reset renews the rest of the structure and carries
// this over; it compares equal to any other, so that the structure compares by what its reset
// renews. The reset guard dirties it alone and checks that the reset kept it as it was.
template <class T>
struct Kept : T {
  using value_type = T;
  bool operator==(const Kept&) const { return true; }
};

}  // namespace kv
