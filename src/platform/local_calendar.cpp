#include "platform/local_calendar.h"

#include <glib.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace vellora::localCalendar {
namespace {

using Zone = std::unique_ptr<GTimeZone, decltype(&g_time_zone_unref)>;
using Time = std::unique_ptr<GDateTime, decltype(&g_date_time_unref)>;

// Beyond GDateTime's years 1 to 9999 with room to spare, yet far inside
// int64: a time outside it is not converted at all.
constexpr double farthestSecond = 1e12;

std::optional<std::int64_t> wholeSecond(double milliseconds) {
  const double seconds = std::floor(milliseconds / 1000);
  // Written so that NaN fails too.
  if (!(seconds >= -farthestSecond && seconds <= farthestSecond)) return std::nullopt;
  return static_cast<std::int64_t>(seconds);
}

// The local date at a second since 1970 as yyyymmdd; nothing outside the calendar.
std::optional<int> dateAt(std::int64_t second, GTimeZone* zone) {
  const Time utc(g_date_time_new_from_unix_utc(second), &g_date_time_unref);
  if (!utc) return std::nullopt;
  const Time local(g_date_time_to_timezone(utc.get(), zone), &g_date_time_unref);
  if (!local) return std::nullopt;
  int year = 0, month = 0, day = 0;
  g_date_time_get_ymd(local.get(), &year, &month, &day);
  return year * 10000 + month * 100 + day;
}

double startOfDayIn(double now, GTimeZone* zone) {
  const auto second = wholeSecond(now);
  if (!second) return now;
  const auto today = dateAt(*second, zone);
  if (!today) return now;

  // GDateTime moves a midnight that the clocks skip to the first time after
  // the jump, which is where such a day starts.
  const Time midnight(
      g_date_time_new(zone, *today / 10000, *today / 100 % 100, *today % 100, 0, 0, 0),
      &g_date_time_unref);
  if (midnight) {
    const std::int64_t start = g_date_time_to_unix(midnight.get());
    if (start <= *second && dateAt(start, zone) == today && dateAt(start - 1, zone) != today) {
      return static_cast<double>(start) * 1000;
    }
  }
  // A midnight that happens twice (clocks turned back from 1:00 to 0:00)
  // comes back as the later one; the day started at the first. Search the
  // for the second the date turned, which lies within two days before now.
  std::int64_t before = *second - 2 * 86'400;
  std::int64_t after = *second;
  if (dateAt(before, zone) == today) return now;
  while (after - before > 1) {
    const std::int64_t middle = before + (after - before) / 2;
    (dateAt(middle, zone) == today ? after : before) = middle;
  }
  // A day that starts before the calendar does (the first of year 1, east of
  // Greenwich) has no start to give.
  if (!dateAt(before, zone)) return now;
  return static_cast<double>(after) * 1000;
}

}  // namespace

double startOfDay(double now) {
  const Zone zone(g_time_zone_new_local(), &g_time_zone_unref);
  return startOfDayIn(now, zone.get());
}

double startOfDay(double now, const std::string& zone) {
  GTimeZone* named = g_time_zone_new_identifier(zone.c_str());
  const Zone held(named != nullptr ? named : g_time_zone_new_utc(), &g_time_zone_unref);
  return startOfDayIn(now, held.get());
}

std::string monthDay(double millisecondsSince1970) {
  const auto second = wholeSecond(millisecondsSince1970);
  if (!second) return {};
  const Time local(g_date_time_new_from_unix_local(*second), &g_date_time_unref);
  if (!local) return {};
  const std::unique_ptr<gchar, decltype(&g_free)> text(g_date_time_format(local.get(), "%b %-e"),
                                                       &g_free);
  if (!text) return {};
  return g_strstrip(text.get());
}

}  // namespace vellora::localCalendar
