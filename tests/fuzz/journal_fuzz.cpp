// Journal reader: any input (a journal cut short, damaged, edited by hand or
// written by another version) is read or refused, never crashes, and a
// journal read is written back as a text that reads as the same journal.

#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.h"
#include "update/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int format = shootout::journal_format(text);
  const std::optional<shootout::Journal> journal = shootout::parse_journal(text);
  if (!journal) return 0;
  FUZZ_CHECK(format >= shootout::kOldestJournalFormat && format <= shootout::kJournalFormat);
  FUZZ_CHECK(journal->log_before <= journal->log_after);
  const std::optional<shootout::Journal> again = shootout::parse_journal(journal_text(*journal));
  FUZZ_CHECK(again && journal_text(*again) == journal_text(*journal));
  return 0;
}
