#pragma once
// What a custom widget class tells the toolkit once: its accessible role and
// its CSS node name. Derive from it before Gtk::Widget, together with
// Glib::ObjectBase("UniqueTypeName"):
//
//   class PaperTab : public WidgetClass, public Gtk::Widget {
//     PaperTab() : Glib::ObjectBase("VelloraPaperTab"),
//                  WidgetClass(GTK_ACCESSIBLE_ROLE_TAB, "papertab") {}
//   };

#include <glibmm/extraclassinit.h>
#include <gtk/gtk.h>

namespace vellora {

class WidgetClass : public Glib::ExtraClassInit {
 protected:
  WidgetClass(GtkAccessibleRole role, const char* cssName);

 private:
  struct Facts {
    GtkAccessibleRole role;
    const char* cssName;
  };
  static void classInit(void* klass, void* data);
  Facts facts_;
};

}  // namespace vellora
