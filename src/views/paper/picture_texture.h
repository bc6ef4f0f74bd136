#pragma once
// A picture from the camera room (8-bit BGR or BGRA, rows from the top) as a
// texture, without copying its pixels: the texture holds `keeper`, which
// keeps the pixels alive, until the renderer has uploaded them.

#include <gdkmm/texture.h>

#include <memory>

#include <opencv2/core/mat.hpp>

namespace vellora {

// Nothing for an empty picture or another pixel type.
Glib::RefPtr<Gdk::Texture> textureOf(const cv::Mat& picture, std::shared_ptr<const void> keeper);

}  // namespace vellora
