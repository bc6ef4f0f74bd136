// The desktop shell, when the page runs inside it: messages go out through
// the "vellora" message handler and commands arrive as "vellora:desktop"
// events. In a plain browser nothing is posted and nothing arrives.

export const desktop = window.__VELLORA_DESKTOP__ ?? null;

// Whether the message reached the shell.
export function post(message) {
  if (!window.__VELLORA_DESKTOP__) return false;
  try {
    window.webkit.messageHandlers.vellora.postMessage(message);
    return true;
  } catch (error) {
    console.warn("Vellora: the desktop shell did not take a message", error);
    return false;
  }
}

// Calls `handler(detail)` for every command of the shell.
export function onCommand(handler) {
  window.addEventListener("vellora:desktop", (event) => {
    const detail = event.detail;
    if (detail && typeof detail === "object" && typeof detail.cmd === "string") handler(detail);
  });
}
