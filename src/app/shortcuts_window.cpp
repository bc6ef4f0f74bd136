/*
 * Builds the Keyboard Shortcuts window by generating builder XML as text and handing it to
 * Gtk::Builder. shortcutsWindowXml walks menuLayout in order, opening one shortcuts group per menu
 * and adding one shortcut row per command of each of its sections. Each row takes the command's
 * title and keys from commandInfo. Every title and accelerator string passes through markup
 * escaping, so a title containing < or & stays literal text inside the XML.
 */
#include "app/shortcuts_window.h"

#include <glibmm/markup.h>
#include <gtkmm/builder.h>
#include <gtkmm/shortcutswindow.h>

#include "presentation/commands.h"
#include "presentation/menu_layout.h"
#include "views/ustring.h"

namespace vellora {
namespace {

std::string escaped(std::string_view text) {
  return Glib::Markup::escape_text(ustring(text)).raw();
}

std::string property(const char* name, std::string_view value) {
  return std::string("<property name=\"") + name + "\">" + escaped(value) + "</property>";
}

void addShortcut(std::string& xml, Command command) {
  const auto& info = commandInfo(command);
  // A command with no keys gets no row at all, rather than a row with an empty accelerator.
  if (info.keys.empty()) return;
  std::string accelerators;
  for (const auto& key : info.keys) {
    // Several keys for one command are joined with single spaces, the form GtkShortcutsShortcut
    // reads as alternative accelerators, so two keys give "A B" in accelerator syntax.
    if (!accelerators.empty()) accelerators += ' ';
    accelerators += accelerator(key);
  }
  xml += "<child><object class=\"GtkShortcutsShortcut\">" + property("title", info.title) +
         property("accelerator", accelerators) + "</object></child>";
}

}  // namespace

std::string shortcutsWindowXml() {
  std::string xml =
      "<interface><object class=\"GtkShortcutsWindow\" id=\"shortcuts\">"
      "<property name=\"modal\">1</property>"
      "<child><object class=\"GtkShortcutsSection\">"
      "<property name=\"section-name\">shortcuts</property>"
      "<property name=\"max-height\">14</property>";
  for (const auto& menu : menuLayout()) {
    xml += "<child><object class=\"GtkShortcutsGroup\">" + property("title", menu.title);
    for (const auto& section : menu.sections) {
      for (const Command command : section) addShortcut(xml, command);
    }
    // The primary-menu command belongs to no menu section, so it is appended to the group titled
    // Help after that menu's own commands.
    if (menu.title == "Help") addShortcut(xml, Command::primaryMenu);
    xml += "</object></child>";
  }
  xml += "</object></child></object></interface>";
  return xml;
}

std::unique_ptr<Gtk::Window> makeShortcutsWindow() {
  // The id "shortcuts" given in the XML is what get_widget looks up here.
  auto builder = Gtk::Builder::create_from_string(shortcutsWindowXml());
  // A builder's top-level window belongs to whoever takes it.
  std::unique_ptr<Gtk::Window> window(builder->get_widget<Gtk::ShortcutsWindow>("shortcuts"));
  window->set_hide_on_close(true);
  return window;
}

}  // namespace vellora
