// Who is signed in and their workspace, kept under one localStorage key so
// that both survive reloads and are shared by every page and popup.

import { ADA, ownerOf, workspaceFor } from "./seed.js";

const KEY = "vellora-local";

function read() {
  try {
    const data = JSON.parse(localStorage.getItem(KEY));
    return data && typeof data === "object" ? data : null;
  } catch {
    return null;
  }
}

function write(data) {
  localStorage.setItem(KEY, JSON.stringify(data));
}

// What is stored; on first use, Ada signed in with her workspace.
export function load() {
  const stored = read();
  if (stored?.workspace) return stored;
  const first = { user: ADA, workspace: workspaceFor(ADA, Date.now()) };
  write(first);
  return first;
}

export function saveWorkspace(workspace) {
  write({ ...load(), workspace });
}

// Someone else signing in gets their own workspace; the same person gets back
// the one they left.
export function signIn(user) {
  const stored = read();
  const workspace =
    stored?.workspace?.owner === ownerOf(user) ? stored.workspace : workspaceFor(user, Date.now());
  write({ user, workspace });
}

export function signOut() {
  write({ ...load(), user: null });
}

export function signedInUser() {
  return read()?.user ?? null;
}
