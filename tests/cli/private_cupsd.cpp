/*
 * Runs a CUPS scheduler of the test's own out of one folder, beside whatever the machine has. The
 * constructor writes the configuration, starts cupsd in a private mount namespace and waits until
 * its socket accepts a connection; a step that fails there leaves its reason in unavailable_.
 * Queues are then added and closed by shell commands aimed at that socket, while AwaitIdle finds
 * the same scheduler through CUPS_SERVER, which the constructor sets. Pdfs reads the results from
 * the folder's out, where the cups-pdf configuration sends them.
 */
#include "private_cupsd.h"

#include <cups/cups.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace vellomir::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kPdfDriver[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr int kAttempts = 600;  // of kAttemptMillis each: a minute at most
constexpr int kAttemptMillis = 100;

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// A connection, not the socket's file, is the test: connect fails while nothing listens behind the
// path.
bool Answers(const std::string& socketPath) {
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  const bool connected =
      ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(descriptor);
  return connected;
}

void Pause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(kAttemptMillis));
}

// The folders the scheduler (as lp) writes in, and the configuration it reads.
void Lay(const fs::path& folder, const std::string& socket) {
  for (const char* sub : {"etc/ppd", "etc/ssl", "spool/tmp", "cache", "state", "log", "out"}) {
    fs::create_directories(folder / sub);
  }
  const std::string d = folder.string();
  Write(folder / "etc/cupsd.conf",
        "Listen " + socket + "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
        "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  Write(folder / "etc/cups-files.conf",
        "User lp\nGroup lp\nSystemGroup root\nServerRoot " + d + "/etc\nRequestRoot " + d +
            "/spool\nTempDir " + d + "/spool/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
            "/state\nAccessLog " + d + "/log/access_log\nErrorLog " + d +
            "/log/error_log\nPageLog " + d + "/log/page_log\n");
  Write(folder / "etc/cups-pdf.conf", "Out " + d + "/out\nAnonDirName " + d + "/out\nSpool " +
                                          d + "/spool/cups-pdf\nLog " + d + "/log\nGrp lp\n");
  const group* lp = ::getgrnam("lp");
  const gid_t lpGroup = lp ? lp->gr_gid : 0;
  // The walk visits what lies below the folder but not the folder itself, which is why that is
  // given its owner and mode separately. Group lp can read the configuration but not change it,
  // and can write in the directories.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    [[maybe_unused]] const int owned = ::chown(entry.path().c_str(), 0, lpGroup);
    fs::permissions(entry.path(),
                    entry.is_directory() ? fs::perms(0770) : fs::perms(0640));
  }
  [[maybe_unused]] const int owned = ::chown(folder.c_str(), 0, lpGroup);
  // These wider modes must follow the loop, which sets each directory to 0770. The sticky 01777
  // lets any user create files in out but not remove another's.
  fs::permissions(folder, fs::perms(0755));
  fs::permissions(folder / "etc", fs::perms(0755));
  fs::permissions(folder / "out", fs::perms(01777));
}

}  // namespace

PrivateCupsd::PrivateCupsd(const fs::path& folder)
    : folder_(folder), socket_((folder / "cups.sock").string()) {
  ::setenv("CUPS_SERVER", socket_.c_str(), 1);
  if (::access("/usr/sbin/cupsd", X_OK) != 0 || ::access(kPdfDriver, R_OK) != 0) {
    unavailable_ = "cupsd or cups-pdf is not installed (Debian's cups, printer-driver-cups-pdf)";
    return;
  }
  Lay(folder_, socket_);
  const std::string d = folder_.string();
  // After the script, sh takes the next word as $0 and the folder as $1. Both exec and -f matter:
  // cupsd keeps the spawned process id, so waitpid and SIGTERM reach the scheduler itself.
  const std::string script = "mount --bind \"$1/etc\" /etc/cups && exec /usr/sbin/cupsd -f -c "
                             "\"$1/etc/cupsd.conf\" -s \"$1/etc/cups-files.conf\"";
  std::vector<std::string> words = {"unshare", "--mount", "--propagation", "private",
                                    "sh",      "-c",      script,          "sh", d};
  // The pointers lead into the strings of words, which must stay unchanged until the spawn; the
  // null ends the list.
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  if (posix_spawnp(&scheduler_, "unshare", nullptr, nullptr, arguments.data(), environ) != 0) {
    scheduler_ = -1;
    unavailable_ = "cannot start unshare";
    return;
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (Answers(socket_)) return;
    int status = 0;
    // Zero means still running. An exit seen here also reaps the child, so the id is dropped at
    // once and Stop cannot signal it later.
    if (::waitpid(scheduler_, &status, WNOHANG) == scheduler_) {
      scheduler_ = -1;
      unavailable_ = "cupsd did not start in a mount namespace of its own (see " + d +
                     "/log/error_log)";
      return;
    }
    Pause();
  }
  Stop();
  unavailable_ = "cupsd did not answer on " + socket_;
}

void PrivateCupsd::Stop() {
  // Guards kill as well as repeated calls: an id of -1 would signal every process the caller may
  // signal.
  if (scheduler_ <= 0) return;
  ::kill(scheduler_, SIGTERM);
  int status = 0;
  ::waitpid(scheduler_, &status, 0);
  scheduler_ = -1;
}

bool PrivateCupsd::Run(const std::string& command) const {
  return std::system((command + " >>'" + folder_.string() + "/log/commands' 2>&1").c_str()) == 0;
}

bool PrivateCupsd::AddPdfQueue(const std::string& name) {
  return Run("lpadmin -h '" + socket_ + "' -p " + name + " -E -v cups-pdf:/ -P " + kPdfDriver);
}

bool PrivateCupsd::RejectJobs(const std::string& queue) {
  return Run("cupsreject -h '" + socket_ + "' " + queue);
}

bool PrivateCupsd::AwaitIdle() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    cups_job_t* jobs = nullptr;
    // Asks for active jobs of all queues and users. A failed query gives -1, which is not idle, so
    // it is tried again.
    const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(active, jobs);
    if (active == 0) return true;
    Pause();
  }
  return false;
}

std::vector<fs::path> PrivateCupsd::Pdfs() const {
  std::vector<fs::path> pdfs;
  for (const auto& entry : fs::recursive_directory_iterator(folder_ / "out")) {
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  }
  // Oldest first, by last write time.
  std::sort(pdfs.begin(), pdfs.end(), [](const fs::path& a, const fs::path& b) {
    return fs::last_write_time(a) < fs::last_write_time(b);
  });
  return pdfs;
}

}  // namespace vellomir::testing
