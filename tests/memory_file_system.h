#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace shootout {

enum class FileOp {
  read,
  examine,
  resolve,
  stamp,
  create,
  open_append,
  open_existing,
  write,
  sync,
  lock,
  close,
  rename,
  remove,
  sync_folder,
  size_of,
  truncate,
  link,
  make_folder
};
const char* name_of(FileOp op);

// A file system in memory for tests: what each path holds is plain data,
// every call is recorded, and any call can be made to fail with any error,
// or to be the moment the process dies.
class MemoryFileSystem final : public FileSystem {
 public:
  // Thrown where the process dies; every call after it fails and changes
  // nothing, as the process's cleanup would never have run.
  struct Crash {};

  struct Call {
    FileOp op;
    std::string path;
  };

  // The files and folders, by their normal paths.
  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::vector<Call> calls;  // every call since the last clear, in order

  static std::string key(const std::filesystem::path& path);

  // Call number `index` (from 0, counted in `calls`) fails with `error`.
  void fail_call(std::size_t index, int error) { failing_ = {index, error}; }
  // Call number `index` is where the process dies.
  void crash_at(std::size_t index) { crash_at_ = index; }
  // Just before call number `index` is carried out, `action` runs: another
  // program at work while the run waits there.
  void before_call(std::size_t index, std::function<void()> action) {
    before_call_ = {index, std::move(action)};
  }
  // Back to a file system without faults, keeping what it holds.
  void clear_faults();

  // Another program saves a file: in place (the same file, a new time), or
  // by renaming a new file over it (another file at the name).
  void save_in_place(const std::filesystem::path& path, std::string content);
  void save_by_rename(const std::filesystem::path& path, std::string content);
  // Another program saves `content` in place while the next `reads` reads
  // of `path` are under way: each of those reads returns the content as it
  // was and sees the stamp change.
  void save_during_read(const std::filesystem::path& path, std::string content, int reads);
  // Stamps with no times (a file system that keeps none): a save at the
  // same size keeps the whole stamp, and a read says the stamp cannot tell.
  bool coarse_stamps = false;
  // Paths that hold something other than a regular file (a FIFO, a device).
  std::set<std::string> specials;
  // Paths that belong to another user, and paths that others may write.
  std::set<std::string> others_own, others_write;
  // Folders another process holds locked: lock_folder answers kLockBusy for
  // them where it would not wait, and takes the lock once the process is
  // done (the entry is taken out) where it waits.
  std::set<std::string> locked_elsewhere;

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
  // A link is a copy here: no file is ever written in place, so the two
  // names hold the same content until one is renamed over, as on disk.
  int link(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int make_folder(const std::filesystem::path& path) override;

 private:
  // Records the call; its injected error, or 0 to go on.
  int enter(FileOp op, const std::string& path);
  int open_handle(const std::string& path);
  const std::string* handle_path(FileHandle file) const;

  // A new file at `at`, or its content changed.
  void new_identity(const std::string& at) { stamps_[at] = {next_identity_++, ++clock_, clock_}; }
  void touch(const std::string& at) { stamps_[at].version = stamps_[at].changed = ++clock_; }
  // Its entry changed (a second name), not its content.
  void touch_entry(const std::string& at) { stamps_[at].changed = ++clock_; }
  FileStamp stamp_at(const std::string& at) const;

  // What the stamp of each file is made of; a file put into `files` by
  // hand has version 0.
  struct Stamp {
    std::uint64_t identity = 0;
    std::int64_t version = 0;  // of the content
    std::int64_t changed = 0;  // of the content or the entry
  };
  std::map<std::string, Stamp> stamps_;
  std::uint64_t next_identity_ = 1;
  std::int64_t clock_ = 0;
  std::optional<std::pair<std::size_t, std::function<void()>>> before_call_;
  std::optional<std::pair<std::size_t, int>> failing_;
  std::optional<std::size_t> crash_at_;
  bool crashed_ = false;
  std::vector<std::optional<std::string>> handles_;  // the path of each open handle
  std::map<std::string, std::pair<std::string, int>> saves_during_read_;
};

}  // namespace shootout
