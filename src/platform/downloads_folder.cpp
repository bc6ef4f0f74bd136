/*
 * Places a finished file into a folder without overwriting or following anything already there.
 * placeWithoutReplacing opens the folder once and walks the numberedName candidates. For each
 * candidate it first tries renameat2 with RENAME_NOREPLACE. Once that is reported unsupported, it
 * creates the name with O_EXCL and copies into it for the rest of the search. A taken name moves
 * on to the next number, and any other failure ends the search. makeStaging makes a mkdtemp folder
 * inside the target.
 */
#include "platform/downloads_folder.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vellora::downloadsFolder {
namespace {

namespace fs = std::filesystem;

// More copies of one name than anyone keeps; past it the download fails.
constexpr int maxNumber = 10000;

// Reads errno, so it must run before anything else can change it.
std::string failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A file descriptor closed when it goes.
struct Descriptor {
  int fd;
  explicit Descriptor(int opened) : fd(opened) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

bool copyAll(int from, int to) {
  std::vector<char> buffer(1 << 16);
  while (true) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept fewer bytes than asked, so this loops until the whole chunk is out and
    // retries on EINTR.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno != EINTR) return false;
      if (put > 0) done += put;
    }
  }
}

enum class Placed { done, taken, unsupported, failed };

// Where the file system cannot rename without replacing: a new file that
// only this call can have created, filled with a copy.
Placed copyExclusively(const fs::path& file, int folder, const std::string& name) {
  const Descriptor from(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (from.fd < 0) return Placed::failed;
  const Descriptor to(
      ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (to.fd < 0) return errno == EEXIST ? Placed::taken : Placed::failed;
  if (!copyAll(from.fd, to.fd) || ::fsync(to.fd) != 0) {
    ::unlinkat(folder, name.c_str(), 0);  // ours: made above
    return Placed::failed;
  }
  ::unlink(file.c_str());
  return Placed::done;
}

Placed renameExclusively(const fs::path& file, int folder, const std::string& name) {
  if (::renameat2(AT_FDCWD, file.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) {
    return Placed::done;
  }
  if (errno == EEXIST) return Placed::taken;
  // These errors mean the kernel or file system lacks RENAME_NOREPLACE; the caller then copies
  // instead.
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return Placed::unsupported;
  return Placed::failed;
}

}  // namespace

std::string numberedName(std::string_view name, int n) {
  // Example: ("report.pdf", 3) gives "report" + " 3" + ".pdf" = "report 3.pdf"; "archive.tar.gz"
  // with 2 gives "archive.tar 2.gz", since only the last extension is split off.
  if (n <= 1) return std::string(name);
  const fs::path plain(name);
  return plain.stem().string() + " " + std::to_string(n) + plain.extension().string();
}

Result<fs::path> makeStaging(const fs::path& folder) {
  // mkdtemp fills in the six X's in the buffer itself and creates the folder with mode 0700.
  std::string pattern = (folder / ".vellora-download-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return Error{failure("no staging folder")};
  return fs::path(pattern);
}

Result<fs::path> placeWithoutReplacing(const fs::path& file, const fs::path& folder,
                                       std::string_view name) {
  // Every candidate is created relative to this one descriptor, even if the path is later
  // redirected.
  const Descriptor target(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (target.fd < 0) return Error{failure("cannot open the folder")};
  // Once the rename is unsupported, it stays off, and later candidates go straight to the copy.
  bool canRename = true;
  for (int n = 1; n <= maxNumber; ++n) {
    const std::string candidate = numberedName(name, n);
    Placed placed = canRename ? renameExclusively(file, target.fd, candidate) : Placed::unsupported;
    if (placed == Placed::unsupported) {
      canRename = false;
      placed = copyExclusively(file, target.fd, candidate);
    }
    if (placed == Placed::done) return folder / candidate;
    // Only a taken name lets the loop continue.
    if (placed == Placed::failed) return Error{failure("cannot place the file")};
  }
  return Error{"every name for the file is taken"};
}

}  // namespace vellora::downloadsFolder
