#pragma once
// The desk camera as the model and the page's bridge see it: its state in
// the page's words, photos as the JSON the page reads, errors as sentences.

#include <memory>

#include "camera/desk_camera.h"
#include "core/loop.h"
#include "model/paper_camera.h"

namespace vellora {

class DeskPaperCamera final : public PaperCamera {
 public:
  DeskPaperCamera(std::shared_ptr<DeskCamera> camera, const Clock& clock);

  void setOpen(bool open, bool automatic) override;
  void setOnChange(std::function<void()> callback) override;
  void setOnPage(std::function<void()> callback) override;
  [[nodiscard]] PaperReport report() const override;
  [[nodiscard]] nlohmann::json pageFlags() const override;
  void capture(bool fresh, bool quiet, std::function<void(Result<nlohmann::json>)> done) override;
  void seen(std::int64_t photo) override;
  void setPinned(bool on) override;

  // For the views, which watch the camera itself.
  [[nodiscard]] const std::shared_ptr<DeskCamera>& camera() const { return camera_; }

 private:
  std::shared_ptr<DeskCamera> camera_;
  const Clock& clock_;
};

}  // namespace vellora
