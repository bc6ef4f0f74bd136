#include "views/paper/picture_texture.h"

#include <gdk/gdk.h>

namespace vellora {

Glib::RefPtr<Gdk::Texture> textureOf(const cv::Mat& picture, std::shared_ptr<const void> keeper) {
  if (picture.empty() || picture.depth() != CV_8U) return {};
  GdkMemoryFormat format;
  switch (picture.channels()) {
    case 3:
      format = GDK_MEMORY_B8G8R8;
      break;
    case 4:
      format = GDK_MEMORY_B8G8R8A8;
      break;
    default:
      return {};
  }
  // The rows as they lie, whatever the step; the bytes reach only as far as
  // the last row's last pixel.
  const auto stride = static_cast<gsize>(picture.step[0]);
  const auto size = stride * static_cast<gsize>(picture.rows - 1) +
                    static_cast<gsize>(picture.cols) * picture.elemSize();
  auto* held = new std::shared_ptr<const void>(std::move(keeper));
  GBytes* bytes = g_bytes_new_with_free_func(
      picture.data, size,
      [](gpointer data) { delete static_cast<std::shared_ptr<const void>*>(data); }, held);
  GdkTexture* texture = gdk_memory_texture_new(picture.cols, picture.rows, format, bytes, stride);
  g_bytes_unref(bytes);
  return Glib::wrap(texture);
}

}  // namespace vellora
