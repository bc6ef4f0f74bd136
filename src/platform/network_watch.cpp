/*
 * Tracks GNetworkMonitor's availability in available_ and emits back only on a change from
 * unavailable to available; repeated available signals emit nothing.
 */
#include "platform/network_watch.h"

#include <gio/gio.h>

namespace vellora {

NetworkWatch::NetworkWatch()
    : monitor_(G_NETWORK_MONITOR(g_object_ref(g_network_monitor_get_default()))),
      available_(g_network_monitor_get_network_available(monitor_) != FALSE) {
  g_signal_connect(monitor_, "network-changed", G_CALLBACK(&NetworkWatch::changed), this);
}

NetworkWatch::~NetworkWatch() {
  // Disconnected first, because the shared default monitor outlives this object and would
  // otherwise call changed with a dangling pointer.
  g_signal_handlers_disconnect_by_data(monitor_, this);
  g_object_unref(monitor_);
}

void NetworkWatch::changed(GNetworkMonitor*, int available, void* self) {
  auto& watch = *static_cast<NetworkWatch*>(self);
  const bool was = watch.available_;
  watch.available_ = available != FALSE;
  if (watch.available_ && !was) watch.back_.emit();
}

}  // namespace vellora
