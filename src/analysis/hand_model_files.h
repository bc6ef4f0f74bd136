#pragma once
// Where the hand models live and how we know they are the ones we converted.
// tools/models/fetch-hand-models writes them; the digests below match the
// ones that script records.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellora::hands {

inline constexpr std::string_view palmModelFile = "palm_detection_lite.onnx";
inline constexpr std::string_view landmarkModelFile = "hand_landmark_lite.onnx";

// $XDG_DATA_HOME/vellora/models, or ~/.local/share/vellora/models.
std::filesystem::path defaultModelFolder();
// Where an installed copy keeps the models it ships: PREFIX/share/vellora/models
// for a program in PREFIX/bin.
std::filesystem::path installedModelFolder();

// The first folder that holds both models as expected; the first folder when
// none does, so that its problem is the one reported.
std::filesystem::path firstModelFolder(const std::vector<std::filesystem::path>& folders);
// The student's own folder, then the installed one.
std::filesystem::path modelFolder();

// Lower-case hex SHA-256 of a file's bytes, or nothing when it cannot be read.
std::optional<std::string> fileDigest(const std::filesystem::path& file);

// Why the file is not the expected model, or nothing when it is.
std::optional<std::string> checkModelFile(const std::filesystem::path& file,
                                          std::string_view expectedDigest);

std::string_view expectedDigest(std::string_view modelFile);

}  // namespace vellora::hands
