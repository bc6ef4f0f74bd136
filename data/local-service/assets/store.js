// Who is signed in and their workspace, kept under one localStorage key so
// that both survive reloads and are shared by every page and popup.

import { ADA, ownerOf, SEED, workspaceFor } from "./seed.js";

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

// Whether a stored workspace was seeded by these pages as they are now.
function current(workspace) {
  return workspace?.seed === SEED;
}

// What is stored; on first use, Ada signed in with her workspace. A workspace
// seeded by an older version of the pages is seeded again for whoever is
// signed in (Ada's when nobody is).
export function load() {
  const stored = read();
  if (current(stored?.workspace)) return stored;
  const user = stored?.workspace ? (stored.user ?? null) : ADA;
  const fresh = { user, workspace: workspaceFor(user ?? ADA, Date.now()) };
  write(fresh);
  return fresh;
}

export function saveWorkspace(workspace) {
  write({ ...load(), workspace });
}

// Someone else signing in gets their own workspace; the same person gets back
// the one they left.
export function signIn(user) {
  const stored = read();
  const workspace =
    current(stored?.workspace) && stored.workspace.owner === ownerOf(user)
      ? stored.workspace
      : workspaceFor(user, Date.now());
  write({ user, workspace });
}

export function signOut() {
  write({ ...load(), user: null });
}

export function signedInUser() {
  return read()?.user ?? null;
}
