// The terminal key decoder over any input a terminal (or a user pasting bytes) can
// send. Besides not crashing: it gives back only what it took, the last taken first,
// and no key takes more input than the longest sequence a terminal sends.

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

using platform::terminal::TermInput;

// Codes as a terminal library gives its decoded keys, from 0401 on.
constexpr int kFirstCode = 0401;
// An escape, its introducer, 32 parameter bytes and the final byte, with room to spare.
constexpr std::size_t kMostInputsPerKey = 40;

// The fuzzer's bytes as terminal input: 0xFE and two bytes is a key code, 0xFD and three
// bytes a character of any code point, any other byte the character of that code.
std::deque<TermInput> InputsOf(const std::uint8_t* data, std::size_t size) {
  std::deque<TermInput> inputs;
  for (std::size_t i = 0; i < size;) {
    if (data[i] == 0xFE && i + 2 < size) {
      inputs.push_back(platform::terminal::CodeInput(kFirstCode + ((data[i + 1] | data[i + 2] << 8) % 0400)));
      i += 3;
    } else if (data[i] == 0xFD && i + 3 < size) {
      const auto code_point = static_cast<std::uint32_t>(data[i + 1] | data[i + 2] << 8 | data[i + 3] << 16) % 0x110000;
      inputs.push_back(platform::terminal::CharInput(static_cast<char32_t>(code_point)));
      i += 4;
    } else {
      inputs.push_back(platform::terminal::CharInput(data[i]));
      i += 1;
    }
  }
  return inputs;
}

// The input after the first of a key; checks that whatever is put back is what was
// taken last and not given back yet.
class Feed : public platform::terminal::InputFeed {
 public:
  explicit Feed(std::deque<TermInput>& inputs) : inputs_(inputs) {}
  std::optional<TermInput> Next() override {
    if (inputs_.empty()) return std::nullopt;
    taken_.push_back(inputs_.front());
    inputs_.pop_front();
    if (taken_.size() > kMostInputsPerKey) std::abort();
    return taken_.back();
  }
  void PutBack(TermInput input) override {
    if (taken_.empty() || !(taken_.back() == input)) std::abort();
    taken_.pop_back();
    inputs_.push_front(input);
  }

 private:
  std::deque<TermInput>& inputs_;
  std::vector<TermInput> taken_;
};

platform::terminal::KeyDecoder Decoder() {
  platform::terminal::KeyDecoder decoder;
  int code = kFirstCode;
  for (const auto& [name, key] : platform::terminal::TerminfoKeyNames()) decoder.Bind(code++, key);
  return decoder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::terminal::KeyDecoder decoder = Decoder();
  std::deque<TermInput> inputs = InputsOf(data, size);
  while (!inputs.empty()) {
    const TermInput first = inputs.front();
    inputs.pop_front();
    Feed more(inputs);
    if (auto key = decoder.Decode(first, more)) {
      // A key's text is empty, one character, or code 0 and the scan code.
      if (key->text.size() > 2 || (key->text.size() == 2 && key->text[0] != '\0')) std::abort();
    }
  }
  return 0;
}
