// The record of a restore under way reads back as it was written, and a record cut
// short anywhere, or with any byte changed, reads as none, so that a record a power cut
// tore is never taken for a restore to complete.

#include "course/restore_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace course {
namespace {

const std::vector<RestorePlan> kPlans = {
    {"", "", {{"ITEM.002", "ITEM.002.~restore.0", "ITEM.002.~restore.1"}}},
    {"TEEWISE-2026-12-23-180509.tar.gz.part",
     "TEEWISE-2026-12-23-180509.tar.gz",
     {{"ITEM.002", "ITEM.002.~restore.0", "ITEM.002.~restore.1"},
      {"ITEM.003", "ITEM.003.~restore.2", "ITEM.003.~restore.3"},
      {"ITEM.021", "", "ITEM.021.~restore.0"}}},
};

TEST(RestoreRecord, ReadsBackAsWritten) {
  for (const auto& plan : kPlans) {
    const auto read = RestorePlanOf(RestoreRecordBytes(plan));
    ASSERT_TRUE(read.has_value()) << RestoreRecordBytes(plan);
    EXPECT_EQ(*read, plan);
  }
  EXPECT_EQ(RestoreRecordBytes(kPlans[0]),
            "TEEWISE restore 1\nkept - -\nswap ITEM.002 ITEM.002.~restore.0 ITEM.002.~restore.1\nsum " +
                RestoreRecordBytes(kPlans[0]).substr(85, 16) + "\n");
}

TEST(RestoreRecord, CutShortOrChangedAnywhereReadsAsNone) {
  const std::string bytes = RestoreRecordBytes(kPlans[1]);
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(RestorePlanOf(bytes.substr(0, length))) << length;
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_FALSE(RestorePlanOf(changed)) << at;
  }
  EXPECT_FALSE(RestorePlanOf(std::string(bytes.size(), '\0')));
}

}  // namespace
}  // namespace course
