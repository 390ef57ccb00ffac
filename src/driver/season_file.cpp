#include "driver/season_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "driver/file_system.h"
#include "driver/run_failure.h"

namespace shootout {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string read_season_file(const std::filesystem::path& folder, const char* name) {
  File file(open_file(folder / name, "rb"));
  if (!file) abort_run(FailureKind::season_file_missing, name);
  // Read to the end of the file, whatever its size said: a file that another
  // program shortens or lengthens meanwhile is simply read as it then is.
  // The room is one byte more than the size, so that a file read whole in
  // one call is seen to have ended.
  const long long size = regular_file_size(file.get());
  std::string text(size > 0 ? static_cast<std::size_t>(size) + 1 : 4096, '\0');
  std::size_t used = 0;
  for (;;) {
    used += std::fread(text.data() + used, 1, text.size() - used, file.get());
    if (used < text.size()) break;
    text.resize(2 * text.size());
  }
  if (std::ferror(file.get())) abort_io(name, "read", errno);
  text.resize(used);
  return text;
}

}  // namespace shootout
