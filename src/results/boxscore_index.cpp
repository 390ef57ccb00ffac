#include "results/boxscore_index.h"

#include "base/number_scan.h"
#include "season/game_report_reader.h"

namespace shootout {

namespace {

bool header_number(std::string_view line, std::int32_t& number) {
  if (line.empty() || line[0] != '#') return false;
  std::size_t pos = 1;
  return scan_int(line, pos, number);
}

}  // namespace

bool is_boxscore_header(std::string_view line, std::int32_t game_number) {
  std::int32_t number = 0;
  return header_number(line, number) && number == game_number;
}

void BoxscoreIndex::build(const LineList& boxscores) {
  headers_.assign(static_cast<std::size_t>(kMaxGameNumber) + 1, nullptr);
  for (LineNode* n = boxscores.head(); n != nullptr; n = boxscores.next(n)) {
    std::int32_t number = 0;
    if (header_number(n->text(), number) && number >= 1 && number <= kMaxGameNumber &&
        headers_[static_cast<std::size_t>(number)] == nullptr) {
      headers_[static_cast<std::size_t>(number)] = n;
    }
  }
}

LineNode* BoxscoreIndex::header(std::int32_t game_number) const {
  if (game_number < 1 || game_number > kMaxGameNumber || headers_.empty()) return nullptr;
  return headers_[static_cast<std::size_t>(game_number)];
}

}  // namespace shootout
