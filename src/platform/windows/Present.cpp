#include "platform/NativePresent.h"

namespace kv::native {

// SDL's window surface is put with a plain copy to the window here, with no wait for an answer.
std::unique_ptr<TWindowPixels> OpenWindowPixels(SDL_Window* /*window*/, std::string& why) {
  why = "the window's own surface";
  return nullptr;
}

// The window's messages are not watched apart from SDL's own look at them.
bool WindowSystemQuiet(SDL_Window* /*window*/) { return false; }

}  // namespace kv::native
