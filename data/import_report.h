#pragma once
// What an import tells of its plan: each change as "ID: FIELD OLD -> NEW", each new
// course, and the sum of them, before (a dry run) or after the course file is written.

#include <cstddef>
#include <string>

#include "data/import_courses.h"

namespace data {

// One line a changed field, in row order.
std::string ChangeLines(const ImportPlan& plan);
// One line a new course, in row order.
std::string AdditionLines(const ImportPlan& plan);

// The sum of a dry run, after which the course file would hold `total` courses.
std::string WouldDoText(const ImportPlan& plan, std::size_t total);
// The sum of an import that wrote the course file, which now holds `total` courses.
std::string DoneText(const ImportPlan& plan, std::size_t total);

// Whether the plan changes the course file at all.
inline bool ChangesAnything(const ImportPlan& plan) { return !plan.courses.empty() || !plan.changes.empty(); }

}  // namespace data
