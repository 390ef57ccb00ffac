#include "base/warnings.h"

namespace shootout {

namespace {

// What the count of each kind counts, in the order of WarningKind.
constexpr std::array<const char*, static_cast<std::size_t>(WarningKind::kind_count)> kCounted = {
    "roster names", "games", "schedule entries", "dates", "box scores", "games", "files"};

constexpr std::string_view kPrefix = "shootout: warning: ";

}  // namespace

void Warnings::add(WarningKind kind, std::string_view text) {
  const std::size_t seen = ++counts_[static_cast<std::size_t>(kind)];
  if (out_ == nullptr || seen > kShownPerKind) return;
  *out_ << kPrefix << text << '\n';
}

void Warnings::finish() {
  if (finished_ || out_ == nullptr) return;
  finished_ = true;
  for (std::size_t kind = 0; kind < counts_.size(); ++kind) {
    if (counts_[kind] <= kShownPerKind) continue;
    *out_ << kPrefix << "and " << counts_[kind] - kShownPerKind << " more " << kCounted[kind]
          << " like it\n";
  }
  out_->flush();
}

}  // namespace shootout
