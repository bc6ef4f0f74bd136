/*
 * Checks that the hand model files on disk are the expected ones by hashing their bytes with a
 * built-in SHA-256 and comparing against fixed digests, and picks the folder to load them from.
 * Folder candidates come from the environment and from the running program's own path.
 * firstModelFolder runs checkModelFile on both models in each candidate. checkModelFile calls
 * fileDigest, which streams the file through Sha256::add and then Sha256::hex.
 */
#include "analysis/hand_model_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace vellora::hands {

namespace {

// Written by tools/models/fetch-hand-models; keep both in step.
constexpr std::string_view palmDigest =
    "ae882716531e2f65d49ee5c16620a4fd13b956536381d09137460a226d3679d8";
constexpr std::string_view landmarkDigest =
    "dd6f6416377cfaba357f1881cc5d8a4e966f5e2d50f0be1fd0cde83d0762a8a3";

// SHA-256 (FIPS 180-4), kept here so the analysis room needs no crypto library.
class Sha256 {
 public:
  // length_ counts bytes rather than bits. The block is compressed as soon as 64 bytes are
  // buffered, so used_ stays below 64 between calls.
  void add(const unsigned char* data, std::size_t size) {
    length_ += size;
    for (std::size_t i = 0; i < size; ++i) {
      block_[used_++] = data[i];
      if (used_ == 64) {
        compress();
        used_ = 0;
      }
    }
  }

  std::string hex() {
    // The bit count is taken before padding, because the padding bytes below also go through add
    // and grow length_.
    const std::uint64_t bits = length_ * 8;
    const unsigned char one = 0x80;
    add(&one, 1);
    const unsigned char zero = 0;
    while (used_ != 56) add(&zero, 1);
    for (int i = 7; i >= 0; --i) {
      const auto byte = static_cast<unsigned char>(bits >> (8 * i));
      add(&byte, 1);
    }
    constexpr char digits[] = "0123456789abcdef";
    // The eight state words are written most significant nibble first, giving 64 lower-case hex
    // characters.
    std::string text;
    for (std::uint32_t word : state_) {
      for (int i = 7; i >= 0; --i) text += digits[(word >> (4 * i)) & 0xf];
    }
    return text;
  }

 private:
  void compress() {
    static constexpr std::array<std::uint32_t, 64> k = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
        0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
        0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
        0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
        0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
        0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
        0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
        0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
        0xc67178f2};
    std::array<std::uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i) {
      // The block is read as sixteen big-endian 32-bit words.
      w[i] = std::uint32_t{block_[4 * i]} << 24 | std::uint32_t{block_[4 * i + 1]} << 16 |
             std::uint32_t{block_[4 * i + 2]} << 8 | std::uint32_t{block_[4 * i + 3]};
    }
    for (int i = 16; i < 64; ++i) {
      const std::uint32_t s0 =
          std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    auto [a, b, c, d, e, f, g, h] = state_;
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t t1 = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) +
                               ((e & f) ^ (~e & g)) + k[i] + w[i];
      const std::uint32_t t2 =
          (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add{a, b, c, d, e, f, g, h};
    // The compressed block is added onto the running state rather than replacing it, so each block
    // builds on the previous ones.
    for (int i = 0; i < 8; ++i) state_[i] += add[i];
  }

  std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<unsigned char, 64> block_{};
  std::size_t used_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace

std::filesystem::path defaultModelFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path root;
  // XDG_DATA_HOME is used only when it holds an absolute path. An unset, empty or relative value
  // falls back to HOME. With HOME unset too, the result is the relative path
  // .local/share/vellora/models.
  if (data != nullptr && *data == '/') {
    root = data;
  } else {
    const char* home = std::getenv("HOME");
    root = std::filesystem::path(home != nullptr ? home : "") / ".local" / "share";
  }
  return root / "vellora" / "models";
}

std::filesystem::path installedModelFolder() {
  // Beside the program: PREFIX/bin/vellora finds PREFIX/share/vellora/models,
  // wherever the package put PREFIX.
  std::error_code error;
  // An error from reading the link yields an empty path instead of an exception. For
  // /usr/bin/vellora the result is /usr/share/vellora/models.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().parent_path() / "share" / "vellora" / "models";
}

std::filesystem::path firstModelFolder(const std::vector<std::filesystem::path>& folders) {
  for (const auto& folder : folders) {
    // all_of stops at the first model that fails, so a folder missing the palm model never has its
    // landmark model hashed.
    const bool usable = std::ranges::all_of(
        std::array{palmModelFile, landmarkModelFile}, [&](std::string_view file) {
          return !checkModelFile(folder / file, expectedDigest(file)).has_value();
        });
    if (usable) return folder;
  }
  return folders.empty() ? std::filesystem::path() : folders.front();
}

std::filesystem::path modelFolder() {
  // The user folder comes first, so a valid copy there is chosen over the installed one.
  return firstModelFolder({defaultModelFolder(), installedModelFolder()});
}

std::optional<std::string> fileDigest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Sha256 sha;
  std::vector<char> buffer(1 << 16);
  // The last read is usually short and sets eof, but gcount still reports its bytes, so they are
  // hashed before the loop ends.
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    sha.add(reinterpret_cast<const unsigned char*>(buffer.data()),
            static_cast<std::size_t>(in.gcount()));
  }
  // Only bad() marks a read failure. The eof and fail state left by the final short read is
  // expected.
  if (in.bad()) return std::nullopt;
  return sha.hex();
}

std::optional<std::string> checkModelFile(const std::filesystem::path& file,
                                          std::string_view expected) {
  std::error_code error;
  // The error_code overload keeps a missing folder or a permission problem from throwing, so it is
  // reported as missing instead.
  if (!std::filesystem::is_regular_file(file, error)) {
    return file.string() + " is missing (tools/models/fetch-hand-models makes it)";
  }
  const auto digest = fileDigest(file);
  if (!digest) return file.string() + " cannot be read";
  if (*digest != expected)
    return file.string() + " is not the expected model (SHA-256 " + *digest + ")";
  return std::nullopt;
}

std::string_view expectedDigest(std::string_view modelFile) {
  if (modelFile == palmModelFile) return palmDigest;
  if (modelFile == landmarkModelFile) return landmarkDigest;
  return {};
}

}  // namespace vellora::hands
