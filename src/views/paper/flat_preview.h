#pragma once
// The page as it will be sent, cut out and made upright, refreshed a little
// under 15 times a second while on screen; black before the first picture,
// and the last picture kept while the page is lost.

#include <memory>

#include "presentation/paper/flat_renderer.h"
#include "views/paper/paper_view_services.h"
#include "views/paper/texture_view.h"

namespace vellora {

class FlatPreview : public TextureView {
 public:
  FlatPreview(std::shared_ptr<DeskCamera> camera, const PaperViewServices& services);
  ~FlatPreview() override;

  [[nodiscard]] const FlatRenderer& renderer() const { return *renderer_; }

 protected:
  void on_map() override;
  void on_unmap() override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  std::shared_ptr<FlatRenderer> renderer_;
};

}  // namespace vellora
