/*
 * Counts warnings by kind and prints only the first few of each; finish() then prints one tally
 * line for each kind that went past that.
 */
#include "base/warnings.h"

namespace shootout {

namespace {

constexpr std::string_view kPrefix = "shootout: warning: ";

}  // namespace

void Warnings::add(WarningKind kind, std::string_view text) {
  const auto at = static_cast<std::size_t>(kind);
  // Counts grow on demand up to the largest kind seen, and counting happens even without a stream.
  if (counts_.size() <= at) counts_.resize(at + 1, 0);
  const std::size_t seen = ++counts_[at];
  if (out_ == nullptr || seen > kShownPerKind) return;
  *out_ << kPrefix << text << '\n';
}

std::size_t Warnings::count(WarningKind kind) const {
  const auto at = static_cast<std::size_t>(kind);
  return at < counts_.size() ? counts_[at] : 0;
}

void Warnings::finish() {
  if (finished_ || out_ == nullptr) return;
  finished_ = true;
  for (std::size_t kind = 0; kind < counts_.size(); ++kind) {
    // With kShownPerKind at 3 and five warnings of one kind, finish prints "and 2 more ... like
    // it".
    if (counts_[kind] <= kShownPerKind) continue;
    *out_ << kPrefix << "and " << counts_[kind] - kShownPerKind << " more "
          << (kind < counted_.size() ? counted_[kind] : "warnings") << " like it\n";
  }
  out_->flush();
}

}  // namespace shootout
