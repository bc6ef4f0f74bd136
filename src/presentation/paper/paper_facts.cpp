/*
 * Builds a PaperFacts snapshot from a DeskCamera and watches every camera field the paper views
 * depend on. of() dereferences each observable once, so the snapshot is a plain value that the
 * rule functions can compare with ==. watchCamera() subscribes one callback to each field,
 * including fields that of() does not copy, and returns the subscriptions for the caller to hold.
 */
#include "presentation/paper/paper_facts.h"

namespace vellora {

PaperFacts PaperFacts::of(const DeskCamera& camera) {
  PaperFacts facts;
  facts.status = *camera.status;
  facts.source = *camera.source;
  facts.failure = *camera.failure;
  facts.fault = *camera.fault;
  facts.hint = *camera.hint;
  facts.page = *camera.page;
  facts.looking = *camera.looking;
  // Only whether a thumbnail or a paused picture exists is kept, not the picture itself.
  facts.sent = *camera.sent != nullptr;
  facts.pausedPicture = *camera.pausedImage != nullptr;
  facts.flatReady = camera.flatReady();
  // A loaded test picture counts only while the source is the fixture.
  facts.testPicture = std::holds_alternative<PaperSource::Fixture>(camera.source->kind) &&
                      *camera.fixtureImage != nullptr;
  facts.cameras = *camera.cameras;
  facts.chosen = *camera.chosen;
  return facts;
}

std::vector<Subscription> watchCamera(const DeskCamera& camera,
                                      const std::function<void()>& changed) {
  // Copies `changed`, so the caller's function need not outlive this call. Each watched field that
  // changes calls it separately, ignoring the new value.
  auto any = [changed](const auto&) { changed(); };
  std::vector<Subscription> watches;
  watches.push_back(camera.open.observe(any));
  watches.push_back(camera.automatic.observe(any));
  watches.push_back(camera.source.observe(any));
  watches.push_back(camera.status.observe(any));
  watches.push_back(camera.quad.observe(any));
  watches.push_back(camera.steady.observe(any));
  watches.push_back(camera.aspect.observe(any));
  watches.push_back(camera.flatAspect.observe(any));
  watches.push_back(camera.looking.observe(any));
  watches.push_back(camera.failure.observe(any));
  watches.push_back(camera.fault.observe(any));
  watches.push_back(camera.fixtureImage.observe(any));
  watches.push_back(camera.cameras.observe(any));
  watches.push_back(camera.chosen.observe(any));
  watches.push_back(camera.page.observe(any));
  watches.push_back(camera.pausedImage.observe(any));
  watches.push_back(camera.hint.observe(any));
  watches.push_back(camera.sent.observe(any));
  watches.push_back(camera.pinned().observe(any));
  watches.push_back(camera.setUp().observe(any));
  watches.push_back(camera.upsideDown().observe(any));
  return watches;
}

}  // namespace vellora
