// The file system of POSIX systems. Every call that fails answers with the
// system's error number.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace shootout {

namespace {

// The error of the last system call, never 0: a call that failed without
// saying why failed for an input or output error.
int last_error() { return errno != 0 ? errno : EIO; }

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp stamp_from(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim),
          nanoseconds(info.st_ctim)};
}

std::int64_t now() {
  timespec time{};
  ::clock_gettime(CLOCK_REALTIME, &time);
  return nanoseconds(time);
}

int read_some(int fd, char* into, std::size_t size) {
  for (;;) {
    const ssize_t done = ::read(fd, into, std::min<std::size_t>(size, 1u << 30));
    if (done >= 0 || errno != EINTR) return static_cast<int>(done);
  }
}

int open_file(const std::filesystem::path& path, int flags, mode_t mode, FileHandle& out) {
  out = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  return out >= 0 ? 0 : last_error();
}

int close_file(int fd) { return ::close(fd) == 0 ? 0 : last_error(); }

// Opens a file that must be a regular one. The open does not wait (a FIFO
// with no writer would hold it forever), and anything but a regular file is
// closed again and refused.
int open_regular(const std::filesystem::path& path, int flags, FileHandle& out, struct stat& info) {
  if (const int error = open_file(path, flags | O_NONBLOCK, 0666, out); error != 0) {
    // A FIFO without a reader, or a socket, cannot be opened for writing.
    const bool special = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    return error == ENXIO && special ? kNotRegularFile : error;
  }
  int error = ::fstat(out, &info) != 0 ? last_error() : S_ISREG(info.st_mode) ? 0 : kNotRegularFile;
  // A regular file reads and writes as if the flag were not there; it is
  // taken off all the same, so that the descriptor is a plain one.
  if (error == 0 && ::fcntl(out, F_SETFL, flags & O_APPEND) != 0) error = last_error();
  if (error != 0) {
    ::close(out);
    out = -1;
  }
  return error;
}

PathKind kind_of(mode_t mode) {
  return S_ISREG(mode) ? PathKind::file : S_ISDIR(mode) ? PathKind::folder : PathKind::other;
}

}  // namespace

namespace {

// Whether a path with this owner (from lstat) belongs to another user than
// the one running. Root takes the files of the folder's owner as its own.
bool others_own(const std::filesystem::path& path, const struct stat& info) {
  const uid_t me = ::geteuid();
  if (info.st_uid == me) return false;
  if (me != 0) return true;
  struct stat folder;
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
  return ::stat(parent.c_str(), &folder) != 0 || folder.st_uid != info.st_uid;
}

PathInfo path_info(const std::filesystem::path& path, const struct stat& own, PathKind kind) {
  return {kind, 0, S_ISLNK(own.st_mode), others_own(path, own),
          !S_ISLNK(own.st_mode) && (own.st_mode & S_IWOTH) != 0};
}

}  // namespace

PathInfo RealFileSystem::examine(const std::filesystem::path& path) {
  struct stat own, info;
  if (::lstat(path.c_str(), &own) != 0) {
    const int error = last_error();
    return {error == ENOENT ? PathKind::not_found : PathKind::failed, error};
  }
  if (!S_ISLNK(own.st_mode)) return path_info(path, own, kind_of(own.st_mode));
  if (::stat(path.c_str(), &info) != 0) {
    const int error = last_error();
    PathInfo out = path_info(path, own, error == ENOENT ? PathKind::not_found : PathKind::failed);
    out.error = error;
    return out;
  }
  return path_info(path, own, kind_of(info.st_mode));
}

int RealFileSystem::resolve(const std::filesystem::path& path, std::filesystem::path& out) {
  char* const resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return last_error();
  out = resolved;
  std::free(resolved);
  return 0;
}

int RealFileSystem::create_new(const std::filesystem::path& path, const std::filesystem::path* like,
                               FileHandle& out) {
  struct stat original;
  bool keep_mode = false;
  if (like != nullptr) {
    if (::stat(like->c_str(), &original) == 0) {
      keep_mode = true;
    } else if (errno != ENOENT) {
      return last_error();
    }
  }
  // From its first moment a new version is never more open than the file
  // it replaces: created with the original's bits, which the umask may only
  // narrow.
  const mode_t mode = keep_mode ? original.st_mode & 0777 : 0644;
  if (const int error = open_file(path, O_WRONLY | O_CREAT | O_EXCL, mode, out); error != 0) {
    return error;
  }
  // Then it takes the original's bits exactly, whatever the umask cut:
  // never more than the original's, which anyone who could read that file
  // could read already.
  struct stat created;
  if (keep_mode &&
      (::fstat(out, &created) != 0 || ((created.st_mode & 07777) != (original.st_mode & 07777) &&
                                       ::fchmod(out, original.st_mode & 07777) != 0))) {
    const int error = last_error();
    ::close(out);
    ::unlink(path.c_str());
    out = -1;
    return error;
  }
  return 0;
}

int RealFileSystem::open_append(const std::filesystem::path& path, FileHandle& out) {
  struct stat info;
  return open_regular(path, O_WRONLY | O_APPEND | O_CREAT, out, info);
}

int RealFileSystem::write(FileHandle file, std::span<const std::string_view> pieces) {
  std::vector<iovec> batch;
  batch.reserve(std::min<std::size_t>(pieces.size(), IOV_MAX));
  std::size_t next = 0;
  while (next < pieces.size() || !batch.empty()) {
    while (batch.size() < IOV_MAX && next < pieces.size()) {
      const std::string_view piece = pieces[next++];
      if (!piece.empty()) {
        batch.push_back({const_cast<char*>(piece.data()), piece.size()});
      }
    }
    if (batch.empty()) break;
    const ssize_t done = ::writev(file, batch.data(), static_cast<int>(batch.size()));
    if (done < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // Drop what was written, keeping the rest of a piece written in part.
    std::size_t left = static_cast<std::size_t>(done), whole = 0;
    while (whole < batch.size() && batch[whole].iov_len <= left) {
      left -= batch[whole++].iov_len;
    }
    batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(whole));
    if (!batch.empty()) {
      batch[0].iov_base = static_cast<char*>(batch[0].iov_base) + left;
      batch[0].iov_len -= left;
    }
  }
  return 0;
}

int RealFileSystem::sync(FileHandle file) { return ::fsync(file) == 0 ? 0 : last_error(); }

int RealFileSystem::lock_folder(const std::filesystem::path& folder, LockMode mode, bool wait,
                                FileHandle& out) {
  const int operation = (mode == LockMode::shared ? LOCK_SH : LOCK_EX) | (wait ? 0 : LOCK_NB);
  for (;;) {
    if (const int error = open_file(folder, O_RDONLY | O_DIRECTORY, 0, out); error != 0) {
      return error;
    }
    int error = 0;
    while (::flock(out, operation) != 0) {
      if (errno == EINTR) continue;
      error = errno == EWOULDBLOCK ? kLockBusy : last_error();
      break;
    }
    // The folder locked must still be the one at the path: one renamed away
    // meanwhile leaves another (or none) in its place.
    struct stat held, now;
    if (error == 0 && ::fstat(out, &held) != 0) error = last_error();
    if (error == 0 && ::stat(folder.c_str(), &now) != 0) error = last_error();
    if (error == 0 && (held.st_dev != now.st_dev || held.st_ino != now.st_ino)) {
      ::close(out);
      continue;
    }
    if (error != 0) {
      ::close(out);
      out = -1;
    }
    return error;
  }
}

int RealFileSystem::rename_over(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : last_error();
}

int RealFileSystem::remove(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : last_error();
}

int RealFileSystem::sync_folder(const std::filesystem::path& folder) {
  FileHandle fd = -1;
  if (const int error = open_file(folder, O_RDONLY | O_DIRECTORY, 0, fd); error != 0) return error;
  int error = ::fsync(fd) == 0 ? 0 : last_error();
  if (::close(fd) != 0 && error == 0) error = last_error();
  return error;
}

int RealFileSystem::size_of(FileHandle file, std::uint64_t& out) {
  struct stat info;
  if (::fstat(file, &info) != 0) return last_error();
  out = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

int RealFileSystem::truncate(FileHandle file, std::uint64_t size) {
  while (::ftruncate(file, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return last_error();
  }
  return 0;
}

int RealFileSystem::link(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::link(from.c_str(), to.c_str()) == 0 ? 0 : last_error();
}

int RealFileSystem::make_folder(const std::filesystem::path& path) {
  return ::mkdir(path.c_str(), 0755) == 0 ? 0 : last_error();
}

bool hold_closed_standard_descriptors() {
  bool output_closed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    output_closed = output_closed || fd == 1;
    // The lowest free descriptor is taken: this one, as those below are open.
    ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
  return output_closed;
}

int RealFileSystem::stamp_of(const std::filesystem::path& path, FileStamp& out) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return last_error();
  out = stamp_from(info);
  return 0;
}

int RealFileSystem::open_existing(const std::filesystem::path& path, FileHandle& out) {
  return open_file(path, O_RDONLY, 0, out);
}

int RealFileSystem::close(FileHandle file) { return close_file(file); }

ReadResult RealFileSystem::read_file(const std::filesystem::path& path, std::uint64_t limit) {
  ReadResult out;
  FileHandle fd = -1;
  struct stat before;
  const std::int64_t began = now();
  if ((out.error = open_regular(path, O_RDONLY, fd, before)) != 0) return out;
  out.stamp = stamp_from(before);
  if (out.stamp.size > limit) {
    out.error = kTooLarge;
  } else {
    out.error = read_to_end(out.content, before.st_size, [&](char* into, std::size_t size) {
      return read_some(fd, into, size);
    });
  }
  // The stamp once the content is read: a save during the read shows as a
  // stamp other than the one before it.
  struct stat after;
  if (out.error == 0) {
    if (::fstat(fd, &after) != 0) {
      out.error = last_error();
    } else {
      out.stamp = stamp_from(after);
      out.changed_while_read = !(out.stamp == stamp_from(before));
      out.stamp_tells = stamp_tells_later_saves(out.stamp, began);
    }
  }
  close_file(fd);  // read only: nothing is lost when its close fails
  return out;
}

}  // namespace shootout
