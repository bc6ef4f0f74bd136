#pragma once
// Text for the toolkit. (Glib::ustring's pointer-and-length constructor
// counts characters, not bytes: never hand it a string_view's size.)

#include <glibmm/ustring.h>

#include <string>
#include <string_view>

namespace vellora {

inline Glib::ustring ustring(std::string_view text) { return Glib::ustring(std::string(text)); }

}  // namespace vellora

namespace vellora {

// A menu item's label for text from the page: "_" would mark a mnemonic.
inline Glib::ustring menuLabel(std::string_view text) {
  std::string label;
  for (char c : text) {
    label += c;
    if (c == '_') label += '_';
  }
  return Glib::ustring(label);
}

}  // namespace vellora
