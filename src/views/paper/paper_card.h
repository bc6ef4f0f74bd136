#pragma once
// The paper card: a small floating window onto the desk camera. It shows the
// live picture with the tracked page outlined, the flattened page once it is
// steady, or the photo just sent; the status dot; while hovered, buttons to
// check, resize and hide; in the large size an action pill and the status
// line. Double-click resizes; right-click opens the camera menu; Return on
// the focused card checks the paper.

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/stack.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "presentation/paper/paper_card_rules.h"
#include "views/motion/animated_value.h"
#include "views/motion/fade_bin.h"
#include "views/paper/action_pill.h"
#include "views/paper/aspect_stack.h"
#include "views/paper/camera_picture.h"
#include "views/paper/circle_button.h"
#include "views/paper/flat_preview.h"
#include "views/paper/page_frame_view.h"
#include "views/paper/paper_card_menu.h"
#include "views/paper/paper_view_services.h"
#include "views/paper/status_dot_view.h"
#include "views/paper/sweep_view.h"
#include "views/paper/texture_view.h"
#include "views/shell/chrome_theme.h"
#include "views/widget_class.h"

namespace vellora {

class PaperCard : public WidgetClass, public Gtk::Box {
 public:
  PaperCard(std::shared_ptr<DeskCamera> camera, const ChromeTheme& theme,
            const PaperViewServices& services, std::function<void()> onCheck);
  ~PaperCard() override;

  [[nodiscard]] PaperSize size() const { return size_; }
  void setSize(PaperSize size);
  void toggleSize();
  void setHovering(bool hovering);
  // Where the menu opens, in the card's coordinates.
  void showMenu(double x, double y);

  // For tests and screenshots.
  [[nodiscard]] Gtk::Widget& picture() { return pictureOverlay_; }
  [[nodiscard]] PaperCardMenu& menu() { return menu_; }
  [[nodiscard]] const PageFrameView& pageFrame() const { return frame_; }
  [[nodiscard]] const StatusDotView& statusDot() const { return dot_; }
  [[nodiscard]] const CameraPicture& livePicture() const { return live_; }
  [[nodiscard]] const FlatPreview& flatPreview() const { return flat_; }
  [[nodiscard]] CircleButton& checkButton() { return check_; }
  [[nodiscard]] CircleButton& sizeButton() { return resize_; }
  [[nodiscard]] CircleButton& hideButton() { return hide_; }
  [[nodiscard]] ActionPill& actionPill() { return pill_; }
  [[nodiscard]] bool showsPill() const { return pillFade_.shown(); }
  [[nodiscard]] paperCard::Picture shownPicture() const;
  [[nodiscard]] std::string statusText() const;
  [[nodiscard]] bool hovering() const { return hovering_; }

 private:
  void update();
  void showPicture(const PaperFacts& facts);
  void showControls(const PaperFacts& facts);
  void showStatus(const PaperFacts& facts);
  void applySize();
  void act(paperCard::PillAction action);
  void hideCamera();
  bool keyPressed(guint key);

  std::shared_ptr<DeskCamera> camera_;
  const ChromeTheme& theme_;
  PaperViewServices services_;
  std::function<void()> onCheck_;
  PaperSize size_;
  std::optional<PaperFacts> facts_;
  bool hovering_ = false;
  Bitmap sentShown_, pausedShown_;

  // The picture's layers; each child before the FadeBin that holds it.
  TextureView sent_{TextureView::Fit::snug};
  FadeBin sentFade_;
  TextureView paused_{TextureView::Fit::inside};
  FadeBin pausedFade_;
  FlatPreview flat_;
  SweepView sweep_;
  Gtk::Overlay flatLayer_;
  FadeBin flatFade_;
  CameraPicture live_;
  PageFrameView frame_;
  Gtk::Overlay liveLayer_;
  FadeBin liveFade_;
  AspectStack stack_;

  StatusDotView dot_;
  CircleButton check_;
  CircleButton resize_;
  CircleButton hide_;
  Gtk::Box buttons_;
  AnimatedValue buttonsOpacity_;
  ActionPill pill_;
  FadeBin pillFade_;
  Gtk::Overlay pictureOverlay_;

  Gtk::Label statusA_, statusB_;
  Gtk::Stack status_;
  FadeBin statusFade_;

  AnimatedValue width_;
  PaperCardMenu menu_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
