#pragma once
// A web host that writes what it would do to standard output. It stands in
// for the page in the command-line check of the model.

#include <iosfwd>

#include "model/web_host.h"

namespace vellora {

class ConsoleWebHost final : public WebHost {
 public:
  explicit ConsoleWebHost(std::ostream& out) : out_(out) {}
  void dispatch(const EventDictionary& event) override;
  void open(std::string_view path) override;
  void load(const Url& url) override;
  void focusPage() override {}

 private:
  std::ostream& out_;
};

}  // namespace vellora
