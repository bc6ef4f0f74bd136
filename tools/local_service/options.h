#pragma once
// The command line of the local service:
//   --port N            port on 127.0.0.1 (default 3000; 0 picks a free one)
//   --root DIR          folder of the web application
//   --foreign-host ADDR another loopback address whose requests stand for a foreign site

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vellora::local_service {

struct Options {
  std::uint16_t port = 3000;
  std::filesystem::path root;
  std::optional<std::string> foreignHost;  // as GIO prints it; never 127.0.0.1
  bool help = false;

  // `arguments` excludes the program name. Throws std::invalid_argument with
  // a message for the user.
  static Options parse(std::span<const std::string> arguments, std::filesystem::path defaultRoot);
};

inline constexpr const char* usage =
    "usage: vellora-local-service [--port N] [--root DIR] [--foreign-host ADDR]\n";

}  // namespace vellora::local_service
