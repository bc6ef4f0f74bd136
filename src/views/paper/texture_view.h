#pragma once
// One texture drawn over the whole widget: stretched to it, or fitted inside
// it (keeping its proportions, centred, black around it). Draws only when
// given a new texture or a new size.

#include <gdkmm/texture.h>
#include <gtkmm/widget.h>

namespace vellora {

class TextureView : public Gtk::Widget {
 public:
  enum class Fit { stretch, inside };
  explicit TextureView(Fit fit);

  void setTexture(Glib::RefPtr<Gdk::Texture> texture);
  [[nodiscard]] const Glib::RefPtr<Gdk::Texture>& texture() const { return texture_; }

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  Fit fit_;
  Glib::RefPtr<Gdk::Texture> texture_;
};

}  // namespace vellora
