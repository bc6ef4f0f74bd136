// A workspace snapshot of 200 lessons decoded from the page's JSON text and
// applied to the model, as every "state" message is. Target: under 1 ms.

#include <benchmark/benchmark.h>

#include "bench/snapshot_text.h"
#include "bridge/message_router.h"
#include "support/model_fixture.h"

namespace {

using namespace vellora;

using bench::snapshotText;

void DecodeSnapshot(benchmark::State& state) {
  const auto text = snapshotText(200, 0);
  for (auto _ : state) {
    auto decoded = WorkspaceState::decode(std::string_view(text));
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(DecodeSnapshot)->Unit(benchmark::kMicrosecond);

// The whole road of a "state" message: parse, decode, apply, redraw signals.
// Two revisions alternate so that every apply changes the model.
void ReceiveAndApplySnapshot(benchmark::State& state) {
  testing::ModelFixture f;
  struct NoPage final : PageServices {
    void revealPage() override {}
    void setUnderPageColor(const Rgba&) override {}
    void paper(const nlohmann::json&) override {}
    void checkForUpdates() override {}
    void auth(const nlohmann::json&) override {}
  } page;
  MessageRouter router(*f.model, page, f.clipboard);
  const std::string texts[] = {snapshotText(200, 0), snapshotText(200, 1)};
  int redraws = 0;
  auto sub = f.model->lessons.observe([&](const auto&) { ++redraws; });
  std::size_t i = 0;
  for (auto _ : state) router.receiveText(texts[i++ % 2]);
  state.counters["redraws"] = redraws;
}
BENCHMARK(ReceiveAndApplySnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace
