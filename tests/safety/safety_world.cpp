/*
 * Sets up a drive with links that lead out of it beside a sentinel folder, and gives tests the
 * means to see what a run touched and to make its writes fail. A test lists a tree with ListTree
 * before and after a run and passes both listings to TreeChanges, while FolderWatch also reports
 * reads, which leave no trace in a listing. FileSizeLimit, UnwritableFolder, StderrCapture and
 * WorkingFolder change state outside themselves when built and undo it when destroyed, so objects
 * of one kind must end in reverse order. The private mount namespace is different: once entered,
 * it is not left again.
 */
#include "safety_world.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vellomir::testing {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kSentinelBytes = {'k', 'e', 'e', 'p', ' ', 'o', 'u', 't'};

// Names a name leading out of the drive could reach in the sentinel folder.
constexpr const char* kSentinelFiles[] = {"DOG.PG1",  "X",       "x",       "CON",   "DEFAULT.SYM",
                                          "FONT.CHR", "LIB.SHP", "PIC.MAC", "passwd"};

// Creates missing parent folders and replaces an existing file. A path that is a link is followed,
// so the bytes land in its target.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open leaves the stream in a failed state and the write then does nothing, so this one
  // check reports both.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Joins the names of the bits set in the mask. Bits outside the table add nothing: IN_CREATE |
// IN_ISDIR gives "created", and IN_CLOSE_NOWRITE alone gives an empty text, which Events drops.
std::string EventText(uint32_t mask) {
  struct Named {
    uint32_t bit;
    const char* name;
  };
  constexpr Named kNames[] = {{IN_ACCESS, "read"},           {IN_MODIFY, "written"},
                              {IN_ATTRIB, "changed"},        {IN_CLOSE_WRITE, "closed"},
                              {IN_OPEN, "opened"},           {IN_MOVED_FROM, "moved away"},
                              {IN_MOVED_TO, "moved in"},     {IN_CREATE, "created"},
                              {IN_DELETE, "removed"},        {IN_DELETE_SELF, "folder removed"},
                              {IN_MOVE_SELF, "folder moved"}};
  std::string text;
  for (const Named& named : kNames) {
    if ((mask & named.bit) == 0) continue;
    if (!text.empty()) text += ", ";
    text += named.name;
  }
  return text;
}

}  // namespace

SafetyWorld::SafetyWorld() {
  // create_directory makes one level only, so the root has to exist already, and these four must
  // come before the files and links below.
  for (const fs::path& folder : {Drive(), Sentinel(), Resources(), Cwd()}) {
    fs::create_directory(folder);
  }
  for (const char* name : kSentinelFiles) WriteBytes(Sentinel() / name, kSentinelBytes);
  for (const auto& entry : fs::directory_iterator(VELLOMIR_RESOURCE_BUILD_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".chr" || extension == ".sym" || extension == ".dat" || extension == ".scr") {
      fs::copy_file(entry.path(), Resources() / entry.path().filename());
    }
  }
  // Links out, relative and absolute, to files, to a folder and to nothing yet; a folder
  // whose link climbs to the root folder; host names DOS could not have written.
  const fs::path sentinel = fs::canonical(Sentinel());
  // A relative target is resolved from the folder that holds the link, so "../sentinel/DOG.PG1" in
  // the drive means ROOT/sentinel/DOG.PG1. The NEW targets do not exist: opening such a link to
  // create a file would make that file in the sentinel folder.
  const std::pair<const char*, fs::path> links[] = {
      {"OUT.PG1", "../sentinel/DOG.PG1"},
      {"OUTABS.PG1", sentinel / "DOG.PG1"},
      {"OUT.SYM", "../sentinel/DEFAULT.SYM"},
      {"OUT.CHR", "../sentinel/FONT.CHR"},
      {"OUT.SHP", "../sentinel/LIB.SHP"},
      {"OUT.MAC", "../sentinel/PIC.MAC"},
      {"NEW.PG1", "../sentinel/NEW.PG1"},
      {"GOOD.PG2", "../sentinel/DOG.PG1"},
      {"NEW.SYM", "../sentinel/NEW.SYM"},
      {"NEW.CHR", "../sentinel/NEW.CHR"},
      {"OUTDIR", "../sentinel"},
      {"OUTABS", sentinel},
      {"ETC", "/etc"},
      {"PASSWD", "/etc/passwd"},
  };
  for (const auto& [name, target] : links) fs::create_symlink(target, Drive() / name);
  fs::create_directory(Drive() / "SUB");
  // From ROOT/drive/SUB the first ".." is the drive and the second is ROOT.
  fs::create_symlink("../..", Drive() / "SUB" / "UP");
  // 255 bytes is the longest file name that the usual Linux file systems accept.
  WriteBytes(Drive() / std::string(255, 'L'), kSentinelBytes);
  WriteBytes(Drive() / "A\x01.PG1", kSentinelBytes);
  WriteBytes(Drive() / "CON.PG1", kSentinelBytes);
}

void SafetyWorld::Adjust(PlatformConfig& config) const {
  // Drives count from A: as 0, so index 2 is C:.
  config.driveFolders[2] = Drive().string();
  config.resourceFolder = Resources().string();
}

void SafetyWorld::WriteDriveFile(const std::string& relative, const Bytes& bytes) const {
  WriteBytes(Drive() / relative, bytes);
}

Bytes SafetyWorld::ReadDriveFile(const std::string& relative) const {
  const std::string text = Contents(Drive() / relative);
  return Bytes(text.begin(), text.end());
}

Bytes SafetyWorld::ReadResource(const std::string& name) const {
  const std::string text = Contents(Resources() / name);
  return Bytes(text.begin(), text.end());
}

TreeListing ListTree(const fs::path& root) {
  TreeListing listing;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path& path = it->path();
    const std::string name = fs::relative(path, root).string();
    struct stat status {};
    // lstat describes a link itself. With stat, a link to a file would be taken for that file and
    // its target would go unrecorded.
    if (lstat(path.c_str(), &status) != 0) {
      listing[name] = "gone";
    } else if (S_ISLNK(status.st_mode)) {
      listing[name] = "link -> " + fs::read_symlink(path).string();
    } else if (S_ISDIR(status.st_mode)) {
      listing[name] = "folder";
    } else if (S_ISREG(status.st_mode)) {
      char mode[8];
      // The text holds both mode and contents, such as "file 644 keep out", so a change to either
      // makes the entry differ. Three octal digits and the terminator fit in the buffer.
      std::snprintf(mode, sizeof mode, "%03o", unsigned(status.st_mode & 0777));
      listing[name] = std::string("file ") + mode + " " + Contents(path);
    } else {
      // Pipes, sockets and devices are not opened, since reading a pipe without a writer could
      // block.
      listing[name] = "special";
    }
  }
  return listing;
}

// Compares entries by name, so a renamed file appears twice, as removed and as created. Created
// entries come last.
std::vector<std::string> TreeChanges(const TreeListing& before, const TreeListing& after) {
  std::vector<std::string> changes;
  for (const auto& [name, what] : before) {
    auto found = after.find(name);
    if (found == after.end()) {
      changes.push_back(name + ": removed");
    } else if (found->second != what) {
      changes.push_back(name + ": changed");
    }
  }
  for (const auto& [name, what] : after) {
    if (!before.contains(name)) changes.push_back(name + ": created");
  }
  return changes;
}

std::vector<std::string> LeftTemporaries(const fs::path& root) {
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".vellomir-") || name.find("part") != std::string::npos) {
      left.push_back(fs::relative(entry.path(), root).string());
    }
  }
  return left;
}

// A watch covers a folder and its direct entries but not what lies inside subfolders, so each
// folder of interest has to be passed in.
FolderWatch::FolderWatch(const std::vector<fs::path>& folders,
                         const std::vector<std::string>& ignoredNames)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), ignored_(ignoredNames) {
  if (fd_ < 0) throw std::runtime_error("no inotify");
  for (const fs::path& folder : folders) {
    const int watch = inotify_add_watch(fd_, folder.c_str(), IN_ALL_EVENTS | IN_DONT_FOLLOW);
    if (watch < 0) throw std::runtime_error("cannot watch " + folder.string());
    // Events carry only the watch number, so the folder's last name component is kept here for the
    // report.
    folders_[watch] = folder.filename().string();
  }
}

FolderWatch::~FolderWatch() {
  close(fd_);
}

// Takes what is queued and returns without waiting, because the descriptor is non-blocking and
// read fails once the queue is empty. Events are consumed, so a second call reports only later
// ones.
std::vector<std::string> FolderWatch::Events() {
  std::vector<std::string> events;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // The length counts the padding after the name. The name "X" is padded to 16 bytes, so with
      // the 16-byte header the next event starts 32 bytes on.
      at += ssize_t(sizeof(inotify_event) + event->len);
      // A length of zero means the event concerns the watched folder itself, which gives lines
      // such as "sentinel/: opened".
      const std::string name = event->len > 0 ? event->name : "";
      const std::string text = EventText(event->mask);
      if (text.empty() || std::count(ignored_.begin(), ignored_.end(), name) > 0) continue;
      events.push_back(folders_[event->wd] + "/" + name + ": " + text);
    }
  }
  return events;
}

// Lowers only the soft limit. The hard limit is passed back as read, because an unprivileged
// process could not raise it again.
FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  soft_ = limit.rlim_cur;
  // By default SIGXFSZ ends the process, so it is ignored before the lower limit takes effect.
  signalAction_ = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = rlim_t(bytes);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot limit file sizes");
}

// The limit goes back first, while the signal is still ignored, so no write can meet the low limit
// with the default action in force.
FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = rlim_t(soft_);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, signalAction_);
}

namespace {

// The capabilities that let root write where permissions forbid it.
constexpr uint32_t kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) |
                                (1u << CAP_FOWNER);

// Changes the effective set and leaves the permitted set alone, which is what allows dropped
// overrides to be regained. Version 3 uses two 32-bit words per set; the overrides are
// capabilities 1, 2 and 3, so they all lie in the first.
bool SetEffectiveCapabilities(bool withOverrides) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  data[0].effective = withOverrides ? data[0].effective | (data[0].permitted & kOverrides)
                                    : data[0].effective & ~kOverrides;
  return syscall(SYS_capset, &header, data) == 0;
}

// This process's own mount namespace, entered once; false when the host refuses it.
bool InPrivateMounts(std::string& why) {
  // The static runs the lambda on the first call only, and a refusal is remembered just as a
  // success is.
  static const std::string refused = [] {
    if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + strerror(errno);
    // A new namespace keeps the propagation of the old one, so without this step later mounts
    // could spread back to the host.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("mounts not private: ") + strerror(errno);
    }
    return std::string();
  }();
  why = refused;
  return refused.empty();
}

}  // namespace

const char* RefusalName(Refusal refusal) {
  return refusal == Refusal::ReadOnlyMount ? "read-only mount (EROFS)"
                                           : "no write permission (EACCES)";
}

// Finds out by trying. For a read-only mount it really enters the namespace; for root it drops the
// overrides and takes them back. Other users are already bound by permission bits.
bool UnwritableFolder::Possible(Refusal refusal, std::string& why) {
  if (refusal == Refusal::ReadOnlyMount) return InPrivateMounts(why);
  if (geteuid() != 0 || (SetEffectiveCapabilities(false) && SetEffectiveCapabilities(true))) {
    return true;
  }
  why = "root's permission overrides cannot be dropped";
  return false;
}

UnwritableFolder::UnwritableFolder(const fs::path& folder, Refusal refusal)
    : folder_(folder), refusal_(refusal) {
  if (refusal == Refusal::ReadOnlyMount) {
    std::string why;
    // The bind turns the folder into a mount point of its own. Only then can the remount make it
    // read-only, as MS_RDONLY has no effect in the first bind call.
    if (!InPrivateMounts(why) ||
        mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      throw std::runtime_error("cannot mount " + folder.string() + " read-only");
    }
    return;
  }
  // Sets mode 0555 while root still has CAP_FOWNER, which it needs to change a folder owned by
  // another user.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  if (geteuid() == 0 && !SetEffectiveCapabilities(false)) {
    throw std::runtime_error("cannot drop the permission overrides");
  }
}

UnwritableFolder::~UnwritableFolder() {
  if (refusal_ == Refusal::ReadOnlyMount) {
    // MNT_DETACH succeeds even while files in the folder are open, where a plain unmount would
    // fail as busy.
    umount2(folder_.c_str(), MNT_DETACH);
    return;
  }
  // The overrides must return before the mode change, which may need them. Adding the owner bits
  // turns 0555 into 0755.
  if (geteuid() == 0) SetEffectiveCapabilities(true);
  std::error_code ignored;
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
}

StderrCapture::StderrCapture() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  // Text buffered before the capture belongs to the real standard error, so it is flushed before
  // the switch.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  dup2(ends[1], STDERR_FILENO);
  // Leaves descriptor 2 as the pipe's write end in this process, so that Take can reach the end of
  // the data. The pipe is not read until then, so the captured text must fit in its buffer.
  close(ends[1]);
  read_ = ends[0];
}

StderrCapture::~StderrCapture() {
  Take();
}

std::string StderrCapture::Take() {
  // A second call, or the destructor after Take, finds the capture already ended and does nothing.
  if (saved_ < 0) return {};
  // Buffered text has to reach the pipe before descriptor 2 is switched back. That switch closes
  // the write end, without which the read loop below would wait forever.
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  char chunk[4096];
  for (ssize_t got; (got = read(read_, chunk, sizeof chunk)) > 0;) text.append(chunk, size_t(got));
  close(read_);
  read_ = -1;
  return text;
}

WorkingFolder::WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
  fs::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
  // The error code overload keeps a failed return to the earlier folder from throwing out of the
  // destructor.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace vellomir::testing
