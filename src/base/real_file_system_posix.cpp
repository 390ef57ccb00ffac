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

long long regular_file_size(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return info.st_size;
}

int open_file(const std::filesystem::path& path, int flags, mode_t mode, FileHandle& out) {
  out = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  return out >= 0 ? 0 : last_error();
}

int close_file(int fd) { return ::close(fd) == 0 ? 0 : last_error(); }

PathKind kind_of(mode_t mode) {
  return S_ISREG(mode) ? PathKind::file : S_ISDIR(mode) ? PathKind::folder : PathKind::other;
}

}  // namespace

PathInfo RealFileSystem::examine(const std::filesystem::path& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    const int error = last_error();
    return {error == ENOENT ? PathKind::not_found : PathKind::failed, error, false};
  }
  if (!S_ISLNK(info.st_mode)) return {kind_of(info.st_mode), 0, false};
  if (::stat(path.c_str(), &info) != 0) {
    const int error = last_error();
    return {error == ENOENT ? PathKind::not_found : PathKind::failed, error, true};
  }
  return {kind_of(info.st_mode), 0, true};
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
  if (const int error = open_file(path, O_WRONLY | O_CREAT | O_EXCL, 0666, out); error != 0) {
    return error;
  }
  // A new version keeps the original's bits whatever the umask; anything
  // else takes what the umask allows.
  if (keep_mode && ::fchmod(out, original.st_mode & 07777) != 0) {
    const int error = last_error();
    ::close(out);
    ::unlink(path.c_str());
    out = -1;
    return error;
  }
  return 0;
}

int RealFileSystem::open_append(const std::filesystem::path& path, FileHandle& out) {
  return open_file(path, O_WRONLY | O_APPEND | O_CREAT, 0666, out);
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

int RealFileSystem::lock(FileHandle file) {
  while (::flock(file, LOCK_EX) != 0) {
    if (errno != EINTR) return last_error();
  }
  return 0;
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
  return ::mkdir(path.c_str(), 0777) == 0 ? 0 : last_error();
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

ReadResult RealFileSystem::read_file(const std::filesystem::path& path) {
  ReadResult out;
  FileHandle fd = -1;
  if ((out.error = open_existing(path, fd)) != 0) return out;
  out.error = read_to_end(out.content, regular_file_size(fd),
                          [&](char* into, std::size_t size) { return read_some(fd, into, size); });
  // The stamp once the content is read: a save during the read shows in it.
  struct stat info;
  if (out.error == 0) {
    if (::fstat(fd, &info) != 0) {
      out.error = last_error();
    } else {
      out.stamp = stamp_from(info);
      out.stamp_tells = stamp_tells_later_saves(out.stamp, now());
    }
  }
  close_file(fd);  // read only: nothing is lost when its close fails
  return out;
}

}  // namespace shootout
