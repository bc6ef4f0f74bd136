#pragma once
// The paper camera's place over the page: the set-up guide on a veil while
// the camera needs setting up, and the card in its corner while the camera
// shows it. Both follow the camera, which comes later than the window.

#include <gtkmm/box.h>
#include <gtkmm/overlay.h>

#include <functional>
#include <memory>
#include <vector>

#include "camera/desk_camera.h"
#include "views/motion/fade_bin.h"
#include "views/paper/paper_card.h"
#include "views/paper/paper_card_host.h"
#include "views/paper/paper_setup.h"
#include "views/paper/paper_view_services.h"
#include "views/shell/chrome_theme.h"

namespace vellora {

class PaperLayers {
 public:
  struct Actions {
    std::function<void()> check;      // the student asked for a check
    std::function<void()> focusPage;  // the guide has gone: the keyboard goes back to the page
  };

  // Adds its layers on top of `area`'s overlays.
  PaperLayers(Gtk::Overlay& area, const ChromeTheme& theme, PaperViewServices services,
              Actions actions);
  ~PaperLayers();
  PaperLayers(const PaperLayers&) = delete;
  PaperLayers& operator=(const PaperLayers&) = delete;

  void attach(std::shared_ptr<DeskCamera> camera);

  // Present once a camera is attached.
  [[nodiscard]] PaperCard* card() { return card_.get(); }
  [[nodiscard]] PaperCardHost* host() { return host_.get(); }
  [[nodiscard]] PaperSetup* setup() { return setup_.get(); }
  [[nodiscard]] bool showsCard() const { return cardFade_ && cardFade_->shown(); }
  [[nodiscard]] bool showsSetup() const { return veilFade_ && veilFade_->shown(); }

 private:
  void update();
  void detach();

  Gtk::Overlay& area_;
  const ChromeTheme& theme_;
  PaperViewServices services_;
  Actions actions_;
  std::shared_ptr<DeskCamera> camera_;
  // Each child before what holds it.
  std::unique_ptr<PaperCard> card_;
  std::unique_ptr<FadeBin> cardFade_;
  std::unique_ptr<PaperCardHost> host_;
  std::unique_ptr<PaperSetup> setup_;
  std::unique_ptr<Gtk::Box> veil_;
  std::unique_ptr<FadeBin> veilFade_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
