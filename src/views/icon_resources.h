#pragma once
// Makes the application's icons known to the toolkit: the compiled-in
// resource, and its folder in the icon theme of the default display.

namespace vellora {

// Safe to call more than once; needs a display.
void installIcons();

}  // namespace vellora
