#include "season/line_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace shootout {

namespace {
constexpr std::size_t kNodeBlock = 4096;       // nodes
constexpr std::size_t kTextBlock = 64 * 1024;  // bytes
}  // namespace

void LineList::add_node_block() {
  node_blocks_.push_back(std::make_unique_for_overwrite<LineNode[]>(kNodeBlock));
  node_room_ = node_blocks_.back().get();
  node_end_ = node_room_ + kNodeBlock;
}

LineNode* LineList::new_node(std::string_view text, LineNode* next) {
  if (node_room_ == node_end_) add_node_block();
  LineNode* node = node_room_++;
  *node = LineNode{text, next};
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
  const char* at = text.data();
  const char* const stop = at + text.size();
  // The nodes are taken through locals, which the stores into the nodes
  // cannot change: the loop keeps them in registers.
  LineNode** link = &head_;
  LineNode* room = node_room_;
  LineNode* room_end = node_end_;
  std::size_t count = 0;
  while (at != stop) {
    const void* line_end = std::memchr(at, '\n', static_cast<std::size_t>(stop - at));
    const char* next = line_end != nullptr ? static_cast<const char*>(line_end) + 1 : stop;
    if (room == room_end) {
      add_node_block();
      room = node_room_;
      room_end = node_end_;
    }
    LineNode* node = room++;
    *node = LineNode{{at, static_cast<std::size_t>(next - at)}, nullptr};
    *link = node;
    link = &node->next;
    at = next;
    ++count;
  }
  node_room_ = room;
  size_ += count;
}

LineNode* LineList::insert_after(LineNode* node, std::string_view head, std::string_view tail) {
  LineNode* fresh = new_node(keep(head, tail, {}), node->next);
  node->next = fresh;
  return fresh;
}

void LineList::set_text(LineNode* node, std::string_view head, std::string_view tail) {
  std::string_view& last = tail.empty() ? head : tail;
  const bool crlf = node->text.ends_with("\r\n") && last.ends_with('\n') && !last.ends_with("\r\n");
  if (crlf) last.remove_suffix(1);
  node->text = keep(head, tail, crlf ? "\r\n" : "");
}

std::string LineList::joined() const {
  std::string out;
  for (const LineNode* n = head_; n != nullptr; n = n->next) out += n->text;
  return out;
}

std::string_view next_line(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  const std::size_t end = text.find('\n', start);
  pos = end == std::string_view::npos ? text.size() : end + 1;
  return text.substr(start, pos - start);
}

}  // namespace shootout
