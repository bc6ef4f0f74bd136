// Feeds arbitrary text to the bridge as a message from the page, and to the
// snapshot decoder and script builders directly.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bridge/message_router.h"
#include "bridge/page_scripts.h"
#include "support/model_fixture.h"

namespace {

using namespace vellora;

struct SilentPage final : PageServices {
  AppModel* model = nullptr;
  void revealPage() override { model->loaded.set(true); }
  void setUnderPageColor(const Rgba&) override {}
  void paper(const nlohmann::json&) override { model->desk(); }
  void checkForUpdates() override {}
  void auth(const nlohmann::json&) override {}
};

// A fresh model for every input, so that each run stands alone.
struct World {
  World() { page.model = f.model.get(); }
  testing::ModelFixture f;
  SilentPage page;
  MessageRouter router{*f.model, page, f.clipboard};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (log::setSink(nullptr), true);
  (void)quiet;
  World world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  world.router.receiveText(text);
  (void)WorkspaceState::decode(text);
  (void)jsonString(text);
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_discarded()) {
    (void)dispatchScript(parsed);
    world.f.model->send(parsed);
  }
  world.f.loop.advance(Seconds(3));
  return 0;
}
