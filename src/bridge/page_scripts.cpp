/*
 * Builds script text for the page from JSON. A value is dumped compactly, the line and paragraph
 * separators and "</" are escaped in the text, and the helpers wrap the result in an event
 * dispatch, an origin check or a router navigation.
 */
#include "bridge/page_scripts.h"

namespace vellora {
namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // Each search resumes after the inserted text, so a replacement is never scanned again.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::optional<std::string> scriptJson(const nlohmann::json& value) {
  std::string text;
  try {
    // dump throws on strings that are not valid UTF-8; that case becomes nothing instead of an
    // exception.
    text = value.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  replaceAll(text, "\u2028", "\\u2028");
  replaceAll(text, "\u2029", "\\u2029");
  replaceAll(text, "</", "<\\/");
  return text;
}

std::string jsonString(std::string_view text) {
  // The text is wrapped in a one-element array and the brackets are stripped, so ["ab"] yields
  // "ab" with its quotes.
  auto array = scriptJson(nlohmann::json::array({std::string(text)}));
  if (!array) return "\"/\"";
  return array->substr(1, array->size() - 2);
}

std::optional<std::string> dispatchScript(const EventDictionary& event) {
  auto detail = scriptJson(event);
  if (!detail) return std::nullopt;
  return "window.dispatchEvent(new CustomEvent('vellora:desktop', { detail: " + *detail + " }))";
}

std::string onlyInOrigin(const Origin& origin, std::string_view script) {
  return "if (location.origin === " + jsonString(origin.serialized()) + ") { " +
         std::string(script) + " }";
}

std::string navigationScript(std::string_view path) {
  const std::string p = jsonString(path);
  // The trailing ", true" makes the whole expression evaluate to true whichever branch ran.
  return "(window.next?.router ? window.next.router.push(" + p + ") : location.assign(" + p +
         ")), true";
}

}  // namespace vellora
