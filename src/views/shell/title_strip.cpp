/*
 * Builds a fixed-height strip that drags the window, with start and end window controls placed on
 * a CenterBox and inset 8 pixels from each edge.
 */
#include "views/shell/title_strip.h"

namespace vellora {

TitleStrip::TitleStrip() {
  add_css_class("title-strip");
  set_size_request(-1, height);
  row_.set_start_widget(start_);
  row_.set_end_widget(end_);
  start_.set_margin_start(8);
  end_.set_margin_end(8);
  set_child(row_);
}

}  // namespace vellora
