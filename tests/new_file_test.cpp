#include "base/new_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "memory_file_system.h"
#include "temp_folder.h"

namespace shootout {
namespace {

TEST(NewFile, IsRemovedUnlessKept) {
  for (const bool kept : {false, true}) {
    MemoryFileSystem files;
    {
      NewFile file(files, "/f.new", nullptr);
      ASSERT_EQ(file.error(), 0);
      EXPECT_TRUE(file.write("some ") && file.write("bytes") && file.finish());
      if (kept) file.keep();
    }
    EXPECT_EQ(files.files.count("/f.new"), kept ? 1u : 0u);
    if (kept) {
      EXPECT_EQ(files.files["/f.new"], "some bytes");
    }
  }
}

// A file in the way is never removed, and a failure is kept as the first
// error that came.
TEST(NewFile, FailuresAreKeptAndNothingElseIsRemoved) {
  MemoryFileSystem files;
  files.files["/f.new"] = "someone else's";
  {
    NewFile file(files, "/f.new", nullptr);
    EXPECT_EQ(file.error(), EEXIST);
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.finish());
  }
  EXPECT_EQ(files.files["/f.new"], "someone else's");

  for (const FileOp failing : {FileOp::write, FileOp::sync, FileOp::close}) {
    MemoryFileSystem other;
    {
      NewFile file(other, "/g.new", nullptr);
      const bool written = file.write("x");
      // The next call: the write, or finish's sync and then its close.
      const std::size_t at = other.calls.size();
      const std::size_t failed = failing == FileOp::close ? at + 1 : at;
      other.fail_call(failed, EIO);
      EXPECT_TRUE(written);
      const bool ok = failing == FileOp::write ? file.write("y") : file.finish();
      EXPECT_FALSE(ok) << name_of(failing);
      EXPECT_EQ(file.error(), EIO) << name_of(failing);
      // The call that failed is the one the row names: finish syncs, then
      // closes.
      ASSERT_GT(other.calls.size(), failed);
      EXPECT_EQ(other.calls[failed].op, failing) << name_of(failing);
    }
    EXPECT_EQ(other.files.count("/g.new"), 0u) << name_of(failing);
  }
}

// What the tool creates takes no more than the umask allows; a new version
// of a file keeps that file's bits.
TEST(RealFileSystem, CreatedFilesFollowTheUmaskAndNewVersionsTheOriginal) {
  TempFolder folder;
  folder.write("season.lgs", "old");
  const std::filesystem::path season = folder.path() / "season.lgs";
  ASSERT_EQ(chmod(season.c_str(), 0664), 0);
  const mode_t mask = umask(077);
  RealFileSystem files;
  auto mode_of = [](const std::filesystem::path& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  };
  {
    NewFile journal(files, folder.path() / "journal", nullptr);
    NewFile version(files, folder.path() / "season.lgs.new", &season);
    journal.keep();
    version.keep();
    FileHandle log = -1;
    EXPECT_EQ(files.open_append(folder.path() / "log.html", log), 0);
    EXPECT_EQ(files.close(log), 0);
  }
  umask(mask);
  EXPECT_EQ(mode_of(folder.path() / "journal"), 0600u);
  EXPECT_EQ(mode_of(folder.path() / "log.html"), 0600u);
  EXPECT_EQ(mode_of(folder.path() / "season.lgs.new"), 0664u);
}

// Not found, found, and an error with its reason are three answers.
TEST(RealFileSystem, TellsNotFoundFromCouldNot) {
  TempFolder folder;
  folder.write("file", "bytes");
  RealFileSystem files;
  EXPECT_EQ(files.read_file(folder.path() / "none").error, kNotFound);
  EXPECT_EQ(files.read_file(folder.path() / "file").content.view(), "bytes");
  EXPECT_EQ(files.read_file(folder.path()).error, kNotRegularFile);
  EXPECT_EQ(files.read_file(folder.path() / "file" / "below").error, ENOTDIR);
  EXPECT_EQ(files.examine(folder.path() / "none").kind, PathKind::not_found);
  EXPECT_EQ(files.examine(folder.path() / "file").kind, PathKind::file);
  EXPECT_EQ(files.examine(folder.path()).kind, PathKind::folder);
  const PathInfo below = files.examine(folder.path() / "file" / "below");
  EXPECT_EQ(below.kind, PathKind::failed);
  EXPECT_EQ(below.error, ENOTDIR);
  EXPECT_EQ(files.remove(folder.path() / "none"), kNotFound);
  std::filesystem::create_symlink("file", folder.path() / "link");
  const PathInfo link = files.examine(folder.path() / "link");
  EXPECT_TRUE(link.link);
  EXPECT_EQ(link.kind, PathKind::file);
}

// Anything but a regular file is refused, and the open does not wait: a
// FIFO with no writer would hold a blocking open forever.
TEST(RealFileSystem, RefusesWhatIsNotARegularFileWithoutWaiting) {
  TempFolder folder;
  const auto fifo = folder.path() / "shootout.html";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  RealFileSystem files;
  EXPECT_EQ(files.read_file(fifo).error, kNotRegularFile);
  FileHandle handle = -1;
  EXPECT_EQ(files.open_append(fifo, handle), kNotRegularFile);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(error_reason(kNotRegularFile), "not a regular file");
}

TEST(RealFileSystem, RefusesAFileLargerThanTheLimitBeforeReadingIt) {
  TempFolder folder;
  folder.write("teams.lgs", "0123456789");
  RealFileSystem files;
  const ReadResult over = files.read_file(folder.path() / "teams.lgs", 9);
  EXPECT_EQ(over.error, kTooLarge);
  EXPECT_EQ(over.stamp.size, 10u);
  EXPECT_TRUE(over.content.view().empty());
  EXPECT_EQ(files.read_file(folder.path() / "teams.lgs", 10).content.view(), "0123456789");
}

// Readers share a folder's lock; a writer excludes both. The lock is on the
// folder, so removing every file in it changes nothing.
TEST(RealFileSystem, LocksTheFolderSharedOrExclusive) {
  TempFolder folder;
  RealFileSystem files;
  FileHandle first = -1, second = -1, writer = -1;
  ASSERT_EQ(files.lock_folder(folder.path(), LockMode::shared, false, first), 0);
  ASSERT_EQ(files.lock_folder(folder.path(), LockMode::shared, false, second), 0);
  EXPECT_EQ(files.lock_folder(folder.path(), LockMode::exclusive, false, writer), kLockBusy);
  files.close(first);
  files.close(second);
  ASSERT_EQ(files.lock_folder(folder.path(), LockMode::exclusive, false, writer), 0);
  EXPECT_EQ(files.lock_folder(folder.path(), LockMode::shared, false, first), kLockBusy);
  files.close(writer);
  EXPECT_EQ(files.lock_folder(folder.path() / "none", LockMode::shared, false, first), kNotFound);
}

// Whose a path is (root: the folder's owner's files are its own), and
// whether others may write it; a link by its own owner alone.
TEST(RealFileSystem, TellsAForeignFileOrLink) {
  TempFolder folder;
  folder.write("mine", "");
  folder.write("open", "");
  folder.write("theirs", "");
  ::chmod((folder.path() / "open").c_str(), 0666);
  std::filesystem::create_symlink("mine", folder.path() / "my-link");
  std::filesystem::create_symlink("mine", folder.path() / "their-link");
  const uid_t other = ::geteuid() + 4321;
  ASSERT_EQ(::lchown((folder.path() / "theirs").c_str(), other, static_cast<gid_t>(-1)), 0)
      << "the suite runs as root";
  ASSERT_EQ(::lchown((folder.path() / "their-link").c_str(), other, static_cast<gid_t>(-1)), 0);
  RealFileSystem files;
  for (const char* name : {"mine", "my-link", "open", "theirs", "their-link"}) {
    const PathInfo info = files.examine(folder.path() / name);
    const std::string n = name;
    EXPECT_EQ(info.others_own, n == "theirs" || n == "their-link") << name;
    EXPECT_EQ(info.others_write, n == "open") << name;
  }
}

// A save within the file system's tick of the read keeps the stamp: a file
// just written cannot be told by its stamp, and only its content can.
TEST(RealFileSystem, StampOfAFileJustWrittenCannotTellALaterSave) {
  TempFolder folder;
  folder.write("schedule.lgs", "5 1 2026 1 2\n2 2\n");
  RealFileSystem files;
  const ReadResult read = files.read_file(folder.path() / "schedule.lgs");
  ASSERT_EQ(read.error, 0);
  EXPECT_FALSE(read.stamp_tells);
  EXPECT_FALSE(read.changed_while_read);
}

TEST(FileStamp, TellsLaterSavesOnlyPastTheTick) {
  constexpr std::int64_t kSecond = 1'000'000'000;
  const std::int64_t now = 1'765'583'110 * kSecond + 500'000'000;
  const struct {
    std::int64_t modified, changed;
    bool tells;
  } cases[] = {
      {now - kSecond / 10 + 1, now - kSecond, true},  // 0.1 s before: past a fine tick
      {now - kSecond / 100, now - kSecond, false},    // within 50 ms
      {now - kSecond, now - kSecond / 100, false},    // the change time counts too
      {now - kSecond - 500'000'000, now - 3 * kSecond - 500'000'000, false},  // whole seconds
      {now - 3 * kSecond - 500'000'000, now - 3 * kSecond - 500'000'000, true},
  };
  for (const auto& c : cases) {
    FileStamp stamp;
    stamp.modified = c.modified;
    stamp.changed = c.changed;
    EXPECT_EQ(stamp_tells_later_saves(stamp, now), c.tells) << c.modified << " " << c.changed;
  }
}

}  // namespace
}  // namespace shootout
