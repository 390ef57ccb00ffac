// The raw floor the benchmark measures the tool against: a plain program
// that shares no code with the tool. In the current folder it reads the five
// season files whole, writes the four kept ones unchanged as new files,
// syncs each, renames them over the originals and syncs the folder. No
// parsing, no journal: what any tool that rewrites these files must do.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string read_whole(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) std::exit(1);
  std::string text;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

void write_synced(const std::string& name, const std::string& text) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::exit(1);
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) std::exit(1);
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) std::exit(1);
}

}  // namespace

int main() {
  const char* const files[] = {"players.lgs", "reports.lgs", "boxscores.lgs", "schedule.lgs",
                               "teams.lgs"};
  std::string content[5];
  for (int i = 0; i < 5; ++i) content[i] = read_whole(files[i]);
  for (int i = 1; i < 5; ++i) write_synced(std::string(files[i]) + ".new", content[i]);
  for (int i = 1; i < 5; ++i) {
    if (std::rename((std::string(files[i]) + ".new").c_str(), files[i]) != 0) return 1;
  }
  const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
  if (folder < 0 || ::fsync(folder) != 0) return 1;
  ::close(folder);
  return 0;
}
