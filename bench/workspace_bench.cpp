// A workspace snapshot of 200 lessons decoded from the page's JSON text and
// applied to the model, as every "state" message is. Target: under 1 ms.

#include <benchmark/benchmark.h>

#include "bridge/message_router.h"
#include "support/model_fixture.h"

namespace {

using namespace vellora;

std::string snapshotText(int lessons, int revision) {
  nlohmann::json body = testing::snapshotJson(
      {{"p1", true}, {"p2", false}, {"p3", true}, {"p4", true}, {"p5", false}, {"p6", true}}, "p2");
  for (int i = 0; i < lessons; ++i) {
    body["lessons"].push_back({{"id", "lesson-" + std::to_string(i)},
                               {"title", "Quadratic equations, part " + std::to_string(i)},
                               {"topic", "Mathematics · factorising and completing the square"},
                               {"updatedAt", 1.7e12 + i * 61000.0 + revision},
                               {"kind", "lesson"},
                               {"course", "course-" + std::to_string(i % 12)}});
  }
  body["courses"] = nlohmann::json::array();
  for (int i = 0; i < 12; ++i) {
    body["courses"].push_back({{"id", "course-" + std::to_string(i)},
                               {"name", "Course " + std::to_string(i)},
                               {"materials", i * 3},
                               {"lessons", 17}});
  }
  body["usage"] = {{"used", 3}, {"limit", 10}};
  return body.dump();
}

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
