#pragma once
// Text for the toolkit. (Glib::ustring's pointer-and-length constructor
// counts characters, not bytes: never hand it a string_view's size.)

#include <glibmm/ustring.h>

#include <string>
#include <string_view>

namespace vellora {

inline Glib::ustring ustring(std::string_view text) { return Glib::ustring(std::string(text)); }

}  // namespace vellora
