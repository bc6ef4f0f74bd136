// The camera portal against a private session bus, with a stand-in portal
// object exported by the test: what the user answers, portals that are
// missing or old, strangers that answer in the portal's place, and portals
// dropped while they wait.

#include "platform/camera_portal.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "support/spin.h"

namespace vellora {
namespace {

using Answer = CameraPortal::Answer;
using testing::LogCapture;
using testing::spinUntil;

// The well-known bus name the portal client calls. FakePortal claims it on the private bus so that
// those calls reach the test's object.
constexpr const char* portalName = "org.freedesktop.portal.Desktop";
// The portal's object path. Request objects are placed below it.
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";

TEST(CameraPortalRequestPath, NamesTheSenderWithoutColonAndDots) {
  struct Case {
    const char* sender;
    const char* token;
    const char* path;
  };
  // requestPath drops the leading colon of the unique sender name, turns each dot into an
  // underscore, and places the token under request/. For example, ":1.42" with "vellora_camera_7"
  // becomes .../request/1_42/vellora_camera_7.
  for (const auto& c : std::vector<Case>{
           {":1.42", "vellora_camera_7",
            "/org/freedesktop/portal/desktop/request/1_42/vellora_camera_7"},
           {":12.3456", "t", "/org/freedesktop/portal/desktop/request/12_3456/t"},
       }) {
    EXPECT_EQ(CameraPortal::requestPath(c.sender, c.token), c.path) << c.sender;
  }
}

TEST(CameraPortalAnswer, OnlyZeroGrantsAndOnlyOneDenies) {
  struct Case {
    const char* parameters;  // GVariant text
    Answer answer;
  };
  // A Response carries a uint32 code and a dictionary. Code 0 maps to granted and 1 to denied. Any
  // other code, a tuple of the wrong shape, or a code that is not a number maps to failed.
  for (const auto& c : std::vector<Case>{
           {"(uint32 0, @a{sv} {})", Answer::granted},
           {"(uint32 1, @a{sv} {})", Answer::denied},
           {"(uint32 2, @a{sv} {})", Answer::failed},
           {"(uint32 7, @a{sv} {})", Answer::failed},
           {"(uint32 0,)", Answer::failed},  // not a Response at all
           {"('granted', @a{sv} {})", Answer::failed},
       }) {
    // g_variant_new_parsed returns a floating reference. ref_sink makes it owned here, so the
    // unref below frees it.
    GVariant* parameters = g_variant_ref_sink(g_variant_new_parsed(c.parameters));
    EXPECT_EQ(CameraPortal::answerOf(parameters), c.answer) << c.parameters;
    g_variant_unref(parameters);
  }
  // A null parameters pointer also yields failed.
  EXPECT_EQ(CameraPortal::answerOf(nullptr), Answer::failed);
}

GDBusConnection* connectTo(const char* address) {
  GError* error = nullptr;
  // The connection authenticates as a client and registers with the bus as a message bus
  // connection, so it gets its own unique name and can own names. On failure the test is marked
  // failed and null is returned.
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (connection == nullptr) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
  }
  return connection;
}

void sendResponse(GDBusConnection* from, const std::string& path, guint32 code) {
  // Broadcast, as the portal does: only a listener's match rule brings it.
  g_dbus_connection_emit_signal(from, nullptr, path.c_str(), "org.freedesktop.portal.Request",
                                "Response", g_variant_new_parsed("(%u, @a{sv} {})", code), nullptr);
  // Flushing sends the signal before the caller continues, so the client sees reply and signal in
  // the order the fake issues them.
  g_dbus_connection_flush_sync(from, nullptr, nullptr);
}

// The desktop portal's Camera interface, answering as each test tells it.
class FakePortal {
 public:
  // The orders in which methodCall sends the method reply and the Response signal. Each stands for
  // one way a portal or another bus client may behave.
  enum class Order {
    replyThenRespond,
    respondThenReply,  // the answer overtakes the call's reply
    ownPath,           // an older portal: it chooses the Request object, answers later
    strangerFirst,     // someone else answers "granted" on the Request object first
    silent,            // the question stays open until respond()
  };
  // The tests set these before asking and read them afterwards. `code` goes into the Response and
  // `cameraPresent` answers the property read. `calls` counts AccessCamera calls, and `lastPath`
  // is where respond() signals.
  Order order = Order::replyThenRespond;
  guint32 code = 0;
  bool cameraPresent = true;
  int calls = 0;
  std::string lastPath;

  // There are two connections. connection_ owns the portal name and object. stranger_ has a unique
  // name of its own, so its signals come from a sender other than the portal.
  explicit FakePortal(const char* address)
      : connection_(connectTo(address)), stranger_(connectTo(address)) {
    // Introspection data for the Camera interface alone: AccessCamera returns the Request object
    // path, and IsCameraPresent is a read-only boolean property.
    static const char xml[] = R"(<node>
      <interface name="org.freedesktop.portal.Camera">
        <method name="AccessCamera">
          <arg type="a{sv}" name="options" direction="in"/>
          <arg type="o" name="handle" direction="out"/>
        </method>
        <property name="IsCameraPresent" type="b" access="read"/>
      </interface>
    </node>)";
    info_ = g_dbus_node_info_new_for_xml(xml, nullptr);
    // The vtable is static so that it outlives the registration. `this` is passed as user data,
    // and the static callbacks cast it back. There is no set-property handler.
    static const GDBusInterfaceVTable vtable{
        &FakePortal::methodCall, &FakePortal::getProperty, nullptr, {}};
    // The object is registered on the same connection that then takes the portal name, so calls to
    // that name reach it.
    registration_ = g_dbus_connection_register_object(connection_, portalPath, info_->interfaces[0],
                                                      &vtable, this, nullptr, nullptr);
    // Flag 4 asks the bus not to queue the request. A result of 1 means this connection became the
    // primary owner, which the assertion below checks.
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", portalName, 4u /* do not queue */),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    guint32 result = 0;
    if (reply != nullptr) {
      g_variant_get(reply, "(u)", &result);
      g_variant_unref(reply);
    }
    EXPECT_EQ(result, 1u) << "the portal's name is taken";
  }

  // Unregisters the object and releases the name, then closes both connections before dropping
  // their references.
  ~FakePortal() {
    g_dbus_connection_unregister_object(connection_, registration_);
    // Released by a call, so the next test's portal finds the name free.
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "ReleaseName", g_variant_new("(s)", portalName), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply != nullptr) g_variant_unref(reply);
    g_dbus_node_info_unref(info_);
    g_dbus_connection_close_sync(stranger_, nullptr, nullptr);
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(stranger_);
    g_object_unref(connection_);
  }
  FakePortal(const FakePortal&) = delete;
  FakePortal& operator=(const FakePortal&) = delete;

  // Signals `answer` on the path of the latest AccessCamera call. The tests use it for the silent
  // and ownPath orders, where the answer comes later.
  void respond(guint32 answer) { sendResponse(connection_, lastPath, answer); }

 private:
  // Works out the Request path the client should expect from the caller's unique name and
  // handle_token, replies with a path, and sends the Response before or after that reply as
  // `order` says.
  static void methodCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                         const gchar* method, GVariant* parameters,
                         GDBusMethodInvocation* invocation, gpointer data) {
    auto& portal = *static_cast<FakePortal*>(data);
    ++portal.calls;
    ASSERT_STREQ(method, "AccessCamera");
    GVariant* options = g_variant_get_child_value(parameters, 0);
    const gchar* token = nullptr;
    g_variant_lookup(options, "handle_token", "&s", &token);
    // Where the portal documentation puts the Request object, worked out here
    // by hand rather than with the code under test.
    std::string sending = std::string(sender).substr(1);
    std::replace(sending.begin(), sending.end(), '.', '_');
    std::string path = std::string(portalPath) + "/request/" + sending + "/" + (token ? token : "");
    g_variant_unref(options);
    // A missing token, or one that does not form a valid object path, fails the call with a D-Bus
    // error, so the client gets an error reply instead of waiting for a signal.
    if (token == nullptr || !g_variant_is_object_path(path.c_str())) {
      ADD_FAILURE() << "no usable handle_token";
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                                 "bad token");
      return;
    }
    // ownPath replies with a path the client could not have predicted, so the client has to start
    // listening on whatever handle the reply names.
    if (portal.order == Order::ownPath) path = std::string(portalPath) + "/request/elsewhere/1";
    portal.lastPath = path;

    // The stranger signals "granted" on the expected path before the reply. The case table expects
    // the portal's own later code to decide, so the client must ignore a Response from any other
    // sender.
    if (portal.order == Order::strangerFirst) sendResponse(portal.stranger_, path, 0);
    // The Response is sent before the reply, so the client has to be listening on the expected
    // path before its call returns.
    if (portal.order == Order::respondThenReply) portal.respond(portal.code);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
    // The reply is flushed so that it leaves before the Response sent next in the replyThenRespond
    // and strangerFirst orders.
    g_dbus_connection_flush_sync(portal.connection_, nullptr, nullptr);
    if (portal.order == Order::replyThenRespond || portal.order == Order::strangerFirst)
      portal.respond(portal.code);
  }

  // Reads cameraPresent at each call, so a change between queries shows in the next one.
  static GVariant* getProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar*, GError**, gpointer data) {
    return g_variant_new_boolean(static_cast<FakePortal*>(data)->cameraPresent);
  }

  GDBusConnection* connection_;
  GDBusConnection* stranger_;
  GDBusNodeInfo* info_ = nullptr;
  guint registration_ = 0;
};

// A session bus of the test's own for every test of the suite.
class CameraPortalOnABus : public ::testing::Test {
 protected:
  // One private bus serves the whole suite. g_test_dbus_up points the session bus address at it,
  // so a CameraPortal built without an address connects there. Each test's FakePortal claims the
  // portal name and releases it again.
  static void SetUpTestSuite() {
    bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus_);
  }
  static void TearDownTestSuite() {
    g_test_dbus_down(bus_);
    g_object_unref(bus_);
    bus_ = nullptr;
  }
  static const char* address() { return g_test_dbus_get_bus_address(bus_); }

  // Asks and waits for the answer.
  static std::optional<Answer> ask(CameraPortal& portal) {
    std::optional<Answer> answer;
    portal.accessCamera([&](Answer a) { answer = a; });
    EXPECT_TRUE(spinUntil([&] { return answer.has_value(); })) << "no answer came";
    return answer;
  }

  // `done` is kept apart from `present` because an empty answer is a valid result and cannot mark
  // completion on its own.
  static std::optional<bool> presence(CameraPortal& portal) {
    bool done = false;
    std::optional<bool> present;
    portal.isCameraPresent([&](std::optional<bool> p) {
      present = p;
      done = true;
    });
    EXPECT_TRUE(spinUntil([&] { return done; })) << "no answer came";
    return present;
  }

  static GTestDBus* bus_;
};

GTestDBus* CameraPortalOnABus::bus_ = nullptr;

TEST_F(CameraPortalOnABus, TheUsersAnswerIsPassedOnAndRemembered) {
  using Order = FakePortal::Order;
  struct Case {
    Order order;
    guint32 code;
    Answer answer;
    std::optional<bool> remembered;
    std::size_t logLines;
  };
  // Each row gives the fake's order and code, the answer the caller must get, what remembered()
  // holds afterwards, and how many log lines appear. Only a grant or a denial is remembered. Code
  // 2 leaves nothing remembered and logs one line.
  for (const auto& c : std::vector<Case>{
           {Order::replyThenRespond, 0, Answer::granted, true, 0},
           {Order::replyThenRespond, 1, Answer::denied, false, 0},
           {Order::replyThenRespond, 2, Answer::failed, std::nullopt, 1},
           {Order::respondThenReply, 0, Answer::granted, true, 0},
           {Order::respondThenReply, 1, Answer::denied, false, 0},
           {Order::strangerFirst, 1, Answer::denied, false, 0},
       }) {
    SCOPED_TRACE(::testing::Message()
                 << "order " << static_cast<int>(c.order) << ", code " << c.code);
    // Each row gets a fresh fake, whose destructor releases the portal name before the next row
    // claims it.
    FakePortal fake(address());
    fake.order = c.order;
    fake.code = c.code;
    LogCapture log;
    CameraPortal portal;
    EXPECT_EQ(ask(portal), c.answer);
    EXPECT_EQ(portal.remembered(), c.remembered);
    // Each question makes exactly one AccessCamera call, whichever way reply and signal are
    // ordered.
    EXPECT_EQ(fake.calls, 1);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), c.logLines);
    for (const auto& line : lines) EXPECT_TRUE(line.starts_with("Vellora paper: ")) << line;
  }
}

TEST_F(CameraPortalOnABus, ALaterAnswerReplacesTheRememberedOne) {
  FakePortal fake(address());
  CameraPortal portal;
  fake.code = 0;
  EXPECT_EQ(ask(portal), Answer::granted);
  fake.code = 2;  // a question that ended without an answer decides nothing
  EXPECT_EQ(ask(portal), Answer::failed);
  // The failed answer leaves the earlier grant in place, and the denial that follows replaces it.
  EXPECT_EQ(portal.remembered(), true);
  fake.code = 1;
  EXPECT_EQ(ask(portal), Answer::denied);
  EXPECT_EQ(portal.remembered(), false);
  EXPECT_EQ(fake.calls, 3);
}

// While a question is open, a second accessCamera call joins it instead of calling the portal
// again, and both callbacks receive the one answer.
TEST_F(CameraPortalOnABus, CallersWhileAQuestionIsOpenShareItsAnswer) {
  FakePortal fake(address());
  fake.order = FakePortal::Order::silent;
  CameraPortal portal;
  std::vector<Answer> answers;
  portal.accessCamera([&](Answer a) { answers.push_back(a); });
  portal.accessCamera([&](Answer a) { answers.push_back(a); });
  ASSERT_TRUE(spinUntil([&] { return fake.calls >= 1; }));
  // A round trip to the portal: any second question would have arrived first.
  EXPECT_EQ(presence(portal), true);
  EXPECT_EQ(fake.calls, 1);
  EXPECT_TRUE(answers.empty());

  // A single Response answers both waiting callbacks, in the order they were registered.
  fake.respond(0);
  ASSERT_TRUE(spinUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<Answer>{Answer::granted, Answer::granted}));
}

// The portal names a Request object the client did not predict, and the client must hear the
// answer there.
TEST_F(CameraPortalOnABus, AnOlderPortalIsHeardOnTheObjectItNames) {
  FakePortal fake(address());
  fake.order = FakePortal::Order::ownPath;
  CameraPortal portal;
  std::optional<Answer> answer;
  portal.accessCamera([&](Answer a) { answer = a; });
  ASSERT_TRUE(spinUntil([&] { return fake.calls == 1; }));
  // The first round trip brings the reply that names the object; the second
  // follows the new match rule through the bus, so the rule is in place.
  EXPECT_EQ(presence(portal), true);
  EXPECT_EQ(presence(portal), true);
  EXPECT_FALSE(answer);
  fake.respond(0);
  ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer, Answer::granted);
}

// Destroying a CameraPortal with a question still open drops its callback, so the Response sent
// afterwards never reaches it.
TEST_F(CameraPortalOnABus, APortalDroppedWhileWaitingNeverAnswers) {
  FakePortal fake(address());
  fake.order = FakePortal::Order::silent;
  bool firstAnswered = false;
  auto first = std::make_unique<CameraPortal>();
  first->accessCamera([&](Answer) { firstAnswered = true; });
  ASSERT_TRUE(spinUntil([&] { return fake.calls == 1; }));
  first.reset();
  fake.respond(0);

  // A second portal shares the connection, so its answer comes after the first's.
  fake.order = FakePortal::Order::replyThenRespond;
  CameraPortal second;
  EXPECT_EQ(ask(second), Answer::granted);
  EXPECT_FALSE(firstAnswered);
}

// Nothing owns the portal name here. Asking fails, presence is unknown, and the two calls together
// write exactly one log line.
TEST_F(CameraPortalOnABus, WithoutAPortalNothingIsGrantedAndOneLineSaysWhy) {
  LogCapture log;
  CameraPortal portal;
  EXPECT_EQ(ask(portal), Answer::failed);
  EXPECT_EQ(portal.remembered(), std::nullopt);
  EXPECT_EQ(presence(portal), std::nullopt);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("Vellora paper: ")) << log.lines()[0];
}

// The address leads to no bus. The failure is still delivered later from the loop, never during
// accessCamera itself.
TEST_F(CameraPortalOnABus, WithoutABusNothingIsGrantedAndOneLineSaysWhy) {
  LogCapture log;
  CameraPortal portal(std::string("unix:path=/nonexistent/vellora-test-bus"));
  std::optional<Answer> answer;
  portal.accessCamera([&](Answer a) { answer = a; });
  EXPECT_FALSE(answer) << "answered before the call returned";
  ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer, Answer::failed);
  EXPECT_EQ(portal.remembered(), std::nullopt);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("Vellora paper: ")) << log.lines()[0];
}

// Each presence query reads the property anew, so the change to cameraPresent is seen.
TEST_F(CameraPortalOnABus, ThePortalSaysWhetherItSeesACamera) {
  FakePortal fake(address());
  CameraPortal portal;
  EXPECT_EQ(presence(portal), true);
  fake.cameraPresent = false;
  EXPECT_EQ(presence(portal), false);
}

}  // namespace
}  // namespace vellora
