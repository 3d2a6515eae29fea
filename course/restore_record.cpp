#include "course/restore_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/failure.h"

namespace course {

namespace {

// One line a name: "kept", then one "swap" line for each file, then "sum" and the sum
// of every byte before it. The names hold no blank; "-" stands for none.
constexpr std::string_view kFirstLine = "TEEWISE restore 1\n";
constexpr std::string_view kNone = "-";
// Far more than the record of a thousand files, so that a damaged name is never read
// whole into memory.
constexpr std::size_t kRecordRoom = std::size_t{1} << 20;
// The record's own mode: the programs read and write it, as the club's other files.
constexpr unsigned kRecordMode = 0660;

// FNV-1a: enough to tell a record cut short or filled with zeros from a whole one.
std::uint64_t SumOf(std::string_view bytes) {
  std::uint64_t sum = 14695981039346656037ull;
  for (const char c : bytes) {
    sum ^= static_cast<unsigned char>(c);
    sum *= 1099511628211ull;
  }
  return sum;
}

std::string SumText(std::uint64_t sum) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum));
  return text;
}

std::string_view OrNone(const std::string& name) { return name.empty() ? kNone : std::string_view(name); }
std::string FromField(std::string_view field) { return field == kNone ? std::string() : std::string(field); }

// The blank-separated fields of a line.
std::vector<std::string_view> FieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    fields.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return fields;
}

bool Exists(platform::FileSystem& files, const std::string& name) { return !name.empty() && files.Exists(name); }

// Removes the files of `names` that may be left once the record is gone, by the removal
// that raises nothing: what it cannot remove waits, under its temporary name, for the
// clearing of temporary files at the next start.
void RemoveAfterward(platform::FileSystem& files, const std::vector<std::string>& names) {
  files.RemoveLeftovers(
      [&names](std::string_view entry) { return std::find(names.begin(), names.end(), entry) != names.end(); });
}

void RemoveRecord(platform::FileSystem& files) {
  files.FlushFolder();
  if (files.Exists(kRestoreRecordFileName)) files.Remove(kRestoreRecordFileName);
  files.FlushFolder();
}

}  // namespace

std::string RestoreRecordBytes(const RestorePlan& plan) {
  std::string bytes(kFirstLine);
  bytes.append("kept ").append(OrNone(plan.kept_unfinished)).append(" ").append(OrNone(plan.kept)).append("\n");
  for (const auto& swap : plan.swaps) {
    bytes.append("swap ").append(swap.name).append(" ").append(OrNone(swap.incoming)).append(" ");
    bytes.append(OrNone(swap.outgoing)).append("\n");
  }
  const std::string sum = SumText(SumOf(bytes));
  bytes.append("sum ").append(sum).append("\n");
  return bytes;
}

std::optional<RestorePlan> RestorePlanOf(std::string_view bytes) {
  const std::size_t sum_line = bytes.rfind("sum ");
  if (!bytes.starts_with(kFirstLine) || sum_line == std::string_view::npos || !bytes.ends_with('\n')) {
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, sum_line);
  if (bytes.substr(sum_line + 4) != SumText(SumOf(body)) + "\n") return std::nullopt;
  RestorePlan plan;
  bool kept = false;
  std::string_view rest = body.substr(kFirstLine.size());
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> fields = FieldsOf(rest.substr(0, end));
    rest.remove_prefix(end + 1);
    if (fields.size() == 3 && fields[0] == "kept" && !kept) {
      plan.kept_unfinished = FromField(fields[1]);
      plan.kept = FromField(fields[2]);
      kept = true;
    } else if (fields.size() == 4 && fields[0] == "swap" && kept && fields[1] != kNone && fields[3] != kNone) {
      plan.swaps.push_back({std::string(fields[1]), FromField(fields[2]), std::string(fields[3])});
    } else {
      return std::nullopt;
    }
  }
  if (!kept) return std::nullopt;
  return plan;
}

void WriteRestoreRecord(platform::FileSystem& files, const RestorePlan& plan) {
  files.WriteNewText(kRestoreRecordFileName, RestoreRecordBytes(plan), kRecordMode, std::nullopt);
  files.FlushFolder();
}

bool CanCompleteRestore(platform::FileSystem& files, const RestorePlan& plan) {
  for (const auto& swap : plan.swaps) {
    if (!swap.incoming.empty() && !files.Exists(swap.incoming) && !files.Exists(swap.name)) return false;
  }
  return true;
}

void CompleteRestore(platform::FileSystem& files, const RestorePlan& plan) {
  if (Exists(files, plan.kept_unfinished)) files.Rename(plan.kept_unfinished, plan.kept);
  for (const auto& swap : plan.swaps) {
    // While the backup's file is under its temporary name, the file under the club's
    // name is the folder's own.
    const bool to_come = swap.incoming.empty() || files.Exists(swap.incoming);
    if (!to_come) continue;
    // A file under the club's name beside the folder's own, stepped aside already, is
    // one another program made since (the setup program finding no settings, say): the
    // backup's replaces it as it replaces the folder's own.
    if (files.Exists(swap.name)) {
      if (files.Exists(swap.outgoing)) {
        files.Remove(swap.name);
      } else {
        files.Rename(swap.name, swap.outgoing);
      }
    }
    if (!swap.incoming.empty()) files.Rename(swap.incoming, swap.name);
  }
  RemoveRecord(files);
  std::vector<std::string> outgoing;
  for (const auto& swap : plan.swaps) outgoing.push_back(swap.outgoing);
  RemoveAfterward(files, outgoing);
}

void TakeBackRestore(platform::FileSystem& files, const RestorePlan& plan) {
  for (auto swap = plan.swaps.rbegin(); swap != plan.swaps.rend(); ++swap) {
    // The backup's file was under its temporary name when the record was written:
    // gone from there, it is the file under the club's name.
    if (!swap->incoming.empty() && !files.Exists(swap->incoming) && files.Exists(swap->name)) {
      files.Rename(swap->name, swap->incoming);
    }
    if (files.Exists(swap->outgoing)) {
      if (files.Exists(swap->name)) files.Remove(swap->name);  // made by another program since, as above
      files.Rename(swap->outgoing, swap->name);
    }
  }
  // The archive took its name with the swaps: while its unfinished name stands, the
  // name is none of this restore's.
  const bool kept_named = !plan.kept.empty() && !Exists(files, plan.kept_unfinished);
  RemoveRecord(files);
  std::vector<std::string> written;
  for (const auto& swap : plan.swaps) written.push_back(swap.incoming);
  written.push_back(plan.kept_unfinished);
  if (kept_named) written.push_back(plan.kept);
  RemoveAfterward(files, written);
  // The folder as it was is on the disk already; this flush only keeps a power cut from
  // bringing back the archive of what it held.
  try {
    files.FlushFolder();
  } catch (const platform::Failure&) {
    // The failure that made the restore take itself back is the one told.
  }
}

std::optional<std::optional<RestorePlan>> ReadRestoreRecord(platform::FileSystem& files) {
  if (!files.Exists(kRestoreRecordFileName)) return std::nullopt;
  const std::string bytes = files.ReadText(kRestoreRecordFileName, kRecordRoom);
  return std::optional<std::optional<RestorePlan>>(RestorePlanOf(bytes));
}

RestoreSettled RecoverInterruptedRestore(platform::FileSystem& files) {
  const auto record = ReadRestoreRecord(files);
  if (!record) return RestoreSettled::kNone;
  if (!*record) {
    files.Remove(kRestoreRecordFileName);
    files.FlushFolder();
    return RestoreSettled::kUnfinishedRecord;
  }
  if (CanCompleteRestore(files, **record)) {
    CompleteRestore(files, **record);
    return RestoreSettled::kCompleted;
  }
  TakeBackRestore(files, **record);
  return RestoreSettled::kTakenBack;
}

}  // namespace course
