#include "bridge/page_guard.h"

namespace vellora::pageGuard {

const std::string& standInScript() {
  static const std::string script = R"JS((() => {
  const dispatch = EventTarget.prototype.dispatchEvent;
  const stringify = JSON.stringify;
  const Custom = CustomEvent;
  const root = document;
  const vellora = Object.freeze({
    postMessage(message) {
      dispatch.call(root, new Custom("vellora:post", { detail: stringify(message) }));
    },
  });
  window.webkit = Object.freeze({ messageHandlers: Object.freeze({ vellora }) });
})();
)JS";
  return script;
}

const std::string& relayScript() {
  // Both listeners use the capture phase. A detail that is not a string, or JSON that does not
  // parse, is dropped, and the href is read in the relay's own world.
  static const std::string script = R"JS((() => {
  const post = (m) => window.webkit.messageHandlers.vellora.postMessage(m);
  document.addEventListener("vellora:post", (event) => {
    if (typeof event.detail !== "string") return;
    let body;
    try { body = JSON.parse(event.detail); } catch { return; }
    post({ href: location.href, body });
  }, true);
  window.addEventListener("click", (event) => {
    const link = event.target instanceof Element ? event.target.closest("a[href], area[href]") : null;
    if (link && link.href) post({ href: location.href, link: link.href });
  }, true);
})();
)JS";
  return script;
}

const std::string& mediaDelegationScript() {
  // Walks frames to a depth of 16, and answers true past that depth or on any thrown error.
  // Same-origin frames are searched inside. Any other frame counts when its allow attribute names
  // camera, microphone or display-capture, in any case, or contains "*".
  static const std::string script = R"JS((() => {
  const media = /\b(camera|microphone|display-capture)\b|\*/i;
  const delegates = (doc, depth) => {
    if (depth > 16) return true;
    for (const frame of doc.querySelectorAll("iframe, frame")) {
      let inner = null;
      try { inner = frame.contentDocument; } catch { inner = null; }
      if (inner && inner.location && inner.location.origin === location.origin) {
        if (delegates(inner, depth + 1)) return true;
      } else if (media.test(frame.getAttribute("allow") || "")) {
        return true;
      }
    }
    return false;
  };
  try { return delegates(document, 0); } catch { return true; }
})())JS";
  return script;
}

namespace {

// The envelope's field `name`, when the document that sent it is own.
const nlohmann::json* fromOwnPage(const nlohmann::json& envelope, const char* name,
                                  const std::function<bool(const Url&)>& isOwnPage) {
  if (!envelope.is_object()) return nullptr;
  const auto href = envelope.find("href");
  const auto field = envelope.find(name);
  // The field may be of any JSON type here; each caller checks for the type it needs.
  if (href == envelope.end() || !href->is_string() || field == envelope.end()) return nullptr;
  const auto page = Url::parse(href->get<std::string>());
  // An href that cannot be parsed is treated like one from a foreign page.
  if (!page || !isOwnPage(*page)) return nullptr;
  return &*field;
}

}  // namespace

std::optional<std::string> clickedLink(const nlohmann::json& envelope,
                                       const std::function<bool(const Url&)>& isOwnPage) {
  const auto* link = fromOwnPage(envelope, "link", isOwnPage);
  // A link field that is not text is dropped, the same as one from a foreign page.
  if (link == nullptr || !link->is_string()) return std::nullopt;
  return link->get<std::string>();
}

const nlohmann::json* openEnvelope(const nlohmann::json& envelope,
                                   const std::function<bool(const Url&)>& isOwnPage) {
  return fromOwnPage(envelope, "body", isOwnPage);
}

}  // namespace vellora::pageGuard
