/*
 * Builds an AppModel over in-memory settings, a manual loop and a fake clipboard, giving it
 * factories that make the fake web host and fake paper camera when the model asks and keep raw
 * pointers to them in the fixture. The model owns both fakes, so web and camera stay null until it
 * has asked and are only valid while model lives. create() clears web before rebuilding, so a
 * second model never leaves a pointer into the first one's host. snapshotJson and snapshot build
 * workspace state messages for tests.
 */
#pragma once
// An application model wired to fakes, with a manual loop.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/memory_settings.h"
#include "model/app_model.h"
#include "support/fakes.h"
#include "support/manual_loop.h"

namespace vellora::testing {

struct ModelFixture {
  // With no arguments the model sees only the program name.
  explicit ModelFixture(std::vector<std::string> arguments = {"vellora"}) {
    create(std::move(arguments));
  }

  void create(std::vector<std::string> arguments) {
    web = nullptr;
    model = AppModel::create({settings, loop, clipboard,
                              [this](AppModel&) {
                                auto host = std::make_unique<FakeWebHost>();
                                web = host.get();
                                return host;
                              },
                              [this](const std::vector<Url>& fixtures) {
                                // Keeps the fixture addresses the model passed, so a test can
                                // check which it chose.
                                cameraFixtures = fixtures;
                                auto c = std::make_shared<FakePaperCamera>();
                                camera = c.get();
                                return c;
                              }},
                             arguments);
  }

  // The web host's calls, creating it first so tests can look before any call.
  std::vector<FakeWebHost::Call>& calls() {
    // Called for its effect: it makes the model build its host through the factory, so web is set
    // before it is dereferenced.
    model->web();
    return web->calls;
  }

  MemorySettings settings;
  ManualLoop loop;
  FakeClipboard clipboard;
  std::shared_ptr<AppModel> model;
  FakeWebHost* web = nullptr;
  FakePaperCamera* camera = nullptr;
  std::vector<Url> cameraFixtures;
};

// A snapshot JSON with the given papers as {id, blank} and `active` in front.
inline nlohmann::json snapshotJson(const std::vector<std::pair<std::string, bool>>& papers,
                                   const std::string& active) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, blank] : papers) {
    // For example {"a", true} becomes id "a", title "Paper a", blank true and live false.
    list.push_back({{"id", id}, {"title", "Paper " + id}, {"live", false}, {"blank", blank}});
  }
  return {{"type", "state"},     {"lessons", nlohmann::json::array()},
          {"papers", list},      {"active", active},
          {"canAddPaper", true}, {"user", {{"name", "Ada"}}}};
}

inline WorkspaceState snapshot(const std::vector<std::pair<std::string, bool>>& papers,
                               const std::string& active) {
  return WorkspaceState::decode(snapshotJson(papers, active)).value();
}

}  // namespace vellora::testing
