#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "base/file_bytes.h"
#include "base/file_stamp.h"

namespace shootout {

// Every file operation of the tool goes through this interface, so that
// each caller tells "it is not there" from "it could not be looked at", and
// tests can make any operation on any path fail. Operations answer with an
// error number: 0 when done, kNotFound when the path (or a folder on the
// way to it) is not there, any other value for an error with that reason.
// Nothing here throws.
inline constexpr int kNotFound = ENOENT;
// The path leads to something that is not a regular file (a FIFO, a device,
// a socket, a folder where a file was asked for): it is refused without
// waiting on it. Not a system error number; error_reason tells it.
inline constexpr int kNotRegularFile = -1;
// A file larger than the reader's limit, refused before it is read.
inline constexpr int kTooLarge = EFBIG;
// A lock another process holds, where the caller would not wait.
inline constexpr int kLockBusy = EWOULDBLOCK;

// The reason an error number stands for, as a person reads it.
std::string error_reason(int error);

// A file opened by the file system; negative: none.
using FileHandle = int;

// A whole file's content, or why it could not be read. With the content:
// the file's stamp when the read ended, whether the stamp changed while the
// file was read (another program saved it meanwhile: the content may be
// part old, part new), and whether a save after the read began is sure to
// change the stamp (stamp_tells_later_saves, from the time the read began);
// where it is not, only the content tells. For kTooLarge, the stamp holds
// the file's size.
struct ReadResult {
  int error = 0;
  FileBytes content;
  FileStamp stamp;
  bool changed_while_read = false;
  bool stamp_tells = false;
};

// No limit on the size of a file read.
inline constexpr std::uint64_t kAnySize = UINT64_MAX;

enum class PathKind { not_found, file, folder, other, failed };

// What a path leads to. `error` is set for not_found and failed only;
// `link` tells whether the path itself is a symbolic link. Of the path
// itself (a link, not what it leads to): `others_own`, it belongs to
// another user than the one running (root takes the files of the folder's
// owner as its own); `others_write`, users other than its owner and group
// may write it (never for a link). Such a file may have been planted to
// steer what the tool renames, cuts or truncates. Both are false where the
// system has no owners of that kind (Windows).
struct PathInfo {
  PathKind kind = PathKind::failed;
  int error = 0;
  bool link = false;
  bool others_own = false;
  bool others_write = false;
};

enum class LockMode { shared, exclusive };

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Reads the file to its end, whatever size it has when it is opened; a
  // file larger than `limit` when it is opened is not read (kTooLarge), nor
  // one that is not a regular file (kNotRegularFile), which is opened so
  // that the open itself cannot wait.
  virtual ReadResult read_file(const std::filesystem::path& path, std::uint64_t limit) = 0;
  ReadResult read_file(const std::filesystem::path& path) { return read_file(path, kAnySize); }
  // Examines what the path leads to, following links.
  virtual PathInfo examine(const std::filesystem::path& path) = 0;
  // The absolute path with every link resolved.
  virtual int resolve(const std::filesystem::path& path, std::filesystem::path& out) = 0;
  // The stamp of the file the path leads to, following links.
  virtual int stamp_of(const std::filesystem::path& path, FileStamp& out) = 0;

  // Creates `path`, which must not exist yet, for writing. It takes the
  // permission bits of `like` where `like` is given and exists, from its
  // first moment never wider than those; otherwise those the process's
  // umask allows of read and write for all and write for the owner alone,
  // so that nobody else can steer a file the tool made.
  virtual int create_new(const std::filesystem::path& path, const std::filesystem::path* like,
                         FileHandle& out) = 0;
  // Opens a file for appending, creating it (as the umask allows) when it
  // is not there; kNotRegularFile, without waiting, for anything but a
  // regular file.
  virtual int open_append(const std::filesystem::path& path, FileHandle& out) = 0;
  // Opens an existing file for reading only.
  virtual int open_existing(const std::filesystem::path& path, FileHandle& out) = 0;
  // Writes the pieces, in order, at the file's end.
  virtual int write(FileHandle file, std::span<const std::string_view> pieces) = 0;
  // Makes what was written durable.
  virtual int sync(FileHandle file) = 0;
  // Locks the folder itself (the folder, not a file in it, so that no
  // tidying of its files breaks the lock), shared or exclusive, waiting
  // while another process holds it in a mode that excludes this one, or
  // answering kLockBusy at once where `wait` is false. The lock is checked
  // to be on the folder still at the path once taken (taken again
  // otherwise), and ends when `out` is closed or the process ends.
  virtual int lock_folder(const std::filesystem::path& folder, LockMode mode, bool wait,
                          FileHandle& out) = 0;
  virtual int close(FileHandle file) = 0;

  // Renames `from` over `to` in one step: `to` is then wholly the old or
  // wholly the new file.
  virtual int rename_over(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int remove(const std::filesystem::path& path) = 0;
  // Makes the folder's entries (created, renamed, removed files) durable.
  virtual int sync_folder(const std::filesystem::path& folder) = 0;

  // The size of an open file.
  virtual int size_of(FileHandle file, std::uint64_t& out) = 0;
  // Cuts an open file back to `size` bytes.
  virtual int truncate(FileHandle file, std::uint64_t size) = 0;
  // Gives the file `from` a second name `to`, which must not exist yet, on
  // the same file system: both names then hold the same content until one of
  // them is renamed over. Where the file system cannot, it answers EXDEV
  // (another file system), or the error it gives.
  virtual int link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Creates a folder that only its owner may write (and as the umask
  // allows); EEXIST when the path is there.
  virtual int make_folder(const std::filesystem::path& path) = 0;
};

// The system's own files (POSIX, or Windows).
class RealFileSystem final : public FileSystem {
 public:
  using FileSystem::read_file;
  ReadResult read_file(const std::filesystem::path& path, std::uint64_t limit) override;
  PathInfo examine(const std::filesystem::path& path) override;
  int resolve(const std::filesystem::path& path, std::filesystem::path& out) override;
  int stamp_of(const std::filesystem::path& path, FileStamp& out) override;
  int create_new(const std::filesystem::path& path, const std::filesystem::path* like,
                 FileHandle& out) override;
  int open_append(const std::filesystem::path& path, FileHandle& out) override;
  int open_existing(const std::filesystem::path& path, FileHandle& out) override;
  int write(FileHandle file, std::span<const std::string_view> pieces) override;
  int sync(FileHandle file) override;
  int lock_folder(const std::filesystem::path& folder, LockMode mode, bool wait,
                  FileHandle& out) override;
  int close(FileHandle file) override;
  int rename_over(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path& path) override;
  int sync_folder(const std::filesystem::path& folder) override;
  int size_of(FileHandle file, std::uint64_t& out) override;
  int truncate(FileHandle file, std::uint64_t size) override;
  int link(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int make_folder(const std::filesystem::path& path) override;
};

// Where standard input, output or error is closed, opens the null device in
// its place, so that no file opened later takes its descriptor. Returns
// whether standard output was closed.
bool hold_closed_standard_descriptors();

}  // namespace shootout
