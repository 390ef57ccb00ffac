#include "season/line_list.h"

#include <utility>

namespace shootout {

LineNode* LineList::new_node(std::string_view text, LineNode* next) {
  return &nodes_.emplace_back(LineNode{text, next});
}

std::string_view LineList::keep(std::string_view head, std::string_view tail) {
  std::string& text = texts_.emplace_back();
  text.reserve(head.size() + tail.size());
  return text.append(head).append(tail);
}

void LineList::link_at_end(LineNode* node) {
  if (tail_ == nullptr) {
    head_ = node;
  } else {
    tail_->next = node;
  }
  tail_ = node;
}

void LineList::begin_load(std::string content) {
  content_ = std::move(content);
  loaded_ = 0;
}

LineNode* LineList::load_line() {
  if (loaded_ >= content_.size()) return nullptr;
  LineNode* node = new_node(next_line(content_, loaded_), nullptr);
  link_at_end(node);
  return node;
}

void LineList::load(std::string content, const std::function<void(LineNode*)>& action) {
  begin_load(std::move(content));
  while (LineNode* node = load_line()) {
    if (action) action(node);
  }
}

LineNode* LineList::append(std::string_view head, std::string_view tail) {
  LineNode* node = new_node(keep(head, tail), nullptr);
  link_at_end(node);
  return node;
}

LineNode* LineList::insert_after(LineNode* node, std::string_view head, std::string_view tail) {
  LineNode* fresh = new_node(keep(head, tail), node->next);
  node->next = fresh;
  if (tail_ == node) tail_ = fresh;
  return fresh;
}

void LineList::set_text(LineNode* node, std::string_view head, std::string_view tail) {
  node->text = keep(head, tail);
}

std::string LineList::joined() const {
  std::string out;
  for (const LineNode* n = head_; n != nullptr; n = n->next) out += n->text;
  return out;
}

LineNode* insert_line_after(LineList& list, LineNode* node, std::string_view text) {
  return list.insert_after(node, text);
}

void load_line_list(std::string content, LineList& list,
                    const std::function<void(LineNode*)>& action) {
  list.load(std::move(content), action);
}

void replace_line_text(LineList& list, LineNode& node, std::string_view text) {
  if (node.text.ends_with("\r\n") && text.ends_with('\n')) {
    list.set_text(&node, text.substr(0, text.size() - 1), "\r\n");
  } else {
    list.set_text(&node, text);
  }
}

std::string_view next_line(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  const std::size_t end = text.find('\n', start);
  pos = end == std::string_view::npos ? text.size() : end + 1;
  return text.substr(start, pos - start);
}

}  // namespace shootout
