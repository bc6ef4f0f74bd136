#pragma once
// What the paper views need from the application: the main loop and the
// workers for the flat preview, and the settings that keep the card's size
// and corner.

#include "core/loop.h"
#include "core/settings.h"
#include "core/workers.h"

namespace vellora {

struct PaperViewServices {
  Loop& loop;
  Workers& workers;
  Settings& settings;
};

}  // namespace vellora
