#pragma once
// The hub of the course program: the main menu and the manager's menu.

#include "course/course_program.h"

namespace course {

// Raised by an operation that hands over to the menus from their very start (the
// index rebuilt first), as the add operation does when left at its introduction.
struct MenuRestart {};

// Rebuilds the index and runs the menus for ever; safe to enter from any state.
[[noreturn]] void EnterMainMenu(CourseProgram& program);

// The count line of the manager's menu: the number in four columns, the places
// without a digit filled with asterisks (7 as "***7").
std::string AsteriskFilled(int count);

}  // namespace course
