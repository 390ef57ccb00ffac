// Undo record reader: any input (a record cut short, damaged or edited by
// hand) is read or refused, never crashes, and a record read names only
// kept season files and is written back as a text that reads the same.

#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.h"
#include "season/season_files.h"
#include "update/undo_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<shootout::UndoRecord> record = shootout::parse_record(text);
  if (!record) return 0;
  FUZZ_CHECK(record->generation != 0 && !record->files.empty());
  for (const shootout::KeptVersion& file : record->files) {
    FUZZ_CHECK(shootout::kept_season_file(file.name) != nullptr);
  }
  const std::optional<shootout::UndoRecord> again = shootout::parse_record(record_text(*record));
  FUZZ_CHECK(again && record_text(*again) == record_text(*record));
  return 0;
}
