// A lookup by id over an ObjectList whose elements carry an int `id`: the first element in list
// order with that id, as a plain scan finds it, without the scan. The index is built again
// whenever elements come or go (the list's revision); an id changed in place, or an id that
// several elements share (sorting may change which of them is first), falls back on the scan.
#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/ObjectList.h"

namespace kv {

template <class T>
class IdIndex {
 public:
  std::shared_ptr<T> Find(const std::shared_ptr<ObjectList<T>>& list, int id) {
    if (!list) return nullptr;
    if (list_.lock() != list || revision_ != list->Revision()) Build(list);
    if (!shared_.count(id)) {
      auto it = byid_.find(id);
      if (it != byid_.end())
        if (auto p = it->second.lock(); p && p->id == id) return p;
    }
    return list->FindFirst([id](const T& p) { return p.id == id; });
  }

  // Two indexes are the same when built from the same list at the same revision: the rest
  // follows from those (never built: no list).
  bool operator==(const IdIndex& o) const {
    return !list_.owner_before(o.list_) && !o.list_.owner_before(list_) && revision_ == o.revision_;
  }

 private:
  void Build(const std::shared_ptr<ObjectList<T>>& list) {
    byid_.clear();
    shared_.clear();
    for (const auto& p : *list)
      if (!byid_.emplace(p->id, p).second) shared_.insert(p->id);
    list_ = list;
    revision_ = list->Revision();
  }

  std::weak_ptr<const ObjectList<T>> list_;
  uint64_t revision_ = 0;
  std::unordered_map<int, std::weak_ptr<T>> byid_;
  std::unordered_set<int> shared_;
};

}  // namespace kv
