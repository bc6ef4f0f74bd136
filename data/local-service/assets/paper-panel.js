// The paper panel: asks the desktop shell's camera to open, close, pin and
// take photos of the student's sheet, and shows what the camera reports back.

import { desktop, post } from "./shell.js";

export const PAGE_FLAGS = ["found", "steady", "hand", "changed", "touched", "newPage", "cutOff", "dark", "glare"];
const PHOTO_FLAGS = ["hand", "cutOff", "dark", "glare"];

// Photo ids keep counting across reloads of the page.
function nextCaptureId() {
  const n = Number(sessionStorage.getItem("vellora-capture") ?? 0) + 1;
  sessionStorage.setItem("vellora-capture", String(n));
  return `capture-${n}`;
}

export function createPaperPanel() {
  const $ = (id) => document.getElementById(id);
  const panel = $("paper-panel");
  let pinned = false;

  const paper = (action, extra = {}) => {
    if (!post({ type: "paper", action, ...extra })) $("paper-note").hidden = false;
  };
  const capture = (extra = {}) => paper("capture", { id: nextCaptureId(), ...extra });

  $("paper-open").addEventListener("click", () => paper("open"));
  $("paper-close").addEventListener("click", () => paper("close"));
  $("paper-capture").addEventListener("click", () => capture());
  $("paper-capture-fresh").addEventListener("click", () => capture({ fresh: true }));
  $("paper-pin").addEventListener("click", () => {
    pinned = !pinned;
    $("paper-pin").setAttribute("aria-pressed", String(pinned));
    paper("pin", { on: pinned });
  });

  const chips = $("paper-flags");
  for (const flag of PAGE_FLAGS) {
    const chip = document.createElement("li");
    chip.id = `flag-${flag}`;
    chip.className = "chip";
    chip.dataset.flag = flag;
    chip.textContent = flag;
    chips.append(chip);
  }
  $("paper-note").hidden = Boolean(desktop?.paper);

  const events = {
    state({ label, open, paused }) {
      panel.dataset.open = String(Boolean(open));
      panel.dataset.paused = String(Boolean(paused));
      const parts = [label || "Camera", open ? "open" : "closed", ...(paused ? ["paused"] : [])];
      $("paper-state").textContent = parts.join(" · ");
    },
    page(detail) {
      const flags = detail.flags && typeof detail.flags === "object" ? detail.flags : detail;
      for (const flag of PAGE_FLAGS) $(`flag-${flag}`).classList.toggle("on", Boolean(flags[flag]));
    },
    capture(detail) {
      if (typeof detail.image === "string" && detail.image) {
        $("paper-photo").src = `data:${detail.mediaType || "image/jpeg"};base64,${detail.image}`;
        $("paper-photo").hidden = false;
      }
      const facts = [];
      if (detail.width && detail.height) facts.push(`${detail.width} × ${detail.height}`);
      if (detail.page !== undefined) facts.push(`page ${detail.page}`);
      if (typeof detail.age === "number") facts.push(`${(detail.age / 1000).toFixed(1)} s old`);
      const seen = PHOTO_FLAGS.filter((f) => detail[f]);
      facts.push(seen.length ? seen.join(", ") : "clear");
      $("paper-photo-info").textContent = facts.join(" · ");
      $("paper-photo-info").dataset.photo = String(detail.photo ?? "");
      $("paper-error").hidden = true;
      if (Number.isInteger(detail.photo)) paper("seen", { photo: detail.photo });
    },
    error({ message }) {
      $("paper-error").textContent = message || "The camera reported an error";
      $("paper-error").hidden = false;
    },
    check() {
      capture();
    },
  };

  // Handles the detail of one "paper" command.
  return (detail) => {
    if (Object.hasOwn(events, detail.event)) events[detail.event](detail);
  };
}
