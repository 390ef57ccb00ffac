#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
  // A place among the lines as they stand: a line read, or one of the lines
  // inserted after it, in their order.
  struct Place {
    // A line read is a place.
    Place(Line line, std::optional<std::size_t> inserted = std::nullopt)
        : line(line), inserted(inserted) {}
    Line line;
    std::optional<std::size_t> inserted;  // none: the line read itself
  };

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

  // A line's text as it stands. The view lasts until the next edit.
  std::string_view text(const Place& place) const;
  std::string_view text(Line line) const { return text(Place{line}); }
  // The place after `place` among the lines as they stand, or none after
  // the last.
  std::optional<Place> next(const Place& place) const;

  // Whether a line that begins at a byte from `from` up to `to` has been
  // changed or has lines inserted after it.
  bool edited_between(std::uint32_t from, std::uint32_t to) const;

  // Each text given below is `head` followed by `tail`, copied.
  // Gives the line new text. A line whose text ended with "\r\n" keeps that
  // line end where the new text ends with a bare "\n", so a file never gets
  // mixed line ends.
  void set_text(const Place& place, std::string_view head, std::string_view tail = {});
  // Inserts the lines, in their order, directly after `place` (before the
  // lines inserted there earlier), each followed by `line_end`; returns the
  // place of the last (`place` for none).
  Place insert_after(const Place& place, std::span<const std::string_view> lines,
                     std::string_view line_end);
  // Inserts one line, `head` followed by `tail`.
  Place insert_after(const Place& place, std::string_view head, std::string_view tail = {}) {
    return insert_after(place, {&head, 1}, tail);
  }

  // The whole content, as it is written back, in pieces.
  std::vector<std::string_view> pieces() const;
  // The same content in one string.
  std::string joined() const;

 private:
  // The edits of one line read.
  struct LineEdits {
    std::uint32_t size = 0;             // the line's size when read
    std::optional<std::string> text;    // its new text, when changed
    std::vector<std::string> inserted;  // the lines inserted after it, in order
  };

  FileBytes content_;
  std::map<std::uint32_t, LineEdits> edits_;  // by where the line begins
};

}  // namespace shootout
