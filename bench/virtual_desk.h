#pragma once
// A live desk camera for the CPU benchmarks: a 1920 × 1080, 30 fps virtual
// GStreamer camera showing a desk picture with a sheet on it, raw or MJPEG,
// the sheet still or written on every second; and this process's CPU time.

#include <sys/resource.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace vellora::bench {

namespace fs = std::filesystem;

inline const fs::path deskPages = fs::path(__FILE__).parent_path() / "../../shared/data/desk-pages";
inline constexpr const char* deskPicture = "page-009.jpg";
inline constexpr int seconds = 25;  // pictures in the sequence: longer than any run

inline double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto toSeconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

// One JPEG a second, 1920 × 1080: the desk picture, and when `changing`, the
// same with a few more strokes of ink on the sheet each second.
inline void writePictures(const fs::path& folder, bool changing) {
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
inline std::string cameraDescription(const fs::path& folder, bool mjpeg) {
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

}  // namespace vellora::bench
