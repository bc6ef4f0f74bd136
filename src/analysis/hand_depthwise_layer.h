#pragma once
// A depthwise convolution layer for OpenCV's dnn module. OpenCV 4.6 runs
// depthwise convolutions fast only with 3 × 3 kernels; the hand models use
// 5 × 5 ones, which it computes as many tiny matrix products and which then
// take half the detector's time. tools/models/tflite_to_onnx.py writes those
// as "vellora.DepthwiseConv" nodes, and this layer runs them.

namespace vellora::hands {

// Makes the layer known to OpenCV's dnn module; call before loading a model.
void registerDepthwiseLayer();

}  // namespace vellora::hands
