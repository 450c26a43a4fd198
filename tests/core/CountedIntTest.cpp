// A counted field notes each real change for the one index that reads its kind, says when it
// noted too few, and forgets everything at its kind's reset. Each test has a kind of its own:
// the notes are shared by every field of a kind.
#include <gtest/gtest.h>

#include <vector>

#include "core/CountedInt.h"

using namespace kv;

namespace {

// More changes than a kind notes between two looks (its limit is 1 << 16).
constexpr int kBeyondTheNotes = (1 << 16) + 1;

template <class Tag>
std::vector<const CountedInt<Tag>*> Taken(bool& complete) {
  std::vector<const CountedInt<Tag>*> out;
  complete = CountedInt<Tag>::TakeChanged(out);
  return out;
}

}  // namespace

TEST(CountedInt, NotesEveryChangeButNotTheSameValueNorACopy) {
  struct Tag;
  CountedInt<Tag> a = 1, b = 2;  // made with a value: nothing changed yet
  bool complete = false;
  EXPECT_TRUE(Taken<Tag>(complete).empty());
  a = 1;  // the value it has
  CountedInt<Tag> c(a);  // a new field of another object
  b = 5;
  a = 3;
  c = b;  // a copied value is a change of c
  EXPECT_EQ(Taken<Tag>(complete), (std::vector<const CountedInt<Tag>*>{&b, &a, &c}));
  EXPECT_TRUE(complete);
  EXPECT_EQ(int(a), 3);
  EXPECT_EQ(int(c), 5);
  // Taken once: the next look starts empty.
  EXPECT_TRUE(Taken<Tag>(complete).empty());
  EXPECT_TRUE(complete);
}

TEST(CountedInt, TooManyChangesAreReportedOnceAsIncomplete) {
  struct Tag;
  CountedInt<Tag> a;
  for (int i = 1; i <= kBeyondTheNotes; ++i) a = i;
  bool complete = true;
  EXPECT_EQ(Taken<Tag>(complete).size(), size_t{1} << 16);
  EXPECT_FALSE(complete);
  a = 0;
  EXPECT_EQ(Taken<Tag>(complete).size(), 1u);
  EXPECT_TRUE(complete);
}

TEST(CountedInt, TheResetForgetsTheNotesAndAnOverflow) {
  struct Tag;
  CountedInt<Tag> a;
  for (int i = 1; i <= kBeyondTheNotes; ++i) a = i;
  CountedInt<Tag>::ResetChanges();
  bool complete = false;
  EXPECT_TRUE(Taken<Tag>(complete).empty());
  EXPECT_TRUE(complete);
  // Noting goes on after it.
  a = -1;
  EXPECT_EQ(Taken<Tag>(complete).size(), 1u);
}
