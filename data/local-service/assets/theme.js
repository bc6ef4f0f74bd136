// Light or dark: the student's choice, or the system's when there is none.
// The page only sets data-theme on <html>; the desktop shell watches it.
// Importing this module applies the theme and wires any #theme-switch.

const KEY = "vellora-theme";
const systemDark = window.matchMedia("(prefers-color-scheme: dark)");

// "light", "dark" or "system".
export function themeChoice() {
  const stored = localStorage.getItem(KEY);
  return stored === "light" || stored === "dark" ? stored : "system";
}

export function setThemeChoice(choice) {
  if (choice === "light" || choice === "dark") localStorage.setItem(KEY, choice);
  else localStorage.removeItem(KEY);
  applyTheme();
}

export function currentTheme() {
  const choice = themeChoice();
  if (choice !== "system") return choice;
  return systemDark.matches ? "dark" : "light";
}

function applyTheme() {
  const theme = currentTheme();
  const root = document.documentElement;
  root.dataset.theme = theme;
  // The landing page reports its own attribute to the shell.
  if (document.querySelector("[data-landing]")) root.dataset.landingTheme = theme;
  const button = document.getElementById("theme-switch");
  if (button) {
    const other = theme === "dark" ? "light" : "dark";
    button.setAttribute("aria-label", `Switch to ${other} theme`);
    button.title = `Switch to ${other} theme`;
    button.dataset.theme = theme;
  }
  window.dispatchEvent(new CustomEvent("vellora:theme", { detail: { theme } }));
}

applyTheme();
systemDark.addEventListener("change", applyTheme);
window.addEventListener("storage", (event) => {
  if (event.key === KEY || event.key === null) applyTheme();
});
document.getElementById("theme-switch")?.addEventListener("click", () => {
  setThemeChoice(currentTheme() === "dark" ? "light" : "dark");
});
