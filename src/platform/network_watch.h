#pragma once
// The desktop's word on the network (GNetworkMonitor): `back` is emitted when
// the network becomes available after it was not. Main thread only.

#include "core/signal.h"

typedef struct _GNetworkMonitor GNetworkMonitor;

namespace vellora {

class NetworkWatch {
 public:
  NetworkWatch();
  ~NetworkWatch();
  NetworkWatch(const NetworkWatch&) = delete;
  NetworkWatch& operator=(const NetworkWatch&) = delete;

  [[nodiscard]] const Signal<>& back() const { return back_; }

 private:
  static void changed(GNetworkMonitor* monitor, int available, void* self);

  GNetworkMonitor* monitor_;
  bool available_;
  Signal<> back_;
};

}  // namespace vellora
