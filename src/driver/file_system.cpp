/*
 * Carries out the file operations the header declares, once with the Windows wide-character
 * runtime and Win32 calls and once with POSIX calls, plus one reader shared by both. Every
 * operation that can fail hands back a system error number, and Windows errors are first turned
 * into errno values so callers test the same numbers everywhere. NewFile keeps `fd_`, `error_`,
 * `created_` and `keep_` across its calls: the constructor creates the file, write() appends,
 * finish() syncs and closes, and the destructor removes the file unless keep() was called. After
 * the first failure, every later write() and finish() returns false.
 */
#include "driver/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace shootout {

WholeFile read_whole_file(const std::filesystem::path& path) {
  WholeFile out;
  const OpenFile file(open_file(path, "rb"));
  if (!file) return out;
  out.opened = true;
  // The room is one byte more than the size, so that a file read whole in
  // one call is seen to have ended.
  const long long size = regular_file_size(file.get());
  FileBytes& bytes = out.content;
  // Worked example: a 100-byte file gets room for 101 bytes, fread returns 100, which is less than
  // 101, and one call is enough. A size of 0, or -1 for a pipe or device, starts with 4096 bytes
  // instead.
  bytes = FileBytes::room_for(size > 0 ? static_cast<std::size_t>(size) + 1 : 4096);
  for (;;) {
    const std::size_t room = bytes.free_size();
    const std::size_t read = std::fread(bytes.free_room(), 1, room, file.get());
    bytes.use(read);
    // A short read means end of file or an error; ferror tells them apart below. A full read grows
    // the room and reads again, so a file that grew after its size was taken is still read to its
    // end.
    if (read < room) break;
    bytes.grow();
  }
  // A stream error can leave errno at zero, so EIO is reported then and `error` is never 0 after a
  // failed read.
  if (std::ferror(file.get())) out.error = errno != 0 ? errno : EIO;
  return out;
}

#if defined(_WIN32)

namespace {
// Any Win32 error not listed here becomes EIO.
int error_of_last_call() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}
}  // namespace

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
  // Mode letters are ASCII, so widening each char by value gives the mode _wfopen expects.
  const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return ::_wfopen(path.c_str(), wide_mode.c_str());
}

long long regular_file_size(std::FILE* file) {
  struct _stat64 info;
  if (::_fstat64(::_fileno(file), &info) != 0 || (info.st_mode & _S_IFREG) == 0) return -1;
  return info.st_size;
}

int sync_file(std::FILE* file) {
  // The stream's buffer must reach the system before the disk sync, or buffered bytes would be
  // left out of it.
  if (std::fflush(file) != 0) return errno != 0 ? errno : EIO;
  return ::_commit(::_fileno(file)) == 0 ? 0 : errno;
}

int remove_file(const std::filesystem::path& path) {
  if (::_wunlink(path.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

int replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Write-through: the rename is on disk when the call returns.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  return error_of_last_call();
}

int sync_folder(const std::filesystem::path&) { return 0; }

// No descriptor is replaced on Windows, so standard output is never reported as closed.
bool hold_closed_standard_descriptors() { return false; }

int lock_exclusive(std::FILE* file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
  OVERLAPPED whole{};
  // The zeroed OVERLAPPED starts the range at offset 0 and MAXDWORD in both halves spans the
  // largest length, so the whole file is locked however far it grows; without
  // LOCKFILE_FAIL_IMMEDIATELY the call waits.
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) return 0;
  return error_of_last_call();
}

NewFile::NewFile(std::filesystem::path path, const std::filesystem::path& like)
    : path_(std::move(path)) {
  struct _stat64 original;
  const int mode = ::_wstat64(like.c_str(), &original) == 0
                       ? original.st_mode & (_S_IREAD | _S_IWRITE)
                       : _S_IREAD | _S_IWRITE;
  // _O_EXCL fails when the name already exists, so no existing file is ever truncated;
  // _O_NOINHERIT keeps the handle out of child processes.
  fd_ = ::_wopen(path_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, mode);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  // Set only once the file exists, so the destructor never removes a file this object did not
  // create.
  created_ = true;
}

NewFile::~NewFile() {
  if (fd_ >= 0) ::_close(fd_);
  if (created_ && !keep_) ::_wunlink(path_.c_str());
}

bool NewFile::write(std::span<const std::string_view> pieces) {
  if (error_ != 0 || fd_ < 0) return false;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      // _write takes an unsigned count, so pieces over 1 GiB go out in 1 GiB chunks, and a short
      // write loops on the rest.
      const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(piece.size(), 1u << 30));
      const int done = ::_write(fd_, piece.data(), chunk);
      if (done < 0) {
        error_ = errno;
        return false;
      }
      piece.remove_prefix(static_cast<std::size_t>(done));
    }
  }
  return true;
}

bool NewFile::finish() {
  if (error_ != 0 || fd_ < 0) return false;
  // A failed commit is recorded, but the descriptor is still closed; the first error is the one
  // kept.
  if (::_commit(fd_) != 0) error_ = errno;
  if (::_close(fd_) != 0 && error_ == 0) error_ = errno;
  // From here on the destructor does not close again, and any write() or finish() is refused.
  fd_ = -1;
  return error_ == 0;
}

#else

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

long long regular_file_size(std::FILE* file) {
  struct stat info;
  if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return info.st_size;
}

int sync_file(std::FILE* file) {
  if (std::fflush(file) != 0) return errno != 0 ? errno : EIO;
  return ::fsync(::fileno(file)) == 0 ? 0 : errno;
}

int remove_file(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

int replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  // On POSIX, rename replaces an existing `to` in one step.
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int sync_folder(const std::filesystem::path& folder) {
  // The folder is opened only to get a descriptor that fsync accepts; O_DIRECTORY fails when the
  // path is not a folder.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

bool hold_closed_standard_descriptors() {
  bool output_closed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    // Only EBADF means the descriptor is closed; an open one, or any other error, is left alone.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    output_closed = output_closed || fd == 1;
    // The lowest free descriptor is taken: this one, as those below are open.
    ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
  return output_closed;
}

int lock_exclusive(std::FILE* file) {
  // A signal that interrupts the wait makes flock fail with EINTR, so the lock is asked for again
  // rather than failing.
  while (::flock(::fileno(file), LOCK_EX) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

NewFile::NewFile(std::filesystem::path path, const std::filesystem::path& like)
    : path_(std::move(path)) {
  struct stat original;
  // 07777 also keeps the setuid, setgid and sticky bits; 0666 is used when `like` cannot be
  // examined.
  const mode_t mode = ::stat(like.c_str(), &original) == 0 ? original.st_mode & 07777 : 0666;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  created_ = true;
  // The process's mask must not narrow the original's bits.
  if (::fchmod(fd_, mode) != 0) error_ = errno;
}

NewFile::~NewFile() {
  if (fd_ >= 0) ::close(fd_);
  if (created_ && !keep_) ::unlink(path_.c_str());
}

bool NewFile::write(std::span<const std::string_view> pieces) {
  if (error_ != 0 || fd_ < 0) return false;
  std::vector<iovec> batch;
  // writev takes at most IOV_MAX entries per call, so the batch never holds more.
  batch.reserve(std::min<std::size_t>(pieces.size(), IOV_MAX));
  std::size_t next = 0;
  // The loop runs while pieces remain to be batched or a written-in-part batch still holds bytes.
  while (next < pieces.size() || !batch.empty()) {
    while (batch.size() < IOV_MAX && next < pieces.size()) {
      const std::string_view piece = pieces[next++];
      // Empty pieces are skipped so that they take no entry.
      if (!piece.empty()) {
        batch.push_back({const_cast<char*>(piece.data()), piece.size()});
      }
    }
    if (batch.empty()) break;
    const ssize_t done = ::writev(fd_, batch.data(), static_cast<int>(batch.size()));
    if (done < 0) {
      // An interrupted writev is retried with the batch unchanged.
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    // Drop what was written, keeping the rest of a piece written in part.
    std::size_t left = static_cast<std::size_t>(done), whole = 0;
    // Example: entries of 5, 10 and 7 bytes with 12 written: the 5-byte entry is dropped, leaving
    // 7; the 10-byte entry then starts 7 bytes further on with 3 left.
    while (whole < batch.size() && batch[whole].iov_len <= left) {
      left -= batch[whole++].iov_len;
    }
    batch.erase(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(whole));
    if (!batch.empty()) {
      batch[0].iov_base = static_cast<char*>(batch[0].iov_base) + left;
      batch[0].iov_len -= left;
    }
  }
  return true;
}

bool NewFile::finish() {
  if (error_ != 0 || fd_ < 0) return false;
  if (::fsync(fd_) != 0) error_ = errno;
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  return error_ == 0;
}

#endif

}  // namespace shootout
