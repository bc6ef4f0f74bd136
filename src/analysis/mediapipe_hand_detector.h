#pragma once
// Finds hands with MediaPipe's palm-detection and hand-landmark models, run
// by OpenCV's dnn module from the ONNX files that tools/models/fetch-hand-models
// makes. Without those files it finds no hands and says why in the log, once.

#include <opencv2/dnn/dnn.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "analysis/detectors.h"
#include "analysis/hand_model_files.h"
#include "analysis/hand_palms.h"

namespace vellora {

class MediaPipeHandDetector final : public HandDetector {
 public:
  explicit MediaPipeHandDetector(
      const std::filesystem::path& modelFolder = hands::modelFolder());

  std::vector<Hand> detect(const cv::Mat& bgr, int maxHands) override;

  // Whether both models loaded; when not, `problem()` says why.
  [[nodiscard]] bool ready() const { return problem_.empty(); }
  [[nodiscard]] const std::string& problem() const { return problem_; }

 private:
  std::vector<hands::Palm> findPalms(const cv::Mat& bgr);
  std::optional<Hand> findJoints(const cv::Mat& bgr, const hands::Palm& palm);

  cv::dnn::Net palmModel_;
  cv::dnn::Net landmarkModel_;
  std::vector<hands::Anchor> anchors_;
  std::string problem_;
  std::once_flag problemLogged_;
  std::mutex running_;  // a dnn::Net runs one picture at a time
};

}  // namespace vellora
