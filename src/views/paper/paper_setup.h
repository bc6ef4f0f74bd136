#pragma once
// The set-up guide shown the first time the paper camera opens: the camera's
// picture, three steps that tick themselves off as the camera gets going, a
// word on privacy, and two ways out ("Skip for now", "Start") that mark the
// camera as set up. The close button ("Not now") closes the camera without
// marking it, so the guide comes back next time. Return anywhere in the
// guide acts as "Start".

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

#include <array>
#include <memory>
#include <vector>

#include "presentation/paper/paper_facts.h"
#include "views/motion/fade_bin.h"
#include "views/paper/aspect_stack.h"
#include "views/paper/camera_picture.h"
#include "views/paper/flat_preview.h"
#include "views/paper/page_frame_view.h"
#include "views/paper/paper_view_services.h"
#include "views/paper/setup_step_row.h"
#include "views/widget_class.h"

namespace vellora {

class PaperSetup : public WidgetClass, public Gtk::Box {
 public:
  PaperSetup(std::shared_ptr<DeskCamera> camera, const PaperViewServices& services);
  ~PaperSetup() override;

  // Gives the keyboard to the guide, so Return reaches it.
  void takeFocus();

  [[nodiscard]] SetupStepRow& step(int index) { return *steps_[static_cast<std::size_t>(index)]; }
  [[nodiscard]] Gtk::Button& startButton() { return start_; }
  [[nodiscard]] Gtk::Button& skipButton() { return skip_; }
  [[nodiscard]] Gtk::Button& closeButton() { return close_; }
  [[nodiscard]] Gtk::Label& placeholderText() { return placeholderText_; }
  [[nodiscard]] bool showsPlaceholder() const { return placeholderFade_.shown(); }
  [[nodiscard]] bool showsFlatPage() const { return flatFade_.shown(); }

 private:
  void update();
  void finish();

  std::shared_ptr<DeskCamera> camera_;
  std::optional<PaperFacts> facts_;

  Gtk::Box titleRow_;
  Gtk::Label title_;
  Gtk::Button close_;

  FlatPreview flat_;
  FadeBin flatFade_;
  Gtk::Image placeholderSymbol_;
  Gtk::Label placeholderText_;
  Gtk::Box placeholder_;
  FadeBin placeholderFade_;
  CameraPicture live_;
  PageFrameView frame_;
  Gtk::Overlay liveLayer_;
  FadeBin liveFade_;
  AspectStack picture_;

  Gtk::Box stepList_;
  std::array<std::unique_ptr<SetupStepRow>, 3> steps_;
  Gtk::Label privacy_;
  Gtk::Box buttonRow_;
  Gtk::Box spacer_;
  Gtk::Button skip_;
  Gtk::Button start_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
