#include <gtest/gtest.h>

#include <algorithm>

#include "core/ObjectList.h"
#include "core/Random.h"

using namespace kv;

namespace {

struct TItem : TObject {
  int key;
  int tag;
  TItem(int k, int t = 0) : key(k), tag(t) {}
  int Compare(const TItem& o) const { return key - o.key; }
};
using Items = ObjectList<TItem>;

std::vector<int> Tags(const Items& l) {
  std::vector<int> out;
  for (const auto& p : l) out.push_back(p->tag);
  return out;
}

Items Make(std::initializer_list<std::pair<int, int>> keyTags) {
  Items l;
  for (auto [k, t] : keyTags) l.AddLast(std::make_shared<TItem>(k, t));
  return l;
}

}  // namespace

TEST(ObjectList, TraversalSurvivesRemovalOfTheVisitedElementAndAppends) {
  Items l = Make({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
  std::vector<int> visited;
  for (const auto& p : l) {
    visited.push_back(p->tag);
    if (p->tag == 2) {
      l.RemoveObject(p.get());
      EXPECT_EQ(p->tag, 2);  // the loop's own reference stays valid
    }
    if (p->tag == 3) l.Remove(std::make_shared<TItem>(4));  // an element not yet visited
    if (p->tag == 1) l.AddLast(std::make_shared<TItem>(5, 5));
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Tags(l), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(l.Count(), 3u);
  EXPECT_EQ(l.ValueAtIndex(1)->tag, 3);
}

TEST(ObjectList, RemovingEverythingAndAddingFirstDuringTraversal) {
  Items l = Make({{1, 1}, {2, 2}, {3, 3}});
  std::vector<int> visited;
  for (const auto& p : l) {
    visited.push_back(p->tag);
    if (p->tag == 1) l.AddFirst(std::make_shared<TItem>(0, 9));  // lands before: not visited
    if (p->tag == 2) l.Clear();
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2}));
  EXPECT_TRUE(l.IsEmpty());
  EXPECT_EQ(l.First(), nullptr);

  // A nested traversal of the same list sees the same holes and the list squeezes them out
  // only when the outer one ends.
  l = Make({{1, 1}, {2, 2}, {3, 3}});
  int inner = 0;
  for (const auto& p : l) {
    if (p->tag == 1) l.RemoveObject(l.ValueAtIndex(1).get());
    for (const auto& q : l) inner += q->tag;
  }
  EXPECT_EQ(inner, 4 + 4);
  EXPECT_EQ(Tags(l), (std::vector<int>{1, 3}));
}

TEST(ObjectList, FindAndRemoveUseCompare) {
  Items l = Make({{7, 1}, {8, 2}, {7, 3}});
  auto probe = std::make_shared<TItem>(7, 99);
  EXPECT_EQ(l.Find(probe)->tag, 1);  // the first equal element, not the probe itself
  EXPECT_EQ(l.IndexOf(std::make_shared<TItem>(8)), 1);
  EXPECT_TRUE(l.Remove(probe));
  EXPECT_EQ(Tags(l), (std::vector<int>{2, 3}));
  EXPECT_FALSE(l.Remove(std::make_shared<TItem>(6)));
  EXPECT_FALSE(l.AddLast(nullptr));
  EXPECT_EQ(l.RemoveLast()->tag, 3);
  EXPECT_EQ(l.RemoveFirst()->tag, 2);
  EXPECT_EQ(l.RemoveFirst(), nullptr);
}

TEST(ObjectList, SortIsStableInBothDirections) {
  Items l = Make({{2, 1}, {1, 2}, {2, 3}, {1, 4}, {3, 5}, {2, 6}});
  l.Sort(true);
  EXPECT_EQ(Tags(l), (std::vector<int>{2, 4, 1, 3, 6, 5}));
  l = Make({{2, 1}, {1, 2}, {2, 3}, {1, 4}, {3, 5}, {2, 6}});
  l.Sort(false);
  EXPECT_EQ(Tags(l), (std::vector<int>{5, 1, 3, 6, 2, 4}));
  l.SortWith([](const TItem& a, const TItem& b) { return 0; });  // all ties: order unchanged
  EXPECT_EQ(Tags(l), (std::vector<int>{5, 1, 3, 6, 2, 4}));
}

TEST(ObjectList, RandomComparatorEndsAndKeepsEveryElement) {
  SeedRandom(77);
  Items l;
  for (int i = 0; i < 1000; ++i) l.AddLast(std::make_shared<TItem>(i % 10, i));
  for (bool asc : {true, false}) {
    l.SortWith([](const TItem&, const TItem&) { return RandomInt(-1, 1); }, asc);
    std::vector<int> tags = Tags(l);
    std::sort(tags.begin(), tags.end());
    ASSERT_EQ(tags.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(tags[i], i);
  }
}

TEST(ObjectList, SortDuringTraversalKeepsTheCursor) {
  Items l = Make({{3, 3}, {1, 1}, {2, 2}, {4, 4}});
  std::vector<int> visited;
  for (const auto& p : l) {
    visited.push_back(p->tag);
    if (p->tag == 1) {
      l.RemoveObject(p.get());
      l.Sort();  // now 2 3 4 in the live slots; the cursor goes on from slot 2
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{3, 1, 3, 4}));
  EXPECT_EQ(Tags(l), (std::vector<int>{2, 3, 4}));
}

TEST(ObjectList, DefaultComparisonIsCreationOrder) {
  struct TPlain : TObject {
    int tag;
    explicit TPlain(int t) : tag(t) {}
  };
  auto a = std::make_shared<TPlain>(1);
  auto b = std::make_shared<TPlain>(2);
  auto c = std::make_shared<TPlain>(3);
  ObjectList<TPlain> l{c, a, b};
  l.Sort();
  EXPECT_EQ(l.First(), a);
  EXPECT_EQ(l.Last(), c);
  EXPECT_FALSE(l.Contains(std::make_shared<TPlain>(1)));  // only itself compares equal
  EXPECT_TRUE(l.Remove(b));
  EXPECT_EQ(l.Count(), 2u);
}

// What indexes over a list read: the two revisions, and a traversal that starts part-way, also
// while another traversal has left holes.
TEST(ObjectList, RevisionsAndTraversalFromAPosition) {
  Items l = Make({{3, 1}, {1, 2}, {2, 3}});
  const uint64_t rev = l.Revision(), order = l.OrderRevision();
  l.Sort();
  EXPECT_EQ(l.Revision(), rev);
  EXPECT_GT(l.OrderRevision(), order);
  l.AddLast(std::make_shared<TItem>(9, 4));
  EXPECT_GT(l.Revision(), rev);
  l.AddFirst(std::make_shared<TItem>(0, 5));
  std::vector<int> from2;
  for (auto it = l.At(2); it != Items::Sentinel{}; ++it) from2.push_back((*it)->tag);
  EXPECT_EQ(from2, (std::vector<int>{3, 1, 4}));
  for (const auto& p : l) {
    if (p->tag == 2) l.RemoveFirst();  // a hole before position 2 while this runs
    if (p->tag != 2) continue;
    std::vector<int> rest;
    for (auto it = l.At(2); it != Items::Sentinel{}; ++it) rest.push_back((*it)->tag);
    EXPECT_EQ(rest, (std::vector<int>{1, 4}));
  }
  EXPECT_FALSE(l.At(9) != Items::Sentinel{});
}

// Removing from the front leaves free room before the elements; every way of reading and
// changing the list must look through it.
TEST(ObjectList, TheRoomLeftByRemovingFromTheFrontIsInvisible) {
  Items l = Make({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
  EXPECT_EQ(l.RemoveFirst()->tag, 1);
  EXPECT_EQ(l.RemoveFirst()->tag, 2);
  EXPECT_EQ(Tags(l), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(l.PeekFirst()->tag, 3);
  EXPECT_EQ(l.First()->tag, 3);
  EXPECT_EQ(l.ValueAtIndex(0)->tag, 3);
  EXPECT_EQ(l.ValueAtIndex(3)->tag, 6);
  EXPECT_EQ(l.ValueAtIndex(4), nullptr);
  EXPECT_EQ(l.IndexOf(std::make_shared<TItem>(5)), 2);
  std::vector<int> from1;
  for (auto it = l.At(1); it != Items::Sentinel{}; ++it) from1.push_back((*it)->tag);
  EXPECT_EQ(from1, (std::vector<int>{4, 5, 6}));
  std::vector<int> each;
  l.ForEach([&each](const TItem& i) { each.push_back(i.tag); });
  EXPECT_EQ(each, Tags(l));

  // A new first element goes into the room; a running traversal neither sees it nor loses its
  // place.
  std::vector<int> visited;
  for (const auto& p : l) {
    visited.push_back(p->tag);
    if (p->tag == 4) l.AddFirst(std::make_shared<TItem>(0, 9));
  }
  EXPECT_EQ(visited, (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(Tags(l), (std::vector<int>{9, 3, 4, 5, 6}));

  l.Reverse();
  EXPECT_EQ(Tags(l), (std::vector<int>{6, 5, 4, 3, 9}));
  l.RemoveFirst();
  l.Sort();
  EXPECT_EQ(Tags(l), (std::vector<int>{9, 3, 4, 5}));
  l.RemoveFirst();
  // Sorting while a traversal holds the room in place.
  for (const auto& p : l)
    if (p->tag == 3) l.Sort(false);
  EXPECT_EQ(Tags(l), (std::vector<int>{5, 4, 3}));
  while (l.RemoveFirst()) {
  }
  EXPECT_TRUE(l.IsEmpty());
  EXPECT_EQ(l.PeekFirst(), nullptr);
  l.AddLast(std::make_shared<TItem>(7, 7));
  EXPECT_EQ(Tags(l), (std::vector<int>{7}));
}

// A rolling window: the oldest element moves to the end to carry the newest, only when it has
// left the window and nobody else holds it; the order stays oldest to newest through many
// turns (the room before the elements is given back many times over).
TEST(ObjectList, ARollingWindowRecyclesItsOldestElement) {
  Items l;
  std::vector<const TItem*> objects;
  for (int k = 1; k <= 5; ++k) {
    l.AddLast(std::make_shared<TItem>(k, k));
    objects.push_back(l.Last().get());
  }
  auto old = [](int oldest) { return [oldest](const TItem& i) { return i.key < oldest; }; };
  EXPECT_EQ(l.RecycleFirst(old(1)), nullptr);  // still inside the window
  EXPECT_EQ(Tags(l), (std::vector<int>{1, 2, 3, 4, 5}));
  {
    const auto held = l.First();  // held elsewhere: not reused
    EXPECT_EQ(l.RecycleFirst(old(2)), nullptr);
    EXPECT_EQ(l.Count(), 5u);
  }
  const uint64_t rev = l.Revision();
  for (int k = 6; k <= 1000; ++k) {
    TItem* f = l.RecycleFirst(old(k - 4));
    ASSERT_NE(f, nullptr) << k;
    f->key = f->tag = k;
  }
  EXPECT_GT(l.Revision(), rev);
  EXPECT_EQ(Tags(l), (std::vector<int>{996, 997, 998, 999, 1000}));
  for (const auto& p : l) EXPECT_NE(std::find(objects.begin(), objects.end(), p.get()), objects.end());
  // During a traversal the turn still happens, with the traversal going on to the moved one.
  std::vector<int> visited;
  for (const auto& p : l) {
    visited.push_back(p->tag);
    if (p->tag == 997) l.RecycleFirst(old(1000))->tag = 1001;
  }
  EXPECT_EQ(visited, (std::vector<int>{996, 997, 998, 999, 1000, 1001}));
  EXPECT_EQ(Tags(l), (std::vector<int>{997, 998, 999, 1000, 1001}));
}
