/*
 * Presents a season file as edited without touching its loaded bytes. Edits are kept per line,
 * keyed by the byte offset where the line begins, as a replacement text and a list of lines
 * inserted after it. edits_ stays sorted by offset, and a bitmap with one bit per kEditedSpan
 * bytes lets lookups skip the search where nothing was edited. New texts are copied into owned
 * blocks by text_room. pieces() walks the edits in order, putting original bytes, replacements and
 * inserted lines together, and joined() concatenates them.
 */
#include "season/edited_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "base/take_line.h"
#include "season/failure_kind.h"

namespace shootout {

namespace {

constexpr std::size_t kTextBlock = 64 * 1024;  // bytes

}  // namespace

void EditedFile::load(FileBytes content) {
  // Offsets and sizes are held in 32 bits, so a file that reaches their largest value is refused.
  if (content.view().size() >= std::numeric_limits<std::uint32_t>::max()) {
    abort_run(FailureKind::season_file_invalid, "a season file of 4 GiB or more");
  }
  content_ = std::move(content);
  edits_.clear();
  inserted_.clear();
  // One bit per kEditedSpan bytes, in 64-bit words with one to spare, so every offset of the file
  // has a bit.
  edited_.assign(content_.view().size() / kEditedSpan / 64 + 1, 0);
}

EditedFile::Line EditedFile::first_line() const {
  const std::string_view bytes = content_.view();
  const char* at = bytes.data();
  return bytes.empty() ? Line{} : line_of(take_line(at, at + bytes.size()));
}

namespace {

template <typename Edits>
auto lower_bound_at(Edits& edits, std::uint32_t at) {
  return std::lower_bound(edits.begin(), edits.end(), at,
                          [](const auto& edit, std::uint32_t a) { return edit.at < a; });
}

}  // namespace

const EditedFile::LineEdits* EditedFile::find_edits(std::uint32_t at) const {
  // An unmarked span proves the line has no edits, sparing the search.
  if (!marked(at)) return nullptr;
  const auto found = lower_bound_at(edits_, at);
  return found != edits_.end() && found->at == at ? &*found : nullptr;
}

EditedFile::LineEdits& EditedFile::edits_of(Line line) {
  mark(line.at);
  // Edits made in file order only append; an earlier line is found, or inserted where it keeps the
  // vector sorted.
  if (edits_.empty() || edits_.back().at < line.at) {
    return edits_.emplace_back(LineEdits{.at = line.at, .size = line.size});
  }
  const auto at = lower_bound_at(edits_, line.at);
  if (at != edits_.end() && at->at == line.at) return *at;
  return *edits_.insert(at, LineEdits{.at = line.at, .size = line.size});
}

bool EditedFile::edited_between(std::uint32_t from, std::uint32_t to) const {
  if (from >= to) return false;
  // The marks answer most questions; a mark can also stand for a line that
  // shares its span and begins before `from`, which a search of the edits
  // tells apart.
  const std::uint32_t first = from / kEditedSpan, last = (to - 1) / kEditedSpan;
  // Spans are inclusive: from span 70 to span 130, word 1 keeps bits 6 to 63 and word 2 keeps bits
  // 0 to 2.
  bool marked_between = false;
  for (std::uint32_t word = first / 64; word <= last / 64 && !marked_between; ++word) {
    std::uint64_t bits = edited_[word];
    if (word == first / 64) bits &= ~std::uint64_t{0} << (first % 64);
    if (word == last / 64) bits &= ~std::uint64_t{0} >> (63 - last % 64);
    marked_between = bits != 0;
  }
  if (!marked_between) return false;
  const auto found = lower_bound_at(edits_, from);
  return found != edits_.end() && found->at < to;
}

std::string_view EditedFile::edited_text(const Place& place) const {
  const LineEdits* edits = find_edits(place.line.at);
  // An inserted place comes from insert_after, which created its line's edits, so `edits` is not
  // null here.
  if (place.inserted >= 0)
    return inserted_[edits->first + static_cast<std::uint32_t>(place.inserted)];
  if (edits != nullptr && edits->changed) return {edits->text, edits->text_size};
  return content_.view().substr(place.line.at, place.line.size);
}

char* EditedFile::text_room(std::size_t size) {
  if (size > text_left_) {
    // A block's first byte is never used, so that no text begins where
    // another allocation may end: pieces() never joins two allocations
    // that merely lie side by side.
    const std::size_t block = std::max(size, kTextBlock) + 1;
    text_blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
    text_room_ = text_blocks_.back().get() + 1;
    text_left_ = block - 1;
  }
  char* const room = text_room_;
  text_room_ += size;
  text_left_ -= size;
  return room;
}

namespace {

char* copy(char* to, std::string_view text) {
  if (!text.empty()) std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

}  // namespace

std::string_view EditedFile::keep(std::string_view head, std::string_view tail,
                                  std::string_view end) {
  const std::size_t size = head.size() + tail.size() + end.size();
  char* const text = text_room(size);
  copy(copy(copy(text, head), tail), end);
  return {text, size};
}

void EditedFile::set_text(const Place& place, std::string_view head, std::string_view tail) {
  const std::string_view old = text(place);
  // `last` is whichever view ends the new text; a line that ended in "\r\n" keeps that ending, so
  // " 1  2\n" written over "a\r\n" is stored as " 1  2\r\n".
  std::string_view& last = tail.empty() ? head : tail;
  const bool crlf = old.ends_with("\r\n") && last.ends_with('\n') && !last.ends_with("\r\n");
  if (crlf) last.remove_suffix(1);
  const std::string_view fresh = keep(head, tail, crlf ? "\r\n" : "");
  LineEdits& edits = edits_of(place.line);
  if (place.inserted >= 0) {
    inserted_[edits.first + static_cast<std::uint32_t>(place.inserted)] = fresh;
  } else {
    edits.changed = true;
    edits.text = fresh.data();
    edits.text_size = static_cast<std::uint32_t>(fresh.size());
  }
}

EditedFile::Place EditedFile::insert_after(const Place& place,
                                           std::span<const std::string_view> lines,
                                           std::string_view line_end) {
  if (lines.empty()) return place;
  std::size_t size = lines.size() * line_end.size();
  for (const std::string_view line : lines) size += line.size();
  char* at = text_room(size);
  LineEdits& edits = edits_of(place.line);
  // New lines go right after entry `place.inserted`, so a place with index -1 puts them first in
  // its line's list.
  const auto index = static_cast<std::uint32_t>(place.inserted + 1);
  const auto count = static_cast<std::uint32_t>(lines.size());
  // A line's inserted entries lie together from `first`; only the list at the end of inserted_ can
  // grow without shifting another line's entries, and the old copies stay behind unused.
  if (edits.first + edits.inserted != inserted_.size()) {
    // The line's list moves to the end, where it can grow.
    const std::uint32_t from = edits.first;
    edits.first = static_cast<std::uint32_t>(inserted_.size());
    for (std::uint32_t i = 0; i < edits.inserted; ++i) {
      // The view is copied before push_back, which may reallocate the vector it is read from.
      const std::string_view line = inserted_[from + i];
      inserted_.push_back(line);
    }
  }
  const auto first = inserted_.insert(inserted_.begin() + edits.first + index, count, {});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    char* const text = at;
    at = copy(copy(at, lines[i]), line_end);
    first[static_cast<std::ptrdiff_t>(i)] = {text, static_cast<std::size_t>(at - text)};
  }
  edits.inserted += count;
  // The returned place is the last line inserted: two lines after index -1 take indices 0 and 1
  // and yield 1.
  return {place.line, static_cast<std::int32_t>(index + count - 1)};
}

std::vector<std::string_view> EditedFile::pieces() const {
  std::vector<std::string_view> out;
  out.reserve(2 * edits_.size() + 1);
  // The piece being gathered; texts that follow each other in memory are
  // joined, as they lie in one allocation (see keep()).
  const char* start = nullptr;
  std::size_t size = 0;
  auto add = [&](std::string_view text) {
    if (text.empty()) return;
    if (text.data() == start + size) {
      size += text.size();
      return;
    }
    if (size != 0) out.emplace_back(start, size);
    start = text.data();
    size = text.size();
  };
  const std::string_view bytes = content_.view();
  std::size_t done = 0;  // the bytes read up to here are out
  // A changed line's original bytes are cut where it begins and its text replaces them; an
  // unchanged line runs through its end. Its inserted lines follow, and `done` moves past the
  // original line either way.
  for (const LineEdits& edits : edits_) {
    if (edits.changed) {
      add(bytes.substr(done, edits.at - done));
      add({edits.text, edits.text_size});
    } else {
      add(bytes.substr(done, edits.at + edits.size - done));
    }
    for (std::uint32_t i = 0; i < edits.inserted; ++i) add(inserted_[edits.first + i]);
    done = edits.at + edits.size;
  }
  add(bytes.substr(done));
  if (size != 0) out.emplace_back(start, size);
  return out;
}

std::string EditedFile::joined() const {
  std::string out;
  for (const std::string_view piece : pieces()) out += piece;
  return out;
}

}  // namespace shootout
