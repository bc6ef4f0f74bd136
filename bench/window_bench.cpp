// The window's share of the main thread's work, with every view of the window
// listening as in the running application. Needs a display:
//   xvfb-run build/bench/vellora_window_bench
// Targets: a snapshot that renames one lesson, median under 4 ms for 200
// lessons and under 8 ms for 1,000, the tab strip and the list updated in
// place (no tab rebuilt, no run of the list replaced); one more character
// typed into the search ("part 1" to "part 12") re-filters 1,000 lessons in
// under 4 ms.

#include <adwaita.h>
#include <benchmark/benchmark.h>
#include <gtkmm/init.h>

#include "bench/bench_window.h"
#include "bench/snapshot_text.h"
#include "views/icon_resources.h"

namespace {

using namespace vellora;

using Window = bench::BenchWindow;

void ApplyRenamingOneLessonWithTheWindow(benchmark::State& state) {
  Window w;
  const int lessons = static_cast<int>(state.range(0));
  WorkspaceState revisions[2];
  for (int r = 0; r < 2; ++r) {
    auto body = bench::snapshotBody(lessons, 0);
    body["lessons"][7]["title"] = r == 0 ? "Completing the square" : "Completing the square, again";
    revisions[r] = WorkspaceState::decode(body).value();
  }
  w.f.model->apply(revisions[1]);
  const PaperTab* tab = w.window.titleBar().paperTabs().tab("p2");
  int splices = 0;
  const auto& items = w.window.sidePanels().lessons().items();
  auto counting =
      items.store()->signal_items_changed().connect([&](guint, guint, guint) { ++splices; });
  std::size_t i = 0;
  for (auto _ : state) w.f.model->apply(revisions[i++ % 2]);
  state.counters["tabs rebuilt"] = w.window.titleBar().paperTabs().tab("p2") == tab ? 0 : 1;
  state.counters["list splices"] = splices;
}
BENCHMARK(ApplyRenamingOneLessonWithTheWindow)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void TypeOneMoreCharacterIntoTheSearch(benchmark::State& state) {
  Window w;
  w.f.model->apply(WorkspaceState::decode(bench::snapshotBody(1000, 0)).value());
  for (auto _ : state) {
    state.PauseTiming();
    w.f.model->search.set("part 1");
    state.ResumeTiming();
    w.f.model->search.set("part 12");  // the character just typed
  }
}
BENCHMARK(TypeOneMoreCharacterIntoTheSearch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  gtk_init();
  Gtk::init_gtkmm_internals();
  adw_init();
  installIcons();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
