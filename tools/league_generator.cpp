// Writes a consistent season of the five league files into a folder, the
// same bytes for the same options. Used by the tests, the benchmarks and the
// bundled example league.
//
//   league_generator --out DIR [--seed N] [--players N] [--teams N]
//                    [--games N] [--tie-share F] [--tied-games N] [--max]
//                    [--crlf]
//   league_generator --out DIR --play DAYS [--seed N] [--tie-share F]
//
// --play plays further game days onto the league in DIR, as the league's
// engine does (see --help).
//
// --max is the largest season the format holds: 4000 players, 30 teams and
// 3999 games, every one tied. --tied-games N keeps only the first N tied
// games tied (the season is otherwise the same), and --crlf writes Windows
// line ends. Lines are as wide as a real season's, with columns of numbers.
//
// Each team carries players of its own, as a real team does: 20 skaters and
// 3 goalies (so the league needs at least 23 players a team; the rest play
// for no team). A game's report dresses 18 of each team's skaters and 2 of
// its goalies, the first team's first.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  std::filesystem::path out;
  std::uint64_t seed = 1;
  int players = 200;
  int teams = 6;
  int games = 40;
  double tie_share = 0.25;
  int tied_games = -1;  // -1: as many as the share gives
  bool crlf = false;
  // Every line that the tool only carries is as short as the format allows
  // (roster names unpadded): nearly the same lines in fewer bytes.
  bool short_lines = false;
  int days = 0;  // --play: game days to play onto the league in `out`
};

// A carried line: as the league's files have it, or short.
std::string filler(const Options& o, const char* full, const char* short_text) {
  return o.short_lines ? short_text : full;
}

class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}
  // Uniform in 0 .. n-1.
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(double p) { return static_cast<double>(engine_() % 1000000) < p * 1e6; }

 private:
  std::mt19937_64 engine_;
};

const char* const kTeamNames[30] = {
    "Riverton",   "Lakeside",   "Port Ashby",  "Granite Falls", "Westmoor",   "Cold Harbor",
    "Elm Valley", "Northgate",  "Stonebridge", "Fairhaven",     "Red Hollow", "Kingsford",
    "Marlow Bay", "Pine Ridge", "Oakmont",     "Silver Lake",   "Brookfield", "Dunmore",
    "Ironwood",   "Hollis",     "Bayview",     "Thornbury",     "Eastwick",   "Clearwater",
    "Ashgrove",   "Wolf Creek", "Highcliff",   "Saltmarsh",     "Foxborough", "Linden"};

const char* const kSyllables[] = {"al", "bo", "ca",  "dre", "el",  "fin", "ga",  "hal", "is",
                                  "jo", "ka", "lo",  "mar", "ne",  "or",  "pa",  "ri",  "sto",
                                  "tu", "va", "wen", "ya",  "zel", "bri", "cor", "dan"};

std::string capitalised(std::string s) {
  s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

std::string word(Draws& d, int syllables) {
  std::string w;
  for (int i = 0; i < syllables; ++i) w += kSyllables[d.below(std::size(kSyllables))];
  return capitalised(w);
}

// Names of at most 23 characters (the report's name field), none of which
// begins with another, so every roster line finds its own player.
std::vector<std::string> player_names(Draws& d, int count) {
  std::set<std::string> taken;
  std::vector<std::string> names;
  while (static_cast<int>(names.size()) < count) {
    std::string name = word(d, d.between(1, 2)) + " " + word(d, d.between(2, 3));
    if (name.size() > 23) continue;
    bool clash = false;
    for (std::size_t n = 1; n <= name.size() && !clash; ++n) {
      clash = taken.count(name.substr(0, n)) > 0;
    }
    auto next = taken.lower_bound(name);
    if (next != taken.end() && next->starts_with(name)) clash = true;
    if (clash) continue;
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

constexpr int kSkatersCarried = 20, kGoaliesCarried = 3;
constexpr int kPlayersCarried = kSkatersCarried + kGoaliesCarried;

struct Team {
  std::vector<int> skaters, goalies;  // player indexes
};

struct Game {
  int day, month, year, first, second, first_score, second_score;
  std::vector<int> roster;  // 40 players: 18 skaters, 2 goalies, per team
};

// Gives each team its own skaters and goalies, drawn from all the players.
std::vector<Team> make_teams(Draws& d, int players, int teams) {
  std::vector<int> everyone(static_cast<std::size_t>(players));
  for (int i = 0; i < players; ++i) everyone[static_cast<std::size_t>(i)] = i;
  for (int i = 0; i < players - 1; ++i) {
    std::swap(everyone[static_cast<std::size_t>(i)],
              everyone[static_cast<std::size_t>(d.between(i, players - 1))]);
  }
  std::vector<Team> result(static_cast<std::size_t>(teams) + 1);  // slot 0 unused
  auto next = everyone.begin();
  for (int t = 1; t <= teams; ++t) {
    result[static_cast<std::size_t>(t)].skaters.assign(next, next + kSkatersCarried);
    result[static_cast<std::size_t>(t)].goalies.assign(next + kSkatersCarried,
                                                       next + kPlayersCarried);
    next += kPlayersCarried;
  }
  return result;
}

// The first `count` of `pool` after a partial shuffle: those who dress.
void dress(Draws& d, std::vector<int> pool, int count, std::vector<int>& roster) {
  const int size = static_cast<int>(pool.size());
  for (int i = 0; i < count; ++i) {
    std::swap(pool[static_cast<std::size_t>(i)],
              pool[static_cast<std::size_t>(d.between(i, size - 1))]);
    roster.push_back(pool[static_cast<std::size_t>(i)]);
  }
}

std::string padded(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// Writes `text` in the line ends of `o`, after `kept`, which is written as
// it is (a league's file that days are played onto).
void write_file(const Options& o, const char* name, std::string text,
                const std::string& kept = {}) {
  if (o.crlf) {
    std::string converted;
    for (char c : text) {
      if (c == '\n') converted += '\r';
      converted += c;
    }
    text = std::move(converted);
  }
  std::ofstream out(o.out / name, std::ios::binary);
  out << kept << text;
  if (!out.flush()) {
    std::cerr << "league_generator: cannot write " << (o.out / name) << "\n";
    std::exit(1);
  }
}

std::string players_file(Draws& d, const Options& o, const std::vector<std::string>& names) {
  std::string s = std::to_string(names.size()) + "\n";
  for (const std::string& name : names) {
    s += std::to_string(d.between(40, 99)) + " " + std::to_string(d.between(20, 40)) +
         std::string(" ").append(std::to_string(d.between(40, 99))) + "\n";
    for (int line = 2; line <= 13; ++line)
      s += filler(o, "  0  12  45  3  0  7  22  1  0  0  3\n", "0\n");
    s += " " + name + "\n";
    for (int line = 15; line <= 20; ++line) s += filler(o, "  1  0  0  2  5\n", "1\n");
  }
  return s;
}

void roster_lines(std::string& s, const Options& o, const std::vector<std::string>& names,
                  const std::vector<int>& roster, int from, int count) {
  for (int i = from; i < from + count; ++i) {
    const std::string& name = names[static_cast<std::size_t>(roster[static_cast<std::size_t>(i)])];
    s += "  " + (o.short_lines ? name : padded(name, 23)) +
         filler(o, "  C   1   0   1   +1   2   3  14:25   0   1   4\n", "\n");
  }
}

std::string reports_file(const Options& o, const std::vector<Game>& games,
                         const std::vector<std::string>& names, std::size_t first_number = 1) {
  std::string s;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const Game& game = games[g];
    s.append("#").append(std::to_string(g + first_number)).append("\n");
    s += std::string(kTeamNames[game.first - 1]) + " " + std::to_string(game.first_score) + " , " +
         kTeamNames[game.second - 1] + " " + std::to_string(game.second_score) + "\n";
    s += filler(o, "## game report\n", "##\n");
    for (int i = 1; i <= 8; ++i) {
      s += o.short_lines ? std::string("p\n")
                         : std::string("Period ").append(std::to_string(i)) +
                               " notes: shots 12-9, power plays 1/3, faceoffs 11-8\n";
    }
    roster_lines(s, o, names, game.roster, 0, 18);
    s += filler(o, "Goalies\n", "G\n");
    roster_lines(s, o, names, game.roster, 18, 2);
    s += filler(o, "\nSecond team\n-----\n", "\nS\n-\n");
    roster_lines(s, o, names, game.roster, 20, 18);
    s += filler(o, "Goalies\n", "G\n");
    roster_lines(s, o, names, game.roster, 38, 2);
    s += filler(o, "End of report\n", "E\n");
  }
  return s;
}

std::string boxscores_file(Draws& d, const Options& o, const std::vector<Game>& games,
                           std::size_t first_number = 1) {
  std::string s;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const Game& game = games[g];
    s.append("#").append(std::to_string(g + first_number)).append("\n");
    s += std::string(kTeamNames[game.second - 1]) + " at " + kTeamNames[game.first - 1] + "\n";
    for (int dash = 1; dash <= 7; ++dash) {
      if (o.short_lines) {
        s += "s\n";
      } else {
        s.append("Section ")
            .append(std::to_string(dash))
            .append(": 05:12 goal, 11:40 penalty, 17:03 goal (PP)\n");
      }
      s += filler(o, "------------------------------------------------\n", "-\n");
    }
    for (int i = d.between(0, 3); i > 0; --i) {
      s.append(std::to_string(i))
          .append(filler(o, " star of the game: 2 goals, 1 assist, 5 shots, +2\n", "\n"));
    }
    s += filler(o, "Three stars announced; attendance 14,512; officials on the ice\n", "T\n");
    s += "\n";
  }
  return s;
}

std::string schedule_file(const std::vector<Game>& games) {
  std::string s;
  for (const Game& g : games) {
    s += std::to_string(g.day) + " " + std::to_string(g.month) + " " + std::to_string(g.year) +
         std::string(" ").append(std::to_string(g.first)) + " " + std::to_string(g.second) + "\n";
    s += std::to_string(g.first_score) + " " + std::to_string(g.second_score) + "\n";
  }
  return s;
}

std::string record_line(const std::vector<int>& numbers) {
  std::string s;
  for (int n : numbers) s.append(" ").append(std::to_string(n)).append(" ");
  return s + "\n";
}

std::string teams_file(Draws& d, const Options& o, const std::vector<Game>& games) {
  // Ties that the settled games will take off each team's lines.
  std::vector<int> line1_ties(31), line2_ties(31), line5_ties(31);
  for (const Game& g : games) {
    if (g.first_score != g.second_score || (g.month >= 5 && g.month <= 9)) continue;
    ++line1_ties[g.first];
    ++line2_ties[g.second];
    ++line5_ties[g.first];
    ++line5_ties[g.second];
  }
  std::string s;
  for (int t = 1; t <= o.teams; ++t) {
    auto n = [&d](int hi) { return d.between(0, hi); };
    s += record_line({n(40), n(40), line1_ties[t] + n(3), n(10)});
    s += record_line({n(40), n(40), line2_ties[t] + n(3), n(10)});
    s += std::string(kTeamNames[t - 1]) + "\n";
    s += "Coach\n";
    s += record_line(
        {n(80), n(80), n(80), n(20), line5_ties[t] + n(3), n(300), n(300), n(99), n(99)});
    for (int line = 6; line <= 125; ++line)
      s += filler(o, "  0  0  0  12  4  0  33  1  0  2\n", "0\n");
  }
  return s;
}

const char* const kUsage =
    "usage: league_generator --out DIR [--seed N] [--players N] [--teams N] [--games N]\n"
    "                        [--tie-share F] [--tied-games N] [--max] [--crlf] [--short-lines]\n"
    "       league_generator --out DIR --play DAYS [--seed N] [--tie-share F]\n";

const char* const kHelp =
    "Writes a season of the five league files into DIR, the same bytes for the same options:\n"
    "  --out DIR       the league's folder (made where missing)\n"
    "  --seed N        the draws' seed (1)\n"
    "  --players N     players, at most 4000 and at least 23 a team (200)\n"
    "  --teams N       teams, 2 to 30 (6)\n"
    "  --games N       games, 0 to 3999 (40)\n"
    "  --tie-share F   the share of games tied, 0 to 1 (0.25)\n"
    "  --tied-games N  keep only the first N tied games tied\n"
    "  --max           the largest season: 4000 players, 30 teams, 3999 games, all tied\n"
    "  --crlf          Windows line ends\n"
    "  --short-lines   every line the tool only carries as short as the format allows\n"
    "With --play DAYS, plays DAYS further game days onto the league already in DIR, as\n"
    "the league's engine does: each day every team plays once (an odd one rests), and\n"
    "each game gets its report with both rosters, its box score, its schedule entry and\n"
    "both teams' standings lines; --tie-share of them are tied. The line ends are the\n"
    "league's own. A way to rehearse a season with shootout.\n";

[[noreturn]] void usage(const std::string& problem) {
  std::cerr << "league_generator: " << problem << "\n" << kUsage;
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help") {
      std::cout << kUsage << kHelp;
      std::exit(0);
    } else if (arg == "--out")
      o.out = value();
    else if (arg == "--play")
      o.days = std::stoi(value());
    else if (arg == "--seed")
      o.seed = std::stoull(value());
    else if (arg == "--players")
      o.players = std::stoi(value());
    else if (arg == "--teams")
      o.teams = std::stoi(value());
    else if (arg == "--games")
      o.games = std::stoi(value());
    else if (arg == "--tie-share")
      o.tie_share = std::stod(value());
    else if (arg == "--tied-games")
      o.tied_games = std::stoi(value());
    else if (arg == "--crlf")
      o.crlf = true;
    else if (arg == "--short-lines")
      o.short_lines = true;
    else if (arg == "--max") {
      o.players = 4000;
      o.teams = 30;
      o.games = 3999;
      o.tie_share = 1;
    } else
      usage("unknown option " + arg);
  }
  if (o.out.empty()) usage("--out is required");
  if (o.days < 0) usage("--play must be 0 or more days");
  if (o.players > 4000) usage("--players must be at most 4000");
  if (o.teams < 2 || o.teams > 30) usage("--teams must be 2 to 30");
  if (o.games < 0 || o.games > 3999) usage("--games must be 0 to 3999");
  if (o.players < o.teams * kPlayersCarried) {
    usage(std::string("--players must be at least 23 a team (")
              .append(std::to_string(o.teams * kPlayersCarried))
              .append(" for ")
              .append(std::to_string(o.teams))
              .append(" teams)"));
  }
  return o;
}

// The whole of a file of the league in `o.out`, or the end of the program.
std::string read_league_file(const Options& o, const char* name) {
  std::ifstream in(o.out / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "league_generator: cannot read " << (o.out / name) << "\n";
    std::exit(1);
  }
  return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<int> numbers_of(const std::string& line) {
  std::vector<int> numbers;
  std::istringstream in(line);
  for (int n = 0; in >> n;) numbers.push_back(n);
  return numbers;
}

// Plays `o.days` game days onto the league in `o.out`: its players' names,
// its teams' standings lines and its last date are read from the files,
// and each day's games are appended and counted in the standings, as the
// league's engine would. A team dresses the players whose index is its own
// modulo the number of teams.
void play_days(const Options& given) {
  Options o = given;
  const std::string schedule_text = read_league_file(o, "schedule.lgs");
  o.crlf = schedule_text.find("\r\n") != std::string::npos;
  const std::vector<std::string> player_lines = lines_of(read_league_file(o, "players.lgs"));
  std::vector<std::string> names;
  for (std::size_t at = 14; at < player_lines.size(); at += 20) {
    const std::string& line = player_lines[at];
    names.push_back(line.substr(line.find_first_not_of(' ')));
  }
  std::vector<std::string> teams = lines_of(read_league_file(o, "teams.lgs"));
  o.teams = static_cast<int>(teams.size() / 125);
  const std::vector<std::string> schedule = lines_of(schedule_text);
  const std::size_t played = schedule.size() / 2;
  if (o.teams < 2 || names.size() < static_cast<std::size_t>(o.teams) * kPlayersCarried ||
      played + static_cast<std::size_t>(o.days * (o.teams / 2)) > 3999) {
    std::cerr << "league_generator: the league in " << o.out
              << " has too few teams or players for --play, or too many games\n";
    std::exit(1);
  }
  // The same seed plays other days onto a longer season.
  Draws d(o.seed * 1000003 + played);
  std::vector<int> date = {1, 10, 2026};  // day, month, year of the last game
  if (played > 0) date = numbers_of(schedule[2 * played - 2]);
  std::vector<Game> games;
  for (int day = 0; day < o.days; ++day) {
    if (++date[0] > 28) date = {1, date[1] % 12 + 1, date[2] + (date[1] == 12 ? 1 : 0)};
    std::vector<int> order;
    for (int t = 1; t <= o.teams; ++t) order.push_back(t);
    for (int i = 0; i + 1 < o.teams; ++i) {
      std::swap(order[static_cast<std::size_t>(i)],
                order[static_cast<std::size_t>(d.between(i, o.teams - 1))]);
    }
    for (int i = 0; i + 1 < o.teams; i += 2) {
      Game game{};
      game.day = date[0];
      game.month = date[1];
      game.year = date[2];
      game.first = order[static_cast<std::size_t>(i)];
      game.second = order[static_cast<std::size_t>(i + 1)];
      game.first_score = d.between(0, 6);
      game.second_score = game.first_score;
      if (!d.chance(o.tie_share)) {
        while (game.second_score == game.first_score) game.second_score = d.between(0, 6);
      }
      for (const int side : {game.first, game.second}) {
        std::vector<int> skaters, goalies;
        for (int p = side - 1; p < static_cast<int>(names.size()); p += o.teams) {
          (goalies.size() < 3 && p >= o.teams * 17 ? goalies : skaters).push_back(p);
        }
        dress(d, skaters, 18, game.roster);
        dress(d, goalies, 2, game.roster);
      }
      games.push_back(std::move(game));
    }
  }
  // The standings lines: a tie outside May to September on both teams'
  // lines, as the tool takes it off again; a win and a loss otherwise.
  auto add = [&](int team, int line, std::size_t column) {
    std::string& text = teams[static_cast<std::size_t>((team - 1) * 125 + line - 1)];
    std::vector<int> numbers = numbers_of(text);
    if (column < numbers.size()) ++numbers[column];
    text = record_line(numbers);
    text.pop_back();
  };
  for (const Game& g : games) {
    if (g.month >= 5 && g.month <= 9) continue;
    if (g.first_score == g.second_score) {
      add(g.first, 1, 2);
      add(g.second, 2, 2);
      add(g.first, 5, 4);
      add(g.second, 5, 4);
    } else {
      const bool first_won = g.first_score > g.second_score;
      add(g.first, 1, first_won ? 0 : 1);
      add(g.second, 2, first_won ? 1 : 0);
      add(first_won ? g.first : g.second, 5, 1);
    }
  }
  // Appended in the league's own line ends.
  auto append = [&](const char* name, std::string text) {
    write_file(o, name, std::move(text), read_league_file(o, name));
  };
  append("reports.lgs", reports_file(o, games, names, played + 1));
  append("boxscores.lgs", boxscores_file(d, o, games, played + 1));
  append("schedule.lgs", schedule_file(games));
  std::string teams_text;
  for (const std::string& line : teams) teams_text += line + "\n";
  write_file(o, "teams.lgs", teams_text);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  if (o.days > 0) {
    play_days(o);
    return 0;
  }
  Draws d(o.seed);
  const std::vector<std::string> names = player_names(d, o.players);

  const std::vector<Team> teams = make_teams(d, o.players, o.teams);
  std::vector<Game> games;
  for (int g = 0; g < o.games; ++g) {
    Game game{};
    game.month = 1 + g * 12 / std::max(o.games, 1);
    game.day = d.between(1, 28);
    game.year = 2026;
    game.first = d.between(1, o.teams);
    do game.second = d.between(1, o.teams);
    while (game.second == game.first);
    game.first_score = d.between(0, 6);
    if (d.chance(o.tie_share)) {
      game.second_score = game.first_score;
    } else {
      do game.second_score = d.between(0, 6);
      while (game.second_score == game.first_score);
    }
    for (const int side : {game.first, game.second}) {
      dress(d, teams[static_cast<std::size_t>(side)].skaters, 18, game.roster);
      dress(d, teams[static_cast<std::size_t>(side)].goalies, 2, game.roster);
    }
    games.push_back(std::move(game));
  }

  if (o.tied_games >= 0) {  // untie all but the first N, drawing nothing more
    int kept = 0;
    for (Game& g : games) {
      if (g.first_score == g.second_score && ++kept > o.tied_games) g.second_score += 1;
    }
  }

  std::filesystem::create_directories(o.out);
  write_file(o, "players.lgs", players_file(d, o, names));
  write_file(o, "reports.lgs", reports_file(o, games, names));
  write_file(o, "boxscores.lgs", boxscores_file(d, o, games));
  write_file(o, "schedule.lgs", schedule_file(games));
  write_file(o, "teams.lgs", teams_file(d, o, games));
  return 0;
}
