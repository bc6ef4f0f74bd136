// Our depthwise convolution layer inside OpenCV's dnn module, against a plain
// loop that follows the definition.

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/dnn/shape_utils.hpp>

#include <array>
#include <string>
#include <vector>

#include "analysis/hand_depthwise_layer.h"

namespace vellora::hands {
namespace {

// Checks the custom depthwise convolution layer, run through an OpenCV dnn Net, against a plain
// loop over the definition for several shapes. Each Shape gives the channels, the picture height
// and width, a square kernel, one stride for both axes, and padding on each of the four sides. The
// test fills the input, the per-channel weights and the bias from a seeded generator. It builds a
// one-layer net from them and compares the output's shape and its largest absolute difference with
// the loop's result. registerDepthwiseLayer is called before the layer is added, so the net can
// make the custom type.
struct Shape {
  const char* name;
  int channels, height, width, kernel, stride;
  int top, left, bottom, right;
};

// Lets gtest name a parameter by its name field instead of dumping its bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

cv::Mat reference(const cv::Mat& input, const cv::Mat& weights, const cv::Mat& bias,
                  const Shape& s) {
  // Output size per axis is (size + both paddings − kernel) / stride + 1, rounded down; for
  // halving_5x5_padded_after the height is (10 + 1 + 2 − 5) / 2 + 1 = 5.
  const int outHeight = (s.height + s.top + s.bottom - s.kernel) / s.stride + 1;
  const int outWidth = (s.width + s.left + s.right - s.kernel) / s.stride + 1;
  cv::Mat out(std::vector<int>{1, s.channels, outHeight, outWidth}, CV_32F);
  for (int c = 0; c < s.channels; ++c) {
    for (int oy = 0; oy < outHeight; ++oy) {
      for (int ox = 0; ox < outWidth; ++ox) {
        // Sums in double so the reference adds less rounding of its own, leaving the 1e-4
        // tolerance to the layer.
        double sum = bias.at<float>(c);
        for (int ky = 0; ky < s.kernel; ++ky) {
          for (int kx = 0; kx < s.kernel; ++kx) {
            const int y = oy * s.stride + ky - s.top;
            const int x = ox * s.stride + kx - s.left;
            // Taps that fall in the padding count as zeros, which skipping them gives.
            if (y < 0 || x < 0 || y >= s.height || x >= s.width) continue;
            // Each channel uses only its own kernel: the weights are laid out channels × 1 ×
            // kernel × kernel, so the second index is always 0.
            sum += static_cast<double>(input.at<float>(std::array<int, 4>{0, c, y, x}.data())) *
                   weights.at<float>(std::array<int, 4>{c, 0, ky, kx}.data());
          }
        }
        out.at<float>(std::array<int, 4>{0, c, oy, ox}.data()) = static_cast<float>(sum);
      }
    }
  }
  return out;
}

class DepthwiseLayer : public ::testing::TestWithParam<Shape> {};

TEST_P(DepthwiseLayer, MatchesTheDefinition) {
  const Shape& s = GetParam();
  // A fixed seed gives the same data on every run.
  cv::RNG random(7);
  cv::Mat input(std::vector<int>{1, s.channels, s.height, s.width}, CV_32F);
  cv::Mat weights(std::vector<int>{s.channels, 1, s.kernel, s.kernel}, CV_32F);
  cv::Mat bias(1, s.channels, CV_32F);
  random.fill(input, cv::RNG::UNIFORM, -1, 1);
  random.fill(weights, cv::RNG::UNIFORM, -1, 1);
  random.fill(bias, cv::RNG::UNIFORM, -1, 1);

  registerDepthwiseLayer();
  cv::dnn::LayerParams params;
  params.name = "depthwise";
  params.type = "vellora.DepthwiseConv";
  const int step[] = {s.stride, s.stride};
  // The border goes top, left, bottom, right; a case with more padding after than before checks
  // that the layer does not assume symmetry.
  const int border[] = {s.top, s.left, s.bottom, s.right};
  params.set("step", cv::dnn::DictValue::arrayInt(step, 2));
  params.set("border", cv::dnn::DictValue::arrayInt(border, 4));
  params.blobs = {weights, bias};
  cv::dnn::Net net;
  net.addLayerToPrev(params.name, params.type, params);
  net.setInput(input);
  const cv::Mat output = net.forward();

  const cv::Mat expected = reference(input, weights, bias, s);
  ASSERT_EQ(cv::dnn::shape(output), cv::dnn::shape(expected));
  // NORM_INF is the largest absolute difference over all elements.
  EXPECT_LT(cv::norm(output, expected, cv::NORM_INF), 1e-4);
}

// In one_by_one_picture a 5 × 5 kernel with padding 2 covers a 1 × 1 picture, so only the centre
// tap lands inside: (1 + 4 − 5) / 1 + 1 = 1 output, equal to the bias plus the centre weight times
// the pixel.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DepthwiseLayer,
    ::testing::Values(Shape{"same_5x5", 3, 9, 11, 5, 1, 2, 2, 2, 2},
                      Shape{"halving_5x5_padded_after", 4, 10, 12, 5, 2, 1, 1, 2, 2},
                      Shape{"unpadded_3x3", 2, 6, 5, 3, 1, 0, 0, 0, 0},
                      Shape{"odd_size_halving", 5, 7, 9, 5, 2, 2, 2, 2, 2},
                      Shape{"one_by_one_picture", 2, 1, 1, 5, 1, 2, 2, 2, 2}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace vellora::hands
