/*
 * Builds the boot script as a single string. It opens a window.__VELLORA_DESKTOP__ object literal
 * filled from AppInfo, and then appends fixedPart. That fixed part closes the literal, marks the
 * document, and reports theme changes through the vellora message handler.
 */
#include "bridge/boot_script.h"

namespace vellora {
namespace {

// The text starts with " };" because it closes the object literal that bootScript opens, so the
// two must change together.
constexpr const char* fixedPart = R"JS( };
document.documentElement.dataset.desktop = "";
(() => {
  const post = (m) => window.webkit.messageHandlers.vellora.postMessage(m);
  let last = null;
  const report = () => {
    const el = document.documentElement;
    const theme = document.querySelector("[data-landing]") ? el.dataset.landingTheme : el.dataset.theme;
    if (theme && theme !== last) { last = theme; post({ type: "theme", theme }); }
  };
  new MutationObserver(report).observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme", "data-landing-theme"] });
  document.addEventListener("DOMContentLoaded", () => {
    const style = document.createElement("style");
    style.textContent = "html, body { overscroll-behavior: none; }";
    document.head.appendChild(style);
    report();
  });
})();
)JS";

}  // namespace

std::string bootScript(const AppInfo& info) {
  std::string script =
      "window.__VELLORA_DESKTOP__ = { version: 1, paper: true, courses: true, app: \"";
  script += info.version;
  script += "\", build: " + std::to_string(info.build);
  script += ", signIn: ";
  // With version "1.2", build 7 and no link scheme, the first line reads app: "1.2", build: 7,
  // signIn: null }; a scheme is written as a quoted string.
  script += info.linkScheme ? "\"" + *info.linkScheme + "\"" : "null";
  script += fixedPart;
  return script;
}

}  // namespace vellora
