// The file system of Windows, through the C runtime's descriptors and the
// Windows calls where the runtime has none. System errors are mapped onto
// the error numbers the rest of the tool knows.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "base/file_system.h"

namespace shootout {

namespace {

// The error of the last runtime call, never 0: a call that failed without
// saying why failed for an input or output error.
int last_error() { return errno != 0 ? errno : EIO; }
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

int error_of(const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) return ENOENT;
  if (error == std::errc::permission_denied) return EACCES;
  return EIO;
}

int read_some(int fd, char* into, std::size_t size) {
  return ::_read(fd, into, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}

int open_file(const std::filesystem::path& path, int flags, int mode, FileHandle& out) {
  out = ::_wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
  return out >= 0 ? 0 : last_error();
}

int close_file(int fd) { return ::_close(fd) == 0 ? 0 : last_error(); }

// Opens a file that must be a regular one (a device name such as NUL or a
// pipe is refused).
int open_regular(const std::filesystem::path& path, int flags, int mode, FileHandle& out) {
  if (const int error = open_file(path, flags, mode, out); error != 0) return error;
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(out));
  if (GetFileType(handle) == FILE_TYPE_DISK) return 0;
  ::_close(out);
  out = -1;
  return kNotRegularFile;
}

// A FILETIME (100 ns since 1601) in nanoseconds since 1970.
std::int64_t nanoseconds(std::int64_t filetime) { return (filetime - 116444736000000000LL) * 100; }

int stamp_of_handle(HANDLE handle, FileStamp& out) {
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic;
  if (!GetFileInformationByHandle(handle, &info) ||
      !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
    return error_of_last_call();
  }
  out.device = info.dwVolumeSerialNumber;
  out.file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  out.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  out.modified = nanoseconds(basic.LastWriteTime.QuadPart);
  out.changed = nanoseconds(basic.ChangeTime.QuadPart);
  return 0;
}

std::int64_t now() {
  FILETIME time;
  GetSystemTimePreciseAsFileTime(&time);
  return nanoseconds((std::int64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

}  // namespace

PathInfo RealFileSystem::examine(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  PathInfo info;
  info.link = fs::is_symlink(fs::symlink_status(path, error));
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return {PathKind::not_found, ENOENT, info.link};
  if (error) return {PathKind::failed, error_of(error), info.link};
  info.kind = fs::is_regular_file(status) ? PathKind::file
              : fs::is_directory(status)  ? PathKind::folder
                                          : PathKind::other;
  return info;
}

int RealFileSystem::resolve(const std::filesystem::path& path, std::filesystem::path& out) {
  std::error_code error;
  out = std::filesystem::canonical(path, error);
  return error ? error_of(error) : 0;
}

int RealFileSystem::create_new(const std::filesystem::path& path, const std::filesystem::path* like,
                               FileHandle& out) {
  int mode = _S_IREAD | _S_IWRITE;
  struct _stat64 original;
  if (like != nullptr) {
    if (::_wstat64(like->c_str(), &original) == 0) {
      mode = original.st_mode & (_S_IREAD | _S_IWRITE);
    } else if (errno != ENOENT) {
      return last_error();
    }
  }
  return open_file(path, _O_WRONLY | _O_CREAT | _O_EXCL, mode, out);
}

int RealFileSystem::open_append(const std::filesystem::path& path, FileHandle& out) {
  return open_regular(path, _O_WRONLY | _O_APPEND | _O_CREAT, _S_IREAD | _S_IWRITE, out);
}

int RealFileSystem::write(FileHandle file, std::span<const std::string_view> pieces) {
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(piece.size(), 1u << 30));
      const int done = ::_write(file, piece.data(), chunk);
      if (done < 0) return last_error();
      piece.remove_prefix(static_cast<std::size_t>(done));
    }
  }
  return 0;
}

int RealFileSystem::sync(FileHandle file) { return ::_commit(file) == 0 ? 0 : last_error(); }

// Windows locks no folder by a call of its own: the lock is a named mutex
// whose name is the folder's identity (its volume and file index), so that
// every name of the folder, and nothing done to the files in it, meets the
// same lock. It ends when the handle is closed or the process ends (an
// abandoned mutex is taken over). A mutex has no shared mode: on Windows
// dry runs wait for each other too. The handle is carried as a FileHandle
// with kMutexTag set: handles are multiples of four, below 2^26, and the
// runtime's descriptors are small.
constexpr int kMutexTag = 1 << 30;

int RealFileSystem::lock_folder(const std::filesystem::path& folder, LockMode, bool wait,
                                FileHandle& out) {
  const HANDLE directory = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return error_of_last_call();
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(directory, &info);
  const int unknown = known ? 0 : error_of_last_call();
  CloseHandle(directory);
  if (!known) return unknown;
  const std::wstring id =
      std::to_wstring(info.dwVolumeSerialNumber) + L"-" +
      std::to_wstring((std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Global\\shootout-" + id).c_str());
  if (mutex == nullptr && GetLastError() == ERROR_ACCESS_DENIED) {
    mutex = CreateMutexW(nullptr, FALSE, (L"Local\\shootout-" + id).c_str());
  }
  if (mutex == nullptr) return error_of_last_call();
  switch (WaitForSingleObject(mutex, wait ? INFINITE : 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
      out = kMutexTag | static_cast<int>(reinterpret_cast<std::uintptr_t>(mutex) >> 2);
      return 0;
    case WAIT_TIMEOUT:
      CloseHandle(mutex);
      return kLockBusy;
    default:
      CloseHandle(mutex);
      return EIO;
  }
}

int RealFileSystem::rename_over(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  // Write-through: the rename is on disk when the call returns.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  return error_of_last_call();
}

int RealFileSystem::remove(const std::filesystem::path& path) {
  return ::_wunlink(path.c_str()) == 0 ? 0 : last_error();
}

// Renames are written through instead.
int RealFileSystem::sync_folder(const std::filesystem::path&) { return 0; }

int RealFileSystem::size_of(FileHandle file, std::uint64_t& out) {
  const long long size = ::_filelengthi64(file);
  if (size < 0) return last_error();
  out = static_cast<std::uint64_t>(size);
  return 0;
}

int RealFileSystem::truncate(FileHandle file, std::uint64_t size) {
  return ::_chsize_s(file, static_cast<long long>(size));
}

int RealFileSystem::link(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr)) return 0;
  switch (GetLastError()) {
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_INVALID_FUNCTION:  // a file system without hard links (FAT)
    case ERROR_NOT_SUPPORTED:
      return ENOTSUP;
    default:
      return error_of_last_call();
  }
}

int RealFileSystem::make_folder(const std::filesystem::path& path) {
  if (CreateDirectoryW(path.c_str(), nullptr)) return 0;
  return GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : error_of_last_call();
}

bool hold_closed_standard_descriptors() { return false; }

int RealFileSystem::stamp_of(const std::filesystem::path& path, FileStamp& out) {
  const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return error_of_last_call();
  const int error = stamp_of_handle(handle, out);
  CloseHandle(handle);
  return error;
}

int RealFileSystem::open_existing(const std::filesystem::path& path, FileHandle& out) {
  return open_file(path, _O_RDONLY, 0, out);
}

int RealFileSystem::close(FileHandle file) {
  if (file < 0 || (file & kMutexTag) == 0) return close_file(file);
  const HANDLE mutex =
      reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(file & ~kMutexTag) << 2);
  ReleaseMutex(mutex);
  return CloseHandle(mutex) ? 0 : error_of_last_call();
}

ReadResult RealFileSystem::read_file(const std::filesystem::path& path, std::uint64_t limit) {
  ReadResult out;
  FileHandle fd = -1;
  const std::int64_t began = now();
  if ((out.error = open_regular(path, _O_RDONLY, 0, fd)) != 0) return out;
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  FileStamp before;
  out.error = stamp_of_handle(handle, before);
  out.stamp = before;
  if (out.error == 0 && before.size > limit) out.error = kTooLarge;
  if (out.error == 0) {
    out.error =
        read_to_end(out.content, static_cast<long long>(before.size),
                    [&](char* into, std::size_t size) { return read_some(fd, into, size); });
  }
  // The stamp once the content is read: a save during the read shows as a
  // stamp other than the one before it.
  if (out.error == 0) out.error = stamp_of_handle(handle, out.stamp);
  if (out.error == 0) {
    out.changed_while_read = !(out.stamp == before);
    out.stamp_tells = stamp_tells_later_saves(out.stamp, began);
  }
  close_file(fd);  // read only: nothing is lost when its close fails
  return out;
}

}  // namespace shootout
