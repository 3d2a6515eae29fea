#include "platform/headless/faulty_files.h"

#include <algorithm>

#include "platform/failure.h"

namespace platform::headless {

// With 4 operations done, nth = 1 arms number 5, which Step reaches on the next call.
void FaultyFiles::FailOperation(int nth, int number) {
  fail_at_ = operations_ + nth;
  fail_number_ = number;
}

void FaultyFiles::Step() {
  if (ended_) throw ProcessEnded{};
  // The end is tested before counting, so the operation that meets it is not counted, and it wins
  // over a failure armed for the same operation.
  if (end_at_ && operations_ + 1 == *end_at_) {
    ended_ = true;
    if (power_cut_) LoseUnflushed();
    throw ProcessEnded{};
  }
  ++operations_;
  if (fail_at_ && operations_ == *fail_at_) {
    // Disarmed before the throw, so the failure strikes once and the program's error handling can
    // use the files again. The failing operation is counted but never reaches the real files.
    fail_at_ = std::nullopt;
    throw Failure(fail_number_, "injected by the test");
  }
}

void FaultyFiles::CutPowerNow() {
  if (ended_) return;
  ended_ = true;
  power_cut_ = true;
  LoseUnflushed();
}

// The first look at a name asks the real files and gives an existing file a fresh number; later
// looks answer from names_, where an empty value means known to be absent.
std::optional<FaultyFiles::Identity> FaultyFiles::IdentityOf(const std::string& name) {
  if (auto known = names_.find(name); known != names_.end()) return known->second;
  bool exists = false;
  try {
    exists = real_.Exists(name);
  } catch (const Failure&) {
    return std::nullopt;  // the operation itself meets what stands in the way
  }
  std::optional<Identity> identity;
  if (exists) identity = next_identity_++;
  names_[name] = identity;
  return identity;
}

void FaultyFiles::BeforeNameChange(const std::string& name) {
  // Only the first change since the flush is noted; a later one would overwrite the flushed state
  // with one in between.
  if (!at_flush_.contains(name)) at_flush_[name] = IdentityOf(name);
}

// Must run after BeforeNameChange, whose entry it searches, and before the real call destroys the
// bytes. A file both created and removed since the last flush is in no entry, so nothing is kept
// for it.
void FaultyFiles::BeforeUnlink(const std::string& name, Identity identity) {
  const bool comes_back = std::any_of(at_flush_.begin(), at_flush_.end(),
                                      [identity](const auto& entry) { return entry.second == identity; });
  if (comes_back && !unlinked_.contains(identity)) unlinked_[identity] = WholeFile(name);
}

std::string FaultyFiles::WholeFile(const std::string& name) {
  try {
    return real_.ReadText(name, kWholeFile);
  } catch (const Failure&) {
    return {};
  }
}

void FaultyFiles::Track(int file, const std::string& name, Flushing flushing) {
  const std::optional<Identity> identity = names_[name];
  if (!identity) return;
  open_[file] = OpenFile{*identity, flushing};
  // The length at the first such open is the starting point. Opening the file again keeps the
  // older value, since opening flushes nothing.
  if (flushing == Flushing::kOnFlush && !flushed_length_.contains(*identity)) {
    flushed_length_[*identity] = real_.Length(file);
  }
}

const FaultyFiles::OpenFile* FaultyFiles::Opened(int file) const {
  auto found = open_.find(file);
  return found == open_.end() ? nullptr : &found->second;
}

void FaultyFiles::LoseUnflushed() {
  real_.CloseAll();
  // The bytes each changed name stood for at the folder's last flush, as far as they
  // had reached the disk; read before any name is touched.
  std::map<std::string, std::string> restored;
  // Example: A, file 1, was renamed to B. at_flush_ holds A = 1 and B = none, names_ holds B = 1,
  // so A gets the bytes now under B, and B is removed below.
  for (const auto& [name, then] : at_flush_) {
    if (!then) continue;
    std::optional<std::string> bytes;
    for (const auto& [now_name, now] : names_) {
      if (now == then) {
        bytes = WholeFile(now_name);
        break;
      }
    }
    // No name bears the file any more, so the bytes kept at its removal or replacement stand in.
    if (auto kept = unlinked_.find(*then); !bytes && kept != unlinked_.end()) bytes = kept->second;
    if (!bytes) continue;
    if (auto length = flushed_length_.find(*then); length != flushed_length_.end()) {
      if (static_cast<std::int64_t>(bytes->size()) > length->second)
        bytes->resize(static_cast<std::size_t>(length->second));
    }
    restored[name] = *bytes;
  }
  try {
    // Every changed name goes first, including those that stood for nothing at the flush; only
    // then are the old files written back.
    for (const auto& [name, then] : at_flush_) {
      if (real_.Exists(name)) real_.Remove(name);
    }
    for (const auto& [name, bytes] : restored) real_.ReplaceText(name, bytes, 0666);
    // The files whose names stand lose what was appended since their last flush.
    for (const auto& [name, now] : names_) {
      // Names in at_flush_ were settled above, their bytes already cut to the flushed length.
      if (!now || at_flush_.contains(name)) continue;
      auto length = flushed_length_.find(*now);
      if (length == flushed_length_.end()) continue;
      const int file = real_.OpenRecords(name, 1);
      if (real_.Length(file) > length->second) real_.Truncate(file, length->second);
      real_.CloseAll();
    }
  } catch (const Failure&) {
    // What cannot be put back stands as it is; the test sees it.
  }
  real_.CloseAll();
  // The folder was rewritten behind the model's back, so none of its identities or lengths hold
  // any longer.
  names_.clear();
  at_flush_.clear();
  unlinked_.clear();
  open_.clear();
  flushed_length_.clear();
}

int FaultyFiles::OpenRecords(const std::string& name, int record_length, Flushing flushing) {
  Step();
  const bool created = !IdentityOf(name);
  if (created) BeforeNameChange(name);
  const int file = real_.OpenRecords(name, record_length, flushing);
  if (created) names_[name] = next_identity_++;
  Track(file, name, flushing);
  return file;
}
int FaultyFiles::CreateRecords(const std::string& name, int record_length, Flushing flushing) {
  Step();
  BeforeNameChange(name);
  const int file = real_.CreateRecords(name, record_length, flushing);
  names_[name] = next_identity_++;
  Track(file, name, flushing);
  return file;
}
void FaultyFiles::ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) {
  Step();
  real_.ReadRecord(file, number, record);
}
void FaultyFiles::ReadRecords(int file, std::int64_t first, std::span<std::uint8_t> records) {
  Step();
  real_.ReadRecords(file, first, records);
}
void FaultyFiles::WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) {
  Step();
  real_.WriteRecord(file, number, record);
  // A write that reaches the disk at once takes with it whatever the file held unflushed.
  if (const OpenFile* opened = Opened(file); opened && opened->flushing == Flushing::kEveryWrite) {
    flushed_length_.erase(opened->identity);
  }
}
std::int64_t FaultyFiles::Length(int file) {
  Step();
  return real_.Length(file);
}
void FaultyFiles::Truncate(int file, std::int64_t bytes) {
  Step();
  real_.Truncate(file, bytes);
  if (const OpenFile* opened = Opened(file)) {
    if (opened->flushing == Flushing::kEveryWrite) {
      flushed_length_.erase(opened->identity);
    } else if (auto length = flushed_length_.find(opened->identity); length != flushed_length_.end()) {
      length->second = std::min(length->second, bytes);
    }
  }
}
void FaultyFiles::Flush(int file) {
  Step();
  real_.Flush(file);
  if (const OpenFile* opened = Opened(file); opened && flushed_length_.contains(opened->identity)) {
    flushed_length_[opened->identity] = real_.Length(file);
  }
}
// Closing cannot fail on the programs' side, so it is never a place for a failure. It
// flushes nothing: what was not flushed stays to be lost.
void FaultyFiles::CloseAll() {
  real_.CloseAll();
  open_.clear();
}
std::string FaultyFiles::ReadText(const std::string& name, std::size_t limit) {
  Step();
  return real_.ReadText(name, limit);
}
std::string FaultyFiles::ReadTextAt(const std::string& name, std::int64_t offset, std::size_t limit) {
  Step();
  return real_.ReadTextAt(name, offset, limit);
}
void FaultyFiles::ReplaceText(const std::string& name, std::string_view content, unsigned mode) {
  Step();
  const std::optional<Identity> old = IdentityOf(name);
  BeforeNameChange(name);
  if (old) BeforeUnlink(name, *old);
  real_.ReplaceText(name, content, mode);
  // The replace is on the disk, the name with it.
  names_[name] = next_identity_++;
  at_flush_.erase(name);
}
void FaultyFiles::WriteNewText(const std::string& name, std::string_view content, unsigned mode,
                               const std::optional<FileTime>& modified) {
  Step();
  BeforeNameChange(name);
  real_.WriteNewText(name, content, mode, modified);
  // Its bytes are on the disk; its name only once the folder is flushed.
  names_[name] = next_identity_++;
}
void FaultyFiles::ProbeReplace(const std::string& name) {
  Step();
  real_.ProbeReplace(name);
}
// None of these raises anything, so none is a place for a failure.
void FaultyFiles::RemoveReplaceLeftovers(const std::string& name) { real_.RemoveReplaceLeftovers(name); }
void FaultyFiles::RemoveLeftovers(const std::function<bool(std::string_view)>& leftover) {
  real_.RemoveLeftovers(leftover);
}
std::string FaultyFiles::FolderPath() { return real_.FolderPath(); }
// Looking at the folder is no operation that FailOperation counts (its own seam fails
// the listing), so that the numbers of a sweep stay those of the files' reads and writes.
std::vector<FolderEntry> FaultyFiles::ListFolder() {
  if (ended_) throw ProcessEnded{};
  if (listing_fails_with) throw Failure(*listing_fails_with, "injected by the test");
  return real_.ListFolder();
}
std::optional<FileStamp> FaultyFiles::StampOf(const std::string& name) {
  if (ended_) throw ProcessEnded{};
  return real_.StampOf(name);
}
// No file is touched: not one of the operations counted.
unsigned FaultyFiles::NarrowedByUmask(unsigned mode) { return real_.NarrowedByUmask(mode); }
void FaultyFiles::Rename(const std::string& from, const std::string& to) {
  Step();
  const std::optional<Identity> moved = IdentityOf(from);
  BeforeNameChange(from);
  BeforeNameChange(to);
  real_.Rename(from, to);
  names_[to] = moved;
  names_[from] = std::nullopt;
}
void FaultyFiles::Remove(const std::string& name) {
  Step();
  const std::optional<Identity> removed = IdentityOf(name);
  BeforeNameChange(name);
  if (removed) BeforeUnlink(name, *removed);
  real_.Remove(name);
  names_[name] = std::nullopt;
}
bool FaultyFiles::Exists(const std::string& name) {
  Step();
  return real_.Exists(name);
}
void FaultyFiles::FlushFolder() {
  Step();
  real_.FlushFolder();
  at_flush_.clear();
  unlinked_.clear();
}
void FaultyFiles::LockFolder() {
  Step();
  real_.LockFolder();
}

}  // namespace platform::headless
