#include "results/boxscore_index.h"

#include "base/take_line.h"
#include "season/game_report_reader.h"

namespace shootout {

bool is_boxscore_header(std::string_view line, std::int32_t game_number) {
  return game_header_number(line) == game_number;
}

BoxscoreIndex BoxscoreIndex::of(const EditedFile& boxscores) {
  BoxscoreIndex index;
  std::vector<EditedFile::Line>& headers = index.headers_;
  headers.assign(static_cast<std::size_t>(kMaxGameNumber) + 1, EditedFile::Line{});
  const std::string_view bytes = boxscores.loaded();
  for (const char *at = bytes.data(), *const stop = at + bytes.size(); at != stop;) {
    const std::string_view line = take_line(at, stop);
    if (line[0] != '#') continue;
    const std::optional<std::int32_t> number = game_header_number(line);
    if (number && !headers[static_cast<std::size_t>(*number)]) {
      headers[static_cast<std::size_t>(*number)] = boxscores.line_of(line);
    }
  }
  return index;
}

EditedFile::Line BoxscoreIndex::header(std::int32_t game_number) const {
  if (game_number < 1 || game_number > kMaxGameNumber || headers_.empty()) return {};
  return headers_[static_cast<std::size_t>(game_number)];
}

}  // namespace shootout
