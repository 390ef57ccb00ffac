/*
 * Tests the two steps that judge an interrupted update. classify_entry turns what one file and its
 * new version hold, plus a ready flag, into an EntryState. decide_recovery folds the states of
 * every file in a journal into one Recovery: complete, discard or refuse. The first test covers
 * all eight combinations of the three flags.
 */
#include "update/recovery_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace shootout {
namespace {

TEST(RecoveryPlan, EachFileIsClassifiedFromWhatItAndItsNewVersionHold) {
  using S = EntryState;
  // Holding the new content gives in_place whatever the rest, and holding both gives unaffected.
  // Holding only the old gives waiting when ready and lost when not. Holding neither gives changed
  // when ready and changed_after when not.
  const struct {
    bool holds_old, holds_new, ready;
    EntryState state;
  } cases[] = {
      {true, true, true, S::unaffected}, {true, true, false, S::unaffected},
      {false, true, true, S::in_place},  {false, true, false, S::in_place},
      {true, false, true, S::waiting},   {true, false, false, S::lost},
      {false, false, true, S::changed},  {false, false, false, S::changed_after},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classify_entry(c.holds_old, c.holds_new, c.ready), c.state)
        << c.holds_old << c.holds_new << c.ready;
  }
}

struct PlanCase {
  const char* name;
  std::vector<EntryState> states;
  Recovery decision;
};
// Shows a case by its name instead of printing its vector of states.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class DecideRecovery : public ::testing::TestWithParam<PlanCase> {};

TEST_P(DecideRecovery, FromTheFilesStates) {
  EXPECT_EQ(decide_recovery(GetParam().states), GetParam().decision);
}

using S = EntryState;
// An empty journal, or one whose states are only waiting, in_place and unaffected, completes.
// changed or lost discards when no file is in place, but refuses once one is. changed_after
// refuses beside waiting files, yet completes when the rest are in place or unaffected.
INSTANTIATE_TEST_SUITE_P(
    Journals, DecideRecovery,
    ::testing::Values(
        PlanCase{"EmptyJournal", {}, Recovery::complete},
        PlanCase{"KilledBeforeAnyRename",
                 {S::waiting, S::waiting, S::waiting, S::waiting},
                 Recovery::complete},
        PlanCase{"KilledHalfWay",
                 {S::in_place, S::in_place, S::waiting, S::waiting},
                 Recovery::complete},
        PlanCase{"UnaffectedFilesTellNothing",
                 {S::unaffected, S::waiting, S::unaffected},
                 Recovery::complete},
        PlanCase{
            "AllInPlace", {S::in_place, S::in_place, S::in_place, S::in_place}, Recovery::complete},
        PlanCase{"ChangedBeforeAnyRename", {S::waiting, S::changed, S::waiting}, Recovery::discard},
        PlanCase{"NewVersionLostBeforeAnyRename",
                 {S::lost, S::waiting, S::unaffected},
                 Recovery::discard},
        PlanCase{
            "ChangedAfterItsRename", {S::changed_after, S::waiting, S::waiting}, Recovery::refuse},
        // Killed after its renames, then the league's next day: the season
        // is updated, and only the clearing away is left.
        PlanCase{"AllReplacedThenTheNextDay",
                 {S::in_place, S::changed_after, S::changed_after, S::unaffected},
                 Recovery::complete},
        PlanCase{"ChangedAfterAnotherWasReplaced",
                 {S::in_place, S::changed, S::waiting},
                 Recovery::refuse},
        PlanCase{"LostAfterAnotherWasReplaced", {S::in_place, S::lost}, Recovery::refuse}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace shootout
