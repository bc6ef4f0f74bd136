"""Reads the parts of a TFLite model (a FlatBuffer) that our converter needs.

Only the tables and fields the hand models use are read; everything else in
the file is skipped. Python standard library and NumPy only.
"""

import struct

import numpy as np

# TensorType values of the TFLite schema, with the NumPy type of each.
TENSOR_TYPES = {
    0: np.float32,
    1: np.float16,
    2: np.int32,
    3: np.uint8,
    4: np.int64,
    6: np.bool_,
    7: np.int16,
    9: np.int8,
}

# BuiltinOperator values of the operators we know how to convert.
OPERATOR_NAMES = {
    0: "ADD",
    1: "AVERAGE_POOL_2D",
    2: "CONCATENATION",
    3: "CONV_2D",
    4: "DEPTHWISE_CONV_2D",
    6: "DEQUANTIZE",
    9: "FULLY_CONNECTED",
    14: "LOGISTIC",
    17: "MAX_POOL_2D",
    18: "MUL",
    22: "RESHAPE",
    23: "RESIZE_BILINEAR",
    34: "PAD",
    40: "MEAN",
    41: "SUB",
    54: "PRELU",
}


class Table:
    """One FlatBuffer table: fields are read by their index in the schema."""

    def __init__(self, data, position):
        self.data = data
        self.position = position
        vtable = position - struct.unpack_from("<i", data, position)[0]
        self.vtable = vtable
        self.vtable_size = struct.unpack_from("<H", data, vtable)[0]

    def _field(self, index):
        entry = 4 + 2 * index
        if entry >= self.vtable_size:
            return 0
        return struct.unpack_from("<H", self.data, self.vtable + entry)[0]

    def has(self, index):
        return self._field(index) != 0

    def scalar(self, index, fmt, default=0):
        offset = self._field(index)
        if offset == 0:
            return default
        return struct.unpack_from("<" + fmt, self.data, self.position + offset)[0]

    def _indirect(self, index):
        offset = self._field(index)
        if offset == 0:
            return None
        at = self.position + offset
        return at + struct.unpack_from("<I", self.data, at)[0]

    def table(self, index):
        at = self._indirect(index)
        return None if at is None else Table(self.data, at)

    def string(self, index):
        at = self._indirect(index)
        if at is None:
            return ""
        length = struct.unpack_from("<I", self.data, at)[0]
        return bytes(self.data[at + 4 : at + 4 + length]).decode("utf-8")

    def _vector(self, index):
        at = self._indirect(index)
        if at is None:
            return None, 0
        return at + 4, struct.unpack_from("<I", self.data, at)[0]

    def vector(self, index, dtype):
        start, count = self._vector(index)
        if start is None:
            return np.zeros(0, dtype=dtype)
        return np.frombuffer(self.data, dtype=np.dtype(dtype).newbyteorder("<"),
                             count=count, offset=start)

    def tables(self, index):
        start, count = self._vector(index)
        if start is None:
            return []
        result = []
        for i in range(count):
            at = start + 4 * i
            result.append(Table(self.data, at + struct.unpack_from("<I", self.data, at)[0]))
        return result


class Tensor:
    def __init__(self, table, buffers):
        self.shape = [int(v) for v in table.vector(0, np.int32)]
        self.type = table.scalar(1, "B")
        self.name = table.string(3)
        self.scale = None
        self.zero_point = None
        self.quantized_dimension = 0
        quantization = table.table(4)
        if quantization is not None:
            scale = quantization.vector(2, np.float32)
            if scale.size:
                self.scale = scale.astype(np.float32)
                self.zero_point = quantization.vector(3, np.int64).astype(np.float32)
                self.quantized_dimension = quantization.scalar(6, "i")
        raw = buffers[table.scalar(2, "I")]
        self.data = None
        if raw is not None and raw.size:
            if self.type not in TENSOR_TYPES:
                raise ValueError(f"tensor {self.name}: unsupported type {self.type}")
            self.data = raw.view(np.dtype(TENSOR_TYPES[self.type]).newbyteorder("<"))
            self.data = self.data.reshape(self.shape).copy()

    def constant(self):
        """The tensor's value as float32 (dequantised), or None when computed."""
        if self.data is None:
            return None
        if self.type in (3, 9, 7) and self.scale is not None:
            values = self.data.astype(np.float32)
            axis_shape = [1] * values.ndim
            if self.scale.size > 1:
                axis_shape[self.quantized_dimension] = -1
            scale = self.scale.reshape(axis_shape)
            zero = self.zero_point.reshape(axis_shape) if self.zero_point.size else 0
            return (values - zero) * scale
        return self.data


class Operator:
    def __init__(self, table, codes):
        self.kind = codes[table.scalar(0, "I")]
        self.inputs = [int(v) for v in table.vector(1, np.int32)]
        self.outputs = [int(v) for v in table.vector(2, np.int32)]
        self.options = table.table(4)


class Model:
    def __init__(self, data):
        if data[4:8] != b"TFL3":
            raise ValueError("not a TFLite model")
        self.data = data
        root = Table(data, struct.unpack_from("<I", data, 0)[0])
        buffers = []
        for buffer in root.tables(4):
            if buffer.has(1):  # data stored after the FlatBuffer
                offset = buffer.scalar(1, "Q")
                size = buffer.scalar(2, "Q")
                buffers.append(np.frombuffer(data, np.uint8, size, offset) if size else None)
            else:
                buffers.append(buffer.vector(0, np.uint8))
        codes = []
        for code in root.tables(1):
            # Older files keep the code in the deprecated byte field only.
            codes.append(max(code.scalar(0, "b"), code.scalar(3, "i")))
        subgraph = root.tables(2)[0]
        self.tensors = [Tensor(t, buffers) for t in subgraph.tables(0)]
        self.inputs = [int(v) for v in subgraph.vector(1, np.int32)]
        self.outputs = [int(v) for v in subgraph.vector(2, np.int32)]
        self.operators = [Operator(o, codes) for o in subgraph.tables(3)]
