/*
 * Serves cameras through GStreamer. A device monitor lists Video/Source devices, plus an optional
 * virtual camera built from a pipeline description. configure, start and stop are each posted to
 * session_, where the single pipeline is rebuilt or driven. The appsink callback hands each frame
 * to the handler as a BGRA Mat over a mapped buffer, which the frame keeps alive. Pipeline bus
 * messages are watched on the main context and turned into faults through report, and a session
 * counter ensures that only the current session's first fault reaches the fault handler. Inside
 * Flatpak, permission goes through CameraPortal; elsewhere it is always granted.
 */
#include "platform/gst_camera_service.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include "camera/paper_state.h"
#include "core/log.h"
#include "platform/camera_caps.h"
#include "platform/camera_pipeline.h"
#include "platform/privacy_settings.h"

namespace vellora {
namespace {

// Takes ownership of a GLib string and frees it; null gives an empty string.
std::string text(gchar* owned) {
  std::string value = owned ? owned : "";
  g_free(owned);
  return value;
}

// A device's stable id: its node or serial from the properties, else its name.
std::string idOf(GstDevice* device) {
  std::string id;
  if (GstStructure* props = gst_device_get_properties(device)) {
    // The first of these keys that is present wins; a device with none of them falls back to its
    // display name.
    for (const char* key :
         {"device.path", "api.v4l2.path", "object.path", "node.name", "object.serial"}) {
      if (const gchar* value = gst_structure_get_string(props, key)) {
        id = value;
        break;
      }
    }
    gst_structure_free(props);
  }
  return id.empty() ? text(gst_device_get_display_name(device)) : id;
}

// What a device is asked for: its best picture.
std::optional<CameraMode> modeOf(GstDevice* device) {
  // The caps may be null; they are passed to bestMode as they are and unreffed only when present.
  GstCaps* caps = gst_device_get_caps(device);
  auto mode = bestMode(caps);
  if (caps != nullptr) gst_caps_unref(caps);
  return mode;
}

CameraDevice describe(std::string id, std::string name, const std::optional<CameraMode>& mode) {
  CameraDevice device;
  device.id = std::move(id);
  device.name = std::move(name);
  device.deskView = namesDeskView(device.name);
  if (mode) {
    device.width = mode->width;
    device.height = mode->height;
    device.picture = mode->description();
  }
  return device;
}

// A mapped buffer that lives as long as the frames made over it.
struct MappedSample {
  // Unmapping before the sample goes keeps the buffer mapped for as long as any frame holds this
  // object as its keeper.
  MappedSample(GstSample* s, GstBuffer* b, const GstMapInfo& m) : sample(s), buffer(b), map(m) {}
  MappedSample(const MappedSample&) = delete;
  MappedSample& operator=(const MappedSample&) = delete;
  GstSample* sample;
  GstBuffer* buffer;
  GstMapInfo map;
  ~MappedSample() {
    gst_buffer_unmap(buffer, &map);
    gst_sample_unref(sample);
  }
};

}  // namespace

// State reached from the streaming thread, the session thread and main-context callbacks; the
// appsink, bus watches and pending reports each hold a copy of the pointer, so it can outlive the
// service.
struct GstCameraService::Shared {
  std::mutex mutex;
  std::function<void(FramePtr)> handler;
  // Shared with each pipeline that cameraPipeline builds, so setLeastFrameGap changes it in place,
  // without a rebuild.
  std::shared_ptr<FrameGap> leastGap = std::make_shared<FrameGap>(0);
  // Each start is a new session; what an older one reports is not heard.
  std::atomic<std::uint64_t> session{0};
  // Set by the first frame; it decides whether a later error counts as stopped or couldNotStart.
  std::atomic<bool> picturesSeen{false};
  std::uint64_t reported = 0;           // main thread: the last session that reported a fault
  // Cleared in the destructor, so reports that arrive afterwards do nothing.
  GstCameraService* service = nullptr;  // main thread; nothing once it is gone
};

namespace {

// A bus watch's view of the service: which session it belongs to.
struct BusWatch {
  std::shared_ptr<GstCameraService::Shared> shared;
  // The session number at the moment the watch was added.
  std::uint64_t session;
};

}  // namespace

std::optional<GstCameraService::Virtual> GstCameraService::virtualFromEnvironment() {
  // Split at the first '=': "Lab=videotestsrc ! video/x-raw" gives name "Lab" and the rest as the
  // pipeline; no '=', or an empty name, gives nothing.
  const char* value = std::getenv("VELLORA_VIRTUAL_CAMERA");
  if (value == nullptr) return std::nullopt;
  const std::string setting = value;
  const auto equals = setting.find('=');
  if (equals == std::string::npos || equals == 0) return std::nullopt;
  return Virtual{setting.substr(0, equals), setting.substr(equals + 1)};
}

GstCameraService::GstCameraService(std::optional<Virtual> virtualCamera)
    : virtual_(std::move(virtualCamera)), shared_(std::make_shared<Shared>()) {
  shared_->service = this;
  // Outside Flatpak there is no portal, and permission() always answers granted.
  if (std::filesystem::exists("/.flatpak-info")) portal_ = std::make_unique<CameraPortal>();
  gst_init(nullptr, nullptr);
  monitor_ = gst_device_monitor_new();
  gst_device_monitor_add_filter(monitor_, "Video/Source", nullptr);
  GstBus* bus = gst_device_monitor_get_bus(monitor_);
  // Runs on the default main context; the destructor removes it through monitorWatch_.
  monitorWatch_ = gst_bus_add_watch(bus, &GstCameraService::monitorMessage, this);
  gst_object_unref(bus);
  if (!gst_device_monitor_start(monitor_)) log::paper("no camera monitor could start");
}

GstCameraService::~GstCameraService() {
  // Let the session thread finish with the pipeline before the monitor goes.
  std::promise<void> drained;
  // With an empty id, rebuild only tears down, returning before it touches monitor_.
  session_.post([this, &drained] {
    rebuild("");
    drained.set_value();
  });
  drained.get_future().wait();
  // Done after the drain, so fault reports still queued on the main context are dropped instead of
  // reaching a destroyed service.
  shared_->service = nullptr;
  if (monitorWatch_ != 0) g_source_remove(monitorWatch_);
  gst_device_monitor_stop(monitor_);
  gst_object_unref(monitor_);
}

std::vector<CameraDevice> GstCameraService::devices() {
  std::vector<CameraDevice> found;
  // Returns a new list that holds a reference on each device; both are freed below.
  GList* list = gst_device_monitor_get_devices(monitor_);
  for (GList* item = list; item != nullptr; item = item->next) {
    auto* device = GST_DEVICE(item->data);
    found.push_back(
        describe(idOf(device), text(gst_device_get_display_name(device)), modeOf(device)));
  }
  g_list_free_full(list, gst_object_unref);
  // Listed last with id virtualPrefix + name, which is how rebuild tells it from real devices.
  if (virtual_) {
    found.push_back(
        describe(virtualPrefix + virtual_->name, virtual_->name, modeAtEndOf(virtual_->pipeline)));
  }
  return found;
}

std::optional<std::string> GstCameraService::defaultDevice() {
  // GStreamer lists the desktop's default source first.
  auto all = devices();
  if (all.empty()) return std::nullopt;
  return all.front().id;
}

void GstCameraService::setDevicesChanged(std::function<void()> changed) {
  devicesChanged_ = std::move(changed);
}

gboolean GstCameraService::monitorMessage(GstBus*, GstMessage* message, gpointer self) {
  auto& service = *static_cast<GstCameraService*>(self);
  const auto type = GST_MESSAGE_TYPE(message);
  // Every monitor message lands here; only additions and removals notify, and returning CONTINUE
  // keeps the watch.
  if ((type == GST_MESSAGE_DEVICE_ADDED || type == GST_MESSAGE_DEVICE_REMOVED) &&
      service.devicesChanged_) {
    service.devicesChanged_();
  }
  return G_SOURCE_CONTINUE;
}

CameraPermission GstCameraService::permission() {
  if (!portal_) return CameraPermission::granted;
  const auto verdict = portal_->remembered();
  // No verdict yet, or only failed requests, gives notDetermined.
  if (!verdict) return CameraPermission::notDetermined;
  return *verdict ? CameraPermission::granted : CameraPermission::denied;
}

void GstCameraService::requestPermission(std::function<void(bool granted)> answer) {
  if (portal_) {
    // failed and denied both become false.
    portal_->accessCamera([answer = std::move(answer)](CameraPortal::Answer verdict) {
      answer(verdict == CameraPortal::Answer::granted);
    });
    return;
  }
  // Nothing to ask; still answer after the call returns, as the portal does.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) {
        (*static_cast<std::function<void(bool)>*>(data))(true);
        return G_SOURCE_REMOVE;
      },
      new std::function<void(bool)>(std::move(answer)),
      [](gpointer data) { delete static_cast<std::function<void(bool)>*>(data); });
}

void GstCameraService::openPrivacySettings() { openCameraPrivacySettings(); }

std::optional<std::string> GstCameraService::presentDeskViewSetUp() {
  // Always answers with a reason: no set-up is presented on this system.
  return "no Desk View set-up on this system";
}

void GstCameraService::setFrameHandler(std::function<void(FramePtr)> handler) {
  std::lock_guard lock(shared_->mutex);
  shared_->handler = std::move(handler);
}

// Stored as nanoseconds: 0.5 s becomes 500000000.
void GstCameraService::setLeastFrameGap(Seconds gap) {
  *shared_->leastGap = std::chrono::duration_cast<std::chrono::nanoseconds>(gap).count();
}

void GstCameraService::setFaultHandler(FaultHandler handler) { faultHandler_ = std::move(handler); }

// A resource error with code BUSY is busy whether or not pictures came; any other error is stopped
// if a frame had arrived, else couldNotStart.
CameraFault GstCameraService::faultOf(GQuark domain, int code, bool picturesSeen) {
  if (domain == GST_RESOURCE_ERROR && code == GST_RESOURCE_ERROR_BUSY) return CameraFault::busy;
  return picturesSeen ? CameraFault::stopped : CameraFault::couldNotStart;
}

void GstCameraService::configure(const std::string& deviceId) {
  // The id is copied into the task, which runs later on the session thread.
  session_.post([this, deviceId] { rebuild(deviceId); });
}

void GstCameraService::start() {
  session_.post([this] {
    // Taking a new number first makes faults from the previous run's watch and reports fall
    // silent.
    ++shared_->session;
    shared_->picturesSeen = false;
    if (pipeline_ == nullptr) {
      // Nothing to start: the device could not be made into a pipeline.
      report(shared_, shared_->session, CameraFault::couldNotStart, "no pipeline could be made");
      return;
    }
    // A fresh watch tagged with this session replaces the old one.
    watchBus();
    // The delay leaves room for a bus error to report first; since a session reports once, this
    // later report is then dropped.
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
      // The bus says why, first; this is for a failure it said nothing of.
      report(shared_, shared_->session, CameraFault::couldNotStart, "it would not play",
             fallbackDelay);
    }
  });
}

void GstCameraService::stop() {
  session_.post([this] {
    ++shared_->session;  // what the stopping pipeline says next is not a fault
    // Back to ready: the device is released, the pipeline kept for a restart.
    if (pipeline_ != nullptr) gst_element_set_state(pipeline_, GST_STATE_NULL);
  });
}

// Reports `fault` of `session` on the main thread, once a session, after
// anything the bus already holds (and, `delay` ms later, whatever it says
// meanwhile).
void GstCameraService::report(const std::shared_ptr<Shared>& shared, std::uint64_t session,
                              CameraFault fault, std::string detail, guint delay) {
  struct Report {
    // Holds Shared so the check below still has something to read after the service is gone.
    std::shared_ptr<Shared> shared;
    std::uint64_t session;
    CameraFault fault;
    std::string detail;
  };
  // G_PRIORITY_DEFAULT_IDLE is lower than the bus watch's G_PRIORITY_DEFAULT, so bus messages
  // already waiting are dispatched before this fires.
  g_timeout_add_full(
      G_PRIORITY_DEFAULT_IDLE, delay,
      [](gpointer data) {
        const auto& r = *static_cast<Report*>(data);
        GstCameraService* service = r.shared->service;
        // Dropped when the service is gone, when a later start or stop has moved the session on,
        // or when this session has already reported.
        if (service == nullptr || r.session != r.shared->session ||
            r.shared->reported == r.session) {
          return G_SOURCE_REMOVE;
        }
        // Marking the session means a second message of the same run, such as an EOS after an
        // error, reports nothing.
        r.shared->reported = r.session;
        if (service->faultHandler_) service->faultHandler_(r.fault, r.detail);
        return G_SOURCE_REMOVE;
      },
      new Report{shared, session, fault, std::move(detail)},
      [](gpointer data) { delete static_cast<Report*>(data); });
}

void GstCameraService::watchBus() {
  // A GStreamer bus takes one watch at a time, so any earlier one is removed first.
  if (watchedBus_ != nullptr) {
    gst_bus_remove_watch(watchedBus_);
    gst_object_unref(watchedBus_);
  }
  watchedBus_ = gst_element_get_bus(pipeline_);
  // The watch runs on the main context: the session thread has none of its own.
  gst_bus_add_watch_full(watchedBus_, G_PRIORITY_DEFAULT, &GstCameraService::busMessage,
                         new BusWatch{shared_, shared_->session},
                         [](gpointer data) { delete static_cast<BusWatch*>(data); });
}

gboolean GstCameraService::busMessage(GstBus*, GstMessage* message, gpointer data) {
  // The session in the watch was fixed when the watch was added, so messages from an older run
  // carry an old number and report discards them.
  const auto& watch = *static_cast<BusWatch*>(data);
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
      GError* error = nullptr;
      gchar* debug = nullptr;
      gst_message_parse_error(message, &error, &debug);
      const CameraFault fault =
          faultOf(error->domain, error->code, watch.shared->picturesSeen.load());
      // Only the error's message reaches the handler; the debug string is freed unused.
      report(watch.shared, watch.session, fault, error->message);
      g_error_free(error);
      g_free(debug);
      break;
    }
    case GST_MESSAGE_EOS:
      // A camera's stream does not end while it is wanted.
      report(watch.shared, watch.session, CameraFault::stopped, "its stream ended");
      break;
    default:
      break;
  }
  return G_SOURCE_CONTINUE;
}

void GstCameraService::rebuild(const std::string& deviceId) {
  // The watch goes before the pipeline is set to NULL, so messages from its shutdown are not taken
  // for faults.
  if (watchedBus_ != nullptr) {
    gst_bus_remove_watch(watchedBus_);
    gst_object_unref(watchedBus_);
    watchedBus_ = nullptr;
  }
  if (pipeline_ != nullptr) {
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
  }
  // An empty id only tears down, which is what the destructor relies on.
  if (deviceId.empty()) return;

  GstElement* source = nullptr;
  std::optional<CameraMode> mode;
  std::string name = deviceId;
  GError* error = nullptr;
  const bool isVirtual = virtual_ && deviceId == virtualPrefix + virtual_->name;
  if (isVirtual) {
    // A trailing element lets the description end in plain caps.
    const std::string description = virtual_->pipeline + " ! identity";
    // TRUE ghosts the unlinked pads, so the bin gets the source pad the pipeline links to.
    source = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
    mode = modeAtEndOf(virtual_->pipeline);
    name = virtual_->name;
  } else {
    GList* list = gst_device_monitor_get_devices(monitor_);
    // Stops at the first device whose id matches; when two devices share an id, the first one is
    // used.
    for (GList* item = list; item != nullptr && source == nullptr; item = item->next) {
      auto* device = GST_DEVICE(item->data);
      if (idOf(device) != deviceId) continue;
      source = gst_device_create_element(device, nullptr);
      mode = modeOf(device);
      name = text(gst_device_get_display_name(device));
    }
    g_list_free_full(list, gst_object_unref);
  }
  // A missing device or a failed parse leaves pipeline_ null, so the next start reports
  // couldNotStart.
  if (source == nullptr) {
    log::paper("camera " + deviceId + " didn't open" +
               (error ? std::string(": ") + error->message : ""));
    if (error != nullptr) g_error_free(error);
    return;
  }
  if (error != nullptr) g_error_free(error);  // a warning; the bin was made

  // A virtual camera is left as described: its caps come from its own description.
  if (!isVirtual && mode) {
    // Hold the device to the chosen picture, so the frames have the shape
    // and rate the paper camera expects.
    GstElement* bin = gst_bin_new(nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstCaps* fixed = mode->caps();
    g_object_set(filter, "caps", fixed, nullptr);
    gst_caps_unref(fixed);
    gst_bin_add_many(GST_BIN(bin), source, filter, nullptr);
    // The bin's ghost "src" pad exposes the capsfilter's output, so the rest of the pipeline sees
    // only the fixed picture.
    gst_element_link(source, filter);
    GstPad* out = gst_element_get_static_pad(filter, "src");
    gst_element_add_pad(bin, gst_ghost_pad_new("src", out));
    gst_object_unref(out);
    source = bin;
  }
  auto built = cameraPipeline(source, mode, name, shared_->leastGap);
  // When nothing is built, pipeline_ stays null, and start reports couldNotStart.
  if (!built) return;
  pipeline_ = built->pipeline;
  GstElement* sink = built->appsink;

  GstAppSinkCallbacks callbacks{};
  // Runs on a GStreamer streaming thread, not the main one, so it reaches Shared only through the
  // mutex and atomics.
  callbacks.new_sample = [](GstAppSink* appsink, gpointer data) -> GstFlowReturn {
    auto& shared = *static_cast<std::shared_ptr<Shared>*>(data);
    GstSample* sample = gst_app_sink_pull_sample(appsink);
    // Every failure returns OK, so one bad sample does not stop the stream.
    if (sample == nullptr) return GST_FLOW_OK;
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (buffer == nullptr || !gst_video_info_from_caps(&info, gst_sample_get_caps(sample))) {
      gst_sample_unref(sample);
      return GST_FLOW_OK;
    }
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      gst_sample_unref(sample);
      return GST_FLOW_OK;
    }
    auto mapped = std::make_shared<MappedSample>(sample, buffer, map);
    auto frame = std::make_shared<Frame>();
    // Wraps the mapped memory without copying it; CV_8UC4 takes four bytes a pixel, and the plane
    // stride covers any row padding.
    frame->bgra =
        cv::Mat(GST_VIDEO_INFO_HEIGHT(&info), GST_VIDEO_INFO_WIDTH(&info), CV_8UC4,
                mapped->map.data, static_cast<std::size_t>(GST_VIDEO_INFO_PLANE_STRIDE(&info, 0)));
    // The keeper keeps the buffer mapped for as long as anything holds the frame.
    frame->keeper = mapped;
    // Set before the handler runs, so an error that follows counts as stopped.
    shared->picturesSeen = true;
    std::function<void(FramePtr)> handler;
    {
      std::lock_guard lock(shared->mutex);
      // Copied under the lock and called outside it, so the handler may call setFrameHandler
      // without deadlocking.
      handler = shared->handler;
    }
    try {
      if (handler) handler(std::move(frame));
    } catch (const std::exception& e) {
      // The frame is lost; the stream, and the application, go on.
      log::paper(std::string("a camera frame failed: ") + e.what());
    }
    return GST_FLOW_OK;
  };
  // The user data is a heap copy of shared_, freed by this destroy notify when the callbacks are
  // replaced or the sink goes.
  gst_app_sink_set_callbacks(
      GST_APP_SINK(sink), &callbacks, new std::shared_ptr<Shared>(shared_),
      [](gpointer data) { delete static_cast<std::shared_ptr<Shared>*>(data); });
}

}  // namespace vellora
