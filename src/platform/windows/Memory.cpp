// The heap on Windows. Its allocator already keeps freed blocks for reuse and maps large ones on
// its own; what it offers on request is the low-fragmentation front end (on by default since
// Vista, asked for here all the same) for the process heap and the C runtime's.
#include <malloc.h>
#include <windows.h>

#include "platform/Memory.h"
#include "platform/NativeMemory.h"

namespace kv {

namespace native {

size_t TuneHeap(bool /*largepages*/) {
  ULONG lowfragmentation = 2;
  HeapSetInformation(GetProcessHeap(), HeapCompatibilityInformation, &lowfragmentation, sizeof lowfragmentation);
  if (HANDLE crt = reinterpret_cast<HANDLE>(_get_heap_handle()))
    HeapSetInformation(crt, HeapCompatibilityInformation, &lowfragmentation, sizeof lowfragmentation);
  return 0;
}

void TrimHeap() {
  _heapmin();
  HeapCompact(GetProcessHeap(), 0);
}

}  // namespace native

int64_t HeapBytesInUse() {
  // A walk over the C runtime's heap: a pass over every block, made only where the game asks
  // (set-up logs, the debug overlay).
  _HEAPINFO info{};
  int64_t used = 0;
  while (_heapwalk(&info) == _HEAPOK)
    if (info._useflag == _USEDENTRY) used += static_cast<int64_t>(info._size);
  return used;
}

}  // namespace kv
