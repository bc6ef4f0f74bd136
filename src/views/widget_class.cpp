/*
 * Hooks glibmm's extra class init so that, when the GType class is set up, classInit applies the
 * stored role and CSS name to it.
 */
#include "views/widget_class.h"

namespace vellora {

WidgetClass::WidgetClass(GtkAccessibleRole role, const char* cssName)
    : Glib::ExtraClassInit(&WidgetClass::classInit, &facts_), facts_{role, cssName} {}

void WidgetClass::classInit(void* klass, void* data) {
  const auto& facts = *static_cast<const Facts*>(data);
  gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), facts.role);
  gtk_widget_class_set_css_name(GTK_WIDGET_CLASS(klass), facts.cssName);
}

}  // namespace vellora
