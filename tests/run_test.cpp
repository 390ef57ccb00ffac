/*
 * Drives run_shootout end to end on a small league written to a temporary folder, with a
 * ScriptedRandom supplying every draw so each shootout's result is fixed in advance. Each test
 * writes the League fixture, often edited first, runs it through run_in, and compares the exit
 * status, console text, standard error and the folder's files with exact expected texts.
 * Successful runs must settle ties across the log, schedule, reports, box scores and standings.
 * Failing runs must leave every season file as it was, and dry runs must leave each file and its
 * timestamp untouched. Parameterized suites cover failures met mid-scan and warnings that a run
 * continues past.
 */
#include "driver/run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_random.h"
#include "season/season_files.h"
#include "small_league.h"
#include "temp_folder.h"

namespace shootout {
namespace {

// A draw of 0 makes a shot score and 99 makes it miss, as the expected log blocks below show for
// the draws that both_games_draws lays out.
constexpr int kGoal = 0, kMiss = 99;

// Game 2: Riverton scores twice, Lakeside misses twice. Game 3: Riverton
// (second) scores once, Lakeside misses three times.
std::vector<int> both_games_draws() {
  // The 36 draws ahead of each game's shots are all 0. The total of 36 + 4 + 36 + 5 = 81 must
  // match exactly what a completed run consumes, since run_in checks the count.
  std::vector<int> d(36, 0);
  // Shots alternate between the teams, the first-listed team first: goal, miss, goal, miss gives
  // Riverton F17 goal, Lakeside S17 miss, F16 goal, S16 miss, a 2-0 win.
  for (int x : {kGoal, kMiss, kGoal, kMiss}) d.push_back(x);
  d.insert(d.end(), 36, 0);
  // In game 3 Lakeside is listed first and shoots first: miss, goal, miss, miss, miss gives
  // Lakeside three misses and Riverton one goal in two shots, a 1-0 win.
  for (int x : {kMiss, kGoal, kMiss, kMiss, kMiss}) d.push_back(x);
  return d;
}

// The console lines printed as each season file is opened, in load order; runs that stop early
// print only a prefix of them.
const char* const kOpening =
    "Opening players.lgs\nOpening reports.lgs\nOpening boxscores.lgs\n"
    "Opening schedule.lgs\nOpening teams.lgs\n";

// Game 2's expected log block: the 2-2 tie becomes 3-2 for the shootout winner and is marked (SO),
// followed by the shootout score and each team's shooters in the order they shot.
const char* const kGame2Block =
    "<h2>1-20-2026 Riverton 3 , Lakeside 2 (SO)\n</h2>\n<h4>Riverton win 2-0\n</h4>\n"
    "<h4>Riverton -  F17, goal; F16, goal;\n</h4>\n"
    "<h4>Lakeside -  S17, miss; S16, miss;\n</h4><hr>\n\n";
// Here the winner is listed second, so 1-1 becomes Lakeside 1, Riverton 2, and Lakeside's line
// comes first because Lakeside shot first.
const char* const kGame3Block =
    "<h2>7-3-2026 Lakeside 1 , Riverton 2 (SO)\n</h2>\n<h4>Riverton win 1-0\n</h4>\n"
    "<h4>Lakeside -  S17, miss; S16, miss; S15, miss;\n</h4>\n"
    "<h4>Riverton -  F17, goal; F16, miss;\n</h4><hr>\n\n";

// Exit status of one run, plus everything it wrote to the console and to standard error.
struct Outcome {
  int status;
  std::string console, errors;
};

// Runs in the folder with scripted draws; a run that completes must have
// used every scripted draw, no more and no fewer.
Outcome run_in(const TempFolder& folder, std::vector<int> draws, bool dry_run = false) {
  std::ostringstream console, errors;
  // Taken before the move, so that the check below compares against the full scripted total.
  const std::size_t scripted = draws.size();
  ScriptedRandom random(std::move(draws));
  RealFileSystem files;
  // The run works on real files in the folder; only the randomness is scripted.
  RunState run(folder.path(), console, random, files);
  run.dry_run = dry_run;
  // Warnings and failure reasons go to this stream, so tests can compare standard error text
  // exactly.
  run.errors = &errors;
  const int status = run_shootout(run);
  // A failed run may stop with draws left over, so the count is checked only on success.
  if (status == 0) {
    EXPECT_EQ(random.used(), scripted);
  }
  return {status, console.str(), errors.str()};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so calling this twice with the same texts edits the first
  // two matches; a missing text is reported as a test failure that names it.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(Run, SettlesEveryTiedGameAndRewritesTheSeason) {
  TempFolder folder;
  const League league;
  league.write_to(folder);
  // Both tied games are settled in one run, consuming all 81 scripted draws.
  const Outcome out = run_in(folder, both_games_draws());

  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.console, std::string(kOpening) +
                             "Found tie game between Riverton and Lakeside\n"
                             "Successful shootout between Riverton and Lakeside\n"
                             "Found tie game between Lakeside and Riverton\n"
                             "Successful shootout between Lakeside and Riverton\n"
                             "Updating boxscores.lgs\nUpdating schedule.lgs\n"
                             "Updating reports.lgs\nUpdating teams.lgs\n"
                             "Freeing memory\nDone!\n");
  // The log gets one block per settled game, in schedule order.
  EXPECT_EQ(folder.read("shootout.html"), std::string(kGame2Block) + kGame3Block);
  // The tied score lines are rewritten as ' 3  2 ' and ' 1  2 ', one goal added for the shootout
  // winner, while game 1's untied '2 3' keeps its original spacing.
  EXPECT_EQ(folder.read("schedule.lgs"),
            "5 1 2026 1 2\n2 3\n20 1 2026 1 2\n 3  2 \n3 7 2026 2 1\n 1  2 \n");
  // The fixture writes game 2's score line as 'Riverton. 2', and the settled line has no dot, so
  // the score line is written anew rather than patched in place.
  EXPECT_EQ(folder.read("reports.lgs"),
            replaced(replaced(league.reports, "Riverton. 2 , Lakeside 2\n",
                              "Riverton 3 , Lakeside 2 (SO)\n"),
                     "Lakeside 1 , Riverton 1\n", "Lakeside 1 , Riverton 2 (SO)\n"));
  const std::string section2 =
      "Shootout\n--------\nRiverton win 2-0\nRiverton -  F17, goal; F16, goal;\n"
      "Lakeside -  S17, miss; S16, miss;\n";
  const std::string section3 =
      "Shootout\n--------\nRiverton win 1-0\nLakeside -  S17, miss; S16, miss; S15, miss;\n"
      "Riverton -  F17, goal; F16, miss;\n";
  // Each shootout section goes right after the 'Stars' line of its game's box score; game 1's box
  // score is unchanged.
  EXPECT_EQ(folder.read("boxscores.lgs"),
            League::box(1) + replaced(League::box(2), "Stars\n", "Stars\n" + section2) +
                replaced(League::box(3), "Stars\n", "Stars\n" + section3));
  // Only game 2 (January) moves the standings; game 3 is in July.
  EXPECT_EQ(folder.read("teams.lgs"),
            League::team(" 11  5  2  2\n", " 1  1  1  1\n", " 1  3  3  4  4  6  7  8  9\n") +
                League::team(" 2  2  2  2\n", " 8  6  0  5\n", " 9  8  7  7  4  4  3  2  1\n"));
  // No player record changes.
  EXPECT_EQ(folder.read("players.lgs"), league.players);

  // A second run finds nothing left to settle and changes nothing.
  const auto before = folder.snapshot();
  // No draws are scripted: any shot drawn would fail the test through ScriptedRandom.
  const Outcome again = run_in(folder, {});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.console, std::string(kOpening) + "No tie games found.\nFreeing memory\nDone!\n");
  EXPECT_EQ(folder.snapshot(), before);
}

// A failure case: log is the whole expected content of the log after the failing run.
struct FailingGame {
  const char* name;
  std::string (*change)(League&);  // edits the league, returns the console tail
  std::string log;
  const char* reason;  // on standard error
};
// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const FailingGame& c, std::ostream* os) { *os << c.name; }

class RunFailsDuringScan : public ::testing::TestWithParam<FailingGame> {};

// The log gets the failure's text alone: the blocks of games settled
// before it describe results the season never held.
TEST_P(RunFailsDuringScan, LogsOnlyItsFailureAndChangesNoSeasonFile) {
  TempFolder folder;
  League league;
  // The edit must come before write_to, which puts the league's texts on disk.
  const std::string console_tail = GetParam().change(league);
  league.write_to(folder);
  const auto before = folder.snapshot();
  // The full draws are scripted, but a failing run is not required to use them all.
  const Outcome out = run_in(folder, both_games_draws());
  // 255 is the status each failing run in this file is expected to return.
  EXPECT_EQ(out.status, 255);
  EXPECT_EQ(out.console, std::string(kOpening) + console_tail);
  EXPECT_EQ(folder.read("shootout.html"), GetParam().log);
  // Standard error says why, whatever the fixed texts say.
  EXPECT_EQ(out.errors, std::string("shootout: ") + GetParam().reason + "\n");
  // Only the log may differ after the run; every season file must compare equal.
  auto after = folder.snapshot();
  after.erase("shootout.html");
  EXPECT_EQ(after, before);
}

// Sets every file of the folder two days back, so that a write shows.
std::map<std::string, std::filesystem::file_time_type> age_files(const TempFolder& folder) {
  // Forty-eight hours back puts the stamps well before the run, so any write gives a later time
  // and the comparison with stamps_of fails.
  const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::map<std::string, std::filesystem::file_time_type> stamps;
  // Every entry of the folder is aged, the log included, and its stamp is recorded by file name.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::filesystem::last_write_time(entry.path(), stamp);
    stamps[entry.path().filename().string()] = stamp;
  }
  return stamps;
}

// Reads each file's current stamp, keyed by name as in age_files, so the two maps compare
// directly.
std::map<std::string, std::filesystem::file_time_type> stamps_of(const TempFolder& folder) {
  std::map<std::string, std::filesystem::file_time_type> stamps;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    stamps[entry.path().filename().string()] = std::filesystem::last_write_time(entry.path());
  }
  return stamps;
}

// A dry run fails where the run fails, with the same console texts, and
// leaves every file (the log included) as it was, unwritten.
TEST_P(RunFailsDuringScan, DryRunFailsAlikeAndTouchesNoFile) {
  TempFolder folder;
  League league;
  const std::string console_tail = GetParam().change(league);
  league.write_to(folder);
  // A log from earlier runs exists beforehand, so the test shows that a dry run neither rewrites
  // it nor appends to it.
  folder.write("shootout.html", "blocks of earlier runs\n");
  const auto stamps = age_files(folder);
  const auto before = folder.snapshot();
  const Outcome out = run_in(folder, both_games_draws(), true);
  EXPECT_EQ(out.status, 255);
  std::string without_results;  // the results a dry run shows are indented
  std::istringstream lines(out.console);
  // Each kept line gets its newline back unless it was a final line without one, where getline
  // sets eof; tails such as 'Error - - -' therefore compare without a newline.
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  ")) without_results += line + (lines.eof() ? "" : "\n");
  }
  EXPECT_EQ(without_results, std::string(kOpening) + console_tail);
  // Both the contents and the modification times must be as they were.
  EXPECT_EQ(folder.snapshot(), before);
  EXPECT_EQ(stamps_of(folder), stamps);
}

// The console lines of a game that is found and settled before the failing one.
const std::string kGame2Lines =
    "Found tie game between Riverton and Lakeside\nSuccessful shootout between Riverton and "
    "Lakeside\n";
const std::string kGame3Lines =
    "Found tie game between Lakeside and Riverton\nSuccessful shootout between Lakeside and "
    "Riverton\n";

INSTANTIATE_TEST_SUITE_P(
    Failures, RunFailsDuringScan,
    ::testing::Values(
        FailingGame{"NegativeTiesAtFirstGame",
                    [](League& l) -> std::string {
                      // This edit leaves team 2 no tie to take away, so settling fails at game 2,
                      // after its success line was printed.
                      l.teams = replaced(l.teams, " 8  6  1  4\n", " 8  6  0  4\n");
                      return kGame2Lines + "Negative ties.  Abnormal termination\n";
                    },
                    "Failed to update team records correctly.  Abnormal termination",
                    "game 2: team 2 has no tie left to take away (teams.lgs line 127)"},
        FailingGame{"NegativeTiesAtSecondGame",
                    [](League& l) -> std::string {
                      // Moving game 3 from July to October makes it count in the standings, as
                      // January's game 2 does, so team 1's edited record is reached only at the
                      // second game.
                      l.schedule = replaced(l.schedule, "3 7 2026", "3 10 2026");
                      l.teams = replaced(l.teams, " 1  1  1  1\n", " 1  1  0  1\n");
                      return kGame2Lines + kGame3Lines + "Negative ties.  Abnormal termination\n";
                    },
                    "Failed to update team records correctly.  Abnormal termination",
                    "game 3: team 1 has no tie left to take away (teams.lgs line 2)"},
        FailingGame{"BoxscoreMissingAtSecondGame",
                    [](League& l) -> std::string {
                      // Only games 1 and 2 have box scores, so game 2 settles and game 3 fails
                      // when its box score is looked for.
                      l.boxscores = League::box(1) + League::box(2);
                      return kGame2Lines + kGame3Lines + "General Failure\n";
                    },
                    "Failed to resolve shooutout correctly.  Abnormal termination 2 ",
                    "game 3: boxscores.lgs: holds no box score headed #3"},
        FailingGame{"UnresolvableShootout",
                    [](League& l) -> std::string {
                      // Goalies of 100 and 100, skaters of 30: no attempt can score.
                      l.players = replaced(l.players, "50 7 50\n", "100 7 100\n");
                      // This identical second call reaches the second goalie line, since replaced
                      // edits only the first match.
                      l.players = replaced(l.players, "50 7 50\n", "100 7 100\n");
                      // Each line 'r 7 r' for r from 60 to 77 appears twice, and both copies
                      // become '30 8 30'.
                      for (int i = 0; i < 18; ++i) {
                        const std::string r = std::to_string(60 + i);
                        for (int twice = 0; twice < 2; ++twice) {
                          l.players = replaced(l.players, r + " 7 " + r + "\n", "30 8 30\n");
                        }
                      }
                      // The console stops mid-line, with no success line and no newline.
                      return "Found tie game between Riverton and Lakeside\nError - - -";
                    },
                    "Failed to resolve shooutout correctly.  Abnormal termination",
                    "game 2: no shooter of either team can score against the other team's goalie"},
        FailingGame{"NoPlayersDeclared",
                    [](League& l) -> std::string {
                      // A player count of zero; the same reason reaches the console, the log and
                      // standard error.
                      l.players = "0\n";
                      return "Found tie game between Riverton and Lakeside\n"
                             "players.lgs: declares no players, so the rosters of tied game 2 "
                             "name nobody\n";
                    },
                    "players.lgs: declares no players, so the rosters of tied game 2 name "
                    "nobody\n",
                    "game 2: players.lgs: declares no players, so the rosters of tied game 2 name "
                    "nobody"}),
    [](const auto& info) { return info.param.name; });

TEST(DryRun, SettlesInMemoryShowsEachResultAndWritesNothing) {
  TempFolder folder;
  League().write_to(folder);
  const auto stamps = age_files(folder);
  const auto before = folder.snapshot();
  const Outcome out = run_in(folder, both_games_draws(), true);
  // Each settled result is shown indented under its success line, and a closing line says that
  // nothing was written.
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.console, std::string(kOpening) +
                             "Found tie game between Riverton and Lakeside\n"
                             "Successful shootout between Riverton and Lakeside\n"
                             "  Riverton win 2-0\n"
                             "Found tie game between Lakeside and Riverton\n"
                             "Successful shootout between Lakeside and Riverton\n"
                             "  Riverton win 1-0\n"
                             "Dry run: no file was written.\n"
                             "Freeing memory\nDone!\n");
  EXPECT_EQ(folder.snapshot(), before);
  EXPECT_EQ(stamps_of(folder), stamps);
  // A dry run does not even create the log.
  EXPECT_FALSE(folder.exists("shootout.html"));
}

// A dry run never touches an interrupted update: it says that a run would
// complete it first (here an update of no file), and changes nothing.
TEST(DryRun, SaysThatAnInterruptedUpdateIsWaiting) {
  TempFolder folder;
  League().write_to(folder);
  // A journal and a leftover new version of teams.lgs stand for an update cut short; both must
  // still be there, unchanged, after the dry run.
  folder.write("shootout.journal", "shootout update 4\nlog 0 0\nhistory none 0 0\nend\n");
  folder.write("teams.lgs.shootout-new", "a new version");
  const auto before = folder.snapshot();
  const Outcome out = run_in(folder, both_games_draws(), true);
  EXPECT_EQ(out.status, 0);
  // The notice comes before the opening lines, and the rest of the preview follows as usual.
  EXPECT_TRUE(out.console.starts_with(
      "Dry run: an interrupted update of the season files is waiting; a run completes it "
      "first, and this preview shows the season it then holds.\n" +
      std::string(kOpening)))
      << out.console;
  EXPECT_TRUE(out.console.ends_with("Dry run: no file was written.\nFreeing memory\nDone!\n"));
  EXPECT_EQ(folder.snapshot(), before);
}

TEST(Run, MissingSeasonFileStopsAtItsOpeningMessage) {
  std::string opened;
  // Files are removed in load order, so opened lists the opening lines up to and including the
  // missing file and none after it.
  for (const char* missing : kSeasonFiles) {
    opened += std::string("Opening ") + missing + "\n";
    TempFolder folder;
    League().write_to(folder);
    // Each iteration uses a fresh folder, so only one file is missing at a time.
    std::filesystem::remove(folder.path() / missing);
    const auto before = folder.snapshot();
    const Outcome out = run_in(folder, {});
    EXPECT_EQ(out.status, 255) << missing;
    EXPECT_EQ(out.console, opened) << missing;
    // The failure goes to the log as '<name> file not found.', and nothing follows the opening
    // line on the console.
    EXPECT_EQ(folder.read("shootout.html"), std::string(missing) + " file not found.\n");
    auto after = folder.snapshot();
    after.erase("shootout.html");
    auto unchanged = before;
    unchanged.erase("shootout.html");
    EXPECT_EQ(after, unchanged) << missing;
  }
}

// A run reports the failure that loading the files in order meets first.
TEST(Run, TheFirstMissingFileInOrderIsTheOneReported) {
  const std::size_t count = std::size(kSeasonFiles);
  for (std::size_t first = 0; first < count; ++first) {
    // Every pair is removed, first before later in kSeasonFiles order; only first is reported, and
    // no file after it is opened.
    for (std::size_t later = first + 1; later < count; ++later) {
      TempFolder folder;
      League().write_to(folder);
      std::filesystem::remove(folder.path() / kSeasonFiles[first]);
      std::filesystem::remove(folder.path() / kSeasonFiles[later]);
      std::string opened;
      for (std::size_t i = 0; i <= first; ++i)
        opened += std::string("Opening ") + kSeasonFiles[i] + "\n";
      const Outcome out = run_in(folder, {});
      EXPECT_EQ(out.status, 255);
      EXPECT_EQ(out.console, opened) << kSeasonFiles[first] << " and " << kSeasonFiles[later];
      EXPECT_EQ(folder.read("shootout.html"),
                std::string(kSeasonFiles[first]) + " file not found.\n");
    }
  }
}

TEST(Run, LogThatCannotBeOpenedStopsBeforeAnySeasonFile) {
  TempFolder folder;
  League().write_to(folder);
  // A directory named shootout.html keeps the log from being opened as a file.
  std::filesystem::create_directory(folder.path() / "shootout.html");
  const Outcome out = run_in(folder, {});
  EXPECT_EQ(out.status, 255);
  // No opening line is printed and the message has no final newline, so the log is opened before
  // any season file.
  EXPECT_EQ(out.console, "Failed to open log file.   No write permission in folder?");
}

TEST(Run, UnreadableSeasonFileIsReportedWithTheSystemError) {
  TempFolder folder;
  League().write_to(folder);
  std::filesystem::remove(folder.path() / "schedule.lgs");
  // A directory stands in schedule.lgs's place, so the failure is met when reading it rather than
  // as a missing file.
  std::filesystem::create_directory(folder.path() / "schedule.lgs");
  const Outcome out = run_in(folder, {});
  EXPECT_EQ(out.status, 255);
  const std::string message = "schedule.lgs: read failed: not a regular file\n";
  // The console holds the opening lines up to schedule.lgs's own, then the message, which the log
  // also receives.
  EXPECT_EQ(out.console,
            std::string(kOpening).substr(0, std::string(kOpening).find("Opening teams")) + message);
  EXPECT_EQ(folder.read("shootout.html"), message);
}

// A file far larger than any season (a sparse or damaged one) is refused by
// its size before a byte of it is read.
TEST(Run, SeasonFileLargerThanTheFormatHoldsIsRefusedBeforeItIsRead) {
  TempFolder folder;
  League().write_to(folder);
  // resize_file grows teams.lgs one byte past kLargestSeasonFile without writing its bytes; the
  // expected message gives 2147483648 as the limit and 2147483649 as the size.
  std::filesystem::resize_file(folder.path() / "teams.lgs", kLargestSeasonFile + 1);
  const Outcome out = run_in(folder, {});
  EXPECT_EQ(out.status, 255);
  EXPECT_EQ(out.errors,
            "shootout: teams.lgs holds 2147483649 bytes, more than a season file can "
            "(at most 2147483648); it was not read\n");
}

// Two season names for one file: an update would write it twice, losing one
// version, so nothing is written.
TEST(Run, TwoSeasonNamesForOneFileAreRefused) {
  TempFolder folder;
  League league;
  league.reports = League::report(2, "Riverton 2 , Lakeside 2", 'F', 'S');
  league.write_to(folder);
  std::filesystem::remove(folder.path() / "boxscores.lgs");
  // boxscores.lgs becomes a symbolic link to reports.lgs, so both season names reach one file.
  std::filesystem::create_symlink("reports.lgs", folder.path() / "boxscores.lgs");
  const auto before = folder.snapshot();
  const Outcome out = run_in(folder, {});
  EXPECT_EQ(out.status, 255);
  EXPECT_EQ(out.errors,
            "shootout: reports.lgs and boxscores.lgs are one file under two names; each season "
            "file must be a file of its own (no season file was changed)\n");
  auto after = folder.snapshot();
  after.erase("shootout.html");
  // Only the log may differ; every season file stays as it was.
  EXPECT_EQ(after, before);
}

TEST(Run, NoTieLeavesSeasonFilesUntouchedAndCreatesEmptyLog) {
  // Game 2's report is tied; the schedule never pairs it with tied scores.
  for (const char* schedule : {"", "5 1 2026 1 2\n2 3\n", "5 1 2026 1 2\n2 3\n2 2\n",
                               "5 1 2026 1 2\n2 3\n20 1 2026 1 2\n2 3"}) {
    TempFolder folder;
    League league;
    // The four schedules are: none; game 1 alone, scored 2-3; game 1 followed by a lone '2 2' line
    // with nothing after it; and game 2 scored 2-3 with no final newline.
    league.schedule = schedule;
    league.reports = League::report(2, "Riverton 2 , Lakeside 2", 'F', 'S');
    league.write_to(folder);
    // The season files are aged, so that a rewrite with unchanged content would still show.
    const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    for (const char* name : kSeasonFiles) {
      std::filesystem::last_write_time(folder.path() / name, stamp);
    }
    const auto before = folder.snapshot();
    const Outcome out = run_in(folder, {});
    EXPECT_EQ(out.status, 0) << schedule;
    EXPECT_EQ(out.console, std::string(kOpening) + "No tie games found.\nFreeing memory\nDone!\n");
    // The log is created even when nothing is settled, and is left empty.
    EXPECT_EQ(folder.read("shootout.html"), "");
    auto after = folder.snapshot();
    after.erase("shootout.html");
    EXPECT_EQ(after, before);
    for (const char* name : kSeasonFiles) {
      EXPECT_EQ(std::filesystem::last_write_time(folder.path() / name), stamp) << name;
    }
  }
}

// A damage case: errors is the exact expected standard error text, and an empty text means no
// warning at all.
struct Warned {
  const char* name;
  void (*damage)(League&);
  std::string errors;  // the warning lines on standard error
};
// Lets gtest print a case by its name.
void PrintTo(const Warned& c, std::ostream* os) { *os << c.name; }

class RunWarns : public ::testing::TestWithParam<Warned> {};

// What a run passes over or guesses at is said on standard error, one line
// each, and the same by a dry run; the run goes on by its fixed rules.
TEST_P(RunWarns, OnStandardErrorAndGoesOn) {
  // The run and the dry run each use a fresh folder, and both must print the same warnings.
  for (const bool dry_run : {false, true}) {
    TempFolder folder;
    League league;
    GetParam().damage(league);
    league.write_to(folder);
    const Outcome out = run_in(folder, both_games_draws(), dry_run);
    // Warnings leave the exit status at 0; the console is printed on failure to show why.
    EXPECT_EQ(out.status, 0) << out.console;
    EXPECT_EQ(out.errors, GetParam().errors) << (dry_run ? "dry run" : "run");
  }
}

const std::string kWarning = "shootout: warning: ";

// A reports file emptied, cut to one line or overwritten with other bytes
// holds no report: the schedule's played tied games are then passed over,
// which is said, rather than taken for a season without ties.
TEST(RunWarns, ReportsFileWithoutReportsBesidePlayedTies) {
  // An empty file, a lone game header, and bytes that hold no report.
  for (const char* reports : {"", "#2\n", "\x01\xff garbage\n"}) {
    TempFolder folder;
    League league;
    league.reports = reports;
    league.write_to(folder);
    // No draws are scripted: without reports, nothing is settled.
    const Outcome out = run_in(folder, {});
    EXPECT_EQ(out.status, 0) << out.console;
    EXPECT_NE(out.console.find("No tie games found.\n"), std::string::npos);
    // The default schedule's games 2 and 3, scored 2-2 and 1-1, give the count of 2.
    EXPECT_EQ(out.errors, kWarning +
                              "reports.lgs holds no game report, while schedule.lgs records 2 tied "
                              "games with goals scored; none is settled. Is reports.lgs the "
                              "league's, and whole?\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    DamagedSeasons, RunWarns,
    ::testing::Values(
        Warned{"SoundSeason", [](League&) {}, ""},
        Warned{"RosterNameMatchesNoPlayer",
               [](League& l) {
                 // The search starts at game 2's report, and '  F3 ' and '  Zed' are both five
                 // characters long, so the line keeps its length.
                 const std::size_t game2 = l.reports.find("#2\n");
                 const std::size_t f3 = l.reports.find("  F3 ", game2);
                 l.reports.replace(f3, 5, "  Zed");
               },
               kWarning + "reports.lgs line 72: roster name 'Zed' of game 2 matches no player; the "
                          "first player of players.lgs, F0, takes its place\n"},
        Warned{"TiedInScheduleOnly",
               [](League& l) { l.schedule = replaced(l.schedule, "\n2 3\n", "\n2 2\n"); },
               kWarning +
                   "schedule.lgs line 2: game 1 is tied in the schedule but not in its report; "
                   "it is not settled\n"},
        Warned{
            "TiedInReportOnly",
            [](League& l) {
              // Game 1's report now reads 2-2, while the schedule keeps 2-3.
              l.reports = replaced(l.reports, "Riverton 2 , Lakeside 3", "Riverton 2 , Lakeside 2");
            },
            kWarning + "schedule.lgs line 2: game 1 is tied in its report but not in the schedule; "
                       "it is not settled\n"},
        Warned{
            "TiedReportWithoutScheduleEntry",
            [](League& l) { l.reports += League::report(4, "Riverton 1 , Lakeside 1", 'F', 'S'); },
            kWarning + "reports.lgs: game 4 is tied in its report but has no schedule entry; it is "
                       "not settled\n"},
        Warned{"ScoreLineUnreadable",
               [](League& l) { l.schedule = replaced(l.schedule, "\n2 3\n", "\n2 x\n"); },
               kWarning +
                   "schedule.lgs line 2: the score line of game 1 does not hold two scores; the "
                   "game is passed over\n"},
        Warned{"DateLineUnreadable",
               [](League& l) { l.schedule = replaced(l.schedule, "5 1 2026 1 2\n", "5 1 2026\n"); },
               kWarning + "schedule.lgs line 1: the date line of game 1 does not hold five numbers "
                          "(day, month, year, teams); the game is passed over\n"},
        Warned{"MonthThirteen",
               [](League& l) { l.schedule = replaced(l.schedule, "5 1 2026", "5 13 2026"); },
               kWarning +
                   "schedule.lgs line 1: the date of game 1 has month 13; if settled, the game "
                   "counts in the standings as one outside May to September\n"},
        Warned{"BoxScoreWalkPastNextHeader",
               [](League& l) {
                 // Dropping one '-------' line leaves game 2's box score short of seven, so the
                 // search for its place runs into game 3's box score.
                 l.boxscores = League::box(1) +
                               replaced(League::box(2), "text\n-------\n", "text\n") +
                               League::box(3);
               },
               kWarning + "boxscores.lgs: the box score of game 2 has fewer than seven \"-\" lines "
                          "before the header of game 3; its shootout section goes into that box "
                          "score\n"},
        Warned{"ManyOfAKindAreCounted",
               [](League& l) {
                 // Five of game 2's roster names are replaced; the warnings show three of them in
                 // full and count the other two.
                 for (const char* name : {"  S12", "  S13", "  S14", "  S15", "  S16"}) {
                   const std::size_t at = l.reports.find(name, l.reports.find("#2\n"));
                   l.reports.replace(at, 5, "  Zzz");
                 }
               },
               kWarning +
                   "reports.lgs line 105: roster name 'Zzz' of game 2 matches no player; the "
                   "first player of players.lgs, F0, takes its place\n" +
                   kWarning +
                   "reports.lgs line 106: roster name 'Zzz' of game 2 matches no player; the "
                   "first player of players.lgs, F0, takes its place\n" +
                   kWarning +
                   "reports.lgs line 107: roster name 'Zzz' of game 2 matches no player; the "
                   "first player of players.lgs, F0, takes its place\n" +
                   kWarning + "and 2 more roster names like it\n"}),
    [](const auto& info) { return info.param.name; });

TEST(Run, EntriesAfterGame3999ArePassedOver) {
  TempFolder folder;
  League league;
  league.schedule.clear();
  // 4001 entries, all scored 1-1; only game 3999 has a report and a box score.
  for (int game = 1; game <= 4001; ++game) league.schedule += "20 1 2026 1 2\n1 1\n";
  league.reports = League::report(3999, "Riverton 1 , Lakeside 1", 'F', 'S');
  league.boxscores = League::box(3999);
  league.write_to(folder);
  // Draws for one game, the same as game 2's in both_games_draws, so the first-listed team wins
  // 2-0.
  std::vector<int> draws(36, 0);
  for (int x : {kGoal, kMiss, kGoal, kMiss}) draws.push_back(x);
  const Outcome out = run_in(folder, draws);
  EXPECT_EQ(out.status, 0);
  const std::string schedule = folder.read("schedule.lgs");
  // Each entry takes 14 + 4 = 18 bytes, so game 3999's score line begins at 3998 × 18 + 14 =
  // 71978, and the first ' 2  1 ' must sit there: the settled 1-1 with one goal added for the
  // first team.
  EXPECT_EQ(schedule.find(" 2  1 \n"), (3999 - 1) * std::string("20 1 2026 1 2\n1 1\n").size() +
                                           std::string("20 1 2026 1 2\n").size());
}

}  // namespace
}  // namespace shootout
