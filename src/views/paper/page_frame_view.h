#pragma once
// The page frame over the live picture: the tracked outline, smoothed by
// QuadMotion, with the desk dimmed around it, or the dashed guide page while
// none is seen; the sweep while a photo is looked for. It redraws at display
// rate only while the outline moves or a sweep runs. Takes no clicks.

#include <gtkmm/widget.h>

#include <optional>

#include "core/color.h"
#include "presentation/paper/quad_motion.h"
#include "views/paper/frame_ticker.h"

namespace vellora {

class PageFrameView : public Gtk::Widget {
 public:
  explicit PageFrameView(Rgba accent);
  ~PageFrameView() override;

  // `quad` is followed while `found`.
  void show(const std::optional<PageQuad>& quad, bool found, bool looking, bool sweeps);
  [[nodiscard]] bool ticking() const { return ticker_.running(); }
  [[nodiscard]] const QuadMotion& motion() const { return motion_; }

 protected:
  void on_map() override;
  void on_unmap() override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  [[nodiscard]] std::optional<PageQuad> target() const;
  void wake();
  bool ticked();

  Rgba accent_;
  std::optional<PageQuad> quad_;
  bool found_ = false;
  bool looking_ = false;
  bool sweeps_ = false;
  QuadMotion motion_;
  std::optional<MonoTime> sweepStart_;
  FrameTicker ticker_{*this, [this] { return ticked(); }};
};

}  // namespace vellora
