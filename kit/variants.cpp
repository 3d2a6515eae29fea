// The two copies of the kit: what differs between the course program's screens and
// sounds and those of the start-up program.

#include "kit/kit.h"

using namespace kit::colour;

namespace kit {

namespace {

const Variant kCourseVariant{
    .program = Program::kCourse,
    .layout_width = 79,
    .titles_centred_on_screen = false,
    .f10_legend = true,
    .screen_kinds =
        {
            {0, {}},
            {1, {{3, "C"}, {13, "P"}, {28, "M"}}},
            {3, {{3, "A"}}},
            {4, {{3, "PgUp"}, {14, "PgDn"}, {25, "M"}, {31, "U"}}},
            {5, {{11, "I"}, {18, "N"}, {24, "L"}, {34, "D"}}},
            {6, {{10, "R"}}},
            {8, {{3, "E"}, {15, "C"}}},
            {10, {{3, "D"}}},
            {11, {{3, "S"}}},
            {12, {{3, "A"}, {8, "B"}, {16, "C"}, {26, "r"}, {33, "P"}, {40, "D"}}},
        },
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

const Variant kStartupVariant{
    .program = Program::kStartup,
    .layout_width = 78,
    .titles_centred_on_screen = true,
    .f10_legend = false,
    .screen_kinds = {{1, {{3, "P"}, {18, "M"}, {34, "C"}}}},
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

const Variant& VariantOf(Program program) {
  return program == Program::kCourse ? kCourseVariant : kStartupVariant;
}

}  // namespace kit
