// Walks every field of a state structure (a plain aggregate) without naming them, and dirties
// one field at a time. The reset guards use it: a field added to a structure later is counted,
// dirtied and checked without a further line, and a field of a kind the walker cannot dirty
// stops the build here rather than going unchecked.
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/StateFields.h"

namespace kvtest {

#include "FieldTie.inc"

inline constexpr size_t kMaxFields = 160;  // as far as tests/FieldTie.py generated

// The number of fields of aggregate T: the most empty braces its initialisation takes (an
// empty brace initialises a whole field, an array as much as a number).
template <class T, size_t N = 0>
constexpr size_t FieldCount() {
  static_assert(std::is_aggregate_v<T>, "a state structure is a plain aggregate");
  static_assert(N < kMaxFields, "more fields than tests/FieldTie.inc ties: raise MAX and run it");
  if constexpr (BracesTake<T, N + 1>())
    return FieldCount<T, N + 1>();
  else
    return N;
}

// Calls f(field, index) for every field of s, in declaration order.
template <class T, class F>
void ForEachField(T& s, F&& f) {
  constexpr size_t n = FieldCount<T>();
  static_assert(n > 0);
  auto fields = FieldTie<n>(s);
  [&]<size_t... I>(std::index_sequence<I...>) { (f(std::get<I>(fields), I), ...); }(
      std::make_index_sequence<n>());
}

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsWeakPtr : std::false_type {};
template <class T>
struct IsWeakPtr<std::weak_ptr<T>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsBasicString : std::false_type {};
template <class C, class Tr, class A>
struct IsBasicString<std::basic_string<C, Tr, A>> : std::true_type {};

template <class T>
struct IsKept : std::false_type {};
template <class T>
struct IsKept<kv::Kept<T>> : std::true_type {};

// A shared object that a reset calls rather than only lets go (a sound channel is stopped)
// cannot be faked: a test that guards such a field names how to make a real one, by
// specialising this with `static std::shared_ptr<E> Make()`.
template <class E>
struct RealShared : std::false_type {};
template <class T>
struct IsRealShared : std::false_type {};
template <class E>
struct IsRealShared<std::shared_ptr<E>> : std::bool_constant<RealShared<E>::value> {};

// A field whose parts the walker cannot reach (a cache that keeps them private and compares by
// what it was built from) is changed by the test that guards it, which specialises this with
// `static void Dirty(T&)`; its kind still stops the build when no test names how.
template <class T>
struct DirtiedBy : std::false_type {};

inline void DirtyFunction() {}
// Somewhere for a dirtied pointer to point: never read through.
inline unsigned char dirtyplace[64];

// Changes v away from its value, whatever it is.
template <class T>
void Dirty(T& v) {
  if constexpr (DirtiedBy<T>::value) {
    DirtiedBy<T>::Dirty(v);
  } else if constexpr (IsKept<T>::value) {
    Dirty(static_cast<typename T::value_type&>(v));
  } else if constexpr (std::is_same_v<T, bool>) {
    v = !v;
  } else if constexpr (std::is_enum_v<T>) {
    v = T(std::underlying_type_t<T>(v) + 1);
  } else if constexpr (std::is_arithmetic_v<T>) {
    v = T(v + 3);
  } else if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>) {
    v = reinterpret_cast<T>(&DirtyFunction);
  } else if constexpr (std::is_pointer_v<T>) {
    v = reinterpret_cast<T>(&dirtyplace[0] + (v == reinterpret_cast<T>(&dirtyplace[0]) ? 8 : 0));
  } else if constexpr (IsRealShared<T>::value) {
    v = RealShared<typename T::element_type>::Make();
  } else if constexpr (IsSharedPtr<T>::value) {
    // Points somewhere new without owning it: the type may be incomplete here.
    v = T(std::shared_ptr<void>(), reinterpret_cast<typename T::element_type*>(
                                       &dirtyplace[v.get() == nullptr ? 16 : 24]));
  } else if constexpr (IsWeakPtr<T>::value) {
    using E = typename T::element_type;
    static std::shared_ptr<E> kept(std::shared_ptr<void>(), reinterpret_cast<E*>(&dirtyplace[32]));
    v = kept;
  } else if constexpr (IsBasicString<T>::value) {
    v.push_back(typename T::value_type('x'));
  } else if constexpr (std::is_array_v<T> || IsStdArray<T>::value) {
    for (auto& e : v) Dirty(e);
  } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
    // A map: one default entry in an empty one, none in a filled one.
    if (v.empty())
      v[typename T::key_type()];
    else
      v.clear();
  } else if constexpr (IsVector<T>::value) {
    v.emplace_back();
  } else if constexpr (requires { typename T::Ptr; v.AddLast(typename T::Ptr()); }) {
    // One of the game's object lists: a real element, since a list may touch what it holds.
    v.AddLast(std::make_shared<typename T::Ptr::element_type>());
  } else if constexpr (std::is_aggregate_v<T>) {
    ForEachField(v, [](auto& f, size_t) { Dirty(f); });
  } else {
    static_assert(sizeof(T) == 0, "a field of a kind the reset guard cannot dirty");
  }
}

// Dirties only field `which` of s.
template <class T>
void DirtyField(T& s, size_t which) {
  ForEachField(s, [which](auto& f, size_t i) {
    if (i == which) Dirty(f);
  });
}

// Dirties field `which` of s when it is one the reset keeps (kv::Kept); returns whether it still
// holds what it was dirtied to, or null when the field is not such a one.
template <class T>
std::function<bool()> DirtyKeptField(T& s, size_t which) {
  std::function<bool()> same;
  ForEachField(s, [&](auto& f, size_t i) {
    using F = std::remove_cvref_t<decltype(f)>;
    if constexpr (IsKept<F>::value) {
      if (i != which) return;
      using V = typename F::value_type;
      Dirty(f);
      same = [&f, was = static_cast<const V&>(f)] { return static_cast<const V&>(f) == was; };
    }
  });
  return same;
}

// For every field of the structure `state` in turn: dirties it alone in a fresh structure,
// checks that the structure no longer equals a fresh one, calls `reset` and checks that it equals
// a fresh one again. A field the reset keeps on purpose (kv::Kept) must come through the reset
// as it was dirtied, the rest fresh. Returns the indexes of the fields that the comparison missed
// or the reset left dirty (or, kept, did not keep). The live state is not the start: a field
// dirtied from a value an earlier test left could land back on its fresh value.
template <class T, class Reset>
std::vector<size_t> FieldsTheResetMisses(T& state, Reset&& reset) {
  std::vector<size_t> missed;
  state = T();
  for (size_t i = 0; i < FieldCount<T>(); ++i) {
    if (const std::function<bool()> kept = DirtyKeptField(state, i)) {
      reset();
      if (!kept() || !(state == T())) missed.push_back(i);
      state = T();
      continue;
    }
    DirtyField(state, i);
    const bool seen = !(state == T());
    reset();
    if (!seen || !(state == T())) missed.push_back(i);
    state = T();  // the next field starts from a clean structure, whatever the reset left
  }
  return missed;
}

}  // namespace kvtest
