#!/usr/bin/python3
"""Converts the hand models from TFLite to ONNX for OpenCV's dnn module.

    tflite_to_onnx.py MODEL.tflite MODEL.onnx

Knows only the operators the palm and hand-landmark models use. Float16 and
int8 weights become float32 constants. Pictures stay channel-first inside the
ONNX graph (as OpenCV wants them): the input is [1, 3, H, W], and tensors go
back to TFLite's channel-last order only where a reshape or a dense layer
depends on the order of values. Depthwise convolutions with kernels other
than 3 × 3 become "vellora.DepthwiseConv" nodes, which OpenCV runs with the
layer in src/analysis/hand_depthwise_layer.cpp (its own are slow for them).
"""

import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tflite_reader  # noqa: E402

OPSET = 11
CUSTOM_DOMAIN = "vellora"
TO_CHANNEL_FIRST = [0, 3, 1, 2]
TO_CHANNEL_LAST = [0, 2, 3, 1]
# A channel-last axis of a 4-D tensor, as an axis of the channel-first tensor.
CHANNEL_FIRST_AXIS = {0: 0, 1: 2, 2: 3, 3: 1}

SAME, VALID = 0, 1
ACTIVATION_NONE, ACTIVATION_RELU, ACTIVATION_RELU6 = 0, 1, 3


class Converter:
    def __init__(self, model):
        self.model = model
        self.nodes = []
        self.initializers = []
        self.constants = {}  # tensor index -> float32 / int32 array
        self.channel_first = set()  # tensor indexes held channel-first
        self.counter = 0
        for index, tensor in enumerate(model.tensors):
            value = tensor.constant()
            if value is not None:
                self.constants[index] = value

    # -- helpers ---------------------------------------------------------
    def fresh(self, stem):
        self.counter += 1
        return f"{stem}_{self.counter}"

    def name(self, index):
        return f"t{index}"

    def constant(self, value, stem="const"):
        name = self.fresh(stem)
        self.initializers.append(numpy_helper.from_array(np.ascontiguousarray(value), name))
        return name

    def node(self, op, inputs, outputs, **attributes):
        self.nodes.append(helper.make_node(op, inputs, outputs, name=self.fresh(op), **attributes))

    def shape(self, index):
        return self.model.tensors[index].shape

    def activation(self, value, kind, output):
        if kind == ACTIVATION_NONE:
            self.node("Identity", [value], [output])
        elif kind == ACTIVATION_RELU:
            self.node("Relu", [value], [output])
        elif kind == ACTIVATION_RELU6:
            # OpenCV 4.6 reads Clip's bounds only as attributes (the opset 6 form);
            # check_onnx() below validates the opset 11 equivalent.
            self.node("Clip", [value], [output], min=0.0, max=6.0)
        else:
            raise ValueError(f"unsupported fused activation {kind}")

    def channel_last(self, index):
        """The tensor as TFLite lays it out (channel-last for 4-D pictures)."""
        if index in self.constants:
            return self.constant(self.constants[index])
        if index not in self.channel_first:
            return self.name(index)
        out = self.fresh("channel_last")
        self.node("Transpose", [self.name(index)], [out], perm=TO_CHANNEL_LAST)
        return out

    def operand(self, index, like):
        """An input of an element-wise operator, in the layout of tensor `like`."""
        if index in self.constants:
            value = self.constants[index].astype(np.float32)
            if like in self.channel_first:
                value = value.reshape([1] * (4 - value.ndim) + list(value.shape))
                value = value.transpose(TO_CHANNEL_FIRST)
            return self.constant(value)
        if (index in self.channel_first) != (like in self.channel_first):
            raise ValueError("element-wise operator mixes layouts")
        return self.name(index)

    @staticmethod
    def same_padding(size, kernel, stride, dilation=1):
        effective = (kernel - 1) * dilation + 1
        out = (size + stride - 1) // stride
        total = max((out - 1) * stride + effective - size, 0)
        return total // 2, total - total // 2

    def pads(self, padding, input_shape, kernel, strides, dilations=(1, 1)):
        if padding == VALID:
            return [0, 0, 0, 0]
        top, bottom = self.same_padding(input_shape[1], kernel[0], strides[0], dilations[0])
        left, right = self.same_padding(input_shape[2], kernel[1], strides[1], dilations[1])
        return [top, left, bottom, right]

    # -- operators -------------------------------------------------------
    def convert(self, op):
        kind = tflite_reader.OPERATOR_NAMES.get(op.kind)
        if kind is None:
            raise ValueError(f"unsupported operator (builtin code {op.kind})")
        getattr(self, "op_" + kind.lower())(op)

    def op_dequantize(self, op):
        source = op.inputs[0]
        if source not in self.constants:
            raise ValueError("dequantize of a computed tensor")
        self.constants[op.outputs[0]] = self.constants[source].astype(np.float32)

    def _conv(self, op, weights, group, options, dilation_fields, activation_field):
        o = options
        strides = (o.scalar(2, "i", 1), o.scalar(1, "i", 1))
        dilations = (o.scalar(dilation_fields[1], "i", 1), o.scalar(dilation_fields[0], "i", 1))
        kernel = weights.shape[2:]
        inputs = [self.name(op.inputs[0]), self.constant(weights, "weights")]
        if len(op.inputs) > 2 and op.inputs[2] >= 0:
            inputs.append(self.constant(self.constants[op.inputs[2]].astype(np.float32), "bias"))
        raw = self.fresh("conv")
        self.node("Conv", inputs, [raw], kernel_shape=list(kernel), strides=list(strides),
                  dilations=list(dilations), group=group,
                  pads=self.pads(o.scalar(0, "b"), self.shape(op.inputs[0]), kernel, strides,
                                 dilations))
        self.activation(raw, o.scalar(activation_field, "b"), self.name(op.outputs[0]))
        self.channel_first.add(op.outputs[0])

    def op_conv_2d(self, op):
        # TFLite: [out, h, w, in]; ONNX: [out, in, h, w].
        weights = self.constants[op.inputs[1]].astype(np.float32).transpose(0, 3, 1, 2)
        self._conv(op, weights, 1, op.options, (4, 5), 3)

    def op_depthwise_conv_2d(self, op):
        # TFLite: [1, h, w, channels * multiplier]; ONNX: [channels * multiplier, 1, h, w].
        weights = self.constants[op.inputs[1]].astype(np.float32).transpose(3, 0, 1, 2)
        channels = self.shape(op.inputs[0])[3]
        o = op.options
        plain = (o.scalar(5, "i", 1), o.scalar(6, "i", 1)) == (1, 1) and \
            weights.shape[0] == channels
        if weights.shape[2:] == (3, 3) or not plain:
            self._conv(op, weights, channels, o, (5, 6), 4)
            return
        # OpenCV computes other kernel sizes slowly; our own layer runs these
        # (src/analysis/hand_depthwise_layer.cpp).
        strides = (o.scalar(2, "i", 1), o.scalar(1, "i", 1))
        bias = np.zeros(channels, np.float32)
        if len(op.inputs) > 2 and op.inputs[2] >= 0:
            bias = self.constants[op.inputs[2]].astype(np.float32)
        raw = self.fresh("depthwise")
        self.nodes.append(helper.make_node(
            "DepthwiseConv", [self.name(op.inputs[0]), self.constant(weights, "weights"),
                              self.constant(bias, "bias")],
            [raw], name=self.fresh("DepthwiseConv"), domain=CUSTOM_DOMAIN,
            step=list(strides),
            border=self.pads(o.scalar(0, "b"), self.shape(op.inputs[0]), weights.shape[2:], strides)))
        self.activation(raw, o.scalar(4, "b"), self.name(op.outputs[0]))
        self.channel_first.add(op.outputs[0])

    def _binary(self, op, onnx_op):
        first, second = op.inputs
        like = first if first not in self.constants else second
        raw = self.fresh(onnx_op.lower())
        self.node(onnx_op, [self.operand(first, like), self.operand(second, like)], [raw])
        activation = op.options.scalar(0, "b") if op.options is not None else 0
        self.activation(raw, activation, self.name(op.outputs[0]))
        if like in self.channel_first:
            self.channel_first.add(op.outputs[0])

    def op_add(self, op):
        self._binary(op, "Add")

    def op_mul(self, op):
        self._binary(op, "Mul")

    def op_sub(self, op):
        self._binary(op, "Sub")

    def op_prelu(self, op):
        source, slope = op.inputs
        if source not in self.channel_first:
            raise ValueError("PReLU on a tensor that is not a picture")
        alpha = self.constants[slope].astype(np.float32).reshape(-1)
        self.node("PRelu", [self.name(source), self.constant(alpha.reshape(-1, 1, 1), "slope")],
                  [self.name(op.outputs[0])])
        self.channel_first.add(op.outputs[0])

    def op_logistic(self, op):
        self.node("Sigmoid", [self.name(op.inputs[0])], [self.name(op.outputs[0])])
        if op.inputs[0] in self.channel_first:
            self.channel_first.add(op.outputs[0])

    def _pool(self, op, onnx_op):
        o = op.options
        strides = (o.scalar(2, "i", 1), o.scalar(1, "i", 1))
        kernel = (o.scalar(4, "i", 1), o.scalar(3, "i", 1))
        raw = self.fresh("pool")
        self.node(onnx_op, [self.name(op.inputs[0])], [raw], kernel_shape=list(kernel),
                  strides=list(strides),
                  pads=self.pads(o.scalar(0, "b"), self.shape(op.inputs[0]), kernel, strides))
        self.activation(raw, o.scalar(5, "b"), self.name(op.outputs[0]))
        self.channel_first.add(op.outputs[0])

    def op_max_pool_2d(self, op):
        self._pool(op, "MaxPool")

    def op_average_pool_2d(self, op):
        self._pool(op, "AveragePool")

    def op_pad(self, op):
        source = op.inputs[0]
        paddings = self.constants[op.inputs[1]].astype(np.int64)  # [rank, 2], channel-last
        if source in self.channel_first:
            paddings = paddings[TO_CHANNEL_FIRST]
        pads = np.concatenate([paddings[:, 0], paddings[:, 1]]).astype(np.int64)
        self.node("Pad", [self.name(source), self.constant(pads, "pads"),
                          self.constant(np.float32(0), "pad_value")],
                  [self.name(op.outputs[0])], mode="constant")
        if source in self.channel_first:
            self.channel_first.add(op.outputs[0])

    def op_resize_bilinear(self, op):
        source = op.inputs[0]
        if source not in self.channel_first:
            raise ValueError("resize of a tensor that is not a picture")
        before = self.shape(source)
        after = self.shape(op.outputs[0])
        align_corners = op.options.scalar(2, "?", False)
        half_pixel = op.options.scalar(3, "?", False)
        mode = "align_corners" if align_corners else (
            "half_pixel" if half_pixel else "asymmetric")
        scales = np.array([1, 1, after[1] / before[1], after[2] / before[2]], np.float32)
        self.node("Resize", [self.name(source), self.constant(np.zeros(0, np.float32), "roi"),
                             self.constant(scales, "scales")],
                  [self.name(op.outputs[0])], mode="linear",
                  coordinate_transformation_mode=mode)
        self.channel_first.add(op.outputs[0])

    def op_reshape(self, op):
        shape = np.array(self.shape(op.outputs[0]), np.int64)
        out = self.name(op.outputs[0])
        if len(shape) == 4:
            last = self.fresh("reshaped")
            self.node("Reshape", [self.channel_last(op.inputs[0]), self.constant(shape, "shape")],
                      [last])
            self.node("Transpose", [last], [out], perm=TO_CHANNEL_FIRST)
            self.channel_first.add(op.outputs[0])
        else:
            self.node("Reshape", [self.channel_last(op.inputs[0]), self.constant(shape, "shape")],
                      [out])

    def op_concatenation(self, op):
        axis = op.options.scalar(0, "i")
        rank = len(self.shape(op.outputs[0]))
        axis = axis % rank
        layout_first = all(i in self.channel_first for i in op.inputs)
        if layout_first:
            inputs = [self.name(i) for i in op.inputs]
            axis = CHANNEL_FIRST_AXIS[axis]
            self.channel_first.add(op.outputs[0])
        else:
            inputs = [self.channel_last(i) for i in op.inputs]
        raw = self.fresh("concat")
        self.node("Concat", inputs, [raw], axis=axis)
        self.activation(raw, op.options.scalar(1, "b"), self.name(op.outputs[0]))

    def op_mean(self, op):
        source = op.inputs[0]
        axes = sorted(int(a) for a in self.constants[op.inputs[1]].reshape(-1))
        if source not in self.channel_first or axes != [1, 2]:
            raise ValueError("mean other than over a picture's rows and columns")
        keep = op.options is not None and op.options.scalar(0, "?", False)
        if keep:
            self.node("GlobalAveragePool", [self.name(source)], [self.name(op.outputs[0])])
            self.channel_first.add(op.outputs[0])
        else:
            pooled = self.fresh("pooled")
            self.node("GlobalAveragePool", [self.name(source)], [pooled])
            self.node("Flatten", [pooled], [self.name(op.outputs[0])], axis=1)

    def op_fully_connected(self, op):
        weights = self.constants[op.inputs[1]].astype(np.float32)  # [out, in]
        source = self.channel_last(op.inputs[0])
        flat = self.fresh("flat")
        self.node("Reshape", [source, self.constant(np.array([-1, weights.shape[1]], np.int64))],
                  [flat])
        inputs = [flat, self.constant(weights, "weights")]
        if len(op.inputs) > 2 and op.inputs[2] >= 0:
            inputs.append(self.constant(self.constants[op.inputs[2]].astype(np.float32), "bias"))
        else:
            inputs.append(self.constant(np.zeros(weights.shape[0], np.float32), "bias"))
        product = self.fresh("dense")
        self.node("Gemm", inputs, [product], transB=1)
        shaped = product
        out_shape = self.shape(op.outputs[0])
        if len(out_shape) != 2:
            shaped = self.fresh("dense_shaped")
            self.node("Reshape", [product, self.constant(np.array(out_shape, np.int64))], [shaped])
        self.activation(shaped, op.options.scalar(0, "b") if op.options else 0,
                        self.name(op.outputs[0]))

    # -- the whole graph -------------------------------------------------
    def run(self):
        model = self.model
        if len(model.inputs) != 1:
            raise ValueError("expected one input")
        source = model.inputs[0]
        n, h, w, c = model.tensors[source].shape
        self.channel_first.add(source)
        graph_input = helper.make_tensor_value_info(self.name(source), TensorProto.FLOAT,
                                                    [n, c, h, w])
        for op in model.operators:
            self.convert(op)
        outputs = []
        for index in model.outputs:
            tensor = model.tensors[index]
            final = tensor.name or self.name(index)
            self.node("Identity", [self.channel_last(index)], [final])
            outputs.append(helper.make_tensor_value_info(final, TensorProto.FLOAT, tensor.shape))
        graph = helper.make_graph(self.nodes, "hands", [graph_input], outputs,
                                  initializer=self.initializers)
        result = helper.make_model(graph, opset_imports=[helper.make_opsetid("", OPSET),
                                                  helper.make_opsetid(CUSTOM_DOMAIN, 1)],
                                   producer_name="vellora tflite_to_onnx")
        result.ir_version = 7
        check_onnx(result)
        return result


def check_onnx(model):
    """Runs ONNX's checker on a copy whose Clip nodes take bounds as inputs."""
    copy = onnx.ModelProto()
    copy.CopyFrom(model)
    bounds = []
    for node in copy.graph.node:
        if node.op_type != "Clip":
            continue
        values = {a.name: a.f for a in node.attribute}
        del node.attribute[:]
        for which in ("min", "max"):
            name = f"{node.name}_{which}"
            bounds.append(numpy_helper.from_array(np.float32(values[which]), name))
            node.input.append(name)
    copy.graph.initializer.extend(bounds)
    onnx.checker.check_model(copy)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: tflite_to_onnx.py MODEL.tflite MODEL.onnx\n")
        return 2
    with open(argv[1], "rb") as source:
        model = tflite_reader.Model(source.read())
    onnx.save(Converter(model).run(), argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
