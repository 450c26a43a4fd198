/*
 * Wraps the platform's LoadSound in LoadMedia's path check and logging.
 */
#include "platform/Audio.h"
#include "ui/Media.h"

namespace kv {

Sound LoadMySound(const String& path, int flags) {
  // LoadMedia hands over only the path, so flags is captured.
  return LoadMedia<Sound>(kMediaSound, path, [flags](const String& fullpath) { return LoadSound(fullpath, flags); });
}

}  // namespace kv
