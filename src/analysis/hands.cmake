# The hand detector: MediaPipe's palm and hand-landmark models on OpenCV dnn.
# The models are made by tools/models/fetch-hand-models (run by scripts/bootstrap).
list(APPEND ANALYSIS_SOURCES
  hand_palms.cpp hand_crop.cpp hand_model_files.cpp hand_depthwise_layer.cpp
  mediapipe_hand_detector.cpp)
set_property(GLOBAL APPEND PROPERTY VELLORA_ANALYSIS_TESTS
  ${PROJECT_SOURCE_DIR}/tests/unit/analysis/hand_detector_test.cpp)
foreach(test hand_palms_test hand_crop_test hand_model_files_test hand_depthwise_layer_test)
  set_property(GLOBAL APPEND PROPERTY VELLORA_ANALYSIS_TESTS
    ${PROJECT_SOURCE_DIR}/tests/unit/analysis/${test}.cpp)
endforeach()
# The depthwise layer's inner loop needs the vectoriser, which -O2 leaves out.
set_source_files_properties(hand_depthwise_layer.cpp PROPERTIES COMPILE_OPTIONS -O3)
