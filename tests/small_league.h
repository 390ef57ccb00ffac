#pragma once

#include <map>
#include <string>

namespace shootout {

// A small league: players F0..F17 and S0..S17 (ratings rising with the
// number, so with zero bonus draws the shooting order is 17 down to 0) and
// the goalies GA and GB. Game 1 is not tied; game 2 (January, Riverton 1
// against Lakeside 2) and game 3 (July, Lakeside against Riverton) are.
struct League {
  std::string players, reports, boxscores, schedule, teams;

  League() {
    players = "38\n";
    auto player = [&](const std::string& name, int rating) {
      players += std::to_string(rating) + " 7 " + std::to_string(rating) + "\n";
      for (int i = 0; i < 12; ++i) players += "x\n";
      players += " " + name + "\n";
      for (int i = 0; i < 6; ++i) players += "y\n";
    };
    for (int i = 0; i < 18; ++i) player(std::string("F").append(std::to_string(i)), 60 + i);
    for (int i = 0; i < 18; ++i) player(std::string("S").append(std::to_string(i)), 60 + i);
    player("GA", 50);
    player("GB", 50);

    reports = report(1, "Riverton 2 , Lakeside 3", 'F', 'S') +
              report(2, "Riverton. 2 , Lakeside 2", 'F', 'S') +
              report(3, "Lakeside 1 , Riverton 1", 'S', 'F');
    boxscores = box(1) + box(2) + box(3);
    schedule = "5 1 2026 1 2\n2 3\n20 1 2026 1 2\n2 2\n3 7 2026 2 1\n1 1\n";
    teams = team(" 10  5  3  2\n", " 1  1  1  1\n", " 1  2  3  4  5  6  7  8  9\n") +
            team(" 2  2  2  2\n", " 8  6  1  4\n", " 9  8  7  6  5  4  3  2  1\n");
  }

  static std::string report(int n, const std::string& score, char first, char second) {
    std::string s = std::string("#").append(std::to_string(n)) + "\n" + score + "\n";
    for (int i = 0; i < 9; ++i) s += "notes\n";
    auto skaters = [&](char team) {
      for (int i = 0; i < 18; ++i) {
        const std::string name = std::string(1, team) + std::to_string(i);
        s += "  " + name + std::string(23 - name.size(), ' ') + " 1 0\n";  // 23-wide field
      }
    };
    auto goalies = [&](const char* name) { s += "  " + std::string(name) + "\n  GA\n"; };
    skaters(first);
    s += "goalies\n";
    goalies(first == 'F' ? "GA" : "GB");
    s += "a\nb\nc\n";
    skaters(second);
    s += "goalies\n";
    goalies(second == 'F' ? "GA" : "GB");
    return s + "end\n";
  }

  static std::string box(int n) {
    std::string s = std::string("#").append(std::to_string(n)) + "\n";
    for (int i = 0; i < 7; ++i) s += "text\n-------\n";
    return s + "1 goal\nStars\n\n";
  }

  static std::string team(const std::string& l1, const std::string& l2, const std::string& l5) {
    std::string s = l1 + l2 + "Name\nCoach\n" + l5;
    for (int i = 6; i <= 125; ++i) s += "0\n";
    return s;
  }

  // The five files, by name.
  std::map<std::string, std::string> files() const {
    return {{"players.lgs", players},
            {"reports.lgs", reports},
            {"boxscores.lgs", boxscores},
            {"schedule.lgs", schedule},
            {"teams.lgs", teams}};
  }

  // Into a folder of the tests, TempFolder or any other with write().
  template <typename Folder>
  void write_to(const Folder& folder) const {
    for (const auto& [name, text] : files()) folder.write(name, text);
  }
};

}  // namespace shootout
