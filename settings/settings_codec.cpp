#include "settings/settings_codec.h"

#include <array>
#include <cstddef>

#include "platform/failure.h"

namespace settings {
namespace {

// Every printable character and both flags must be storable with every item's shift;
// the blank that stands in for an unstorable character relies on it as well.
constexpr bool AllAmountsSafe() {
  for (std::size_t i = 0; i < ItemShift.size(); ++i) {
    if (ItemShift[i] <= 0) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (ItemShift[j] == ItemShift[i]) return false;
    }
    for (int code = 32; code <= 126; ++code) {
      if (!IsSafeStoredCode(code + ItemShift[i])) return false;
    }
    if (!IsSafeStoredCode(ItemShift[i] - 1) || !IsSafeStoredCode(ItemShift[i])) return false;
  }
  return true;
}
static_assert(AllAmountsSafe());

// DOS text reading took an end-of-file byte at the very end for the end.
std::string_view WithoutEndOfFile(std::string_view content) {
  if (!content.empty() && content.back() == kDosEndOfFile) content.remove_suffix(1);
  return content;
}

constexpr int Code(char c) { return static_cast<unsigned char>(c); }

char StoredCharacter(char c, int shift) {
  int code = Code(c) + shift;
  if (!IsSafeStoredCode(code)) code = ' ' + shift;
  return static_cast<char>(code);
}

char ValueCharacter(char stored, int shift) { return static_cast<char>((Code(stored) - shift) & 0xFF); }

enum class Scan { kItem, kEnd, kDamage };

// Reads the items of settings content one after the other; see settings_codec.h.
class ItemReader {
 public:
  explicit ItemReader(std::string_view content) : content_(content) {}

  bool AtEnd() const { return position_ >= content_.size(); }

  // Passes blanks and line ends, so that blank lines after the last group are no start
  // of another one. After a comma another item is due, even an empty one at a line end.
  void SkipBlankLines() {
    if (after_comma_) return;
    while (!AtEnd() && IsLeadingSpace(content_[position_])) ++position_;
  }

  // The next item into `item` (a view into the content), the end of the content
  // before any item, or damage. Damage still gives the item as far as it goes: an
  // unclosed quote runs to the end of the content, and bytes after a closing quote are
  // left to be read as the next item.
  Scan Next(std::string_view& item) {
    while (!AtEnd() && IsLeadingSpace(content_[position_])) ++position_;
    if (AtEnd()) return Scan::kEnd;
    if (content_[position_] == '"') {
      std::size_t close = content_.find('"', position_ + 1);
      if (close == std::string_view::npos) {
        // A quote never closed ends at its line end, which is no part of the item: a
        // stray quote on a line of its own is an empty item, not one of two bytes.
        const std::size_t line_end = content_.find_first_of("\r\n", position_ + 1);
        item = content_.substr(position_ + 1, line_end == std::string_view::npos ? line_end : line_end - position_ - 1);
        position_ = line_end == std::string_view::npos ? content_.size() : line_end;
        TakeDelimiter();
        return Scan::kDamage;
      }
      item = content_.substr(position_ + 1, close - position_ - 1);
      position_ = close + 1;
      while (!AtEnd() && content_[position_] == ' ') ++position_;
      return TakeDelimiter() ? Scan::kItem : Scan::kDamage;
    }
    std::size_t end = content_.find_first_of(",\r\n", position_);
    if (end == std::string_view::npos) end = content_.size();
    item = content_.substr(position_, end - position_);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    position_ = end;
    TakeDelimiter();
    return Scan::kItem;
  }

 private:
  static bool IsLeadingSpace(char c) { return c == ' ' || c == '\r' || c == '\n'; }

  // Passes the comma or line end that ends an item; false when something else follows.
  bool TakeDelimiter() {
    after_comma_ = false;
    if (AtEnd()) return true;
    switch (content_[position_]) {
      case ',':
        after_comma_ = true;
        ++position_;
        return true;
      case '\n': ++position_; return true;
      case '\r':
        ++position_;
        if (!AtEnd() && content_[position_] == '\n') ++position_;
        return true;
      default: return false;
    }
  }

  std::string_view content_;
  std::size_t position_ = 0;
  bool after_comma_ = false;
};

}  // namespace

std::string EncodeSettings(const SystemSettings& settings) {
  std::string line;
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    const ItemDescription& description = kItems[i];
    const int shift = ItemShift[i];
    if (i > 0) line += ',';
    line += '"';
    switch (description.kind) {
      case ItemKind::kText:
        for (char c : settings.*description.text) line += StoredCharacter(c, shift);
        break;
      case ItemKind::kCharacter:
        if (const std::string& value = settings.*description.text; !value.empty()) {
          line += StoredCharacter(value.front(), shift);
        }
        break;
      case ItemKind::kNumber: {
        const int code = settings.*description.number + shift;
        if (!IsSafeStoredCode(code)) {
          throw platform::Failure(pc::error::kIllegalFunctionCall,
                                  std::string("settings item ") + description.name + " cannot be stored");
        }
        line += static_cast<char>(code);
        break;
      }
    }
    line += '"';
  }
  line += "\r\n";
  return line;
}

SystemSettings DecodeSettings(std::string_view content) {
  ItemReader reader(WithoutEndOfFile(content));
  std::array<std::string_view, kItemCount> group{};
  for (reader.SkipBlankLines(); !reader.AtEnd(); reader.SkipBlankLines()) {
    for (std::string_view& item : group) {
      if (reader.Next(item) != Scan::kItem) {
        throw platform::Failure(pc::error::kInputPastEnd, "settings end within a group of 17 items, or are damaged");
      }
    }
  }

  SystemSettings settings;
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    const ItemDescription& description = kItems[i];
    const int shift = ItemShift[i];
    const std::string_view stored = group[i];
    switch (description.kind) {
      case ItemKind::kText: {
        std::string& value = settings.*description.text;
        for (char c : stored) value += ValueCharacter(c, shift);
        break;
      }
      case ItemKind::kCharacter:
        if (!stored.empty()) settings.*description.text = std::string(1, ValueCharacter(stored.front(), shift));
        break;
      case ItemKind::kNumber: settings.*description.number = stored.empty() ? 0 : Code(stored.front()) - shift; break;
    }
  }
  return settings;
}

bool IsComplete(const SystemSettings& settings) {
  for (const ItemDescription& description : kItems) {
    if (description.kind != ItemKind::kNumber && (settings.*description.text).empty()) return false;
  }
  return true;
}

Holding WhatItHolds(std::string_view content) {
  ItemReader reader(WithoutEndOfFile(content));
  std::string_view item;
  Holding holding = Holding::kNothing;
  for (;;) {
    switch (reader.Next(item)) {
      case Scan::kEnd: return holding;
      case Scan::kDamage:
      case Scan::kItem:
        if (!item.empty()) return Holding::kSettings;
        holding = Holding::kEmptyItems;
        break;
    }
  }
}

bool HoldsSettings(std::string_view content) { return WhatItHolds(content) == Holding::kSettings; }

}  // namespace settings
