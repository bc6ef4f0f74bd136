#pragma once
// Asks the user whether a page may use the camera and microphone.

#include <webkit/webkit.h>

#include <string>

namespace vellora {

// Answers `request` once the user has chosen; denies when the dialog is dismissed.
void askForMediaPermission(WebKitWebView* view, WebKitPermissionRequest* request,
                           const std::string& host);

}  // namespace vellora
