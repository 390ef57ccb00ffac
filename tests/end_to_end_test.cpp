// Runs the built executable on generated leagues and checks every byte it
// leaves behind against an independent statement of what a settled game
// changes: the log is parsed for each game's result, and the expected season
// files are built from the originals and those results.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "tool_run.h"

namespace shootout {
namespace {

// Splits text into lines that keep their line ends, so that joined gives the text back byte for
// byte; a last line with no end is kept as it is, and empty text gives no lines. For example,
// "a\r\nb" gives {"a\r\n", "b"}.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l;
  return s;
}

// "\r\n" is tested first because such a line also ends with "\n". Testing "\n" first would leave a
// stray "\r" in the body.
std::string ending(const std::string& line) {
  return line.ends_with("\r\n") ? "\r\n" : line.ends_with("\n") ? "\n" : "";
}

std::string body(const std::string& line) {
  return line.substr(0, line.size() - ending(line).size());
}

// Reads whole numbers from the start of the line until std::stol fails, which ends the loop
// through its exception. std::stol skips leading white space, so " 3  2 \n" gives {3, 2}: the
// rest, " \n", holds no number. A line that begins with a name gives no numbers.
std::vector<long> numbers(const std::string& line) {
  std::vector<long> out;
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t used = 0;
    try {
      out.push_back(std::stol(line.substr(pos), &used));
    } catch (...) {
      break;
    }
    pos += used;
  }
  return out;
}

// One game's block of the log: its date, the new score line of the report, the win line, and the
// two shooting lines.
struct Block {
  int month, day, year;
  std::string report_line, win_line, first_log, second_log;
};

// The log must be nothing but whole blocks, one after another. Each match has to start where the
// last one ended, and the last one has to end at the log's end, so any stray byte fails the test.
// Captures 1 to 3 are month, day and year; capture 4 is the rest of the h2 line, and the three h4
// lines give the win line and the two shooting lines.
std::vector<Block> parse_log(const std::string& html) {
  static const std::regex block(
      "<h2>(\\d+)-(\\d+)-(\\d+) ([^\\n]*)\\n</h2>\\n<h4>([^\\n]*)\\n</h4>\\n"
      "<h4>([^\\n]*)\\n</h4>\\n<h4>([^\\n]*)\\n</h4><hr>\\n\\n");
  std::vector<Block> blocks;
  std::size_t consumed = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), block);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    EXPECT_EQ(static_cast<std::size_t>(m.position(0)), consumed) << "text between log blocks";
    consumed = static_cast<std::size_t>(m.position(0) + m.length(0));
    blocks.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), m[4], m[5], m[6], m[7]});
  }
  EXPECT_EQ(consumed, html.size()) << "log does not end with a whole block";
  return blocks;
}

// Counts the goals in a shooting line as the occurrences of ", goal;". The search goes on from at
// + 1, so each occurrence is counted once.
int goals_in(const std::string& log) {
  int n = 0;
  for (std::size_t at = log.find(", goal;"); at != std::string::npos;
       at = log.find(", goal;", at + 1))
    ++n;
  return n;
}

// Finds the "#<game>" line by its body, so that a CRLF line matches too. When there is none, the
// test is failed and 0 is returned so the caller can go on.
std::size_t header_line(const std::vector<std::string>& lines, int game) {
  const std::string header = std::string("#").append(std::to_string(game));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (body(lines[i]) == header) return i;
  }
  ADD_FAILURE() << "no header " << header;
  return 0;
}

// Moves a record line's tie to the given column (1-based).
void book(std::string& line, std::size_t gains, std::size_t ties) {
  std::vector<long> n = numbers(line);
  n[gains - 1] += 1;
  n[ties - 1] -= 1;
  std::string s;
  for (std::size_t i = 0; i < n.size(); ++i) s += (i ? "  " : " ") + std::to_string(n[i]);
  line = s + ending(line);
}

// Each file is held as its lines, with their line ends, so that joined can be compared byte for
// byte with the file the tool wrote.
struct Season {
  std::vector<std::string> reports, boxscores, schedule, teams;
  std::string console_games;  // the two console lines of each settled game
};

// The season as it must be after settling the tied games with the results
// the log records.
Season expected_season(const std::map<std::string, std::string>& original,
                       const std::vector<Block>& blocks) {
  Season s{lines_of(original.at("reports.lgs")), lines_of(original.at("boxscores.lgs")),
           lines_of(original.at("schedule.lgs")), lines_of(original.at("teams.lgs")), ""};
  std::size_t next_block = 0;
  // The schedule is taken in pairs of lines: a date line, then a score line, which gives game k/2
  // + 1. The condition k + 1 < size skips a lone last line. The blocks are used in the order the
  // tied games are found, since the log is expected to hold one block for each tied game, in
  // schedule order.
  for (std::size_t k = 0; k + 1 < s.schedule.size(); k += 2) {
    const int game = static_cast<int>(k / 2 + 1);
    // date[0] to date[2] are the day, the month and the year. date[3] and date[4] are the two team
    // numbers, counted from 1, which find each team's lines in teams.lgs.
    const std::vector<long> date = numbers(s.schedule[k]);
    const std::vector<long> score = numbers(s.schedule[k + 1]);
    if (score[0] != score[1]) continue;
    if (next_block >= blocks.size()) {
      ADD_FAILURE() << "no log block for game " << game;
      break;
    }
    const Block& b = blocks[next_block++];
    // The log writes dates as month-day-year, while the schedule writes them as day, month, year,
    // so the block's fields are reordered before they are compared.
    EXPECT_EQ(std::vector<long>({b.day, b.month, b.year}),
              std::vector<long>(date.begin(), date.begin() + 3));

    // Names come from the report's score line, scores from the schedule.
    const std::size_t header = header_line(s.reports, game);
    const std::string old_report = body(s.reports[header + 1]);
    // The first name is the text before the first digit, less the space before it. The second name
    // runs from after " , " to the last space. For example, "Hawks 2 , Owls 2" gives "Hawks" and
    // "Owls".
    const std::string first_name = old_report.substr(0, old_report.find_first_of("0123456789") - 1);
    const std::size_t comma = old_report.find(" , ");
    const std::string second_name =
        old_report.substr(comma + 3, old_report.find_last_of(' ') - comma - 3);
    const long s0 = score[0];
    // The winner's score is the tied score plus one, and the line ends with "(SO)". The line must
    // match one of the two forms, and the form it matches tells which team won.
    const bool first_won = b.report_line == first_name + " " + std::to_string(s0 + 1) + " , " +
                                                second_name + " " + std::to_string(s0) + " (SO)";
    EXPECT_TRUE(first_won || b.report_line == first_name + " " + std::to_string(s0) + " , " +
                                                  second_name + " " + std::to_string(s0 + 1) +
                                                  " (SO)")
        << b.report_line;
    // The win line names the winner, then gives the larger and the smaller goal count. The first
    // team won exactly when its shooting line holds more goals.
    const int a = goals_in(b.first_log), c = goals_in(b.second_log);
    EXPECT_EQ(b.win_line, (first_won ? first_name : second_name) + " win " +
                              std::to_string(std::max(a, c)) + "-" +
                              std::to_string(std::min(a, c)));
    EXPECT_EQ(first_won, a > c);
    EXPECT_TRUE(b.first_log.starts_with(first_name + " -  ")) << b.first_log;
    EXPECT_TRUE(b.second_log.starts_with(second_name + " -  ")) << b.second_log;

    const std::string pair = first_name + " and " + second_name + "\n";
    s.console_games += "Found tie game between " + pair + "Successful shootout between " + pair;

    // The report's score line is replaced, and its old line end is kept.
    s.reports[header + 1] = b.report_line + ending(s.reports[header + 1]);
    // The score line is rebuilt as " X  Y ", followed by the line's own end, with the winner's
    // side one above the tie.
    s.schedule[k + 1] = std::string(" ").append(std::to_string(first_won ? s0 + 1 : s0)) + "  " +
                        std::to_string(first_won ? s0 : s0 + 1) + " " + ending(s.schedule[k + 1]);

    // The shootout section goes after the first line that does not begin with a digit, past the
    // seventh line of dashes below the game's header. Its five lines take that line's end, so a
    // CRLF file stays CRLF.
    std::size_t at = header_line(s.boxscores, game);
    for (int dashes = 0; dashes < 7;) dashes += s.boxscores[++at][0] == '-';
    do ++at;
    while (std::isdigit(static_cast<unsigned char>(s.boxscores[at][0])));
    const std::string end = ending(s.boxscores[at]);
    const std::vector<std::string> section = {"Shootout" + end, "--------" + end, b.win_line + end,
                                              b.first_log + end, b.second_log + end};
    s.boxscores.insert(s.boxscores.begin() + static_cast<long>(at) + 1, section.begin(),
                       section.end());

    if (date[1] < 5 || date[1] > 9) {
      const std::size_t first = 125 * static_cast<std::size_t>(date[3] - 1);
      const std::size_t second = 125 * static_cast<std::size_t>(date[4] - 1);
      book(s.teams[first], first_won ? 1 : 4, 3);
      book(s.teams[first + 4], first_won ? 2 : 4, 5);
      book(s.teams[second + 1], first_won ? 4 : 1, 3);
      book(s.teams[second + 4], first_won ? 4 : 2, 5);
    }
  }
  // The log may hold no block beyond the tied games.
  EXPECT_EQ(next_block, blocks.size()) << "more log blocks than tied games";
  return s;
}

// options are passed to the league generator, seed is SHOOTOUT_SEED for the runs, and dry_run is
// the spelling of the dry-run option under test.
struct LeagueCase {
  const char* name;
  const char* options;
  const char* seed;
  const char* dry_run;  // the option that asks for a dry run
};
void PrintTo(const LeagueCase& c, std::ostream* os) { *os << c.name; }

class EndToEnd : public ::testing::TestWithParam<LeagueCase> {};

TEST_P(EndToEnd, SettlesTiesExactlyAndASecondRunFindsNone) {
  TempFolder league, scratch;
  generate(league, GetParam().options);
  const auto original = league.snapshot();

  const Ran first = run_tool(league, scratch, GetParam().seed);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.err, "");
  const std::vector<Block> blocks = parse_log(league.read("shootout.html"));
  // More than two blocks are required, so that the expectations cover several games and not a
  // trivial league.
  ASSERT_GT(blocks.size(), 2u);

  std::string console =
      "Opening players.lgs\nOpening reports.lgs\nOpening boxscores.lgs\nOpening schedule.lgs\n"
      "Opening teams.lgs\n";
  const Season expected = expected_season(original, blocks);
  EXPECT_EQ(league.read("schedule.lgs"), joined(expected.schedule));
  EXPECT_EQ(league.read("reports.lgs"), joined(expected.reports));
  EXPECT_EQ(league.read("boxscores.lgs"), joined(expected.boxscores));
  EXPECT_EQ(league.read("teams.lgs"), joined(expected.teams));
  // The tool opens players.lgs but must leave its bytes unchanged.
  EXPECT_EQ(league.read("players.lgs"), original.at("players.lgs"));
  EXPECT_EQ(first.out, console + expected.console_games +
                           "Updating boxscores.lgs\nUpdating schedule.lgs\nUpdating reports.lgs\n"
                           "Updating teams.lgs\nFreeing memory\nDone!\n");

  // A second run with another seed finds no tie left, and it must change no byte, its log
  // included.
  const auto settled = league.snapshot();
  const Ran second = run_tool(league, scratch, "99");
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, console + "No tie games found.\nFreeing memory\nDone!\n");
  EXPECT_EQ(league.snapshot(), settled);
}

// A dry run seeded from the clock settles every game, shows each result and
// the seed it used, and leaves the folder exactly as it was (no
// shootout.html); a run given that seed settles every game as shown.
TEST_P(EndToEnd, DryRunShowsTheSeedThatSettlesAsPreviewed) {
  TempFolder league, scratch;
  generate(league, GetParam().options);
  const auto original = league.snapshot();

  const Ran dry = run_tool(league, scratch, "", GetParam().dry_run);
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(dry.err, "");
  EXPECT_EQ(league.snapshot(), original);
  EXPECT_FALSE(league.exists("shootout.html"));
  // The seed the dry run reports is captured as "--seed N" and given as the real run's arguments.
  std::smatch seed;
  const std::regex last_lines(
      "Dry run: no file was written\\.\nSeed: a run with (--seed [0-9]+) settles every game as "
      "shown\\.\nFreeing memory\nDone!\n$");
  ASSERT_TRUE(std::regex_search(dry.out, seed, last_lines)) << dry.out;

  const Ran real = run_tool(league, scratch, "", seed[1].str());
  EXPECT_EQ(real.status, 0);
  std::string shown, logged;
  // In the dry run's output, the lines that begin with two spaces are the results it shows. With
  // the indent taken off, they must equal the log's win lines, in order.
  for (const std::string& line : lines_of(dry.out)) {
    if (line.starts_with("  ")) shown += line.substr(2);
  }
  for (const Block& block : parse_log(league.read("shootout.html")))
    logged += block.win_line + "\n";
  EXPECT_EQ(shown, logged);
  // Apart from the results shown and the lines in place of the updates, the
  // dry run printed what the run printed.
  std::string dry_rest;
  // The dry run's own lines ("Dry run: ", "Seed: ") and the real run's "Updating" lines are left
  // out; all other lines must agree.
  for (const std::string& line : lines_of(dry.out)) {
    if (!line.starts_with("  ") && !line.starts_with("Dry run: ") && !line.starts_with("Seed: ")) {
      dry_rest += line;
    }
  }
  std::string real_rest;
  for (const std::string& line : lines_of(real.out)) {
    if (!line.starts_with("Updating ")) real_rest += line;
  }
  EXPECT_EQ(dry_rest, real_rest);
}

// Named from another folder, a league is settled exactly as a run inside it
// settles it with the same seed; the folder the run starts in stays empty.
TEST_P(EndToEnd, LeagueFolderNamedFromElsewhereIsSettledAsFromInside) {
  // inside is a byte-for-byte copy of the league, settled by a run that starts within it. The same
  // league is then settled again, named from the empty folder elsewhere, and the two results must
  // be the same.
  TempFolder league, inside, elsewhere, scratch;
  generate(league, GetParam().options);
  for (const auto& [name, text] : league.snapshot()) inside.write(name, text);
  const Ran from_inside = run_tool(inside, scratch, GetParam().seed);
  const std::string folder = std::string("'").append(league.path().string()).append("'");
  const Ran named = run_tool(league, scratch, GetParam().seed, folder, elsewhere.path().string());
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.out, from_inside.out);
  EXPECT_EQ(league.snapshot(), inside.snapshot());
  // The run named the league from elsewhere, and it must create nothing in the folder it started
  // in.
  EXPECT_TRUE(elsewhere.snapshot().empty());
}

// The cases cover a small league, a league with CRLF lines, and a league where every game is tied.
// Both spellings of the dry-run option are used.
INSTANTIATE_TEST_SUITE_P(
    Leagues, EndToEnd,
    ::testing::Values(
        LeagueCase{"Small", "--seed 3 --players 100 --teams 4 --games 30 --tie-share 0.4", "1",
                   "--dry-run"},
        LeagueCase{"Crlf", "--seed 4 --players 200 --teams 8 --games 60 --tie-share 0.3 --crlf",
                   "2", "-n"},
        LeagueCase{"AllTied", "--seed 5 --players 700 --teams 30 --games 200 --tie-share 1", "3",
                   "--dry-run"}),
    [](const auto& info) { return info.param.name; });

// The console and the log keep their texts; standard error names the file
// and the folder, so that the reason reaches the person in a dry run too.
TEST(EndToEndFailure, MissingTeamsFileExitsWith255AndChangesNothing) {
  // Each case is run twice: a real run, and a dry run with "-n". Only the real run may write the
  // failure's text to shootout.html.
  for (const std::string args : {"", "-n"}) {
    TempFolder league, scratch;
    generate(league, "--seed 6 --games 10 --tie-share 1");
    std::filesystem::remove(league.path() / "teams.lgs");
    const auto before = league.snapshot();
    const Ran ran = run_tool(league, scratch, "1", args);
    EXPECT_EQ(ran.status, 255) << args;
    // Standard error holds exactly one line, which names teams.lgs and ends with the league
    // folder's name.
    EXPECT_TRUE(ran.err.starts_with("shootout: teams.lgs cannot be opened in the league folder ") &&
                ran.err.ends_with(league.path().filename().string() + "\n") &&
                std::count(ran.err.begin(), ran.err.end(), '\n') == 1)
        << ran.err;
    EXPECT_EQ(
        ran.out,
        "Opening players.lgs\nOpening reports.lgs\nOpening boxscores.lgs\nOpening schedule.lgs\n"
        "Opening teams.lgs\n")
        << args;
    auto after = league.snapshot();
    if (args.empty()) {
      EXPECT_EQ(after["shootout.html"], "teams.lgs file not found.\n");
      after.erase("shootout.html");
    }
    EXPECT_EQ(after, before) << args;
  }
}

TEST(EndToEndCommandLine, HelpAndVersionTouchNoFile) {
  TempFolder league, scratch;
  generate(league, "--seed 8 --games 10 --tie-share 1");
  const auto before = league.snapshot();
  // In these cases, whichever of --help and --version comes first decides what is printed. With
  // --version first, the unknown option after it is not refused.
  const std::pair<const char*, const char*> cases[] = {
      {"--help", "usage: shootout"},        {"-h", "usage: shootout"},
      {"-n --help", "usage: shootout"},     {"--help --version", "usage: shootout"},
      {"--version", "shootout "},           {"--version --help", "shootout "},
      {"--version --no-such", "shootout "},
  };
  for (const auto& [args, expected] : cases) {
    const Ran ran = run_tool(league, scratch, "1", args);
    EXPECT_EQ(ran.status, 0) << args;
    EXPECT_EQ(ran.err, "") << args;
    EXPECT_TRUE(ran.out.starts_with(expected)) << args << ": " << ran.out;
    EXPECT_EQ(league.snapshot(), before) << args;  // no shootout.html either
  }
}

// seed is given as SHOOTOUT_SEED, so that a bad value of the variable can be refused too; problem
// is the text expected between "shootout: " and the help hint.
struct RefusedCase {
  const char* name;
  const char* args;
  const char* seed;  // SHOOTOUT_SEED
  const char* problem;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

// A command line the tool does not understand is refused before anything is
// read or written: status 2, one line on standard error, nothing else.
TEST_P(RefusedCommandLine, ExitsWithTwoAndTouchesNothing) {
  TempFolder league, scratch;
  generate(league, "--seed 8 --games 10 --tie-share 1");
  const auto before = league.snapshot();
  const Ran ran = run_tool(league, scratch, GetParam().seed, GetParam().args);
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, std::string("shootout: ") + GetParam().problem + " (see 'shootout --help')\n");
  EXPECT_EQ(league.snapshot(), before);
  EXPECT_FALSE(league.exists("shootout.html"));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedCommandLine,
    ::testing::Values(
        RefusedCase{"UnknownOption", "--verbose", "1", "unknown option '--verbose'"},
        RefusedCase{"MisspeltDryRun", "--dryrun", "1", "unknown option '--dryrun'"},
        RefusedCase{"UnknownShortOption", "-x", "1", "unknown option '-x'"},
        RefusedCase{"TwoFolders", ". ..", "1", "one league folder only, but '..' is a second"},
        RefusedCase{"SeedWithoutValue", "--seed", "1", "option '--seed' needs a value"},
        RefusedCase{"SeedNotANumber", "--seed abc", "1",
                    "--seed 'abc' is not a whole number from 0 to 18446744073709551615"},
        RefusedCase{"NegativeSeed", "--seed=-1", "1",
                    "--seed '-1' is not a whole number from 0 to 18446744073709551615"},
        RefusedCase{"SeedOutOfRange", "--seed 18446744073709551616", "1",
                    "--seed '18446744073709551616' is not a whole number from 0 to "
                    "18446744073709551615"},
        RefusedCase{"BadSeedVariable", "", "abc",
                    "SHOOTOUT_SEED 'abc' is not a whole number from 0 to 18446744073709551615"},
        RefusedCase{"SeedVariableWithSpace", "-n", "12 ",
                    "SHOOTOUT_SEED '12 ' is not a whole number from 0 to 18446744073709551615"},
        RefusedCase{"SeedWithStats", "--stats --seed 3", "1",
                    "option '--seed' makes no sense with '--stats'"},
        RefusedCase{"SeedWithUndo", "--undo --seed=3", "1",
                    "option '--seed' makes no sense with '--undo'"},
        RefusedCase{"StatsWithUndo", "--stats --undo", "1",
                    "options '--stats' and '--undo' make no sense together"},
        RefusedCase{"FolderMissing", "no-such-league", "1", "'no-such-league' does not exist"},
        RefusedCase{"FileAsFolder", "-- players.lgs", "1", "'players.lgs' is not a folder"}),
    [](const auto& info) { return info.param.name; });

// Run in a folder that is not a league's (an empty one, a home folder), no
// task creates anything there: status 2 and the question on standard error.
TEST(EndToEndCommandLine, FolderWithoutSeasonFilesIsLeftAsItWas) {
  // This holds for each task: a run, a dry run, --stats and --undo.
  for (const char* args : {"", "-n", "--stats", "--undo"}) {
    TempFolder home, scratch;
    home.write("notes.txt", "not a league\n");
    const auto before = home.snapshot();
    const Ran ran = run_tool(home, scratch, "1", args);
    EXPECT_EQ(ran.status, 2) << args;
    // The folder is named in full, as the system spells it.
    EXPECT_TRUE(ran.err.starts_with("shootout: '")) << ran.err;
    EXPECT_TRUE(ran.err.ends_with(
        "' holds none of the season files (players.lgs, reports.lgs, boxscores.lgs, "
        "schedule.lgs, teams.lgs): is it the league's folder? (see 'shootout --help')\n"))
        << ran.err;
    EXPECT_EQ(home.snapshot(), before) << args;
  }
}

}  // namespace
}  // namespace shootout
