#include "season/line_list.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "base/run_failure.h"

namespace shootout {

namespace {

constexpr std::size_t kTextBlock = 64 * 1024;  // bytes

// A node's size is 32 bits wide.
std::uint32_t text_size(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    abort_run(FailureKind::season_file_invalid, "a season file holds a line of 4 GiB or more");
  }
  return static_cast<std::uint32_t>(size);
}

}  // namespace

LineNode* LineList::new_node(std::string_view text) {
  if (size_ % kNodeBlock == 0) {
    if (size_ == std::numeric_limits<std::uint32_t>::max() - kNodeBlock + 1) {
      abort_run(FailureKind::season_file_invalid, "a season file holds too many lines");
    }
    node_blocks_.push_back(std::make_unique_for_overwrite<LineNode[]>(kNodeBlock));
  }
  LineNode* node = &node_blocks_.back()[size_ % kNodeBlock];
  node->data_ = text.data();
  node->size_ = text_size(text.size());
  node->next_ = 0;
  ++size_;
  return node;
}

std::string_view LineList::keep(std::string_view head, std::string_view tail,
                                std::string_view end) {
  const std::size_t size = head.size() + tail.size() + end.size();
  if (size > text_left_) {
    const std::size_t block = std::max(size, kTextBlock);
    text_blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
    text_room_ = text_blocks_.back().get();
    text_left_ = block;
  }
  char* const text = text_room_;
  char* at = text;
  for (const std::string_view piece : {head, tail, end}) {
    if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  }
  text_room_ += size;
  text_left_ -= size;
  return {text, size};
}

void LineList::load(FileBytes content) {
  content_ = std::move(content);
  const std::string_view text = content_.view();
  // Lines are taken into nodes through locals, which the stores into the
  // nodes cannot change: the loop keeps them in registers. Loading starts an
  // empty list, so node n is slot n % kNodeBlock of block n / kNodeBlock.
  std::uint32_t count = 0;
  LineNode* slot = nullptr;
  for (const char *at = text.data(), *const stop = at + text.size(); at != stop;) {
    const std::string_view line = take_line(at, stop);
    if (count % kNodeBlock == 0) {
      if (count == std::numeric_limits<std::uint32_t>::max() - kNodeBlock + 1) {
        abort_run(FailureKind::season_file_invalid, "a season file holds too many lines");
      }
      node_blocks_.push_back(std::make_unique_for_overwrite<LineNode[]>(kNodeBlock));
      slot = node_blocks_.back().get();
    }
    slot->data_ = line.data();
    slot->size_ = text_size(line.size());
    slot->next_ = ++count + 1;  // the next node's number, plus one
    ++slot;
  }
  if (count > 0) (slot - 1)->next_ = 0;
  size_ = count;
}

LineNode* LineList::insert_after(LineNode* node, std::string_view head, std::string_view tail) {
  LineNode* fresh = new_node(keep(head, tail, {}));
  fresh->next_ = node->next_;
  node->next_ = size_;  // the fresh node's number, plus one
  return fresh;
}

void LineList::set_text(LineNode* node, std::string_view head, std::string_view tail) {
  std::string_view& last = tail.empty() ? head : tail;
  const bool crlf =
      node->text().ends_with("\r\n") && last.ends_with('\n') && !last.ends_with("\r\n");
  if (crlf) last.remove_suffix(1);
  const std::string_view text = keep(head, tail, crlf ? "\r\n" : "");
  node->data_ = text.data();
  node->size_ = text_size(text.size());
}

std::string LineList::joined() const {
  std::string out;
  for (const LineNode* n = head(); n != nullptr; n = next(n)) out += n->text();
  return out;
}

}  // namespace shootout
