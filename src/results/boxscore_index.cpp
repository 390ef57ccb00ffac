#include "results/boxscore_index.h"

#include "season/game_report_reader.h"

namespace shootout {

bool is_boxscore_header(std::string_view line, std::int32_t game_number) {
  return game_header_number(line) == game_number;
}

void BoxscoreIndex::build(const LineList& boxscores) {
  headers_.assign(static_cast<std::size_t>(kMaxGameNumber) + 1, nullptr);
  for (LineNode* n = boxscores.head(); n != nullptr; n = boxscores.next(n)) {
    const std::optional<std::int32_t> number = game_header_number(n->text());
    if (number && headers_[static_cast<std::size_t>(*number)] == nullptr) {
      headers_[static_cast<std::size_t>(*number)] = n;
    }
  }
}

LineNode* BoxscoreIndex::header(std::int32_t game_number) const {
  if (game_number < 1 || game_number > kMaxGameNumber || headers_.empty()) return nullptr;
  return headers_[static_cast<std::size_t>(game_number)];
}

}  // namespace shootout
