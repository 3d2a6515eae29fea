#include "kit/errors.h"

#include <array>
#include <cmath>
#include <string>

#include "kit/input.h"
#include "kit/window.h"

using namespace kit::colour;

namespace kit {

namespace {

struct CatalogueEntry {
  Message message;
  std::string_view text;
};

constexpr std::array<CatalogueEntry, 9> kCatalogue{{
    {Message::kCorrectInformationRequired, " You must enter the correct information !"},
    {Message::kProperPasswordRequired, " You MUST enter a proper password !"},
    {Message::kCourseNotFound, " The name of the course was not found! Try again!"},
    {Message::kChangeNotAllowed, " Changes to this area are not allowed !"},
    {Message::kNoRecords, " There are NO RECORDS in the database !"},
    {Message::kNoPrinter, " There is NO PRINTER connected to your system !"},
    {Message::kImproperSelection, " You have made an improper selection !"},
    {Message::kYesOrNoRequired, " Your input requires a (Y)es or (N)o response !"},
    {Message::kEmptyAreaChangeNotAllowed, " Changes to empty areas are not allowed !"},
}};

constexpr std::string_view kContinue = " Press any key to continue. ";

// Without a tune to set the pace, the box looks at the keyboard this often.
constexpr platform::Millis kSilentPass = 250;

}  // namespace

std::string_view ErrorMessage(Message message) {
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.message == message) return entry.text;
  }
  return {};
}

namespace {

// The error box of the program in `frame`, its message centred in `span` and written
// again on every pass, until a key is pressed.
void RunErrorBox(Kit& kit, const Box& frame, Span span, std::string_view text) {
  const ErrorBox& box = kit.variant.error_box;
  auto& machine = kit.platform;
  DrawWindow(kit, frame, box.colours, box.shadow, box.title);
  // The tune is queued again on every pass; waiting until the queue has room for all
  // of it lets the passes follow the tune instead of blocking inside the player.
  const std::size_t tune_entries = box.tune.empty() ? 0 : pc::ParseMusic(box.tune).tones.size();
  for (;;) {
    const bool key_pressed = !TakeKey(kit).empty();
    int colour = kWhite;
    if (box.random_message_colour) colour = static_cast<int>(std::floor(machine.clock.Random() * 7 + 9));
    PutText(kit, span, {colour, kBlack}, text);
    if (box.continue_in_message_colour) {
      PutText(kit, {.row = box.continue_row, .left = 4, .right = 74}, {colour, kBlack}, kContinue);
    } else {
      PutText(kit, {.row = box.continue_row, .left = 4, .right = 74}, {Blinking(kWhite), kBlack}, kContinue);
    }
    if (!box.tune.empty()) PlayMusic(kit, box.tune);
    if (key_pressed) break;
    if (box.tune.empty()) {
      machine.keyboard.WaitForKey(machine.clock.Now() + kSilentPass);
    } else {
      machine.keyboard.WaitForKey(machine.music.RoomAt(tune_entries));
    }
  }
  SetColours(kit, kLightCyan, kBlue);
}

}  // namespace

void ShowError(Kit& kit, Message message) {
  RunErrorBox(kit, kit.variant.error_box.box, {.row = 18, .left = 11, .right = 65}, ErrorMessage(message));
}

void ShowWideError(Kit& kit, std::string_view text) {
  const Box& narrow = kit.variant.error_box.box;
  RunErrorBox(kit, {.top = narrow.top, .left = kWideErrorLeft, .bottom = narrow.bottom, .right = kWideErrorRight},
              {.row = 18, .left = kWideErrorLeft + 1, .right = kWideErrorRight}, text);
}

}  // namespace kit
