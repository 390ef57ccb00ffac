#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"
#include "base/take_line.h"

namespace shootout {

// One line of a season file, its line end included (the file's last line
// may have none). The text lives in the list's storage. Nodes never move and
// are never removed, so other records may hold plain pointers to them. A
// node takes 16 bytes: a season has hundreds of thousands of them.
class LineNode {
 public:
  std::string_view text() const { return {data_, size_}; }

 private:
  friend class LineList;
  const char* data_;
  std::uint32_t size_;
  std::uint32_t next_;  // the next node's number in its list, plus one; 0: none
};

// A season file held as a chain of lines. The list owns the file's content,
// its nodes and every text put into it since; writing the texts of all nodes
// in order reproduces the file with its changes. A line or text of 4 GiB or
// more is refused as season_file_invalid.
class LineList {
 public:
  LineList() = default;
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;
  // Nodes and texts live in blocks that a move hands over: pointers to
  // nodes stay valid.
  LineList(LineList&&) = default;
  LineList& operator=(LineList&&) = default;

  LineNode* head() const { return size_ > 0 ? node_blocks_[0].get() : nullptr; }
  // The node after `node`, or null after the last.
  LineNode* next(const LineNode* node) const {
    if (node->next_ == 0) return nullptr;
    const std::uint32_t number = node->next_ - 1;
    return &node_blocks_[number / kNodeBlock][number % kNodeBlock];
  }
  bool empty() const { return size_ == 0; }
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

  // The whole content, as it would be written back, in as few pieces as
  // the texts' places allow: texts that stand one after another in one
  // allocation are one piece, never two allocations that merely lie side
  // by side.
  std::vector<std::string_view> pieces() const;
  // The same content in one string.
  std::string joined() const;
  // The content as it was loaded, before any change.
  std::string_view loaded() const { return content_.view(); }

 private:
  static constexpr std::uint32_t kNodeBlock = 4096;

  // A new node, not yet linked; its number is size() before the call.
  LineNode* new_node(std::string_view text);
  std::string_view keep(std::string_view head, std::string_view tail, std::string_view end);

  FileBytes content_;  // the loaded file
  // Nodes, and the texts put in since loading, are taken in order from
  // blocks that never move: no allocation per line, and a few frees at the
  // end.
  std::vector<std::unique_ptr<LineNode[]>> node_blocks_;
  std::uint32_t size_ = 0;
  // Nodes 0 to loaded_ - 1 are the loaded lines, in the file's order: nodes
  // put in later follow them in number, and lines never change places.
  std::uint32_t loaded_ = 0;
  std::vector<std::unique_ptr<char[]>> text_blocks_;
  char* text_room_ = nullptr;  // unused bytes at the end of the last block
  std::size_t text_left_ = 0;
};

}  // namespace shootout
