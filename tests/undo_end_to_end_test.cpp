// Runs the built executable: a run followed by --undo leaves the league's
// season files byte for byte as they were, the log telling both; an undo
// that would overwrite a change made since refuses and changes nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"
#include "tool_run.h"

namespace shootout {
namespace {

namespace fs = std::filesystem;

// Every regular file of the folder and of its undo folder, by name.
std::map<std::string, std::string> everything(const TempFolder& league) {
  std::map<std::string, std::string> files = league.snapshot();
  const fs::path undo = league.path() / "shootout.undo";
  if (fs::exists(undo)) {
    for (const auto& entry : fs::directory_iterator(undo)) {
      files["shootout.undo/" + entry.path().filename().string()] =
          league.read("shootout.undo/" + entry.path().filename().string());
    }
  }
  return files;
}

std::map<std::string, std::string> season(const TempFolder& league) {
  std::map<std::string, std::string> files;
  for (const char* name : kSeasonFiles) files[name] = league.read(name);
  return files;
}

struct UndoCase {
  const char* name;
  const char* options;  // for the generator; none: the example league
};
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class UndoEndToEnd : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoEndToEnd, PutsTheSeasonBackByteForByte) {
  TempFolder league, scratch;
  if (*GetParam().options == '\0') {
    for (const char* name : kSeasonFiles) {
      league.write(name, TempFolder::read_path(fs::path(EXAMPLE_LEAGUE_DIR) / name));
    }
  } else {
    generate(league, GetParam().options);
  }
  const auto before = season(league);
  ASSERT_EQ(run_tool(league, scratch, "7").status, 0);
  const std::string log = league.read("shootout.html");
  ASSERT_NE(log.find("(SO)"), std::string::npos);

  const auto settled = everything(league);
  const Ran dry = run_tool(league, scratch, "", "--undo --dry-run");
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_TRUE(dry.out.starts_with("Dry run: an undo puts back the run of ")) << dry.out;
  EXPECT_TRUE(dry.out.ends_with("Dry run: no file was written.\n")) << dry.out;
  EXPECT_EQ(everything(league), settled);

  const Ran undo = run_tool(league, scratch, "", "--undo");
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(undo.err, "");
  EXPECT_NE(undo.out.find(" is tied again\n"), std::string::npos) << undo.out;
  EXPECT_EQ(season(league), before);
  // The log is only appended to: the run's blocks stay, the undo's follows.
  const std::string after = league.read("shootout.html");
  EXPECT_TRUE(after.starts_with(log));
  EXPECT_TRUE(after.substr(log.size()).starts_with("<h2>Undone: the run of ")) << after;
  EXPECT_TRUE(fs::is_empty(league.path() / "shootout.undo"));

  const auto undone = everything(league);
  const Ran again = run_tool(league, scratch, "", "--undo");
  EXPECT_EQ(again.status, 3);
  EXPECT_EQ(again.out, "Nothing to undo: shootout.undo holds no run that changed the season.\n");
  EXPECT_EQ(everything(league), undone);
}

INSTANTIATE_TEST_SUITE_P(
    Leagues, UndoEndToEnd,
    ::testing::Values(UndoCase{"Example", ""},
                      UndoCase{"Generated",
                               "--seed 21 --players 300 --teams 10 --games 200 "
                               "--tie-share 0.3"},
                      UndoCase{"Crlf", "--seed 22 --games 60 --tie-share 0.5 --crlf"}),
    [](const auto& info) { return info.param.name; });

// A season file changed since the run (the engine simulated more games) is
// never overwritten: the undo refuses, names it and keeps the record, and
// undoes once the file is as the run left it.
TEST(UndoEndToEndRefusal, ChangedSeasonFileIsNeverOverwritten) {
  TempFolder league, scratch;
  generate(league, "--seed 23 --games 40 --tie-share 0.5");
  const auto before = season(league);
  ASSERT_EQ(run_tool(league, scratch, "7").status, 0);
  const std::string settled_teams = league.read("teams.lgs");
  league.write("teams.lgs", settled_teams + "a line the engine wrote\n");
  const auto changed = everything(league);
  const Ran refused = run_tool(league, scratch, "", "--undo");
  EXPECT_EQ(refused.status, 255);
  EXPECT_TRUE(refused.err.starts_with("shootout: Cannot undo the run of ")) << refused.err;
  EXPECT_NE(refused.err.find("teams.lgs was changed since"), std::string::npos) << refused.err;
  auto now = everything(league);
  EXPECT_TRUE(now["shootout.html"].starts_with(changed.at("shootout.html")));
  now["shootout.html"] = changed.at("shootout.html");  // gains the refusal's text
  EXPECT_EQ(now, changed);

  league.write("teams.lgs", settled_teams);
  EXPECT_EQ(run_tool(league, scratch, "", "--undo").status, 0);
  EXPECT_EQ(season(league), before);
}

// The kept versions cost no copy: each is the replaced file itself, under a
// second name, also for a season file linked from elsewhere, which stays a
// link through the run and the undo.
TEST(UndoLinks, KeptVersionsAreTheReplacedFilesAndLinksStayLinks) {
  TempFolder league, elsewhere, scratch;
  generate(league, "--seed 24 --games 40 --tie-share 0.5");
  fs::rename(league.path() / "teams.lgs", elsewhere.path() / "teams.lgs");
  fs::create_symlink(elsewhere.path() / "teams.lgs", league.path() / "teams.lgs");
  const auto before = season(league);
  auto inode = [](const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
  };
  const auto boxscores_inode = inode(league.path() / "boxscores.lgs");
  const auto teams_inode = inode(elsewhere.path() / "teams.lgs");

  ASSERT_EQ(run_tool(league, scratch, "7").status, 0);
  EXPECT_EQ(inode(league.path() / "shootout.undo/boxscores.lgs.1"), boxscores_inode);
  EXPECT_EQ(inode(league.path() / "shootout.undo/teams.lgs.1"), teams_inode);
  EXPECT_TRUE(fs::is_symlink(league.path() / "teams.lgs"));

  ASSERT_EQ(run_tool(league, scratch, "", "--undo").status, 0);
  EXPECT_TRUE(fs::is_symlink(league.path() / "teams.lgs"));
  EXPECT_EQ(season(league), before);
}

}  // namespace
}  // namespace shootout
