// The system's own file system, on POSIX systems and on Windows alike (the
// Windows build runs this under wine): each answer in the tool's terms,
// "not there" told from every other error, a second name or its fallback,
// and a folder that is there already.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_system.h"

namespace shootout {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the temporary folder, removed afterwards.
class Scratch {
 public:
  Scratch() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() / ("shootout-fs-" + std::to_string(now));
    fs::create_directory(path_);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string read(RealFileSystem& files, const fs::path& path) {
  return std::string(files.read_file(path).content.view());
}

TEST(RealFileSystemEverywhere, AnswersInTheToolsTerms) {
  Scratch scratch;
  RealFileSystem files;
  const fs::path file = scratch.path() / "teams.lgs";
  { std::ofstream(file, std::ios::binary) << "old"; }

  EXPECT_EQ(files.read_file(scratch.path() / "none").error, kNotFound);
  EXPECT_EQ(files.read_file(scratch.path() / "no folder" / "none").error, kNotFound);
  EXPECT_EQ(read(files, file), "old");
  EXPECT_NE(files.read_file(scratch.path()).error, 0);
  EXPECT_NE(files.read_file(scratch.path()).error, kNotFound);
  EXPECT_EQ(files.examine(file).kind, PathKind::file);
  EXPECT_EQ(files.examine(scratch.path()).kind, PathKind::folder);
  EXPECT_EQ(files.examine(scratch.path() / "none").kind, PathKind::not_found);

  // A new file beside it, renamed over it.
  FileHandle handle = -1;
  ASSERT_EQ(files.create_new(scratch.path() / "teams.lgs.new", &file, handle), 0);
  const std::string_view content = "new";
  EXPECT_EQ(files.write(handle, {&content, 1}), 0);
  EXPECT_EQ(files.sync(handle), 0);
  EXPECT_EQ(files.close(handle), 0);
  EXPECT_EQ(files.create_new(scratch.path() / "teams.lgs.new", &file, handle), EEXIST);
  // A second name holds the old content once the new one is renamed over.
  const int linked = files.link(file, scratch.path() / "teams.lgs.1");
  EXPECT_TRUE(linked == 0 || linked == EXDEV || linked == ENOTSUP || linked == EPERM) << linked;
  EXPECT_EQ(files.rename_over(scratch.path() / "teams.lgs.new", file), 0);
  EXPECT_EQ(read(files, file), "new");
  if (linked == 0) {
    EXPECT_EQ(read(files, scratch.path() / "teams.lgs.1"), "old");
  }
  EXPECT_EQ(files.link(file, scratch.path() / "none" / "x"), kNotFound);

  EXPECT_EQ(files.make_folder(scratch.path() / "shootout.undo"), 0);
  EXPECT_EQ(files.make_folder(scratch.path() / "shootout.undo"), EEXIST);
  EXPECT_EQ(files.remove(scratch.path() / "none"), kNotFound);
  EXPECT_EQ(files.remove(file), 0);
  EXPECT_EQ(files.examine(file).kind, PathKind::not_found);
}

}  // namespace
}  // namespace shootout
