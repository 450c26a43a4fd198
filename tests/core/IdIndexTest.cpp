// The id index answers as a scan in list order would, while the list is filled, shared ids
// appear, ids change in place or elements go.
#include <gtest/gtest.h>

#include "core/IdIndex.h"

using namespace kv;

namespace {

struct TRecord : TObject {
  int id;
  explicit TRecord(int i) : id(i) {}
};
using Records = ObjectList<TRecord>;

TEST(IdIndex, AnswersAsAScanInListOrder) {
  auto list = std::make_shared<Records>();
  IdIndex<TRecord> index;
  EXPECT_EQ(index.Find(nullptr, 1), nullptr);
  EXPECT_EQ(index.Find(list, 1), nullptr);
  std::vector<std::shared_ptr<TRecord>> r;
  for (int i = 1; i <= 5; ++i) {
    r.push_back(std::make_shared<TRecord>(i));
    list->AddLast(r.back());
    EXPECT_EQ(index.Find(list, i), r.back());
  }
  // An id changed in place before another element with that id is appended: the first in
  // list order is still the answer.
  r[1]->id = 7;
  list->AddLast(std::make_shared<TRecord>(7));
  EXPECT_EQ(index.Find(list, 7), r[1]);
  r[1]->id = 2;
  list->RemoveLast();
  auto twin = std::make_shared<TRecord>(3);
  list->AddLast(twin);
  EXPECT_EQ(index.Find(list, 3), r[2]);  // the first of two
  list->Reverse();
  EXPECT_EQ(index.Find(list, 3), twin);
  auto front = std::make_shared<TRecord>(2);
  list->AddFirst(front);
  EXPECT_EQ(index.Find(list, 2), front);
  r[0]->id = 9;  // changed in place
  EXPECT_EQ(index.Find(list, 1), nullptr);
  EXPECT_EQ(index.Find(list, 9), r[0]);
  list->RemoveObject(r[3].get());
  EXPECT_EQ(index.Find(list, 4), nullptr);
  auto other = std::make_shared<Records>();
  other->AddLast(std::make_shared<TRecord>(4));
  EXPECT_EQ(index.Find(other, 4), other->First());  // another list is indexed on its own
  EXPECT_EQ(index.Find(list, 5), r[4]);
}

}  // namespace
