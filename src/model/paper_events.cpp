/*
 * Builds the paper events sent to the page, each tagged with "cmd" "paper" and an "event" kind.
 */
#include "model/paper_events.h"

namespace vellora::paperEvent {
namespace {

EventDictionary event(std::string_view kind) { return {{"cmd", "paper"}, {"event", kind}}; }

}  // namespace

EventDictionary state(const PaperReport& report) {
  auto e = event("state");
  e["open"] = report.open;
  e["source"] = report.source;
  e["label"] = report.label;
  e["paused"] = report.paused;
  e["auto"] = report.automatic;
  e["setUp"] = report.setUp;
  e["pinned"] = report.pinned;
  return e;
}

EventDictionary page(const nlohmann::json& flags) {
  auto e = flags.is_object() ? flags : nlohmann::json::object();
  // Merged last, so "cmd" and "event" override any flag of the same name.
  e.update(event("page"));
  return e;
}

EventDictionary capture(std::string_view requestId, const nlohmann::json& photo) {
  auto e = photo.is_object() ? photo : nlohmann::json::object();
  // The photo's own "id" is copied to "photo" (null if absent) before "id" is overwritten with the
  // request's id.
  e["photo"] = e.value("id", nlohmann::json());
  e.update(event("capture"));
  e["id"] = requestId;
  return e;
}

EventDictionary error(std::string_view requestId, std::string_view message) {
  auto e = event("error");
  e["id"] = requestId;
  e["message"] = message;
  return e;
}

EventDictionary check() { return event("check"); }

}  // namespace vellora::paperEvent
