#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace shootout {

// The kinds of warning are the tool's own (season/warning_kind.h): here a
// kind is only counted.
enum class WarningKind;

// What a run passes over or guesses at, said on standard error: one line
// each, "shootout: warning: <text>", for the first few of each kind; the
// rest are counted, and finish() says how many, so that a damaged input
// does not flood the screen.
class Warnings {
 public:
  static constexpr std::size_t kShownPerKind = 3;

  // Without a stream, warnings are counted only. `counted` names, for each
  // kind in its order, what its count counts (a plural noun).
  explicit Warnings(std::ostream* out = nullptr, std::span<const char* const> counted = {})
      : out_(out), counted_(counted) {}

  void add(WarningKind kind, std::string_view text);
  // "shootout: warning: and <n> more <what> like it" for each kind past its
  // first few; once.
  void finish();

  std::size_t count(WarningKind kind) const;

 private:
  std::ostream* out_;
  std::span<const char* const> counted_;
  std::vector<std::size_t> counts_;  // by kind, as far as a kind was added
  bool finished_ = false;
};

}  // namespace shootout
