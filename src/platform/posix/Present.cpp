// A window's frames through X11's shared-memory images, on a connection of our own to the X
// server: SDL's window surface is the same kind of image, but SDL waits for the server after
// every frame it puts (XSync), so each frame costs the program a round trip, a sleep and a wake.
// The X libraries are the ones SDL loads; they are looked up at run time here too, so that a
// program that never opens an X window (the headless drivers and tests) never loads them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <type_traits>

#include "platform/NativePresent.h"

namespace kv::native {

namespace {

// The calls used, from libX11 and libXext.
struct TXCalls {
  void* x11 = nullptr;
  void* xext = nullptr;
  decltype(&XOpenDisplay) OpenDisplay = nullptr;
  decltype(&XCloseDisplay) CloseDisplay = nullptr;
  decltype(&XDisplayString) NameOfDisplay = nullptr;
  decltype(&XGetWindowAttributes) GetWindowAttributes = nullptr;
  decltype(&XCreateGC) CreateGC = nullptr;
  decltype(&XFreeGC) FreeGC = nullptr;
  decltype(&XFlush) Flush = nullptr;
  decltype(&XSync) Sync = nullptr;
  decltype(&XEventsQueued) EventsQueued = nullptr;
  decltype(&XNextEvent) NextEvent = nullptr;
  decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
  decltype(&XShmQueryExtension) ShmQueryExtension = nullptr;
  decltype(&XShmGetEventBase) ShmGetEventBase = nullptr;
  decltype(&XShmCreateImage) ShmCreateImage = nullptr;
  decltype(&XShmAttach) ShmAttach = nullptr;
  decltype(&XShmDetach) ShmDetach = nullptr;
  decltype(&XShmPutImage) ShmPutImage = nullptr;

  bool Load() {
    x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11 || !xext) return false;
    bool ok = true;
    auto get = [&](void* lib, auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(lib, name));
      ok = ok && call != nullptr;
    };
    get(x11, OpenDisplay, "XOpenDisplay");
    get(x11, CloseDisplay, "XCloseDisplay");
    get(x11, NameOfDisplay, "XDisplayString");
    get(x11, GetWindowAttributes, "XGetWindowAttributes");
    get(x11, CreateGC, "XCreateGC");
    get(x11, FreeGC, "XFreeGC");
    get(x11, Flush, "XFlush");
    get(x11, Sync, "XSync");
    get(x11, EventsQueued, "XEventsQueued");
    get(x11, NextEvent, "XNextEvent");
    get(x11, SetErrorHandler, "XSetErrorHandler");
    get(xext, ShmQueryExtension, "XShmQueryExtension");
    get(xext, ShmGetEventBase, "XShmGetEventBase");
    get(xext, ShmCreateImage, "XShmCreateImage");
    get(xext, ShmAttach, "XShmAttach");
    get(xext, ShmDetach, "XShmDetach");
    get(xext, ShmPutImage, "XShmPutImage");
    return ok;
  }
  ~TXCalls() {
    if (xext) dlclose(xext);
    if (x11) dlclose(x11);
  }
};

// The server's refusal of the attachment (a display on another machine shares no memory with
// us), caught while it is asked for; any other error goes to the handler that was there.
bool attachrefused = false;
int NoteRefusal(Display*, XErrorEvent*) {
  attachrefused = true;
  return 0;
}

class TX11Pixels final : public TWindowPixels {
 public:
  ~TX11Pixels() override {
    if (surface) SDL_FreeSurface(surface);
    if (display) {
      if (attached) calls.ShmDetach(display, &shm);
      if (image) {
        image->data = nullptr;  // the shared memory, let go below
        XDestroyImage(image);
      }
      if (gc) calls.FreeGC(display, gc);
      calls.CloseDisplay(display);  // waits for the server to have taken the detachment
    }
    if (shm.shmaddr && shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm.shmaddr);
  }

  bool Open(SDL_Window* window, std::string& why) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) {
      why = "the window's own surface (not an X window)";
      return false;
    }
    if (!calls.Load()) {
      why = "the window's own surface (the X libraries' calls not found)";
      return false;
    }
    // The server SDL talks to, on a connection of our own: its events (the server's word that
    // it has read a frame) are ours alone, and SDL's event loop never sees them.
    display = calls.OpenDisplay(calls.NameOfDisplay(wm.info.x11.display));
    if (!display || !calls.ShmQueryExtension(display)) {
      why = "the window's own surface (no shared memory with the X server)";
      return false;
    }
    xwindow = wm.info.x11.window;
    XWindowAttributes attributes;
    if (!calls.GetWindowAttributes(display, xwindow, &attributes) || !attributes.visual) {
      why = "the window's own surface (its attributes not read)";
      return false;
    }
    const Visual* v = attributes.visual;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // The window's format as SDL's own surface of it would have it (RGB888), or SDL's.
    if (attributes.depth != 24 || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF ||
        w <= 0 || h <= 0) {
      why = "the window's own surface (a window of another format)";
      return false;
    }
    image = calls.ShmCreateImage(display, attributes.visual, 24, ZPixmap, nullptr, &shm, (unsigned)w, (unsigned)h);
    if (!image || image->bits_per_pixel != 32 || image->byte_order != LSBFirst ||
        image->bytes_per_line < w * 4) {
      why = "the window's own surface (a window of another format)";
      return false;
    }
    shm.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * (size_t)h, IPC_CREAT | 0600);
    if (shm.shmid < 0) {
      why = "the window's own surface (no shared memory to be had)";
      return false;
    }
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    if (shm.shmaddr == reinterpret_cast<char*>(-1)) {
      shmctl(shm.shmid, IPC_RMID, nullptr);
      image->data = nullptr;
      why = "the window's own surface (no shared memory to be had)";
      return false;
    }
    attachrefused = false;
    auto before = calls.SetErrorHandler(NoteRefusal);
    calls.ShmAttach(display, &shm);
    calls.Sync(display, False);
    calls.SetErrorHandler(before);
    // Gone once both sides have let it go, however the program ends.
    shmctl(shm.shmid, IPC_RMID, nullptr);
    if (attachrefused) {
      why = "the window's own surface (the X server would not share memory)";
      return false;
    }
    attached = true;
    gc = calls.CreateGC(display, xwindow, 0, nullptr);
    completion = calls.ShmGetEventBase(display) + ShmCompletion;
    surface = SDL_CreateRGBSurfaceWithFormatFrom(image->data, w, h, 32, image->bytes_per_line,
                                                 SDL_PIXELFORMAT_RGB888);
    if (!gc || !surface) {
      why = "the window's own surface (no surface over the shared memory)";
      return false;
    }
    width = w;
    height = h;
    why = "put to the X server through shared memory without waiting on it";
    return true;
  }

  SDL_Surface* Surface() override { return surface; }

  void Put(const SDL_Rect* rects, int count) override {
    if (pending) AwaitPut();
    const SDL_Rect whole{0, 0, width, height};
    if (!rects) {
      rects = &whole;
      count = 1;
    }
    // The server reads the parts in turn: its word on the last says it has read them all.
    int last = count - 1;
    SDL_Rect r;
    while (last >= 0 && !SDL_IntersectRect(&rects[last], &whole, &r)) --last;
    if (last < 0) return;
    for (int i = 0; i <= last; ++i)
      if (SDL_IntersectRect(&rects[i], &whole, &r))
        calls.ShmPutImage(display, xwindow, gc, image, r.x, r.y, r.x, r.y, (unsigned)r.w, (unsigned)r.h,
                          i == last ? True : False);
    calls.Flush(display);
    pending = true;
  }

  void AwaitPut() override {
    // What has come is read in one go; only a frame the server has not read yet is waited for.
    if (pending) calls.EventsQueued(display, QueuedAfterReading);
    while (pending) {
      XEvent event;
      calls.NextEvent(display, &event);  // one of those read, else the next to come
      if (event.type == completion) pending = false;
    }
  }

 private:
  TXCalls calls;
  Display* display = nullptr;
  Window xwindow = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  bool attached = false;
  bool pending = false;
  int completion = 0;
  int width = 0, height = 0;
  SDL_Surface* surface = nullptr;
};

}  // namespace

bool WindowSystemQuiet(SDL_Window* window) {
  // The two calls, from the library SDL loaded (already in the process: opened only to find
  // them, and SDL holds it still).
  struct TCalls {
    decltype(&XQLength) Queued = nullptr;
    decltype(&XConnectionNumber) Socket = nullptr;
    TCalls() {
      void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
      if (!x11) return;
      Queued = reinterpret_cast<decltype(&XQLength)>(dlsym(x11, "XQLength"));
      Socket = reinterpret_cast<decltype(&XConnectionNumber)>(dlsym(x11, "XConnectionNumber"));
      dlclose(x11);
    }
  };
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
    return false;
  static const TCalls calls;
  if (!calls.Queued || !calls.Socket) return false;
  // Events Xlib has read and not handed on, or bytes waiting on SDL's connection.
  Display* display = wm.info.x11.display;
  if (calls.Queued(display) != 0) return false;
  pollfd p{.fd = calls.Socket(display), .events = POLLIN, .revents = 0};
  return poll(&p, 1, 0) == 0;
}

std::unique_ptr<TWindowPixels> OpenWindowPixels(SDL_Window* window, std::string& why) {
  auto pixels = std::make_unique<TX11Pixels>();
  if (!window || !pixels->Open(window, why)) return nullptr;
  return pixels;
}

}  // namespace kv::native
