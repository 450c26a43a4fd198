/*
 * Carries out the launcher's file, network, process and window requests on Linux. Files are
 * written under a temporary name and renamed into place, and downloads take the same path, with
 * libcurl feeding a sink that enforces the size limit. StartGame records the child's pid, which
 * GameHasEnded, GameShowsWindow and WaitForGame then work from; the exit status can be collected
 * from the system only once, so ended_ and status_ keep it for later calls. Progress and errors
 * are passed on to the window when there is one.
 */
#include "launcher/linux/LinuxPlatform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <curl/curl.h>
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Hash.h"
#include "launcher/linux/LauncherWindow.h"
#include "launcher/linux/ReleaseKeys.h"

extern char** environ;

namespace kv::launcher {

namespace {

// Loops because write may take only part of the data. An interrupted call is retried; an error or
// a write of nothing gives up, possibly with part of the data already written.
bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// The settings every request shares: https only (redirects too), certificates verified,
// bounded waits so that a dead network never holds the launcher for long.
CURL* NewRequest(const std::string& url, const std::string& cafile) {
  // The caller owns the handle and must free it with curl_easy_cleanup.
  CURL* c = curl_easy_init();
  if (!c) return nullptr;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "rod5-mod-loader");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!cafile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, cafile.c_str());
  curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
  // Keeps libcurl from using signals for its timeouts, which matters in a process with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
  // Gives up when less than 1 byte per second arrives for 30 seconds. There is no limit on the
  // total time, so a slow but steady download may finish.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
  return c;
}

bool StatusIsSuccess(CURL* c) {
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  return status >= 200 && status < 300;
}

// Collects a reply in memory up to limit. full tells a transfer ended on purpose from one that
// broke.
struct MemorySink {
  Bytes* body;
  size_t limit;
  bool full = false;
};

size_t ToMemory(char* p, size_t size, size_t n, void* user) {
  auto* sink = static_cast<MemorySink*>(user);
  const size_t bytes = size * n;
  // Can't wrap below zero, because HttpsGet empties the body first and no more than the room left
  // is ever added. With a limit of 10 and 8 bytes held, a block of 5 adds 2 and sets full.
  const size_t room = sink->limit - sink->body->size();
  sink->body->insert(sink->body->end(), p, p + std::min(room, bytes));
  if (bytes > room) {
    // The rest is never read; ending the transfer here is not an error.
    sink->full = true;
    // Returning less than was offered makes libcurl stop with CURLE_WRITE_ERROR, which HttpsGet
    // accepts when full is set.
    return 0;
  }
  return bytes;
}

// Writes a download to a descriptor it doesn't own; the ExclusiveFile in DownloadToFile closes it.
// total becomes that method's result.
struct FileSink {
  int fd;
  int64_t limit;
  int64_t total = 0;
  bool failed = false;
};

size_t ToFile(char* p, size_t size, size_t n, void* user) {
  auto* sink = static_cast<FileSink*>(user);
  const size_t bytes = size * n;
  // Past the limit nothing more is written: the transfer ends and counts as failed.
  if (static_cast<int64_t>(bytes) > sink->limit - sink->total) {
    sink->failed = true;
    return 0;
  }
  if (!WriteAll(sink->fd, reinterpret_cast<const uint8_t*>(p), bytes)) {
    sink->failed = true;
    return 0;
  }
  sink->total += static_cast<int64_t>(bytes);
  return bytes;
}

// Xlib's default handler ends the process on an error such as BadWindow, and a window can vanish
// between being listed and being asked about.
int BadWindowIsNoError(Display*, XErrorEvent*) { return 0; }

// Searches w and, down to depth levels below it, its children for a viewable window whose property
// holds pid. A window that matches but isn't viewable doesn't end the search.
bool WindowOfProcessIsVisible(Display* d, Window w, Atom pidatom, unsigned long pid, int depth) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool mine = false;
  if (XGetWindowProperty(d, w, pidatom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data) {
    // Xlib hands over format 32 items as unsigned long, even where that type has 64 bits, hence
    // the cast.
    mine = type == XA_CARDINAL && format == 32 && count == 1 && *reinterpret_cast<unsigned long*>(data) == pid;
    XFree(data);
  }
  if (mine) {
    XWindowAttributes attr;
    if (XGetWindowAttributes(d, w, &attr) && attr.map_state == IsViewable) return true;
  }
  // A window manager puts each top-level window inside a frame of its own.
  if (depth == 0) return false;
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  bool found = false;
  if (XQueryTree(d, w, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i) found = WindowOfProcessIsVisible(d, children[i], pidatom, pid, depth - 1);
    if (children) XFree(children);
  }
  return found;
}

}  // namespace

// The window is borrowed, not owned, and must outlive this object if it isn't null.
LinuxPlatform::LinuxPlatform(LinuxSettings settings, LauncherWindow* window)
    : settings_(std::move(settings)), window_(window) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

LinuxPlatform::~LinuxPlatform() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

bool LinuxPlatform::FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool LinuxPlatform::ReadWholeFile(const std::string& path, Bytes& out) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Checks the open descriptor rather than the path, so that the file checked is the file read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t r = read(fd, out.data() + got, out.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  // The file may have become shorter since its size was taken, so only what was read is kept.
  out.resize(got);
  close(fd);
  return true;
}

namespace {

// Every file the launcher writes is made under a fresh name of its own, created exclusively (so
// nothing planted at that name is followed), and renamed over its target once whole: a link
// planted at the target's name is replaced, never written through, and a failed write leaves
// the target as it was.
class ExclusiveFile {
 public:
  ExclusiveFile(const std::string& target, mode_t mode) : target_(target), temp_(target + ".XXXXXX"), mode_(mode) {
    // mkostemp fills in the X's in temp_ itself, so temp_ then holds the real name. The name is
    // the target's plus a suffix, which keeps both in one folder, as an atomic rename requires
    // them to be on one file system.
    fd_ = mkostemp(temp_.data(), O_CLOEXEC);
  }
  ~ExclusiveFile() {
    if (fd_ >= 0) close(fd_);
    // Without a successful Commit the temporary file is removed, so callers can simply return on
    // failure.
    if (!done_) unlink(temp_.c_str());
  }
  ExclusiveFile(const ExclusiveFile&) = delete;
  ExclusiveFile& operator=(const ExclusiveFile&) = delete;

  int fd() const { return fd_; }
  // The mode, the bytes on disk, then the rename.
  bool Commit() {
    if (fd_ < 0) return false;
    // mkostemp creates the file with mode 0600; fchmod sets the wanted mode exactly, regardless of
    // the umask.
    bool ok = fchmod(fd_, mode_) == 0;
    // Each call stands before "&& ok" so that it runs even after an earlier failure; the
    // descriptor must be closed either way. Syncing before the rename keeps a crash from leaving
    // the new name on incomplete data.
    ok = fsync(fd_) == 0 && ok;
    ok = close(fd_) == 0 && ok;
    // Stops the destructor from closing the same number again, which another thread may have been
    // given by then.
    fd_ = -1;
    done_ = ok && rename(temp_.c_str(), target_.c_str()) == 0;
    return done_;
  }

 private:
  std::string target_, temp_;
  mode_t mode_;
  int fd_ = -1;
  bool done_ = false;
};

bool WriteWithMode(const std::string& path, const uint8_t* bytes, size_t count, mode_t mode) {
  ExclusiveFile f(path, mode);
  return f.fd() >= 0 && WriteAll(f.fd(), bytes, count) && f.Commit();
}

}  // namespace

bool LinuxPlatform::WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t count) {
  return WriteWithMode(path, bytes, count, 0644);
}

// The execute bits are what set this apart from WriteWholeFile; posix_spawn can't start a file
// without them.
bool LinuxPlatform::WriteProgramFile(const std::string& path, const uint8_t* bytes, size_t count) {
  return WriteWithMode(path, bytes, count, 0755);
}

// Copies the contents only: the target gets mode 0644 whatever the source had, so a copied program
// would not be executable.
bool LinuxPlatform::CopyFileOver(const std::string& from, const std::string& to) {
  Bytes b;
  return ReadWholeFile(from, b) && WriteWholeFile(to, b.data(), b.size());
}

bool LinuxPlatform::MakeFolder(const std::string& path) {
  struct stat st;
  // A folder that already exists counts as success, while a file of that name does not.
  return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

bool LinuxPlatform::RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

// Replaces an existing target in one step, so there is no moment without a file at that name. It
// fails across file systems.
bool LinuxPlatform::RenameOver(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

bool LinuxPlatform::FileDigestHex(const std::string& path, std::string& hex) {
  return Sha256FileHex(FromUtf8(path), hex);
}

bool LinuxPlatform::HttpsGet(const std::string& url, size_t limit, Bytes& body) {
  body.clear();
  CURL* c = NewRequest(url, settings_.cafile);
  if (!c) return false;
  MemorySink sink{&body, limit};
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ToMemory);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  const CURLcode rc = curl_easy_perform(c);
  // A reply cut at the limit still succeeds, with its first limit bytes in body, but the status
  // must be 2xx in both cases.
  const bool ok = (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && sink.full)) && StatusIsSuccess(c);
  curl_easy_cleanup(c);
  if (!ok) body.clear();
  return ok;
}

// Returns the number of bytes written, or -1 on failure. An empty reply is committed as an empty
// file and gives 0, so callers that need content must check for more than 0, as CheckForUpdate
// does.
int64_t LinuxPlatform::DownloadToFile(const std::string& url, const std::string& path, int64_t limit) {
  CURL* c = NewRequest(url, settings_.cafile);
  if (!c) return -1;
  ExclusiveFile file(path, 0644);
  if (file.fd() < 0) {
    curl_easy_cleanup(c);
    return -1;
  }
  FileSink sink{file.fd(), limit};
  // A declared length over the limit is refused before anything comes.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ToFile);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // A refused status writes nothing; a cut transfer counts as failed, not as a shorter file.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  const CURLcode rc = curl_easy_perform(c);
  // Unlike HttpsGet, this accepts no transfer that was stopped at the limit, as part of a file is
  // of no use.
  const bool ok = rc == CURLE_OK && !sink.failed && StatusIsSuccess(c);
  curl_easy_cleanup(c);
  // A failed or cut download leaves nothing behind.
  return ok && file.Commit() ? sink.total : -1;
}

bool LinuxPlatform::VerifyReleaseSignature(const Bytes& data, const Bytes& signature) {
  return VerifySignatureWithKey(settings_.publickey, data.data(), data.size(), signature);
}

bool LinuxPlatform::StartGame(const std::string& program, const std::string& workdir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Changes the folder of the child alone; the launcher keeps its own. It happens before the
  // program is executed, so a relative program path would be looked up from workdir.
  posix_spawn_file_actions_addchdir_np(&actions, workdir.c_str());
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns the error number itself instead of setting errno, and 0 means success.
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  pid_ = pid;
  ended_ = false;
  return true;
}

bool LinuxPlatform::GameHasEnded() {
  // With no game started there is nothing to wait for, so this counts as ended. Once the child has
  // been collected, waitpid must not be asked for it again.
  if (ended_ || pid_ < 0) return true;
  int status = 0;
  // WNOHANG makes this a poll: it gives 0 while the game still runs, and the pid once it has
  // ended.
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    ended_ = true;
    status_ = status;
  }
  return ended_;
}

bool LinuxPlatform::GameShowsWindow() {
  if (!triedDisplay_) {
    // Set before the attempt, so a display that can't be opened is tried once and not on every
    // poll.
    triedDisplay_ = true;
    if (std::getenv("DISPLAY")) display_ = XOpenDisplay(nullptr);
    if (display_) XSetErrorHandler(BadWindowIsNoError);
  }
  if (!display_ || pid_ < 0) return false;
  auto* d = static_cast<Display*>(display_);
  // True asks for the atom only if it already exists; if it doesn't, no window can carry the
  // property.
  const Atom pidatom = XInternAtom(d, "_NET_WM_PID", True);
  if (pidatom == None) return false;
  // Depth 2 covers the root window, the frames directly under it and the game's window inside a
  // frame.
  return WindowOfProcessIsVisible(d, DefaultRootWindow(d), pidatom, static_cast<unsigned long>(pid_), 2);
}

void LinuxPlatform::PauseBetweenPolls() {
  timespec t{0, 50 * 1000 * 1000};
  // nanosleep stores the time left in t when a signal interrupts it, so the loop sleeps the rest
  // of the 50 ms and doesn't start over.
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

int LinuxPlatform::WaitForGame() {
  // Skipped when GameHasEnded has already collected the child; the status it saved is used
  // instead.
  if (!ended_ && pid_ >= 0) {
    int status = 0;
    pid_t r;
    while ((r = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    if (r != pid_) return -1;
    ended_ = true;
    status_ = status;
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // Killed by a signal: the shell's way of saying so.
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

void LinuxPlatform::Progress(int percent, const char* text) {
  if (window_) window_->Post(percent, text);
}

void LinuxPlatform::HideWindow() {
  if (window_) window_->Hide();
}

void LinuxPlatform::ShowError(const std::string& message) {
  // Printed first, because the window's ShowError blocks until the user closes the box.
  std::fprintf(stderr, "Kickvale 5: %s\n", message.c_str());
  if (window_) window_->ShowError(message);
}

}  // namespace kv::launcher
