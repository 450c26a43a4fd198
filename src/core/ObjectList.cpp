/*
 * Numbers objects from 1 upward; the atomic counter prevents duplicates across threads.
 */
#include "core/ObjectList.h"

#include <atomic>

namespace kv {

uint64_t TObject::NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace kv
