// A one-entry zip archive with a password (a career save), read from a file of the sandbox.
#include "platform/Zip.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  const std::string path = fuzz::WriteScratchFile("fuzz.sav", data, size);
  StreamPtr s = OpenZipEntry(FromUtf8(path), u"kickvalefivesavefile", "fuzzword");
  if (s) (void)s->ReadAll();
  return 0;
}
