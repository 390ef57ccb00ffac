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
    // A block's first byte is never used, so that no text begins where
    // another allocation may end: pieces() never joins two allocations
    // that merely lie side by side. (The loaded content's first line is
    // always the first piece, so nothing is joined before it.)
    const std::size_t block = std::max(size, kTextBlock) + 1;
    text_blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
    text_room_ = text_blocks_.back().get() + 1;
    text_left_ = block - 1;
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
  size_ = loaded_ = count;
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

std::vector<std::string_view> LineList::pieces() const {
  std::vector<std::string_view> out;
  // The piece being gathered, in locals that the loop keeps in registers.
  // Texts that follow each other in memory are joined; they lie in one
  // allocation, as no text begins at the start of one (see keep()).
  const char* start = nullptr;
  std::size_t size = 0;
  auto add = [&](std::string_view text) {
    if (text.data() == start + size) {
      size += text.size();
      return;
    }
    if (size != 0) out.emplace_back(start, size);
    start = text.data();
    size = text.size();
  };
  // The loaded lines in the order of their nodes, which is the file's: no
  // walk along the links. Only the lines put in after a loaded line are
  // found by its link, up to the next loaded line.
  for (std::uint32_t number = 0, block = 0; number < loaded_; ++block) {
    const LineNode* line = node_blocks_[block].get();
    for (const std::uint32_t last = std::min(loaded_, number + kNodeBlock); number < last;
         ++number, ++line) {
      add(line->text());
      for (std::uint32_t link = line->next_; link > loaded_;) {
        const LineNode& put_in = node_blocks_[(link - 1) / kNodeBlock][(link - 1) % kNodeBlock];
        add(put_in.text());
        link = put_in.next_;
      }
    }
  }
  if (size != 0) out.emplace_back(start, size);
  return out;
}

std::string LineList::joined() const {
  std::string out;
  for (const std::string_view piece : pieces()) out += piece;
  return out;
}

}  // namespace shootout
