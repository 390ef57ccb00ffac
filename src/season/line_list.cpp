#include "season/line_list.h"

#include <utility>

namespace shootout {

LineNode* LineList::new_node(std::string_view text, LineNode* next) {
  return &nodes_.emplace_back(LineNode{text, next});
}

std::string_view LineList::keep(std::string_view head, std::string_view tail,
                                std::string_view end) {
  std::string& text = texts_.emplace_back();
  text.reserve(head.size() + tail.size() + end.size());
  return text.append(head).append(tail).append(end);
}

void LineList::load(std::string content) {
  content_ = std::move(content);
  LineNode* last = nullptr;
  for (std::size_t at = 0; at < content_.size();) {
    LineNode* node = new_node(next_line(content_, at), nullptr);
    (last == nullptr ? head_ : last->next) = node;
    last = node;
  }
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
