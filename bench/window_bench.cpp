// The window's share of a snapshot: a 200-lesson snapshot that renames one
// lesson, applied to the model with every view of the window listening, as
// on the main thread of the running application. Target: median under 4 ms,
// and the tab strip is updated in place, never rebuilt. Needs a display:
//   xvfb-run build/bench/vellora_window_bench

#include <adwaita.h>
#include <benchmark/benchmark.h>
#include <gtkmm/box.h>
#include <gtkmm/init.h>

#include "bench/snapshot_text.h"
#include "support/model_fixture.h"
#include "views/icon_resources.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/main_window.h"

namespace {

using namespace vellora;

void ApplyRenamingOneLessonWithTheWindow(benchmark::State& state) {
  testing::ModelFixture f;
  ChromeTheme theme(*f.model);
  Gtk::Box page;
  MainWindow window(*f.model, theme, page, std::nullopt);
  window.present();
  f.model->web();
  WorkspaceState revisions[2];
  for (int r = 0; r < 2; ++r) {
    auto body = bench::snapshotBody(200, 0);
    body["lessons"][7]["title"] = r == 0 ? "Completing the square" : "Completing the square, again";
    revisions[r] = WorkspaceState::decode(body).value();
  }
  f.model->apply(revisions[1]);
  const PaperTab* tab = window.titleBar().paperTabs().tab("p2");
  std::size_t i = 0;
  for (auto _ : state) f.model->apply(revisions[i++ % 2]);
  state.counters["tabs rebuilt"] = window.titleBar().paperTabs().tab("p2") == tab ? 0 : 1;
}
BENCHMARK(ApplyRenamingOneLessonWithTheWindow)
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
