#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"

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
  bool empty() const { return head_ == nullptr; }
  // The number of nodes.
  std::size_t size() const { return size_; }

  // Takes a whole file into an empty list, one node per line viewing the
  // content. Readers then walk the nodes from head().
  void load(FileBytes content);

  // Each text given below is `head` followed by `tail`, copied into the
  // list's storage.
  // Links a new node holding the text directly after `node`; returns it.
  LineNode* insert_after(LineNode* node, std::string_view head, std::string_view tail = {});
  // Gives the node the text; it keeps its place. A node whose old text ended
  // with "\r\n" keeps that line end where the new text ends with a bare
  // "\n", so a file never gets mixed line ends.
  void set_text(LineNode* node, std::string_view head, std::string_view tail = {});

  // The whole content, as it would be written back.
  std::string joined() const;
  // The content as it was loaded, before any change.
  std::string_view loaded() const { return content_.view(); }

 private:
  LineNode* new_node(std::string_view text, LineNode* next);
  void add_node_block();
  std::string_view keep(std::string_view head, std::string_view tail, std::string_view end);

  FileBytes content_;  // the loaded file
  // Nodes, and the texts put in since loading, are taken in order from
  // blocks that never move: no allocation per line, and a few frees at the
  // end.
  std::vector<std::unique_ptr<LineNode[]>> node_blocks_;
  LineNode* node_room_ = nullptr;  // the unused nodes at the end of the last block
  LineNode* node_end_ = nullptr;
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<char[]>> text_blocks_;
  char* text_room_ = nullptr;  // unused bytes at the end of the last block
  std::size_t text_left_ = 0;
  LineNode* head_ = nullptr;
};

// The line of `text` that begins at `pos`, its line end included, and moves
// `pos` past it; an empty view once `pos` is at the end.
std::string_view next_line(std::string_view text, std::size_t& pos);

}  // namespace shootout
