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
    throw ProcessEnded{};
  }
  ++operations_;
  if (fail_at_ && operations_ == *fail_at_) {
    fail_at_ = std::nullopt;
    throw Failure(fail_number_, "injected by the test");
  }
}

int FaultyFiles::OpenRecords(const std::string& name, int record_length, Flushing flushing) {
  Step();
  return real_.OpenRecords(name, record_length, flushing);
}
int FaultyFiles::CreateRecords(const std::string& name, int record_length, Flushing flushing) {
  Step();
  return real_.CreateRecords(name, record_length, flushing);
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
}
// Closing cannot fail on the programs' side, so it is never a place for a failure.
void FaultyFiles::CloseAll() { real_.CloseAll(); }
std::string FaultyFiles::ReadText(const std::string& name) {
  Step();
  return real_.ReadText(name);
}
void FaultyFiles::ReplaceText(const std::string& name, std::string_view content, unsigned mode) {
  Step();
  real_.ReplaceText(name, content, mode);
}
void FaultyFiles::Rename(const std::string& from, const std::string& to) {
  Step();
  real_.Rename(from, to);
}
void FaultyFiles::Remove(const std::string& name) {
  Step();
  real_.Remove(name);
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
