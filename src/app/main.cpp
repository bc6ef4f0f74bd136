// Vellora's entry point.

#include <string>
#include <vector>

#include "app/vellora_application.h"
#include "platform/system_log.h"

int main(int argc, char** argv) {
  vellora::useSystemLog();
  auto app = vellora::VelloraApplication::create(std::vector<std::string>(argv, argv + argc));
  return app->run(argc, argv);
}
