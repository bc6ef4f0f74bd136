#pragma once
// Where the hand models live and how we know they are the ones we converted.
// tools/models/fetch-hand-models writes them; the digests below match the
// ones that script records.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellora::hands {

inline constexpr std::string_view palmModelFile = "palm_detection_lite.onnx";
inline constexpr std::string_view landmarkModelFile = "hand_landmark_lite.onnx";

// $XDG_DATA_HOME/vellora/models, or ~/.local/share/vellora/models.
std::filesystem::path defaultModelFolder();

// Lower-case hex SHA-256 of a file's bytes, or nothing when it cannot be read.
std::optional<std::string> fileDigest(const std::filesystem::path& file);

// Why the file is not the expected model, or nothing when it is.
std::optional<std::string> checkModelFile(const std::filesystem::path& file,
                                          std::string_view expectedDigest);

std::string_view expectedDigest(std::string_view modelFile);

}  // namespace vellora::hands
