// vellora-paper: finds pages and hands in pictures, compares pages, and times
// the steps, with machine-readable output.

#include <opencv2/core/utils/logger.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "paper_commands.h"

namespace {

int usage() {
  std::cerr << "usage: vellora-paper look [--hands] FILE...\n"
               "       vellora-paper diff REFERENCE NEW\n"
               "       vellora-paper bench FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Our own line says which file could not be read; OpenCV's would repeat it.
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::string command = args.front();
  args.erase(args.begin());
  using namespace vellora::paperTool;
  if (command == "look") {
    bool hands = false;
    if (!args.empty() && args.front() == "--hands") {
      hands = true;
      args.erase(args.begin());
    }
    if (args.empty()) return usage();
    return look(args, hands, std::cout, std::cerr);
  }
  if (command == "diff" && args.size() == 2) return diff(args[0], args[1], std::cout, std::cerr);
  if (command == "bench" && args.size() == 1) return bench(args[0], std::cout, std::cerr);
  return usage();
}
