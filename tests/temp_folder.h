/*
 * Gives each test a folder of its own, made with a unique name by mkdtemp and removed with all its
 * contents when the object goes. Files are written, read and listed by name relative to that
 * folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "season/season_files.h"

namespace shootout {

// A fresh folder for one test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "shootout-test-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX of the writable pattern in place. On failure the test
    // is marked failed, but the object is still built.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload cannot throw, so a destructor never throws, and a folder that cannot
    // be removed is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is deleted because each copy would remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void write(const std::string& name, const std::string& content) const {
    // trunc replaces any earlier content. Binary mode writes line ends exactly as given, so CRLF
    // text stays CRLF.
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << content;
  }

  std::string read(const std::string& name) const { return read_path(path_ / name); }

  // Any file's content, wherever it is.
  static std::string read_path(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

  // Every regular file of the folder, by name.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    // The iterator does not recurse, and folders such as shootout.undo are not regular files, so
    // only top-level files are listed.
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      if (entry.is_regular_file()) {
        const std::string name = entry.path().filename().string();
        files[name] = read(name);
      }
    }
    return files;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace shootout
