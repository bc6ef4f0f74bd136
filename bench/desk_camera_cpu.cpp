// What the open desk camera costs a student's laptop: the whole frame path
// (GStreamer camera, decoding, conversion, page analysis, hand detection,
// tracking, warm photos) on a live 1920 × 1080, 30 fps virtual camera, for a
// while, as a share of one core of this process's CPU time.
//
//   vellora_desk_camera_cpu raw|mjpeg still|changing [SECONDS]
//
// The virtual camera shows a desk picture with a sheet on it; "changing"
// writes more on the sheet every second. Prints one line; bench/desk-camera-cpu
// runs every case. Needs the hand models for a true figure (the hand detector
// is off without them, and the line says so).

#include <glib.h>
#include <sys/resource.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/mediapipe_hand_detector.h"
#include "analysis/standard_analyzer.h"
#include "camera/desk_camera.h"
#include "core/memory_settings.h"
#include "core/thread_pool.h"
#include "platform/glib_loop.h"
#include "platform/gst_camera_service.h"

namespace {

using namespace vellora;
namespace fs = std::filesystem;

const fs::path deskPages = fs::path(__FILE__).parent_path() / "../../shared/data/desk-pages";
constexpr const char* deskPicture = "page-009.jpg";
constexpr int seconds = 25;  // pictures in the sequence: longer than any run

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto toSeconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

// One JPEG a second, 1920 × 1080: the desk picture, and when `changing`, the
// same with a few more strokes of ink on the sheet each second.
void writePictures(const fs::path& folder, bool changing) {
  cv::Mat desk = cv::imread((deskPages / deskPicture).string(), cv::IMREAD_COLOR);
  if (desk.empty()) throw std::runtime_error("cannot read " + (deskPages / deskPicture).string());
  cv::resize(desk, desk, {1920, 1080}, 0, 0, cv::INTER_AREA);
  const auto truth = nlohmann::json::parse(std::ifstream(deskPages / "truth.json"))[deskPicture];
  // The middle of the sheet, in pixels (the truth's origin is lower left).
  cv::Point2d middle{0, 0};
  for (const auto& corner : truth["quad"]) {
    middle += cv::Point2d(corner[0].get<double>() * 1920, (1 - corner[1].get<double>()) * 1080);
  }
  middle *= 0.25;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-90, 90);
  for (int i = 0; i < seconds; ++i) {
    if (changing) {
      for (int stroke = 0; stroke < 6; ++stroke) {
        const cv::Point2d from = middle + cv::Point2d(spread(random), spread(random));
        const cv::Point2d to = from + cv::Point2d(spread(random) / 3, spread(random) / 3);
        cv::line(desk, from, to, cv::Scalar(60, 40, 30), 3, cv::LINE_AA);
      }
    }
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.jpg", i);
    cv::imwrite((folder / name).string(), desk, {cv::IMWRITE_JPEG_QUALITY, 85});
  }
}

// A live camera from the pictures: one a second, repeated to 30 fps (the
// repeats share the picture's memory, so the camera itself costs little),
// raw YUY2 or MJPEG like a USB webcam.
std::string cameraDescription(const fs::path& folder, bool mjpeg) {
  const std::string pictures =
      "imagesequencesrc location=\"" + (folder / "frame-%03d.jpg").string() + "\" framerate=1/1";
  if (mjpeg) {
    return pictures +
           " ! videorate ! image/jpeg,framerate=30/1 ! clocksync ! "
           "image/jpeg,width=1920,height=1080,framerate=30/1";
  }
  return pictures +
         " ! jpegdec ! videoconvert ! video/x-raw,format=YUY2 ! videorate ! "
         "video/x-raw,framerate=30/1 ! clocksync ! "
         "video/x-raw,format=YUY2,width=1920,height=1080,framerate=30/1";
}

int usage() {
  std::fprintf(stderr, "usage: vellora_desk_camera_cpu raw|mjpeg still|changing [SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string format = argv[1], scene = argv[2];
  if ((format != "raw" && format != "mjpeg") || (scene != "still" && scene != "changing")) {
    return usage();
  }
  const int measured = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
  constexpr int warmUp = 3;  // models loaded, page found, first warm photo

  char pattern[] = "/tmp/vellora-camera-cpu-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path folder = pattern;
  writePictures(folder, scene == "changing");

  GLibLoop loop;
  MemorySettings settings;
  ThreadPool workers(2);
  auto service = std::make_shared<GstCameraService>(
      GstCameraService::Virtual{"Desk View (bench)", cameraDescription(folder, format == "mjpeg")});
  const auto analyzer = standardAnalyzer();
  const bool hands = MediaPipeHandDetector().ready();
  auto camera = DeskCamera::create({loop, loop, settings, workers, service, analyzer}, {});
  int frames = 0;
  const auto counting = camera->frameArrived.connect([&] { ++frames; });
  camera->setOpen(true, false);

  GMainLoop* main = g_main_loop_new(nullptr, FALSE);
  const auto runFor = [&](int s) {
    g_timeout_add_seconds(
        s,
        [](gpointer m) {
          g_main_loop_quit(static_cast<GMainLoop*>(m));
          return G_SOURCE_REMOVE;
        },
        main);
    g_main_loop_run(main);
  };
  runFor(warmUp);
  const int framesBefore = frames;
  const double cpuBefore = cpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  runFor(measured);
  const double cpu = cpuSeconds() - cpuBefore;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();

  const bool found = camera->page->found;
  std::printf("%-5s %-8s  cpu %5.1f %% of one core  frames shown %5.1f/s  page %s%s%s\n",
              format.c_str(), scene.c_str(), 100 * cpu / wall, (frames - framesBefore) / wall,
              found ? "found" : "not found", *camera->steady ? ", steady" : "",
              hands ? "" : "  (no hand models: hand detection off)");
  camera->setOpen(false, false);
  g_main_loop_unref(main);
  fs::remove_all(folder);
  return found ? 0 : 1;
}
