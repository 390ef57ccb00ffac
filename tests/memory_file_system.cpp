/*
 * Keeps files, folders and special paths in memory, in maps and sets keyed by normalized paths, so
 * that tests can run file code without a disk. Every operation first passes through enter, which
 * records it in calls and can crash, fail or run a hook at a chosen call index. Handles are
 * indexes into a list of open paths; close empties a slot, and slots are not reused until
 * clear_faults clears them. Stamps give each file a device, a size, an identity and, unless
 * coarse_stamps is set, version and change values, so the code under test can tell a replaced file
 * from an edited one. A test can run once to learn the index of a call, then arm a crash at that
 * index and run again.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <functional>

namespace shootout {

// Indexed by the FileOp value, so the order of these names has to follow the order of the enum.
const char* name_of(FileOp op) {
  static const char* const names[] = {
      "read",          "examine",     "resolve", "stamp",    "create", "open_append",
      "open_existing", "write",       "sync",    "lock",     "close",  "rename",
      "remove",        "sync_folder", "size_of", "truncate", "link",   "make_folder"};
  return names[static_cast<std::size_t>(op)];
}

// Normalizing lexically, without touching any disk, makes "league/./teams.lgs" and
// "league/teams.lgs" the same key, and generic_string uses forward slashes on every platform.
std::string MemoryFileSystem::key(const std::filesystem::path& path) {
  return path.lexically_normal().generic_string();
}

// Disarms every injected fault and forgets all open handles, so a file system that crashed can be
// run again with its files as the crash left them.
void MemoryFileSystem::clear_faults() {
  failing_.reset();
  crash_at_.reset();
  before_call_.reset();
  crashed_ = false;
  handles_.clear();
}

// The call is recorded before any fault fires, so crash_at(3) throws on the fourth call, which is
// itself in calls. After a crash, every later call returns EIO without being recorded. The hook
// runs before the failure check, so a hook can change files just before a call that then fails.
int MemoryFileSystem::enter(FileOp op, const std::string& path) {
  if (crashed_) return EIO;
  const std::size_t index = calls.size();
  calls.push_back({op, path});
  if (crash_at_ == index) {
    crashed_ = true;
    throw Crash{};
  }
  if (before_call_ && before_call_->first == index) before_call_->second();
  if (failing_ && failing_->first == index) return failing_->second;
  return 0;
}

// save_in_place touches the same entry, as another program editing the file would, while
// save_by_rename gives the path a new identity, as a file renamed over it would have.
void MemoryFileSystem::save_in_place(const std::filesystem::path& path, std::string content) {
  files[key(path)] = std::move(content);
  touch(key(path));
}

void MemoryFileSystem::save_by_rename(const std::filesystem::path& path, std::string content) {
  files[key(path)] = std::move(content);
  new_identity(key(path));
}

// A path with no stamp entry, or with an identity of 0, gets an identity hashed from its path with
// the top bit set, so a hash h becomes h | 2^63. Under coarse_stamps, modified and changed keep
// FileStamp's defaults, so only the size or the identity can show a change.
FileStamp MemoryFileSystem::stamp_at(const std::string& at) const {
  FileStamp stamp;
  stamp.device = 1;
  stamp.size = files.at(at).size();
  // A file put in by hand is a file of its own, named by its path.
  stamp.file = std::hash<std::string>{}(at) | std::uint64_t{1} << 63;
  if (const auto found = stamps_.find(at); found != stamps_.end()) {
    if (found->second.identity != 0) stamp.file = found->second.identity;
    if (!coarse_stamps) {
      stamp.modified = found->second.version;
      stamp.changed = found->second.changed;
    }
  }
  return stamp;
}

// The call is recorded first; then a folder gives EISDIR and a missing path gives ENOENT.
int MemoryFileSystem::stamp_of(const std::filesystem::path& path, FileStamp& out) {
  const std::string at = key(path);
  if (const int error = enter(FileOp::stamp, at); error != 0) return error;
  if (folders.count(at) != 0) return EISDIR;
  if (files.count(at) == 0) return ENOENT;
  out = stamp_at(at);
  return 0;
}

int MemoryFileSystem::open_handle(const std::string& path) {
  handles_.emplace_back(path);
  return static_cast<int>(handles_.size() - 1);
}

// Returns null for a negative, out-of-range or closed handle. The callers then record the call
// with an empty path and return EBADF.
const std::string* MemoryFileSystem::handle_path(FileHandle file) const {
  if (file < 0 || static_cast<std::size_t>(file) >= handles_.size() || !handles_[file]) {
    return nullptr;
  }
  return &*handles_[file];
}

// Arms a change that happens on each of the next `reads` reads of the path, like another program
// writing while the file is read.
void MemoryFileSystem::save_during_read(const std::filesystem::path& path, std::string content,
                                        int reads) {
  saves_during_read_[key(path)] = {std::move(content), reads};
}

ReadResult MemoryFileSystem::read_file(const std::filesystem::path& path, std::uint64_t limit) {
  const std::string at = key(path);
  ReadResult out;
  if ((out.error = enter(FileOp::read, at)) != 0) return out;
  if (folders.count(at) != 0 || specials.count(at) != 0) {
    out.error = kNotRegularFile;
  } else if (const auto file = files.find(at); file == files.end()) {
    out.error = ENOENT;
  } else if (file->second.size() > limit) {
    // A file over the limit returns its stamp but no content.
    out.error = kTooLarge;
    out.stamp = stamp_at(at);
  } else {
    // The content is taken before the save, so the reader gets the old bytes while the stamp taken
    // afterwards describes the new ones, and changed_while_read reports the difference.
    out.content = FileBytes(file->second);
    if (auto save = saves_during_read_.find(at);
        save != saves_during_read_.end() && save->second.second > 0) {
      --save->second.second;
      save_in_place(path, save->second.first);
      out.changed_while_read = true;
    }
    out.stamp = stamp_at(at);
    out.stamp_tells = !coarse_stamps;
  }
  return out;
}

PathInfo MemoryFileSystem::examine(const std::filesystem::path& path) {
  const std::string at = key(path);
  if (const int error = enter(FileOp::examine, at); error != 0) {
    // An injected ENOENT reads as not found, and any other injected error reads as failed.
    return {error == ENOENT ? PathKind::not_found : PathKind::failed, error, false};
  }
  const bool owner = others_own.count(at) != 0, writers = others_write.count(at) != 0;
  if (folders.count(at) != 0) return {PathKind::folder, 0, false, owner, writers};
  if (specials.count(at) != 0) return {PathKind::other, 0, false, owner, writers};
  if (files.count(at) != 0) return {PathKind::file, 0, false, owner, writers};
  return {PathKind::not_found, ENOENT};
}

int MemoryFileSystem::resolve(const std::filesystem::path& path, std::filesystem::path& out) {
  const std::string at = key(path);
  if (const int error = enter(FileOp::resolve, at); error != 0) return error;
  if (folders.count(at) == 0 && files.count(at) == 0) return ENOENT;
  out = at;
  return 0;
}

int MemoryFileSystem::create_new(const std::filesystem::path& path, const std::filesystem::path*,
                                 FileHandle& out) {
  const std::string at = key(path);
  if (const int error = enter(FileOp::create, at); error != 0) return error;
  // Fails with EEXIST instead of replacing, like an exclusive create; the second path argument is
  // ignored.
  if (folders.count(at) != 0 || files.count(at) != 0) return EEXIST;
  files[at];
  new_identity(at);
  out = open_handle(at);
  return 0;
}

int MemoryFileSystem::open_append(const std::filesystem::path& path, FileHandle& out) {
  const std::string at = key(path);
  if (const int error = enter(FileOp::open_append, at); error != 0) return error;
  if (folders.count(at) != 0 || specials.count(at) != 0) return kNotRegularFile;
  // Opening a missing path creates it with a fresh identity, while an existing file keeps the
  // identity it has.
  if (files.count(at) == 0) new_identity(at);
  files[at];
  out = open_handle(at);
  return 0;
}

int MemoryFileSystem::open_existing(const std::filesystem::path& path, FileHandle& out) {
  const std::string at = key(path);
  if (const int error = enter(FileOp::open_existing, at); error != 0) return error;
  if (folders.count(at) == 0 && files.count(at) == 0) return ENOENT;
  out = open_handle(at);
  return 0;
}

int MemoryFileSystem::write(FileHandle file, std::span<const std::string_view> pieces) {
  const std::string* at = handle_path(file);
  if (const int error = enter(FileOp::write, at ? *at : ""); error != 0) return error;
  if (at == nullptr) return EBADF;
  std::string& content = files[*at];
  for (const std::string_view piece : pieces) content.append(piece);
  touch(*at);
  return 0;
}

int MemoryFileSystem::sync(FileHandle file) {
  const std::string* at = handle_path(file);
  if (const int error = enter(FileOp::sync, at ? *at : ""); error != 0) return error;
  return at != nullptr ? 0 : EBADF;
}

int MemoryFileSystem::lock_folder(const std::filesystem::path& folder, LockMode, bool wait,
                                  FileHandle& out) {
  const std::string at = key(folder);
  if (const int error = enter(FileOp::lock, at); error != 0) return error;
  if (folders.count(at) == 0) return ENOENT;
  if (locked_elsewhere.count(at) != 0) {
    // Without wait, a lock held elsewhere returns busy; with wait, the lock is taken at once and
    // the other holder is forgotten.
    if (!wait) return kLockBusy;
    locked_elsewhere.erase(at);  // the other process is done
  }
  out = open_handle(at);
  return 0;
}

int MemoryFileSystem::close(FileHandle file) {
  const std::string* at = handle_path(file);
  // The close is recorded even for a bad handle, and an injected error is returned only after the
  // slot is freed.
  const int error = enter(FileOp::close, at ? *at : "");
  if (at == nullptr) return EBADF;
  // A descriptor is released even by a close that reports an error.
  handles_[static_cast<std::size_t>(file)].reset();
  return error;
}

int MemoryFileSystem::rename_over(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
  const std::string source = key(from), target = key(to);
  // A rename is recorded under its source path, which is how the log-cut test finds the rename of
  // the journal's new version. An existing file at the target is overwritten.
  if (const int error = enter(FileOp::rename, source); error != 0) return error;
  const auto file = files.find(source);
  if (file == files.end()) return folders.count(source) != 0 ? EISDIR : ENOENT;
  if (folders.count(target) != 0) return EISDIR;
  std::string content = std::move(file->second);
  files.erase(file);
  files[target] = std::move(content);
  // The file keeps its identity under its new name; a rename changes its
  // entry, as its change time shows.
  stamps_[target] = stamps_[source];
  stamps_.erase(source);
  touch(target);
  return 0;
}

int MemoryFileSystem::remove(const std::filesystem::path& path) {
  const std::string at = key(path);
  if (const int error = enter(FileOp::remove, at); error != 0) return error;
  if (folders.count(at) != 0) return EISDIR;
  // The stamp entry goes with the file, so a file later saved at the same path gets the path-hash
  // identity again.
  stamps_.erase(at);
  return files.erase(at) != 0 ? 0 : ENOENT;
}

int MemoryFileSystem::sync_folder(const std::filesystem::path& folder) {
  const std::string at = key(folder);
  if (const int error = enter(FileOp::sync_folder, at); error != 0) return error;
  return folders.count(at) != 0 ? 0 : ENOENT;
}

int MemoryFileSystem::size_of(FileHandle file, std::uint64_t& out) {
  const std::string* at = handle_path(file);
  if (const int error = enter(FileOp::size_of, at ? *at : ""); error != 0) return error;
  if (at == nullptr) return EBADF;
  out = files[*at].size();
  return 0;
}

int MemoryFileSystem::truncate(FileHandle file, std::uint64_t size) {
  const std::string* at = handle_path(file);
  if (const int error = enter(FileOp::truncate, at ? *at : ""); error != 0) return error;
  if (at == nullptr) return EBADF;
  std::string& content = files[*at];
  // Truncating never grows a file: a size past the end leaves the content as it is, but the file
  // is still touched.
  content.resize(std::min<std::size_t>(content.size(), size));
  touch(*at);
  return 0;
}

int MemoryFileSystem::link(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::string source = key(from), target = key(to);
  // A link is recorded under its target path, unlike a rename, which is recorded under its source.
  if (const int error = enter(FileOp::link, target); error != 0) return error;
  const auto file = files.find(source);
  if (file == files.end()) return folders.count(source) != 0 ? EPERM : ENOENT;
  if (folders.count(key(to.parent_path())) == 0) return ENOENT;
  if (folders.count(target) != 0 || files.count(target) != 0) return EEXIST;
  // The second name holds its own copy of the content, under an identity of its own.
  files[target] = file->second;
  // A second name changes the file's entry, as its change time shows.
  new_identity(target);
  touch_entry(source);
  return 0;
}

int MemoryFileSystem::make_folder(const std::filesystem::path& path) {
  const std::string at = key(path);
  if (const int error = enter(FileOp::make_folder, at); error != 0) return error;
  // The parent must already be listed in folders, so folders are not made recursively.
  if (folders.count(key(path.parent_path())) == 0) return ENOENT;
  if (folders.count(at) != 0 || files.count(at) != 0) return EEXIST;
  folders.insert(at);
  return 0;
}

}  // namespace shootout
