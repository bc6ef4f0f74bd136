// In the desktop app the paper camera and links panels are folded away under
// "Test tools" at the bottom of the lesson; the stylesheet shows them while
// the toggle is expanded. In a browser the toggle is not shown at all.

export function wireTestTools() {
  const toggle = document.getElementById("test-tools");
  toggle.addEventListener("click", () => {
    const open = toggle.getAttribute("aria-expanded") !== "true";
    toggle.setAttribute("aria-expanded", String(open));
    if (open) document.getElementById("paper-panel").scrollIntoView({ behavior: "smooth", block: "nearest" });
  });
}
