/*
 * Tests localCalendar's startOfDay and monthDay, which work on milliseconds since 1970 held in
 * doubles. GLib's date functions build the inputs and format the results as ISO 8601 text, so
 * failures read as dates. The cases cover ordinary midnights in a named zone, an unknown zone name
 * treated as UTC, and days where a clock change skips or repeats midnight. They also cover values
 * outside GDateTime's range, which must come back unchanged, and the local zone taken from TZ.
 */
#include "platform/local_calendar.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace vellora {
namespace {

namespace calendar = localCalendar;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double year10000 = 253'402'300'800'000;  // beyond GDateTime, which ends with 9999

// Milliseconds since 1970 of an ISO 8601 time with its offset.
double at(const char* iso) {
  // On text that does not parse, the failure is flagged and NaN is returned, so a bad case fails
  // without crashing the rest.
  GDateTime* time = g_date_time_new_from_iso8601(iso, nullptr);
  EXPECT_NE(time, nullptr) << iso;
  if (time == nullptr) return nan;
  // Whole seconds times 1000, plus the microseconds cut to whole milliseconds: 23:59:59.999 adds
  // 999 ms to the second.
  const double ms = static_cast<double>(g_date_time_to_unix(time)) * 1000 +
                    g_date_time_get_microsecond(time) / 1000;
  g_date_time_unref(time);
  return ms;
}

std::string iso(double ms) {
  // NaN and infinities print as numbers, so a mismatch still shows which special value came back.
  if (!std::isfinite(ms)) return std::to_string(ms);
  // Floors to whole seconds, so a time before 1970 lands in the right second: -500 ms becomes -1
  // s, not 0. Milliseconds are dropped from the printed text.
  GDateTime* time = g_date_time_new_from_unix_utc(static_cast<gint64>(std::floor(ms / 1000)));
  // GDateTime gives null for seconds outside the years it can represent.
  if (time == nullptr) return "out of range";
  gchar* text = g_date_time_format_iso8601(time);
  std::string out = text;
  g_free(text);
  g_date_time_unref(time);
  return out;
}

// Lets a test skip when the system's zone database lacks a zone, since an unknown identifier
// yields null here.
bool hasZone(const char* zone) {
  GTimeZone* found = g_time_zone_new_identifier(zone);
  if (found != nullptr) g_time_zone_unref(found);
  return found != nullptr;
}

struct DayStart {
  const char* now;
  const char* start;
};

// Each case gives a moment with its own offset and the midnight expected for it. Both go through
// iso, so a failure prints readable times.
void expectStarts(const char* zone, std::initializer_list<DayStart> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(iso(calendar::startOfDay(at(c.now), zone)), iso(at(c.start)))
        << zone << " at " << c.now;
  }
}

TEST(LocalCalendar, DaysStartAtMidnightInTheirZone) {
  expectStarts("Europe/Berlin", {
                                    {"2026-01-15T12:00:00+01", "2026-01-15T00:00:00+01"},
                                    {"2026-07-15T23:59:59.999+02", "2026-07-15T00:00:00+02"},
                                    {"2026-07-15T00:00:00+02", "2026-07-15T00:00:00+02"},
                                    {"2026-07-14T23:59:59.999+02", "2026-07-14T00:00:00+02"},
                                    {"1969-07-21T03:56:00+01", "1969-07-21T00:00:00+01"},
                                });
  expectStarts("UTC", {{"2026-03-05T00:00:00.001Z", "2026-03-05T00:00:00Z"}});
  // An unknown zone name is treated as UTC: 23:00Z on 5 March starts at 00:00Z that same day.
  expectStarts("Nowhere/Unknown", {{"2026-03-05T23:00:00Z", "2026-03-05T00:00:00Z"}});
}

TEST(LocalCalendar, DaysWithAClockChangeStartAtTheirFirstMoment) {
  // The clocks change at 2:00 or 3:00: midnight itself is unaffected.
  expectStarts("Europe/Berlin", {
                                    {"2026-03-29T12:00:00+02", "2026-03-29T00:00:00+01"},
                                    {"2026-03-30T01:00:00+02", "2026-03-30T00:00:00+02"},
                                    {"2026-10-25T12:00:00+01", "2026-10-25T00:00:00+02"},
                                    {"2026-10-25T02:30:00+01", "2026-10-25T00:00:00+02"},
                                    {"2026-10-26T00:30:00+01", "2026-10-26T00:00:00+01"},
                                });
  if (!hasZone("America/Havana") || !hasZone("America/Santiago")) {
    GTEST_SKIP() << "no time zone database with Havana and Santiago";
  }
  // Havana skips from 0:00 to 1:00 in March and goes back from 1:00 to 0:00
  // in November, where the day starts at the first of its two midnights.
  expectStarts("America/Havana", {
                                     {"2026-03-08T12:00:00-04", "2026-03-08T01:00:00-04"},
                                     {"2026-03-08T01:00:00-04", "2026-03-08T01:00:00-04"},
                                     {"2026-03-07T23:59:59-05", "2026-03-07T00:00:00-05"},
                                     {"2026-11-01T00:30:00-04", "2026-11-01T00:00:00-04"},
                                     {"2026-11-01T00:30:00-05", "2026-11-01T00:00:00-04"},
                                     {"2026-11-01T12:00:00-05", "2026-11-01T00:00:00-04"},
                                 });
  // Santiago skips from 0:00 to 1:00 in September; in April Saturday runs
  // to 24:00 and has its last hour twice.
  expectStarts("America/Santiago", {
                                       {"2026-09-06T09:00:00-03", "2026-09-06T01:00:00-03"},
                                       {"2026-04-04T23:30:00-04", "2026-04-04T00:00:00-03"},
                                       {"2026-04-05T00:00:00-04", "2026-04-05T00:00:00-04"},
                                   });
}

TEST(LocalCalendar, TimesOutsideTheCalendarComeBackUnchanged) {
  // NaN stays NaN with or without a zone argument. It is checked with isnan because NaN never
  // equals itself.
  EXPECT_TRUE(std::isnan(calendar::startOfDay(nan, "Europe/Berlin")));
  EXPECT_TRUE(std::isnan(calendar::startOfDay(nan)));
  for (const double now :
       {inf, -inf, 1e300, -1e300, 9.3e18, -9.3e18, year10000, at("0001-01-01T00:00:00Z") - 1}) {
    EXPECT_EQ(calendar::startOfDay(now, "UTC"), now) << now;
    EXPECT_EQ(calendar::startOfDay(now), now) << now;
  }
  // The first day of the calendar starts at its midnight in UTC, but in
  // Berlin (then 53 minutes ahead) that midnight lies before year 1.
  const double first = at("0001-01-01T05:00:00Z");
  EXPECT_EQ(calendar::startOfDay(first, "UTC"), at("0001-01-01T00:00:00Z"));
  EXPECT_EQ(calendar::startOfDay(first, "Europe/Berlin"), first);
}

// Runs in a chosen local zone and the C locale, and puts both back.
class LocalCalendarIn : public ::testing::Test {
 protected:
  // Saves TZ, keeping "unset" distinct from empty, and saves the locale. It then forces the C
  // locale so month names come out as English abbreviations such as Mar.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) savedZone_ = tz;
    savedLocale_ = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
  }
  // Restores TZ exactly, unsetting it if it was unset, so later tests see the same local zone as
  // before.
  void TearDown() override {
    if (savedZone_) {
      g_setenv("TZ", savedZone_->c_str(), TRUE);
    } else {
      g_unsetenv("TZ");
    }
    std::setlocale(LC_ALL, savedLocale_.c_str());
  }
  // Sets TZ for the whole process. The tests expect each later calendar call to follow the new
  // value.
  static void useZone(const char* zone) { g_setenv("TZ", zone, TRUE); }

 private:
  // An empty optional means TZ was not set at all.
  std::optional<std::string> savedZone_;
  std::string savedLocale_;
};

TEST_F(LocalCalendarIn, TheLocalZoneIsTheUsers) {
  // At 00:30Z on 29 March, Berlin reads 01:30 (still +01, before the change at 02:00). That day
  // therefore starts at 00:00+01, which is 23:00Z on the 28th. In UTC the day starts at 00:00Z on
  // the 29th.
  const double now = at("2026-03-29T00:30:00Z");
  useZone("Europe/Berlin");
  EXPECT_EQ(iso(calendar::startOfDay(now)), iso(at("2026-03-29T00:00:00+01")));
  useZone("UTC");
  EXPECT_EQ(iso(calendar::startOfDay(now)), iso(at("2026-03-29T00:00:00Z")));
}

TEST_F(LocalCalendarIn, MonthAndDayInTheLocalZone) {
  struct Case {
    const char *zone, *time, *text;
  };
  // The zone is set before each case. Berlin's 23:30Z on 4 March is already 5 March locally, and
  // New York's 03:00Z on 5 March is still 4 March.
  for (const auto& c : {
           Case{"UTC", "2026-03-05T12:00:00Z", "Mar 5"},
           Case{"UTC", "2026-12-31T23:59:59Z", "Dec 31"},
           Case{"UTC", "1969-07-20T20:17:00Z", "Jul 20"},
           Case{"Europe/Berlin", "2026-03-04T23:30:00Z", "Mar 5"},
           Case{"America/New_York", "2026-03-05T03:00:00Z", "Mar 4"},
       }) {
    useZone(c.zone);
    EXPECT_EQ(calendar::monthDay(at(c.time)), c.text) << c.zone << " " << c.time;
  }
  useZone("UTC");
  // Anything outside the calendar gives empty text rather than a date.
  for (const double time : {nan, inf, -inf, 1e300, -9.3e18, year10000}) {
    EXPECT_EQ(calendar::monthDay(time), "") << time;
  }
}

}  // namespace
}  // namespace vellora
