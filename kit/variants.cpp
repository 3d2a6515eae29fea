// The two copies of the kit: what differs between the course program's screens and
// sounds and those of the start-up program.

#include "kit/kit.h"

using namespace kit::colour;

namespace kit {

namespace {

// With titles_centred_on_screen off, the bars go through PutText over columns 14 to 66, so a title
// of more than 52 characters is not drawn. The frame's right edge stands at column 79, one past
// the 78 blanks that clear each work row.
const Variant kCourseVariant{
    .program = Program::kCourse,
    .layout_width = 79,
    .titles_centred_on_screen = false,
    .f10_legend = true,
    .clock_foreground = kLightGreen,
    .time_column = 68,
    .cursor_after_wait = true,
    .dark_while_clock_hidden = false,
    .alpha_characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ,. '",
    .check_length_title = " E R R O R : ",
    .error_box =
        {
            .box = {.top = 17, .left = 10, .bottom = 20, .right = 65},
            .colours = {kLightRed, kBlack},
            .shadow = kBrown,
            .title = " E R R O R : ",
            .random_message_colour = true,
            .continue_row = 19,
            .continue_in_message_colour = true,
            .tune = "MB T240L64o3ABCDEFGo2ABCDEFG",
        },
};

// The error box's foreground is 31, the highest DrawWindow accepts; one more would turn light
// grey. Its bottom edge on row 21 puts the shadow on row 22, the last row of the work area, just
// clear of the frame's bottom edge.
const Variant kStartupVariant{
    .program = Program::kStartup,
    .layout_width = 78,
    .titles_centred_on_screen = true,
    .f10_legend = false,
    .clock_foreground = kLightBlue,
    .time_column = 67,
    .cursor_after_wait = false,
    .dark_while_clock_hidden = true,
    .alpha_characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ& '",
    .check_length_title = "",
    .error_box =
        {
            .box = {.top = 17, .left = 10, .bottom = 21, .right = 65},
            .colours = {Blinking(kWhite), kBlack},
            .shadow = kBlue,
            .title = " <<<  E R R O R  >>> ",
            .random_message_colour = false,
            .continue_row = 20,
            .continue_in_message_colour = false,
            .tune = "",
        },
};

}  // namespace

// Kit keeps the returned reference, which stays good because both variants live as long as the
// program.
const Variant& VariantOf(Program program) { return program == Program::kCourse ? kCourseVariant : kStartupVariant; }

}  // namespace kit
