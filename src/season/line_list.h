#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace shootout {

// One line of a season file, its line end included (the file's last line
// may have none). The text lives in the list's storage. Nodes never move and
// are never removed, so other records may hold plain pointers to them.
struct LineNode {
  std::string_view text;
  LineNode* next;
};

// A season file held as a chain of lines. The list owns the file's content,
// its nodes and every text put into it since; writing the texts of all nodes
// in order reproduces the file with its changes.
class LineList {
 public:
  LineList() = default;
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;

  LineNode* head() const { return head_; }
  LineNode* tail() const { return tail_; }
  bool empty() const { return head_ == nullptr; }
  // The number of nodes.
  std::size_t size() const { return nodes_.size(); }

  // Takes a whole file into an empty list, one node per line viewing the
  // content; calls `action` (if any) with every node once it is linked.
  void load(std::string content, const std::function<void(LineNode*)>& action = {});
  // The same, a line at a time, for a reader that looks at each line as it
  // comes: begin_load takes the content, and each load_line appends the next
  // line and returns its node, or null once every line is in the list.
  void begin_load(std::string content);
  LineNode* load_line();

  // Each text given below is `head` followed by `tail`, copied into the
  // list's storage.
  // Appends a node holding the text at the end and returns it.
  LineNode* append(std::string_view head, std::string_view tail = {});
  // Links a new node holding the text directly after `node`; returns it.
  LineNode* insert_after(LineNode* node, std::string_view head, std::string_view tail = {});
  // Gives the node the text; it keeps its place.
  void set_text(LineNode* node, std::string_view head, std::string_view tail = {});

  // The whole content, as it would be written back.
  std::string joined() const;
  // The content as it was loaded, before any change.
  std::string_view loaded() const { return content_; }

 private:
  LineNode* new_node(std::string_view text, LineNode* next);
  void link_at_end(LineNode* node);
  std::string_view keep(std::string_view head, std::string_view tail);

  std::string content_;           // the loaded file
  std::size_t loaded_ = 0;        // where its next line to load begins
  std::deque<LineNode> nodes_;    // a deque never moves what it holds
  std::deque<std::string> texts_; // texts put in since loading
  LineNode* head_ = nullptr;
  LineNode* tail_ = nullptr;
};

LineNode* insert_line_after(LineList& list, LineNode* node, std::string_view text);

// Fills an empty list with the lines of `content`.
void load_line_list(std::string content, LineList& list,
                    const std::function<void(LineNode*)>& action = {});

// Replaces the node's text with `text`, which ends with "\n"; a node whose
// old text ended with "\r\n" keeps that line end, so a file never gets mixed
// line ends.
void replace_line_text(LineList& list, LineNode& node, std::string_view text);

// The line of `text` that begins at `pos`, its line end included, and moves
// `pos` past it; an empty view once `pos` is at the end.
std::string_view next_line(std::string_view text, std::size_t& pos);

}  // namespace shootout
