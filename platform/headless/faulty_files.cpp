#include "platform/headless/faulty_files.h"

#include "platform/failure.h"

namespace platform::headless {

void FaultyFiles::FailOperation(int nth, int number) {
  fail_at_ = operations_ + nth;
  fail_number_ = number;
}

void FaultyFiles::Step() {
  if (ended_) throw ProcessEnded{};
  if (end_at_ && operations_ + 1 == *end_at_) {
    ended_ = true;
    if (power_cut_) LoseUnflushed();
    throw ProcessEnded{};
  }
  ++operations_;
  if (fail_at_ && operations_ == *fail_at_) {
    fail_at_ = std::nullopt;
    throw Failure(fail_number_, "injected by the test");
  }
}

void FaultyFiles::LoseUnflushed() {
  for (const auto& [name, length] : on_disk_) {
    if (!real_.Exists(name)) continue;
    const int file = real_.OpenRecords(name, 1);
    if (real_.Length(file) > length) real_.Truncate(file, length);
  }
  real_.CloseAll();
}

namespace {
// Notes a file opened to be flushed later, with the length it has on the disk.
int Tracked(FileSystem& real, int file, const std::string& name, Flushing flushing,
            std::map<int, std::string>& flushed_later, std::map<std::string, std::int64_t>& on_disk) {
  if (flushing == Flushing::kOnFlush) {
    flushed_later[file] = name;
    on_disk[name] = real.Length(file);
  }
  return file;
}
}  // namespace

int FaultyFiles::OpenRecords(const std::string& name, int record_length, Flushing flushing) {
  Step();
  return Tracked(real_, real_.OpenRecords(name, record_length, flushing), name, flushing, flushed_later_, on_disk_);
}
int FaultyFiles::CreateRecords(const std::string& name, int record_length, Flushing flushing) {
  Step();
  return Tracked(real_, real_.CreateRecords(name, record_length, flushing), name, flushing, flushed_later_, on_disk_);
}
void FaultyFiles::ReadRecord(int file, std::int64_t number, std::span<std::uint8_t> record) {
  Step();
  real_.ReadRecord(file, number, record);
}
void FaultyFiles::WriteRecord(int file, std::int64_t number, std::span<const std::uint8_t> record) {
  Step();
  real_.WriteRecord(file, number, record);
}
std::int64_t FaultyFiles::Length(int file) {
  Step();
  return real_.Length(file);
}
void FaultyFiles::Truncate(int file, std::int64_t bytes) {
  Step();
  real_.Truncate(file, bytes);
}
void FaultyFiles::Flush(int file) {
  Step();
  real_.Flush(file);
  if (auto tracked = flushed_later_.find(file); tracked != flushed_later_.end()) {
    on_disk_[tracked->second] = real_.Length(file);
  }
}
// Closing cannot fail on the programs' side, so it is never a place for a failure. It
// flushes nothing: what was not flushed stays to be lost.
void FaultyFiles::CloseAll() {
  real_.CloseAll();
  flushed_later_.clear();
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
  real_.ReplaceText(name, content, mode);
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
void FaultyFiles::Rename(const std::string& from, const std::string& to) {
  Step();
  real_.Rename(from, to);
  if (auto node = on_disk_.extract(from)) {
    node.key() = to;
    on_disk_.insert(std::move(node));
  }
}
void FaultyFiles::Remove(const std::string& name) {
  Step();
  real_.Remove(name);
  on_disk_.erase(name);
}
bool FaultyFiles::Exists(const std::string& name) {
  Step();
  return real_.Exists(name);
}
void FaultyFiles::FlushFolder() {
  Step();
  real_.FlushFolder();
}
void FaultyFiles::LockFolder() {
  Step();
  real_.LockFolder();
}

}  // namespace platform::headless
