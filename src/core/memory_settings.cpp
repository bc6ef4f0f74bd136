/*
 * Keeps settings in an ordered map keyed by name, each entry holding either a text or a flag, and
 * counts every write.
 */
#include "core/memory_settings.h"

namespace vellora {

std::optional<std::string> MemorySettings::text(std::string_view key) const {
  auto it = values_.find(key);
  // A key last written as a flag reads as no text, so a value of the other kind counts as unset.
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

std::optional<bool> MemorySettings::flag(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return std::nullopt;
  return std::get<bool>(it->second);
}

void MemorySettings::setText(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  // The count rises even when the new value equals the old one, because the write always happens.
  ++writes_;
}

void MemorySettings::setFlag(std::string_view key, bool value) {
  // A flag written over a text key replaces it, and text() for that key then returns nothing.
  values_.insert_or_assign(std::string(key), value);
  ++writes_;
}

}  // namespace vellora
