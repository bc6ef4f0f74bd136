/*
 * Turns each analysed look into the tracked page outline, whether it is steady, and whether a hand
 * is on it. A candidate is picked from the remembered sheets. A small move is blended into the
 * outline, while a large jump replaces it. The outline is dropped only after repeated misses
 * outlast a grace time. forget clears everything except the time of the last sighting.
 */
#include "camera/page_tracker.h"

#include <algorithm>

namespace vellora {

PageTracker::Step PageTracker::apply(const PageLook& look, WallTime now, bool plainCamera) {
  Step step;
  step.sinceLastSeen = now - lastSeen_;
  const bool wasHand = hand();  // the hand as the camera shows it before this look

  sheets_.remember(look.rects);
  const auto picked = PageLook::pick(sheets_.sheets(3), quad_);
  // A page already tracked needs confidence above 0.3 to stay; a new one needs above 0.5.
  const bool reliable = look.quad && (look.confidence > 0.5f || (quad_ && look.confidence > 0.3f));
  const auto candidate = look.trusted(picked, reliable);

  if (candidate) {
    step.found = true;
    step.reappeared = !quad_;
    misses_ = 0;
    lastSeen_ = now;
    if (!quad_ || candidate->moved(*quad_) >= jump) {
      quad_ = candidate;
    } else {
      quad_ = quad_->blended(*candidate, blend);
    }
    // Stillness is judged on the raw outline, not the smoothed one.
    if (steadyQuad_ && candidate->moved(*steadyQuad_) < still) {
      // Steady only once the raw outline has stayed within `still` of one position for
      // `steadyAfter`.
      if (!steady_ && steadySince_ && now - *steadySince_ >= steadyAfter) steady_ = true;
    } else {
      steadyQuad_ = candidate;
      steadySince_ = now;
      steady_ = false;
    }
  } else if (quad_) {
    ++misses_;
    const Seconds allowed = look.hands.empty() ? grace : graceWithHands;
    // Both must hold: three misses in a row and more than the allowed time since the last
    // sighting.
    if (misses_ >= 3 && now - lastSeen_ > allowed) {
      quad_.reset();
      steady_ = false;
      steadySince_.reset();
      steadyQuad_.reset();
    }
  }

  const double inset = plainCamera ? 0.15 : 0;
  const bool handOnPage =
      quad_ && std::any_of(look.hands.begin(), look.hands.end(),
                           [&](const Point& p) { return quad_->contains(p, inset); });
  if (handOnPage) {
    ++handLooks_;
    clearLooks_ = 0;
  } else {
    handLooks_ = 0;
    ++clearLooks_;
  }
  // The flag switches on after two hand looks in a row and off after two clear looks, so one odd
  // look cannot flip it.
  hand_ = wasHand ? clearLooks_ < 2 : handLooks_ > 1;
  return step;
}

void PageTracker::forget() {
  const WallTime lastSeen = lastSeen_;  // outlives the page: it dates the last sighting
  *this = PageTracker{};
  lastSeen_ = lastSeen;
}

}  // namespace vellora
