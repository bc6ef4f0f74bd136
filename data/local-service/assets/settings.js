// The settings page: theme, account, version and the update check.

import { setThemeChoice, themeChoice } from "./theme.js";
import { desktop, post } from "./shell.js";
import { signedInUser } from "./store.js";

const $ = (id) => document.getElementById(id);

const showChoice = () => ($(`theme-${themeChoice()}`).checked = true);
showChoice();
// The switch in the header makes a choice too.
window.addEventListener("vellora:theme", showChoice);
$("theme-choice").addEventListener("change", (event) => setThemeChoice(event.target.value));

const user = signedInUser();
$("account-summary").textContent = user
  ? `Signed in as ${user.name}${user.email ? ` (${user.email})` : ""}.`
  : "Not signed in.";

$("app-version").textContent = desktop
  ? `Vellora for Linux ${desktop.app} (build ${desktop.build})`
  : "Vellora in your browser";

$("check-updates").addEventListener("click", (event) => {
  event.preventDefault();
  const status = $("update-status");
  status.textContent = post({ type: "update" })
    ? "Checking for updates…"
    : "Updates come with the desktop app.";
  status.hidden = false;
});
