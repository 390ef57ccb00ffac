#include "results/boxscore_index.h"

#include "season/game_report_reader.h"

namespace shootout {

bool is_boxscore_header(std::string_view line, std::int32_t game_number) {
  return game_header_number(line) == game_number;
}

BoxscoreIndex BoxscoreIndex::of(const LineList& boxscores) {
  BoxscoreIndex index;
  std::vector<LineNode*>& headers = index.headers_;
  headers.assign(static_cast<std::size_t>(kMaxGameNumber) + 1, nullptr);
  for (LineNode* n = boxscores.head(); n != nullptr; n = boxscores.next(n)) {
    const std::optional<std::int32_t> number = game_header_number(n->text());
    if (number && headers[static_cast<std::size_t>(*number)] == nullptr) {
      headers[static_cast<std::size_t>(*number)] = n;
    }
  }
  return index;
}

LineNode* BoxscoreIndex::header(std::int32_t game_number) const {
  if (game_number < 1 || game_number > kMaxGameNumber || headers_.empty()) return nullptr;
  return headers_[static_cast<std::size_t>(game_number)];
}

}  // namespace shootout
