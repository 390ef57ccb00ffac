// Measures whole runs of the tool on the largest season the format holds,
// against the raw floor: shootout_raw_copy, a plain program sharing no code
// with the tool, which reads the five files whole and writes the four kept
// ones back unchanged (new files written and synced, renamed over the
// originals, the folder synced), with no parsing and no journal. Both are
// measured from starting their process to its end, taking turns. Also the
// same season with a single tied game, for the cost of loading and writing
// back alone, and both again with every carried line as short as the format
// allows, where the cost per line shows most. Beside the times: the memory
// a run adds to the bare process (its peak less the tool's peak on the
// three-game example league) against the files' size, page faults beside the
// floor's, and the instructions of one run (when valgrind is present).
// Last, `shootout --stats` on the all-tied season once it is settled: the
// record page of 3,999 shootouts, against the run that settled them.
//
//   shootout_benchmark [--runs N] [--tool PATH] [--against PATH]
//
// The tool is the shootout beside the benchmark unless --tool names another
// build of it. --against names a second build, run on each season in turn
// with the tool and the floor: each season's medians of both builds and
// their ratio, for comparing two versions in one sitting.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"players.lgs", "reports.lgs", "boxscores.lgs", "schedule.lgs",
                              "teams.lgs"};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A copy of the season, already written to disk as a league's files are
// when the tool is run: no writeback of the copy runs during a measurement,
// and the files are older than the tick within which the tool reads a file
// again to tell whether another program saved it.
void fresh_copy(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const char* f : kFiles) fs::copy_file(from / f, to / f);
  ::sync();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

constexpr double kMiB = 1 << 20;

std::uintmax_t season_size(const fs::path& folder) {
  std::uintmax_t total = 0;
  for (const char* f : kFiles) total += fs::file_size(folder / f);
  return total;
}

struct Measured {
  double seconds;
  long peak_kb;
  long page_faults;  // minor and major
};

// One run of a program in `folder`, with `option` if one is given: wall
// time, peak resident memory and page faults.
Measured run_program(const fs::path& tool, const fs::path& folder, const char* option = nullptr) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(120);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execl(tool.c_str(), tool.c_str(), option, static_cast<char*>(nullptr));
    _exit(121);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double elapsed = seconds_since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "benchmark: %s failed in %s\n", tool.filename().c_str(), folder.c_str());
    std::exit(1);
  }
  return {elapsed, usage.ru_maxrss, usage.ru_minflt + usage.ru_majflt};
}

// The instructions of one run of the tool in `folder`, with `option`,
// counted by valgrind's callgrind; 0 when valgrind is not installed.
unsigned long long instructions(const fs::path& tool, const fs::path& folder,
                                const std::string& option = "") {
  if (std::system("command -v valgrind >/dev/null 2>&1") != 0) return 0;
  const fs::path report = folder.parent_path() / "callgrind.txt";
  const std::string command = "cd '" + folder.string() + "' && valgrind --tool=callgrind " +
                              "--callgrind-out-file=/dev/null '" + tool.string() + "' " + option +
                              " >/dev/null 2>'" + report.string() + "'";
  if (std::system(command.c_str()) != 0) return 0;
  std::FILE* in = std::fopen(report.c_str(), "r");
  if (in == nullptr) return 0;
  char line[512];
  unsigned long long count = 0;
  while (std::fgets(line, sizeof line, in) != nullptr) {
    const char* refs = std::strstr(line, "I   refs:");
    if (refs == nullptr) continue;
    for (const char* c = refs + 9; *c != '\0'; ++c) {
      if (*c >= '0' && *c <= '9') count = count * 10 + static_cast<unsigned>(*c - '0');
    }
  }
  std::fclose(in);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  int runs = 5;
  fs::path tool = here / "shootout";
  fs::path against;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") {
      runs = std::atoi(argv[i + 1]);
    } else if (option == "--tool") {
      tool = fs::absolute(argv[i + 1]);
    } else if (option == "--against") {
      against = fs::absolute(argv[i + 1]);
    } else {
      std::fprintf(stderr, "usage: shootout_benchmark [--runs N] [--tool PATH] [--against PATH]\n");
      return 2;
    }
  }
  const fs::path generator = here / "league_generator";
  const fs::path raw_copy = here / "shootout_raw_copy";
  const fs::path work =
      fs::temp_directory_path() / (std::string("shootout-bench-").append(std::to_string(getpid())));
  fs::create_directories(work);

  struct Season {
    const char* name;
    const char* options;
    fs::path source;
    std::vector<double> tool_times, floor_times, against_times;
    double tool_s = 0, floor_s = 0;
    long peak_kb = 0, page_faults = 0, floor_faults = 0;
    std::uintmax_t bytes = 0;
    unsigned long long instructions = 0;
  } seasons[] = {{"all 3999 games tied", "--max", {}, {}, {}, {}},
                 {"a single tied game", "--max --tied-games 1", {}, {}, {}, {}},
                 {"short lines, all tied", "--max --short-lines", {}, {}, {}, {}},
                 {"short lines, one tie", "--max --short-lines --tied-games 1", {}, {}, {}, {}}};

  for (Season& s : seasons) {
    s.source = work / std::to_string(&s - seasons);
    const std::string command = std::string("'").append(generator.string()) + "' --out '" +
                                s.source.string() + "' " + s.options;
    if (std::system(command.c_str()) != 0) return 1;
    s.bytes = season_size(s.source);
  }
  // The seasons take turns, so that a slow spell of the machine falls on both.
  for (int r = 0; r < runs; ++r) {
    for (Season& s : seasons) {
      fresh_copy(s.source, work / "run");
      const Measured m = run_program(tool, work / "run");
      s.tool_times.push_back(m.seconds);
      s.peak_kb = std::max(s.peak_kb, m.peak_kb);
      s.page_faults = m.page_faults;
      fresh_copy(s.source, work / "floor");
      const Measured floor = run_program(raw_copy, work / "floor");
      s.floor_times.push_back(floor.seconds);
      s.floor_faults = floor.page_faults;
      if (!against.empty()) {
        fresh_copy(s.source, work / "against");
        s.against_times.push_back(run_program(against, work / "against").seconds);
      }
    }
  }
  for (Season& s : seasons) {
    s.tool_s = median(s.tool_times);
    s.floor_s = median(s.floor_times);
    fresh_copy(s.source, work / "count");
    s.instructions = instructions(tool, work / "count");
  }
  // The bare process: the tool's peak on the example league.
  long bare_kb = 0;
  for (int r = 0; r < runs; ++r) {
    fresh_copy(SHOOTOUT_EXAMPLE_LEAGUE, work / "bare");
    bare_kb = std::max(bare_kb, run_program(tool, work / "bare").peak_kb);
  }
  // The record page of the settled all-tied season.
  const fs::path settled = work / "settled";
  fresh_copy(seasons[0].source, settled);
  run_program(tool, settled);
  std::vector<double> stats_times;
  Measured stats{};
  for (int r = 0; r < runs; ++r) {
    stats = run_program(tool, settled, "--stats");
    stats_times.push_back(stats.seconds);
  }
  const unsigned long long stats_instructions = instructions(tool, settled, "--stats");
  fs::remove_all(work);

  // What a run adds to the bare process, against the files' size.
  auto added_ratio = [&](const Season& s) {
    return static_cast<double>(s.peak_kb - bare_kb) * 1024 / static_cast<double>(s.bytes);
  };
  std::printf("%-22s %8s %8s %6s %8s %8s %6s %8s %8s %6s %10s\n", "season", "tool ms", "floor ms",
              "ratio", "added MiB", "files", "ratio", "faults", "floor", "ratio", "M instr");
  for (const Season& s : seasons) {
    std::printf("%-22s %8.1f %8.1f %6.2f %9.1f %8.1f %6.2f %8ld %8ld %6.2f %10.1f\n", s.name,
                s.tool_s * 1e3, s.floor_s * 1e3, s.tool_s / s.floor_s,
                static_cast<double>(s.peak_kb - bare_kb) / 1024,
                static_cast<double>(s.bytes) / kMiB, added_ratio(s), s.page_faults, s.floor_faults,
                static_cast<double>(s.page_faults) / static_cast<double>(s.floor_faults),
                static_cast<double>(s.instructions) / 1e6);
  }
  if (!against.empty()) {
    std::printf("%-22s %8s %8s %6s   (against %s)\n", "season", "tool ms", "against", "ratio",
                against.c_str());
    for (const Season& s : seasons) {
      const double against_s = median(s.against_times);
      std::printf("%-22s %8.1f %8.1f %6.3f\n", s.name, s.tool_s * 1e3, against_s * 1e3,
                  s.tool_s / against_s);
    }
  }
  std::printf("bare process (the example league): peak %.1f MiB\n",
              static_cast<double>(bare_kb) / 1024);
  const Season& all = seasons[0];
  const Season& one = seasons[1];
  const Season& short_all = seasons[2];
  const double growth = all.tool_s / one.tool_s;
  std::printf(
      "--stats on the settled season: %.1f ms (%.2f of the run that settled it), peak %.1f MiB, "
      "%ld faults, %.1f M instructions\n",
      median(stats_times) * 1e3, median(stats_times) / all.tool_s,
      static_cast<double>(stats.peak_kb) / 1024, stats.page_faults,
      static_cast<double>(stats_instructions) / 1e6);

  // The goals, each with what was measured.
  bool met = true;
  auto goal = [&](const char* what, double value, double limit) {
    const bool holds = value <= limit;
    met = met && holds;
    std::printf("  %-44s %10.2f (at most %.2f)  %s\n", what, value, limit,
                holds ? "met" : "MISSED");
  };
  std::printf("goals:\n");
  for (const Season* s : {&all, &short_all}) {
    const std::string name = s == &all ? "" : ", short lines";
    goal(("time / floor" + name).c_str(), s->tool_s / s->floor_s, 1.5);
    goal(("memory added / files" + name).c_str(), added_ratio(*s), 1.2);
    goal(("page faults / floor's" + name).c_str(),
         static_cast<double>(s->page_faults) / static_cast<double>(s->floor_faults), 1.2);
  }
  goal("all tied / single tie (time)", growth, 1.3);
  if (all.instructions > 0) {
    goal("M instructions, all tied", static_cast<double>(all.instructions) / 1e6, 130);
    goal("instructions per further tied game",
         static_cast<double>(all.instructions - one.instructions) / 3998, 15000);
  }
  std::printf("goals: %s\n", met ? "met" : "NOT met");
  return 0;
}
