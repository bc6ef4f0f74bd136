#pragma once
// The lesson menu of the title bar: what can be done with the lesson in the
// front paper. Its items are the application's lesson commands.

#include <gtkmm/menubutton.h>

namespace vellora {

class LessonActions : public Gtk::MenuButton {
 public:
  LessonActions();
};

}  // namespace vellora
