#pragma once
// Runs a program of the suite headless in a temporary club folder, from a key script,
// up to the moment it waits for a key after the script's last, and gives the screen.

#include <string>
#include <string_view>
#include <vector>

#include "course/course_record.h"
#include "pc/screen.h"
#include "settings/system_settings.h"

namespace sample_club {

enum class Program { kCourse, kStartup };  // MODC, MODS

// What the club folder holds before the program starts.
struct Seeds {
  bool courses = false;   // "ITEM.002" with the sample courses
  bool settings = false;  // "ITEM.003" with the sample settings
};

// A handful of courses of a small county, as a club would have entered them.
std::vector<course::CourseRecord> SampleCourses();
// The settings of a setup that took every default, printer G and access key K.
settings::SystemSettings SampleSettings();

// Page 0 as it stands when the program waits for a key and the script is used up.
// std::runtime_error when the program ends, starts another program or fails before
// that (a script that no longer fits the screens), or when the script does not parse.
pc::Page ScreenAtScriptEnd(Program program, const Seeds& seeds, std::string_view script);

}  // namespace sample_club
