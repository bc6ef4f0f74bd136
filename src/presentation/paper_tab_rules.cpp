/*
 * Picks each paper tab's icon by the first match in a fixed order, and decides whether the tab may
 * close.
 */
#include "presentation/paper_tab_rules.h"

namespace vellora {

TabIcon tabIcon(const WorkspaceState::Paper& paper) {
  if (paper.live) return TabIcon::liveDot;
  // An unknown call state counts as no call.
  if (paper.call.value_or(false)) return TabIcon::call;
  if (paper.course) return TabIcon::course;
  if (paper.blank) return TabIcon::blank;
  return TabIcon::lesson;
}

bool isClosable(const WorkspaceState::Paper& paper, std::size_t paperCount) {
  return !(paperCount < 2 && paper.blank);
}

}  // namespace vellora
