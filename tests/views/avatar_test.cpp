// The avatar's picture: decoded small, and refused when its header declares
// more pixels than an avatar could need.

#include <cairo.h>
#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

#include "presentation/picture_header.h"
#include "support/model_fixture.h"
#include "support/spin.h"
#include "views/account/avatar.h"

namespace vellora {
namespace {

std::vector<unsigned char> pngOf(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  std::vector<unsigned char> bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* out, const unsigned char* data, unsigned int length) {
        auto& v = *static_cast<std::vector<unsigned char>*>(out);
        v.insert(v.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

TEST(AvatarPicture, DecodedSmallAndRefusedWhenEnormous) {
  auto small = avatarTexture(pngOf(40, 30));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->get_width(), 40);
  auto large = avatarTexture(pngOf(1200, 600));
  ASSERT_TRUE(large);
  EXPECT_EQ(large->get_width(), 256) << "never kept larger than an avatar needs";
  EXPECT_EQ(large->get_height(), 128);

  // A small file whose header claims 40,000 × 40,000 pixels.
  auto bomb = pngOf(8, 8);
  for (int i = 16; i < 24; ++i) bomb[static_cast<std::size_t>(i)] = 0;
  bomb[18] = 0x9C, bomb[19] = 0x40, bomb[22] = 0x9C, bomb[23] = 0x40;
  EXPECT_FALSE(avatarTexture(bomb));
  const std::vector<unsigned char> garbage(100, 0x42);
  EXPECT_FALSE(avatarTexture(garbage));
}

// A progressive JPEG as an encoder makes it, and the same picture refined
// over and over: its last scan repeated `repeats` times before the end.
std::vector<unsigned char> progressiveJpeg(int repeats = 0) {
  cv::Mat picture(512, 512, CV_8UC3);
  cv::randu(picture, cv::Scalar::all(0), cv::Scalar::all(255));
  std::vector<unsigned char> bytes;
  cv::imencode(".jpg", picture, bytes, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
  // The last scan: from the last start-of-scan marker to the end marker.
  std::size_t last = 0;
  for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) last = i;
  }
  const std::vector<unsigned char> scan(bytes.begin() + static_cast<std::ptrdiff_t>(last),
                                        bytes.end() - 2);
  for (int n = 0; n < repeats; ++n) bytes.insert(bytes.end() - 2, scan.begin(), scan.end());
  return bytes;
}

TEST(AvatarPicture, AJpegRefinedOverThousandsOfScansIsNotDecoded) {
  const auto ordinary = progressiveJpeg();
  EXPECT_GT(jpegScanCount(ordinary), 1u);
  EXPECT_LE(jpegScanCount(ordinary), maxAvatarScans);
  ASSERT_TRUE(avatarTexture(ordinary)) << "an encoder's progressive JPEG is an avatar";
  const auto hostile = progressiveJpeg(5000);
  EXPECT_EQ(jpegScanCount(hostile), jpegScanCount(ordinary) + 5000);
  EXPECT_FALSE(avatarTexture(hostile));
}

}  // namespace
}  // namespace vellora

namespace vellora {
namespace {

// A picture server on loopback that counts what it is asked for. Any path
// under /moved/ is a redirect to the address that follows it there.
struct PictureServer {
  SoupServer* server = soup_server_new(nullptr, nullptr);
  std::vector<unsigned char> png = pngOf(32, 32);
  int requests = 0;
  std::string origin;

  PictureServer() {
    soup_server_add_handler(
        server, nullptr,
        [](SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self) {
          auto& s = *static_cast<PictureServer*>(self);
          ++s.requests;
          if (const std::string_view moved = "/moved/"; std::string_view(path).starts_with(moved)) {
            soup_server_message_set_redirect(message, 302, path + moved.size());
            return;
          }
          soup_server_message_set_status(message, 200, nullptr);
          soup_server_message_set_response(message, "image/png", SOUP_MEMORY_COPY,
                                           reinterpret_cast<const char*>(s.png.data()),
                                           s.png.size());
        },
        this, nullptr);
    soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr);
    GSList* uris = soup_server_get_uris(server);
    char* text = g_uri_to_string(static_cast<GUri*>(uris->data));
    origin = text;
    g_free(text);
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    if (origin.back() == '/') origin.pop_back();
  }
  ~PictureServer() { g_object_unref(server); }
};

TEST(AvatarPicture, FetchedOnlyFromAddressesItMayUse) {
  vellora::testing::ModelFixture f;
  ChromeTheme theme(*f.model);
  PictureServer pictures;
  Avatar avatar(theme, 24);
  WorkspaceState::Account account;
  account.name = "Ada";

  // Plain http on loopback, but not the development server: never asked.
  account.photo = pictures.origin + "/ada.png";
  avatar.setAccount(account, *Url::parse("https://vellora.app"));
  vellora::testing::spinUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(pictures.requests, 0);
  for (const char* other : {"file:///etc/passwd", "data:image/png;base64,AAAA", "javascript:1"}) {
    account.photo = other;
    avatar.setAccount(account, *Url::parse("https://vellora.app"));
  }
  EXPECT_FALSE(avatar.showsPicture());
  EXPECT_EQ(avatar.initials(), "A");
  EXPECT_STREQ(adw_avatar_get_text(avatar.circle()), "A");
  EXPECT_EQ(adw_avatar_get_custom_image(avatar.circle()), nullptr);

  // The development server's own origin may serve it.
  account.photo = pictures.origin + "/ada.png";
  avatar.setAccount(account, *Url::parse(pictures.origin));
  EXPECT_TRUE(vellora::testing::spinUntil([&] { return avatar.showsPicture(); }));
  EXPECT_EQ(pictures.requests, 1);
  EXPECT_NE(adw_avatar_get_custom_image(avatar.circle()), nullptr)
      << "the toolkit's avatar shows it";
  // Two words, two letters, as the toolkit's avatar shows them.
  account.name = "ada lovelace";
  avatar.setAccount(account, *Url::parse(pictures.origin));
  EXPECT_EQ(avatar.initials(), "AL");
  EXPECT_STREQ(adw_avatar_get_text(avatar.circle()), "A L");
}

TEST(AvatarPicture, ARedirectIsFollowedOnlyWhereTheFirstAddressCouldBe) {
  vellora::testing::ModelFixture f;
  ChromeTheme theme(*f.model);
  PictureServer pictures, elsewhere;
  Avatar avatar(theme, 24);
  WorkspaceState::Account account;
  account.name = "Ada";
  const Url server = *Url::parse(pictures.origin);
  // Sent on to another service on this machine: not followed.
  account.photo = pictures.origin + "/moved/" + elsewhere.origin + "/ada.png";
  avatar.setAccount(account, server);
  ASSERT_TRUE(vellora::testing::spinUntil([&] { return pictures.requests == 1; }));
  vellora::testing::spinUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(elsewhere.requests, 0);
  EXPECT_FALSE(avatar.showsPicture());
  // Within the same origin it is.
  account.photo = pictures.origin + "/moved/" + pictures.origin + "/ada.png";
  avatar.setAccount(account, server);
  EXPECT_TRUE(vellora::testing::spinUntil([&] { return avatar.showsPicture(); }));
  EXPECT_EQ(pictures.requests, 3);
}

}  // namespace
}  // namespace vellora
