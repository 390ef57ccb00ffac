#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_bytes.h"
#include "base/take_line.h"

namespace shootout {

// A season file held as the bytes read and the edits made since: a line
// read given new text, lines inserted after a line. Readers walk the bytes
// once (take_line) and keep the places of the lines they will change; the
// write-back takes the untouched stretches straight from the bytes read,
// with the edits' texts between them. A file of 4 GiB or more is refused as
// season_file_invalid.
class EditedFile {
 public:
  // A line read: where it begins in the bytes and its size, line end
  // included. A line of no size is no line.
  struct Line {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
    explicit operator bool() const { return size != 0; }
  };
  // A place among the lines as they stand: a line read, or (`inserted` from
  // 0) one of the lines inserted after it, in their order.
  struct Place {
    Line line;
    std::int32_t inserted = -1;
  };

  EditedFile() = default;
  EditedFile(const EditedFile&) = delete;
  EditedFile& operator=(const EditedFile&) = delete;
  EditedFile(EditedFile&&) = default;
  EditedFile& operator=(EditedFile&&) = default;

  void load(FileBytes content);
  // The content as it was loaded, before any change.
  std::string_view loaded() const { return content_.view(); }

  // The line read that `text`, a line of loaded(), is.
  Line line_of(std::string_view text) const {
    return {static_cast<std::uint32_t>(text.data() - content_.view().data()),
            static_cast<std::uint32_t>(text.size())};
  }
  // The file's first line, or no line for an empty file.
  Line first_line() const;

  // A line's text as it stands. Inline: a walk asks it of every line, and
  // most lines have no edit.
  std::string_view text(const Place& place) const {
    if (place.inserted < 0 && !marked(place.line.at)) {
      return content_.view().substr(place.line.at, place.line.size);
    }
    return edited_text(place);
  }
  std::string_view text(Line line) const { return text(Place{line}); }
  // The place after `place` among the lines as they stand, or none after
  // the last.
  std::optional<Place> next(const Place& place) const {
    if (marked(place.line.at)) {
      if (const LineEdits* edits = find_edits(place.line.at);
          edits != nullptr && static_cast<std::uint32_t>(place.inserted + 1) < edits->inserted) {
        return Place{place.line, place.inserted + 1};
      }
    }
    const std::string_view bytes = content_.view();
    const std::uint32_t at = place.line.at + place.line.size;
    if (at >= bytes.size()) return std::nullopt;
    const char* from = bytes.data() + at;
    return Place{line_of(take_line(from, bytes.data() + bytes.size()))};
  }

  // Whether a line that begins at a byte from `from` up to `to` has been
  // changed or has lines inserted after it.
  bool edited_between(std::uint32_t from, std::uint32_t to) const;

  // Each text given below is `head` followed by `tail`, copied.
  // Gives the line new text. A line whose text ended with "\r\n" keeps that
  // line end where the new text ends with a bare "\n", so a file never gets
  // mixed line ends.
  void set_text(const Place& place, std::string_view head, std::string_view tail = {});
  // Inserts a line directly after `place` (before the lines inserted there
  // earlier); returns its place.
  Place insert_after(const Place& place, std::string_view head, std::string_view tail = {}) {
    const std::string_view line[] = {head};
    return insert_after(place, line, tail);
  }
  // Inserts the lines, in their order, directly after `place`, each followed
  // by `line_end`; returns the place of the last (`place` for none). Their
  // texts are kept side by side, so they are written as one piece.
  Place insert_after(const Place& place, std::span<const std::string_view> lines,
                     std::string_view line_end);

  // The whole content, as it is written back, in as few pieces as the
  // texts' places allow.
  std::vector<std::string_view> pieces() const;
  // The same content in one string.
  std::string joined() const;

 private:
  // The edits of one line read, in 32 bytes.
  struct LineEdits {
    std::uint32_t at = 0;         // where the line begins
    std::uint32_t size = 0;       // its size when read
    const char* text = nullptr;   // its new text, when changed: `text_size`
    std::uint32_t text_size = 0;  // bytes from `text`
    std::uint32_t first = 0;      // its inserted lines, in order: inserted_[first,
    std::uint32_t inserted = 0;   // first + inserted)
    bool changed = false;         // `text` replaces it
  };

  // Whether the line that begins at `at` may have edits; false is certain.
  bool marked(std::uint32_t at) const {
    const std::uint32_t slot = at / kEditedSpan;
    return (edited_[slot / 64] >> (slot % 64) & 1) != 0;
  }
  void mark(std::uint32_t at) {
    const std::uint32_t slot = at / kEditedSpan;
    edited_[slot / 64] |= std::uint64_t{1} << (slot % 64);
  }
  std::string_view edited_text(const Place& place) const;
  LineEdits& edits_of(Line line);
  const LineEdits* find_edits(std::uint32_t at) const;
  // Room for `size` bytes of edit text, which never moves.
  char* text_room(std::size_t size);
  std::string_view keep(std::string_view head, std::string_view tail, std::string_view end);

  FileBytes content_;
  // By where the line begins. Edits mostly come in the file's order, and a
  // new one then goes last.
  std::vector<LineEdits> edits_;
  // The inserted lines of each line with edits stand together; a line that
  // gains more after another line's moves its list to the end.
  std::vector<std::string_view> inserted_;
  // Lines with edits, one bit for each kEditedSpan bytes of the file: most
  // lines have none, and a clear bit says so without a search.
  static constexpr std::uint32_t kEditedSpan = 8;
  std::vector<std::uint64_t> edited_ = std::vector<std::uint64_t>(1, 0);
  // The edits' texts, taken in order from blocks that never move.
  std::vector<std::unique_ptr<char[]>> text_blocks_;
  char* text_room_ = nullptr;
  std::size_t text_left_ = 0;
};

}  // namespace shootout
