/*
 * Builds and shows the About window through libadwaita's C API. It fills in the name, the icon,
 * the version with its build number, the website taken from the default server, a short
 * description and a legal section for the hand models. The window is then made modal and
 * presented.
 */
#include "app/about_window.h"

#include <adwaita.h>
#include <gtkmm/window.h>

#include <string>

#include "model/app_info.h"

namespace vellora {

void showAboutWindow(Gtk::Window* parent) {
  const auto& info = AppInfo::current();
  // The version text is kept in a local string so its c_str() stays alive through the call that
  // reads it.
  const std::string version = info.version + " (build " + std::to_string(info.build) + ")";
  GtkWidget* about = adw_about_window_new();
  adw_about_window_set_application_name(ADW_ABOUT_WINDOW(about), "Vellora");
  adw_about_window_set_application_icon(ADW_ABOUT_WINDOW(about), "app.vellora.Vellora");
  adw_about_window_set_version(ADW_ABOUT_WINDOW(about), version.c_str());
  adw_about_window_set_developer_name(ADW_ABOUT_WINDOW(about), "Vellora");
  adw_about_window_set_website(ADW_ABOUT_WINDOW(about), defaultServer().text().c_str());
  adw_about_window_set_comments(ADW_ABOUT_WINDOW(about),
                                "Lessons with your tutor, and your paper through your camera.");
  adw_about_window_add_legal_section(
      ADW_ABOUT_WINDOW(about), "Hand detection",
      "Uses the MediaPipe palm and hand landmark models, licensed under the Apache License 2.0.",
      GTK_LICENSE_APACHE_2_0, nullptr);
  // Without a parent the window is still modal but is tied to no window.
  if (parent != nullptr) gtk_window_set_transient_for(GTK_WINDOW(about), parent->gobj());
  gtk_window_set_modal(GTK_WINDOW(about), TRUE);
  gtk_window_present(GTK_WINDOW(about));
}

}  // namespace vellora
