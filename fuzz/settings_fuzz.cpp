// The settings reader over any content a settings file can hold. Besides not crashing:
// damage is only ever failure 62; content that reads as settings with a value holds
// settings for the start-up program's presence test too; and what was read, written
// again, reads back to the same line.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/failure.h"
#include "settings/settings_codec.h"

namespace {

std::optional<settings::SystemSettings> Decoded(std::string_view content) {
  try {
    return settings::DecodeSettings(content);
  } catch (const platform::Failure& failure) {
    if (failure.number() != pc::error::kInputPastEnd) std::abort();
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const bool holds = settings::HoldsSettings(content);
  const auto values = Decoded(content);
  if (!values) return 0;
  if (*values != settings::SystemSettings{} && !holds) std::abort();

  std::string line;
  try {
    line = settings::EncodeSettings(*values);
  } catch (const platform::Failure& failure) {
    // Only a number outside what one stored character can hold may refuse.
    if (failure.number() != pc::error::kIllegalFunctionCall) std::abort();
    return 0;
  }
  const auto again = Decoded(line);
  if (!again || settings::EncodeSettings(*again) != line) std::abort();
  return 0;
}
