#pragma once
// The user's calendar: where the current day starts, and how a date is
// written in the user's language ("Mar 5").

#include <string>

namespace vellora::localCalendar {

// Milliseconds since 1970 at the start of the local day that holds `now`
// (also milliseconds since 1970), in the local time zone. A day whose
// midnight the clocks skip starts when they land; one whose midnight happens
// twice starts at the first. `now` itself when it is not a number or that day
// lies outside the calendar (years 1 to 9999).
double startOfDay(double now);
// The same in a named time zone ("Europe/Berlin"), for tests.
double startOfDay(double now, const std::string& zone);

// The abbreviated month and the day in the user's locale; empty when the time
// lies outside the calendar's range.
std::string monthDay(double millisecondsSince1970);

}  // namespace vellora::localCalendar
