// The sign-in page: Ada in one click, or, inside the desktop app, sign-in in
// the user's browser, which the shell completes with an "auth" command. In a
// popup, signing in closes the popup and sends its opener to the workspace.

import "./theme.js";
import { desktop, onCommand, post } from "./shell.js";
import { ADA } from "./seed.js";
import { signIn } from "./store.js";

const $ = (id) => document.getElementById(id);
const inPopup = Boolean(window.opener) || new URLSearchParams(location.search).get("popup") === "1";

function finish(user) {
  signIn(user);
  if (!inPopup) return location.assign("/app");
  try {
    if (window.opener && window.opener.location.origin === location.origin) {
      window.opener.location.assign("/app");
    }
  } catch {
    // An opener on another site: nothing to tell it.
  }
  window.close();
  // A window the page did not open itself cannot close; go on in it instead.
  setTimeout(() => location.assign("/app"), 300);
}

function showError(text) {
  $("signin-waiting").hidden = true;
  $("signin-error").textContent = text;
  $("signin-error").hidden = false;
}

$("signin-ada").addEventListener("click", () => finish(ADA));

if (desktop?.signIn) {
  $("signin-browser-group").hidden = false;
  $("signin-browser").addEventListener("click", () => {
    $("signin-error").hidden = true;
    if (post({ type: "auth", action: "browser", url: `${location.origin}/signin` })) {
      $("signin-waiting").hidden = false;
    }
  });
}

onCommand((detail) => {
  if (detail.cmd !== "auth") return;
  if (typeof detail.code === "string" && detail.code !== "") finish(ADA);
  else showError("Sign-in did not finish: no code came back from the browser. Please try again.");
});
