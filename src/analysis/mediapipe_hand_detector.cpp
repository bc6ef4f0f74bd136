/*
 * Finds hands in two stages. findPalms letterboxes the picture into the palm model, decodes and
 * merges the palm boxes, and maps them back to picture pixels. findJoints then warps a square crop
 * around each palm into the landmark model and maps its 21 joints back into normalised picture
 * coordinates. Both models load in the constructor, and `problem_` holds the first failure. detect
 * runs both stages under the `running_` mutex and returns hands strongest first.
 */
#include "analysis/mediapipe_hand_detector.h"

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/hand_crop.h"
#include "analysis/hand_depthwise_layer.h"
#include "analysis/picture_space.h"
#include "core/log.h"

namespace vellora {

namespace {

constexpr int landmarkInputSize = 224;
constexpr int jointCount = 21;
constexpr float minimumPalmScore = 0.5f;
constexpr float maximumPalmOverlap = 0.3f;
constexpr float minimumPresence = 0.5f;

cv::dnn::Net loadModel(const std::filesystem::path& folder, std::string_view file,
                       std::string& problem) {
  const auto path = folder / file;
  // The file's digest is checked before OpenCV parses it, and a mismatch reports the problem from
  // checkModelFile.
  if (auto wrong = hands::checkModelFile(path, hands::expectedDigest(file))) {
    problem = *wrong;
    return {};
  }
  // OpenCV warns once per node of our own layer type; the layer is known, so
  // those lines would only bury real problems.
  const auto level = cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
  // The destructor puts the previous log level back on every exit path, including the return from
  // the catch.
  struct RestoreLevel {
    cv::utils::logging::LogLevel level;
    ~RestoreLevel() { cv::utils::logging::setLogLevel(level); }
  } restore{level};
  try {
    auto net = cv::dnn::readNetFromONNX(path.string());
    net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
    net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
    return net;
  } catch (const cv::Exception& error) {
    problem = path.string() + " failed to load: " + error.what();
    return {};
  }
}

// The models take RGB values in 0…1, channel first.
cv::Mat modelInput(const cv::Mat& bgr, int side) {
  // Scales bytes to 0…1, swaps BGR to RGB (the `true`), resizes to side × side without cropping,
  // and lays the values out channel first.
  return cv::dnn::blobFromImage(bgr, 1.0 / 255, cv::Size(side, side), cv::Scalar(), true, false,
                                CV_32F);
}

}  // namespace

MediaPipeHandDetector::MediaPipeHandDetector(const std::filesystem::path& modelFolder)
    : anchors_(hands::palmAnchors()) {
  // Registered before either model is read, so the ONNX reader can build nodes of that layer type.
  hands::registerDepthwiseLayer();
  palmModel_ = loadModel(modelFolder, hands::palmModelFile, problem_);
  // The landmark model loads only when the palm model did, so `problem_` names the first failure.
  if (problem_.empty()) landmarkModel_ = loadModel(modelFolder, hands::landmarkModelFile, problem_);
}

std::vector<Hand> MediaPipeHandDetector::detect(const cv::Mat& bgr, int maxHands) {
  if (!ready()) {
    // call_once logs the reason a single time, however often detect is called.
    std::call_once(problemLogged_, [this] { log::paper("Hand detection is off: " + problem_); });
    return {};
  }
  // Only 8-bit three-channel pictures are accepted; anything else yields no hands.
  if (bgr.empty() || bgr.type() != CV_8UC3 || maxHands <= 0) return {};
  std::lock_guard lock(running_);
  auto palms = findPalms(bgr);
  // mergeOverlapping returns palms strongest first, so truncating keeps the best `maxHands`.
  if (static_cast<int>(palms.size()) > maxHands) palms.resize(static_cast<std::size_t>(maxHands));
  std::vector<Hand> found;
  for (const auto& palm : palms) {
    if (auto hand = findJoints(bgr, palm)) found.push_back(std::move(*hand));
  }
  // stable_sort keeps palm order among hands of equal presence.
  std::stable_sort(found.begin(), found.end(),
                   [](const Hand& a, const Hand& b) { return a.presence > b.presence; });
  return found;
}

std::vector<hands::Palm> MediaPipeHandDetector::findPalms(const cv::Mat& bgr) {
  // Letterbox: scale the longer side to the model's input, centre, pad with black.
  const int side = hands::palmInputSize;
  // Example: 640 × 480 gives scale 0.3, so the content is 192 × 144 with left 0 and top 24.
  const double scale = static_cast<double>(side) / std::max(bgr.cols, bgr.rows);
  const int width = std::max(1, static_cast<int>(std::lround(bgr.cols * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(bgr.rows * scale)));
  const int left = (side - width) / 2;
  const int top = (side - height) / 2;
  cv::Mat boxed(side, side, CV_8UC3, cv::Scalar::all(0));
  // The destination is a view into `boxed` of exactly the target size and type, so resize writes
  // into `boxed` instead of allocating.
  cv::resize(bgr, boxed(cv::Rect(left, top, width, height)), cv::Size(width, height), 0, 0,
             cv::INTER_AREA);

  palmModel_.setInput(modelInput(boxed, side));
  std::vector<cv::Mat> outputs;
  // The outputs are picked by name: the first holds the box values and the second the scores.
  palmModel_.forward(outputs, std::vector<cv::String>{"Identity", "Identity_1"});
  const cv::Mat boxes = outputs[0];
  const cv::Mat scores = outputs[1];
  if (boxes.total() !=
          static_cast<std::size_t>(hands::palmAnchorCount) * hands::palmValuesPerAnchor ||
      scores.total() != static_cast<std::size_t>(hands::palmAnchorCount)) {
    // Checking the sizes first keeps decodePalms from reading past the ends of the output buffers.
    throw std::runtime_error("the palm model gave outputs of an unexpected size");
  }
  auto palms = hands::mergeOverlapping(
      hands::decodePalms(boxes.ptr<float>(), scores.ptr<float>(), anchors_, minimumPalmScore),
      maximumPalmOverlap);

  // From the model's input back to picture pixels.
  const auto toPicture = [&](float& x, float& y) {
    // Undoes the letterbox: in the 640 × 480 example, model (96, 96) becomes picture (320, 240).
    x = static_cast<float>((x - left) / scale);
    y = static_cast<float>((y - top) / scale);
  };
  for (auto& palm : palms) {
    toPicture(palm.x, palm.y);
    palm.width = static_cast<float>(palm.width / scale);
    palm.height = static_cast<float>(palm.height / scale);
    for (std::size_t k = 0; k < palm.keypoints.size(); k += 2) {
      toPicture(palm.keypoints[k], palm.keypoints[k + 1]);
    }
  }
  return palms;
}

std::optional<Hand> MediaPipeHandDetector::findJoints(const cv::Mat& bgr, const hands::Palm& palm) {
  const auto region = hands::regionAroundPalm(palm);
  const cv::Matx23f toPicture = hands::cropToPicture(region, landmarkInputSize);
  cv::Mat crop;
  // WARP_INVERSE_MAP makes warpAffine use `toPicture` as the crop-to-picture mapping, so each crop
  // pixel samples the picture; samples outside the picture are black.
  cv::warpAffine(bgr, crop, toPicture, cv::Size(landmarkInputSize, landmarkInputSize),
                 cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar::all(0));

  landmarkModel_.setInput(modelInput(crop, landmarkInputSize));
  std::vector<cv::Mat> outputs;
  landmarkModel_.forward(outputs, std::vector<cv::String>{"Identity", "Identity_1"});
  const cv::Mat joints = outputs[0];
  if (joints.total() < static_cast<std::size_t>(jointCount) * 3 || outputs[1].total() < 1) {
    throw std::runtime_error("the hand-landmark model gave outputs of an unexpected size");
  }
  // The presence score is clamped to 0…1; hands below minimumPresence are dropped.
  const float presence = std::clamp(outputs[1].ptr<float>()[0], 0.0f, 1.0f);
  if (presence < minimumPresence) return std::nullopt;

  Hand hand;
  hand.presence = presence;
  hand.joints.reserve(jointCount);
  const float* values = joints.ptr<float>();
  for (int j = 0; j < jointCount; ++j) {
    // The landmark output has three values per joint, and only the first two are read; the 1 makes
    // the affine multiply add the translation.
    const cv::Vec3f inCrop(values[3 * j], values[3 * j + 1], 1);
    const cv::Vec2f inPicture = toPicture * inCrop;
    hand.joints.push_back(
        {pictureSpace::toNormalised({inPicture[0], inPicture[1]}, bgr.size()), presence});
  }
  return hand;
}

}  // namespace vellora
