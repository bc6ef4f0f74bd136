#pragma once
// One texture drawn over the whole widget: stretched to it; fitted inside it
// (keeping its proportions, centred, black around it); or snug: filling it
// when the shapes nearly agree (a sliver of the picture is cut rather than a
// thin black bar left), fitted inside otherwise. Draws only when given a new
// texture or a new size.

#include <gdkmm/texture.h>
#include <gtkmm/widget.h>

namespace vellora {

class TextureView : public Gtk::Widget {
 public:
  enum class Fit { stretch, inside, snug };
  // How far apart two shapes may be for `snug` to fill: 4 % of the aspect.
  static constexpr double snugTolerance = 0.04;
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
