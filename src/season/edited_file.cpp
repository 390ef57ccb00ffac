#include "season/edited_file.h"

#include <limits>
#include <utility>

#include "base/run_failure.h"
#include "base/take_line.h"

namespace shootout {

void EditedFile::load(FileBytes content) {
  if (content.view().size() >= std::numeric_limits<std::uint32_t>::max()) {
    abort_run(FailureKind::season_file_invalid, "a season file of 4 GiB or more");
  }
  content_ = std::move(content);
  edits_.clear();
}

EditedFile::Line EditedFile::first_line() const {
  const std::string_view bytes = content_.view();
  const char* at = bytes.data();
  return bytes.empty() ? Line{} : line_of(take_line(at, at + bytes.size()));
}

std::string_view EditedFile::text(const Place& place) const {
  const auto edits = edits_.find(place.line.at);
  if (edits != edits_.end()) {
    if (place.inserted) return edits->second.inserted[*place.inserted];
    if (edits->second.text) return *edits->second.text;
  }
  return content_.view().substr(place.line.at, place.line.size);
}

std::optional<EditedFile::Place> EditedFile::next(const Place& place) const {
  const std::size_t following = place.inserted ? *place.inserted + 1 : 0;
  const auto edits = edits_.find(place.line.at);
  if (edits != edits_.end() && following < edits->second.inserted.size()) {
    return Place{place.line, following};
  }
  const std::string_view bytes = content_.view();
  const std::size_t at = std::size_t{place.line.at} + place.line.size;
  if (at >= bytes.size()) return std::nullopt;
  const char* from = bytes.data() + at;
  return Place{line_of(take_line(from, bytes.data() + bytes.size()))};
}

bool EditedFile::edited_between(std::uint32_t from, std::uint32_t to) const {
  const auto found = edits_.lower_bound(from);
  return found != edits_.end() && found->first < to;
}

void EditedFile::set_text(const Place& place, std::string_view head, std::string_view tail) {
  const std::string_view old = text(place);
  std::string_view& last = tail.empty() ? head : tail;
  const bool crlf = old.ends_with("\r\n") && last.ends_with('\n') && !last.ends_with("\r\n");
  if (crlf) last.remove_suffix(1);
  // Built before it takes the old text's place, which `head` may view.
  std::string fresh = std::string(head).append(tail).append(crlf ? "\r\n" : "");
  LineEdits& edits = edits_[place.line.at];
  edits.size = place.line.size;
  if (place.inserted) {
    edits.inserted[*place.inserted] = std::move(fresh);
  } else {
    edits.text = std::move(fresh);
  }
}

EditedFile::Place EditedFile::insert_after(const Place& place,
                                           std::span<const std::string_view> lines,
                                           std::string_view line_end) {
  if (lines.empty()) return place;
  // Copied first: the line end may view a line of this file.
  const std::string end(line_end);
  LineEdits& edits = edits_[place.line.at];
  edits.size = place.line.size;
  const std::size_t first = place.inserted ? *place.inserted + 1 : 0;
  std::vector<std::string> added;
  for (const std::string_view line : lines) added.push_back(std::string(line).append(end));
  edits.inserted.insert(edits.inserted.begin() + static_cast<std::ptrdiff_t>(first),
                        std::make_move_iterator(added.begin()),
                        std::make_move_iterator(added.end()));
  return {place.line, first + lines.size() - 1};
}

std::vector<std::string_view> EditedFile::pieces() const {
  std::vector<std::string_view> out;
  auto add = [&](std::string_view piece) {
    if (!piece.empty()) out.push_back(piece);
  };
  const std::string_view bytes = content_.view();
  std::size_t done = 0;  // the bytes read up to here are out
  for (const auto& [at, edits] : edits_) {
    if (edits.text) {
      add(bytes.substr(done, at - done));
      add(*edits.text);
    } else {
      add(bytes.substr(done, at + edits.size - done));
    }
    for (const std::string& line : edits.inserted) add(line);
    done = at + edits.size;
  }
  add(bytes.substr(done));
  return out;
}

std::string EditedFile::joined() const {
  std::string out;
  for (const std::string_view piece : pieces()) out += piece;
  return out;
}

}  // namespace shootout
