#include "analysis/hand_depthwise_layer.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/dnn/layer.details.hpp>

#include <algorithm>
#include <mutex>
#include <vector>

namespace vellora::hands {

namespace {

// row += w × source, the inner loop of every stride-1 layer: written so that
// the compiler vectorises it (hands.cmake builds this file with -O3), with
// AVX2 on processors that have it.
__attribute__((target_clones("avx2", "default"))) void addScaled(float* __restrict row,
                                                                 const float* __restrict source,
                                                                 float w, int count) {
  for (int i = 0; i < count; ++i) row[i] += w * source[i];
}

// Attributes: step [rows, columns] and border [top, left, bottom, right]
// (named so that OpenCV's importer passes them on unchanged).
// Blobs: weights [channels, 1, k, k] and bias [channels].
class DepthwiseLayer final : public cv::dnn::Layer {
 public:
  explicit DepthwiseLayer(const cv::dnn::LayerParams& params) : Layer(params) {
    const auto strides = params.get("step");
    const auto pads = params.get("border");
    strideY_ = strides.get<int>(0);
    strideX_ = strides.get<int>(1);
    padTop_ = pads.get<int>(0);
    padLeft_ = pads.get<int>(1);
    padBottom_ = pads.get<int>(2);
    padRight_ = pads.get<int>(3);
    CV_Assert(blobs.size() == 2 && blobs[0].dims == 4 && blobs[0].type() == CV_32F);
    CV_Assert(blobs[1].total() == static_cast<std::size_t>(blobs[0].size[0]));
    kernelY_ = blobs[0].size[2];
    kernelX_ = blobs[0].size[3];
  }

  static cv::Ptr<cv::dnn::Layer> create(cv::dnn::LayerParams& params) {
    return cv::makePtr<DepthwiseLayer>(params);
  }

  bool getMemoryShapes(const std::vector<cv::dnn::MatShape>& inputs, int,
                       std::vector<cv::dnn::MatShape>& outputs,
                       std::vector<cv::dnn::MatShape>&) const override {
    const auto& in = inputs.at(0);
    CV_Assert(in.size() == 4 && in[1] == blobs[0].size[0]);
    outputs = {{in[0], in[1], (in[2] + padTop_ + padBottom_ - kernelY_) / strideY_ + 1,
                (in[3] + padLeft_ + padRight_ - kernelX_) / strideX_ + 1}};
    return false;
  }

  void forward(cv::InputArrayOfArrays inputArrays, cv::OutputArrayOfArrays outputArrays,
               cv::OutputArrayOfArrays) override {
    std::vector<cv::Mat> inputs, outputs;
    inputArrays.getMatVector(inputs);
    outputArrays.getMatVector(outputs);
    const cv::Mat& in = inputs[0];
    cv::Mat& out = outputs[0];
    CV_Assert(in.type() == CV_32F && in.isContinuous() && out.isContinuous());
    const int planes = in.size[0] * in.size[1];
    const int channels = in.size[1];
    cv::parallel_for_(cv::Range(0, planes), [&](const cv::Range& range) {
      Scratch scratch;
      for (int plane = range.start; plane < range.end; ++plane) {
        run(in.ptr<float>() + static_cast<std::size_t>(plane) * in.size[2] * in.size[3], in.size[2],
            in.size[3], plane % channels,
            out.ptr<float>() + static_cast<std::size_t>(plane) * out.size[2] * out.size[3],
            out.size[2], out.size[3], scratch);
      }
    });
  }

 private:
  struct Scratch {  // one per thread
    std::vector<float> padded;
    std::vector<float> sums;
  };

  void run(const float* in, int height, int width, int channel, float* out, int outHeight,
           int outWidth, Scratch& scratch) const {
    std::vector<float>& padded = scratch.padded;
    // Zero-padded copy of the plane, so the inner loop needs no bounds checks.
    const int paddedWidth = width + padLeft_ + padRight_ + kernelX_;
    const int paddedHeight = height + padTop_ + padBottom_ + kernelY_;
    padded.assign(static_cast<std::size_t>(paddedWidth) * paddedHeight, 0.0f);
    for (int y = 0; y < height; ++y) {
      std::copy_n(in + static_cast<std::size_t>(y) * width, width,
                  padded.data() + static_cast<std::size_t>(y + padTop_) * paddedWidth + padLeft_);
    }
    const float* weights = blobs[0].ptr<float>(channel);
    const float bias = blobs[1].ptr<float>()[channel];
    if (strideX_ == 1 && strideY_ == 1) {
      // Each tap adds the whole shifted plane at once: a few long loops instead
      // of many short ones. The sums run over the padded width; the columns
      // past the output's are dropped when copying out.
      const std::size_t span = static_cast<std::size_t>(outHeight) * paddedWidth;
      scratch.sums.assign(span, bias);
      for (int ky = 0; ky < kernelY_; ++ky) {
        for (int kx = 0; kx < kernelX_; ++kx) {
          addScaled(scratch.sums.data(),
                    padded.data() + static_cast<std::size_t>(ky) * paddedWidth + kx,
                    weights[ky * kernelX_ + kx], static_cast<int>(span));
        }
      }
      for (int oy = 0; oy < outHeight; ++oy) {
        std::copy_n(scratch.sums.data() + static_cast<std::size_t>(oy) * paddedWidth, outWidth,
                    out + static_cast<std::size_t>(oy) * outWidth);
      }
      return;
    }
    for (int oy = 0; oy < outHeight; ++oy) {
      float* row = out + static_cast<std::size_t>(oy) * outWidth;
      std::fill_n(row, outWidth, bias);
      for (int ky = 0; ky < kernelY_; ++ky) {
        const float* source =
            padded.data() + static_cast<std::size_t>(oy * strideY_ + ky) * paddedWidth;
        for (int kx = 0; kx < kernelX_; ++kx) {
          const float w = weights[ky * kernelX_ + kx];
          for (int ox = 0; ox < outWidth; ++ox) row[ox] += w * source[kx + ox * strideX_];
        }
      }
    }
  }

  int strideY_ = 1, strideX_ = 1;
  int padTop_ = 0, padLeft_ = 0, padBottom_ = 0, padRight_ = 0;
  int kernelY_ = 1, kernelX_ = 1;
};

}  // namespace

void registerDepthwiseLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    cv::dnn::LayerFactory::registerLayer("vellora.DepthwiseConv", DepthwiseLayer::create);
  });
}

}  // namespace vellora::hands
