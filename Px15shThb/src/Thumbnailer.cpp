/*
 * Carries out the thumbnailer's steps on Linux. It checks the arguments and INPUT, finds the
 * editor, runs it in its own process group under a deadline, letterboxes the PNG the editor leaves
 * and writes OUTPUT. LoadDocument and FindEditor fill ExtractState, which RunEditor and
 * CreateThumbnail then read, so those two must run first. A signal handler reaches RunEditor's
 * wait only through the flag that RequestStop sets, and that flag also cuts SleepMs short.
 */
#include "px15shthb/Thumbnailer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "AtomicFile.h"
#include "gdi/Dc.h"
#include "gdi/Png.h"
#include "gdi/StretchMode.h"

// The environment block that RunEditor copies for the editor.
extern char** environ;

namespace px15shthb {

namespace fs = std::filesystem;

namespace {

// ASCII-only, so the comparison does not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// A decimal number without sign, blanks or leading "+" in [lo, hi].
std::optional<long> Decimal(const std::string& s, long lo, long hi) {
  // Seven digits at most keep v below 10,000,000, so the sum cannot overflow. Leading zeros pass:
  // "0010" gives 10.
  if (s.empty() || s.size() > 7) return std::nullopt;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

std::string Errno(int e) { return std::strerror(e); }

// The only state a signal handler touches, hence volatile sig_atomic_t.
volatile sig_atomic_t stop_requested = 0;

void SleepMs(long ms) {
  // For example, 1500 ms gives {1 s, 500000000 ns}.
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  // nanosleep writes the time still left back into t, so an interrupted sleep resumes only for the
  // rest, unless a stop was asked for.
  while (nanosleep(&t, &t) != 0 && errno == EINTR && !stop_requested) {
  }
}

long NowMs() {
  timespec t{};
  // The monotonic clock keeps the deadline from moving when the wall clock is set.
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

}  // namespace

// ---- 1 ----------------------------------------------------------------------

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args) {
  // args holds the words after the program name, so args[0] must be the flag itself.
  if (args.size() != 4 || args[0] != "-s") return std::nullopt;
  const auto size = Decimal(args[1], 1, 4096);
  if (!size || args[2].empty() || args[3].empty()) return std::nullopt;
  return Arguments{static_cast<int32_t>(*size), args[2], args[3]};
}

std::string UsageLine() { return std::string("usage: ") + kProgramName + " -s SIZE INPUT OUTPUT (SIZE 1 to 4096)"; }

// ---- 2 ----------------------------------------------------------------------

std::string GetExtension(const std::string& path) {
  // Searches the whole path, so "/a.b/page" gives "b/page", which PageAspectOf treats as not
  // "WGD".
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

int32_t PageAspectOf(const std::string& extension) { return EqualNoCase(extension, "WGD") ? 0 : 1; }

const char* GetDocTemplateFor(const std::string& path) {
  static constexpr const char* kTemplates[] = {".PAN", ".SIM", ".WGD"};
  const std::string name = fs::path(path).filename().string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return nullptr;
  // The extension keeps its dot: "Plan.Pan" gives ".Pan", which matches ".PAN".
  const std::string ext = name.substr(dot);
  for (const char* t : kTemplates)
    if (EqualNoCase(ext, t)) return t;
  return nullptr;
}

bool LoadDocument(ExtractState& st, const std::string& input, std::string& error) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(input, ec);
  // If the path cannot be made absolute, the path as given is kept.
  st.FilePath = ec ? input : absolute.string();
  st.PageAspect = PageAspectOf(GetExtension(st.FilePath));
  st.Template = GetDocTemplateFor(st.FilePath);
  if (!st.Template) {
    error = "not a page, symbol or widget page (.pan, .sim, .wgd)";
    return false;
  }
  struct stat s {};
  // stat follows links, so a link to a regular file is accepted.
  if (stat(st.FilePath.c_str(), &s) != 0) {
    error = "cannot be read: " + Errno(errno);
    return false;
  }
  if (!S_ISREG(s.st_mode)) {
    error = "not a regular file";
    return false;
  }
  // Opened only to prove it can be read, then closed at once.
  const int fd = open(st.FilePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot be opened: " + Errno(errno);
    return false;
  }
  close(fd);
  return true;
}

// ---- 3 ----------------------------------------------------------------------

bool FindEditor(ExtractState& st, std::string& error) {
  if (const char* e = std::getenv("PX15_THUMBNAIL_EDITOR"); e && *e) {
    st.ProgramPath = e;
  } else {
    std::error_code ec;
    // Resolves this program's own executable through procfs, so the editor is looked for beside
    // it.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
      error = "cannot find this program's folder: " + ec.message();
      return false;
    }
    st.ProgramPath = (self.parent_path() / kEditorName).string();
  }
  struct stat s {};
  if (stat(st.ProgramPath.c_str(), &s) != 0 || !S_ISREG(s.st_mode) || access(st.ProgramPath.c_str(), X_OK) != 0) {
    error = "no editor program at " + st.ProgramPath;
    return false;
  }
  return true;
}

// ---- 4 ----------------------------------------------------------------------

bool CheckOutput(const std::string& output, std::string& error) {
  struct stat s {};
  if (stat(output.c_str(), &s) == 0) {
    if (S_ISREG(s.st_mode)) return true;
    error = "the output " + output + " is not a regular file";
    return false;
  }
  const int e = errno;
  if (e != ENOENT) {
    error = "the output " + output + " cannot be reached: " + Errno(e);
    return false;
  }
  const fs::path parent = fs::path(output).parent_path();
  struct stat p {};
  // A bare file name has an empty parent, which means the current folder.
  if (stat(parent.empty() ? "." : parent.c_str(), &p) != 0 || !S_ISDIR(p.st_mode)) {
    error = "the output's folder " + parent.string() + " is not a folder";
    return false;
  }
  return true;
}

PrivateFolder::PrivateFolder(const std::string& parent) {
  std::string pattern = (parent.empty() ? std::string(".") : parent) + "/.thumbpx15shthb-XXXXXX";
  // mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700; on failure path_
  // stays empty and Ok() is false.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  fs::remove_all(path_, ec);
}

int TimeoutMs() {
  if (const char* t = std::getenv("PX15_THUMBNAIL_TIMEOUT_MS"))
    if (const auto v = Decimal(t, 1, 600000)) return static_cast<int>(*v);
  return kDefaultTimeoutMs;
}

void RequestStop() { stop_requested = 1; }

bool RunEditor(const ExtractState& st, const std::string& picture, int timeout_ms, std::string& error) {
  // Everything the child needs is made before the fork.
  std::vector<std::string> args{st.ProgramPath, "::Thumb::" + st.FilePath};
  // A runtime folder the editor's toolkit accepts (a folder of ours, mode
  // 0700): without one it makes /tmp/runtime-<user>, which would outlive the
  // run (inside GNOME's sandbox, in the folder the file manager cleans). The
  // private folder serves then.
  bool runtime_ok = false;
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && r[0] == '/') {
    struct stat s {};
    // The folder must be absolute, a directory owned by us with mode exactly 0700; otherwise the
    // private folder is passed on instead.
    runtime_ok = stat(r, &s) == 0 && S_ISDIR(s.st_mode) && s.st_uid == geteuid() && (s.st_mode & 0777) == 0700;
  }
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view v(*e);
    // These are always dropped here and then set again or left out below.
    if (v.starts_with("QT_QPA_PLATFORMTHEME=") || v.starts_with("PX15_THUMBNAIL_FILE=")) continue;
    if (!runtime_ok && v.starts_with("XDG_RUNTIME_DIR=")) continue;
    env.emplace_back(v);
  }
  env.push_back("PX15_THUMBNAIL_FILE=" + picture);
  // The folder holding the picture serves as the runtime folder.
  if (!runtime_ok) env.push_back("XDG_RUNTIME_DIR=" + fs::path(picture).parent_path().string());
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // O_CLOEXEC closes this descriptor at exec; only its copy on standard input survives.
  const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null_fd < 0) {
    error = "cannot open /dev/null: " + Errno(errno);
    return false;
  }
  // Taken before the fork, so the child can tell whether this process died before the death signal
  // was armed.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    const int e = errno;
    close(null_fd);
    error = "cannot start the editor: " + Errno(e);
    return false;
  }
  if (pid == 0) {
    // Made in both processes, so whichever runs first creates the group.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the thumbnailer is already gone
    // Ignored signals and the signal mask carry across exec, so both are reset for the editor.
    signal(SIGXFSZ, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (dup2(null_fd, 0) < 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(null_fd);
  setpgid(pid, pid);  // also here, so the group exists before any kill
  const long deadline = NowMs() + timeout_ms;
  int status = 0;
  // The poll interval doubles from 1 ms up to a cap of 10 ms: 1, 2, 4, 8, 10, 10...
  long step = 1;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) {
      error = "lost the editor: " + Errno(errno);
      return false;
    }
    if (stop_requested || NowMs() >= deadline) {
      // Both the group and the editor's own pid are killed, in case the group was never set up.
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      // Reaps the killed child so that no zombie is left.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      error = stop_requested ? std::string("stopped while the editor ran")
                             : "the editor did not end within " + std::to_string(timeout_ms) + " ms";
      return false;
    }
    // Never sleeps past the deadline, but always sleeps at least 1 ms.
    SleepMs(std::min<long>(step, std::max<long>(1, deadline - NowMs())));
    step = std::min<long>(step * 2, 10);
  }
  // A failing exit is only reported; the run still returns true, and the picture read afterwards
  // decides success.
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    std::fprintf(stderr, "%s: %s: the editor ended with status %d\n", kProgramName, st.FilePath.c_str(),
                 WEXITSTATUS(status));
  else if (WIFSIGNALED(status))
    std::fprintf(stderr, "%s: %s: the editor ended by signal %d\n", kProgramName, st.FilePath.c_str(),
                 WTERMSIG(status));
  return true;
}

// ---- 5 ----------------------------------------------------------------------

Band BandOf(int32_t aspect, int32_t cy) {
  // Computed in 64 bits against overflow. For cy 640 and aspect 1, h is 335 and Top is (640-335)/2
  // = 152; for aspect 0, h is 432 and Top is 104.
  const int32_t h = static_cast<int32_t>(static_cast<int64_t>(cy) * (aspect == 0 ? 432 : 335) / 640);
  return {(cy - h) / 2, h};
}

bool ReadPicture(const std::string& path, px::gdi::HBITMAP& picture, std::string& error) {
  switch (px::gdi::ReadPng(path, picture)) {
    case px::gdi::PngResult::Ok: return true;
    case px::gdi::PngResult::OpenFailed: error = "the editor left no picture"; return false;
    case px::gdi::PngResult::TooLarge: error = "the editor's picture is too large"; return false;
    // Every other result counts as damage.
    default: error = "the editor's picture is damaged"; return false;
  }
}

px::gdi::HBITMAP CreateThumbnail(ExtractState& st, const px::gdi::HBITMAP& picture, int32_t cx, int32_t cy) {
  using namespace px::gdi;
  DCPtr dc = CreateCompatibleDC(nullptr);
  // Recorded before the checks, so the size is kept even when no bitmap comes back.
  st.ThumbWidth = cx;
  st.ThumbHeight = cy;
  HBITMAP thumb = CreateBitmap(cx, cy, 1, 32);
  if (!thumb || !picture) return nullptr;
  // The earlier bitmap is kept and put back afterwards, so the thumbnail is not left selected in
  // the device context.
  const HBITMAP previous = dc->SelectObject(thumb);
  dc->PatBlt(0, 0, cx, cy, WHITENESS);
  DCPtr source = CreateCompatibleDC(dc.get());
  source->SelectObject(picture);
  const Band band = BandOf(st.PageAspect, cy);
  SetStretchBltMode(*dc, HALFTONE);
  // The picture fills the whole width and only the band's height, whatever its own proportions.
  dc->StretchBlt(0, band.Top, cx, band.Height, source.get(), 0, 0, picture->Width(), picture->Height(), SRCCOPY);
  dc->SelectObject(previous);
  return thumb;
}

// ---- 6 ----------------------------------------------------------------------

namespace {

// Repeats partial writes until every byte is out; a write of zero bytes is reported as EIO.
bool WriteAll(int fd, const std::string& bytes, int& err) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    if (n == 0) {
      err = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteOutput(const std::string& output, const std::string& bytes, std::string& error) {
  struct stat s {};
  // A missing output is created through a temporary file, so no partial file ever appears under
  // its name.
  if (stat(output.c_str(), &s) != 0) {
    if (errno != ENOENT) {
      error = "the output " + output + " cannot be reached: " + Errno(errno);
      return false;
    }
    if (!px::write_file_atomic(output, bytes)) {
      error = "cannot write the output " + output;
      return false;
    }
    return true;
  }
  if (!S_ISREG(s.st_mode)) {
    error = "the output " + output + " is not a regular file";
    return false;
  }
  // The same file, which a file manager may hold open to read the picture.
  const int fd = open(output.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = "cannot open the output " + output + ": " + Errno(errno);
    return false;
  }
  int err = 0;
  bool ok = WriteAll(fd, bytes, err);
  if (!ok) {
    // After a failed write the file is emptied so no half picture remains; a failure of this
    // truncate is ignored.
    if (ftruncate(fd, 0) != 0) {
    }
    close(fd);
  } else if (close(fd) != 0) {
    err = errno;
    ok = false;
    // When close fails, the file is opened again with truncation to empty it, as after a failed
    // write.
    const int again = open(output.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (again >= 0) close(again);
  }
  if (!ok) error = "cannot write the output " + output + ": " + Errno(err);
  return ok;
}

}  // namespace px15shthb
