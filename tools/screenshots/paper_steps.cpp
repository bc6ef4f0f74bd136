#include "paper_steps.h"

#include "camera/desk_camera.h"
#include "camera/paper_state.h"
#include "model/app_model.h"
#include "views/shell/main_window.h"

namespace vellora::screenshots {
namespace {

std::shared_ptr<DeskCamera> camera(VelloraApplication& app) { return app.deskCamera(); }
PaperLayers& layers(VelloraApplication& app) {
  return app.mainWindow()->mainCard().pageCard().paper();
}
PaperCard& card(VelloraApplication& app) { return *layers(app).card(); }

bool flatReady(VelloraApplication& app) {
  auto c = camera(app);
  return c && c->flatReady();
}

// Acts on the camera once it is there.
std::function<void(VelloraApplication&)> onCamera(std::function<void(DeskCamera&)> act) {
  return [act = std::move(act)](VelloraApplication& app) {
    if (auto c = camera(app)) act(*c);
  };
}

std::vector<CameraDevice> someCameras() {
  return {{"/dev/video0", "Integrated Webcam"},
          {"/dev/video2", "USB Document Camera"},
          {"/dev/video4", "HD Pro Webcam C920"}};
}

}  // namespace

std::vector<Step> paperSteps() {
  auto always = [](VelloraApplication&) { return true; };
  return {
      {"", always,
       [](VelloraApplication& app) {
         app.model()->usage.set(WorkspaceState::Usage{2, 5, 3});
         // As the page opens it on its own: the first time, with the guide.
         app.model()->desk().setOpen(true, true);
       }},
      {"guide-ready", flatReady, [](VelloraApplication&) {}},
      // A camera that shows the desk but no page yet.
      {"guide-waiting", always, onCamera([](DeskCamera& c) {
         c.steady.set(false);
         c.quad.set(std::nullopt);
         c.status.set(CameraStatus::noPage);
       })},
      {"guide-asking", always, onCamera([](DeskCamera& c) {
         c.source.set(PaperSource{});
         c.status.set(CameraStatus::asking);
       })},
      // No desk camera chosen yet: several plugged in, then only one.
      {"guide-choose", always, onCamera([](DeskCamera& c) {
         c.status.set(CameraStatus::paused);
         c.cameras.set(someCameras());
       })},
      {"guide-one-camera", always,
       onCamera([](DeskCamera& c) { c.cameras.set({someCameras().front()}); })},
      // Set up, kept showing, and open again: the card, with the page found afresh.
      {"", always,
       [](VelloraApplication& app) {
         app.model()->desk().setOpen(false, false);
         if (auto c = camera(app)) {
           c->finishSetUp();
           c->setPinned(true);
         }
         app.model()->desk().setOpen(true, false);
       }},
      {"card-small", flatReady, [](VelloraApplication&) {}},
      {"card-flat", always, [](VelloraApplication& app) { card(app).setSize(PaperSize::card); }},
      {"card-live", always, onCamera([](DeskCamera& c) { c.steady.set(false); })},
      {"card-looking", always, onCamera([](DeskCamera& c) {
         c.steady.set(true);
         c.looking.set(true);
       })},
      {"card-hint", always, onCamera([](DeskCamera& c) {
         c.looking.set(false);
         c.hint.set(DeskCamera::slideHint({PageQuad::CutEdge::top}));
       })},
      {"card-failure", always, onCamera([](DeskCamera& c) {
         c.hint.set(std::nullopt);
         c.failure.set(sentence(PaperError::encode));
       })},
      // A photo taken, then seen by the tutor, as the page would; the card
      // says so for a few seconds.
      {"card-sent", always, onCamera([](DeskCamera& c) {
         c.failure.set(std::nullopt);
         c.capture(true, false, [&c](const PhotoResult& result) {
           if (const auto* photo = std::get_if<PhotoPtr>(&result); photo && *photo) {
             c.seen((*photo)->id);
           }
         });
       })},
      {"card-menu", always,
       [](VelloraApplication& app) {
         if (auto c = camera(app)) c->sent.set(nullptr);
         card(app).showMenu(40, 40);
       }},
      // The page opened the camera and no desk camera is there: nothing
      // chosen, the chosen one unplugged, one that another program holds.
      {"card-choose", always,
       [](VelloraApplication& app) {
         card(app).menu().popover().popdown();
         if (auto c = camera(app)) {
           c->source.set(PaperSource{});
           c->status.set(CameraStatus::paused);
         }
       }},
      {"card-unplugged", always, onCamera([](DeskCamera& c) { c.chosen.set("/dev/video9"); })},
      {"card-fault", always, onCamera([](DeskCamera& c) {
         c.chosen.set(std::nullopt);
         c.fault.set(CameraFault::busy);
         c.status.set(CameraStatus::noCamera);
       })},
      {"", always, [](VelloraApplication& app) { app.model()->desk().setOpen(false, false); }},
  };
}

}  // namespace vellora::screenshots
