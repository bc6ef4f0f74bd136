// The workspace page. Commands from the desktop shell and from the page's own
// buttons go through the same `run`; after each change the workspace is saved,
// drawn again and reported to the shell.

import "./theme.js";
import { createBoard } from "./board.js";
import { createPaperPanel } from "./paper-panel.js";
import { onCommand, post } from "./shell.js";
import { ADA, GUEST } from "./seed.js";
import { load, saveWorkspace, signIn, signOut } from "./store.js";
import { wireTestTools } from "./test-tools.js";
import { courseName, frontPaper, lessonById, MAX_PAPERS, paperTitle, run, snapshot } from "./workspace.js";

const $ = (id) => document.getElementById(id);

function start() {
  let stored = load();
  if (!stored.user) {
    if (!new URLSearchParams(location.search).has("guest")) {
      location.replace("/signin");
      return;
    }
    signIn(GUEST);
    stored = load();
  }
  const user = stored.user;
  let ws = stored.workspace;

  const board = createBoard($("board"), { onStroke: (points) => command({ cmd: "draw", points }) });
  const paperEvent = createPaperPanel();

  function report() {
    post({ type: "state", ...snapshot(ws, user) });
  }

  function command(detail) {
    if (detail.cmd === "paper") return paperEvent(detail);
    if (detail.cmd === "auth") return authenticate(detail.code);
    const result = run(ws, detail, { now: Date.now(), student: user.name ?? "Student" });
    if (result.changed) {
      ws = result.ws;
      saveWorkspace(ws);
      render();
      report();
    }
    for (const effect of result.effects) carryOut(effect);
  }

  function carryOut(effect) {
    switch (effect.kind) {
      case "toast":
        return toast(effect.text);
      case "copy":
        if (!post({ type: "copy", text: effect.text })) {
          navigator.clipboard?.writeText(effect.text).then(() => toast("Transcript copied"), () => {});
        }
        return;
      case "png":
        return board.download();
      case "notes":
        return download(new Blob([effect.text], { type: "text/markdown" }), "notes.md");
      case "signOut":
        signOut();
        post({ type: "leave" });
        return location.assign("/signin");
      case "upgrade":
        $("upgrade-notice").hidden = false;
        return;
    }
  }

  // A browser sign-in finished while this page was open.
  function authenticate(code) {
    if (typeof code !== "string" || code === "") return toast("Sign-in failed: no code was received");
    if (user.email === ADA.email) return toast("You are already signed in");
    signIn(ADA);
    location.assign("/app");
  }

  function render() {
    const front = frontPaper(ws);
    const lesson = lessonById(ws, front.lessonId);
    const state = snapshot(ws, user);

    $("user-name").textContent = user.name ?? "";
    $("user-email").textContent = user.email ?? "";
    const { used, limit } = state.usage;
    $("usage").textContent = limit === undefined ? `${used} lessons` : `${used} of ${limit} lessons used`;
    $("usage").classList.toggle("warning", limit !== undefined && used >= limit);

    renderTabs(front);
    $("paper-title").textContent = paperTitle(ws, front);
    const course = courseName(ws, lesson ? lesson.course : front.course);
    $("paper-subtitle").textContent = lesson
      ? [lesson.topic, course].filter(Boolean).join(" · ")
      : course
        ? `${course}: pick one of its lessons or start a new one`
        : "This paper is blank: open a lesson or start a new one";
    $("paper-view").dataset.blank = String(!lesson);
    $("lesson-live").setAttribute("aria-pressed", String(Boolean(front.live)));
    $("lesson-live").textContent = front.live ? "End live session" : "Go live";
    for (const id of ["lesson-notes", "lesson-copy", "lesson-restart", "lesson-delete"]) $(id).disabled = !lesson;
    board.show(lesson ?? null);
    renderTranscript(lesson);
    renderLessons(state, front);
    renderCourses(state);
  }

  function renderTabs(front) {
    const tabs = $("tabs");
    tabs.replaceChildren(
      ...ws.papers.map((paper) => {
        const tab = element("div", { className: "tab" });
        const select = element("button", {
          id: `tab-${paper.id}`,
          className: "tab-select",
          textContent: paperTitle(ws, paper),
        });
        select.setAttribute("role", "tab");
        select.setAttribute("aria-selected", String(paper.id === front.id));
        select.dataset.paper = paper.id;
        if (paper.live) select.prepend(element("span", { className: "live-dot", title: "Live" }));
        select.addEventListener("click", () => command({ cmd: "activatePaper", id: paper.id }));
        const close = element("button", {
          id: `close-${paper.id}`,
          className: "tab-close",
          textContent: "×",
          title: "Close paper",
        });
        close.setAttribute("aria-label", `Close ${paperTitle(ws, paper)}`);
        close.addEventListener("click", () => command({ cmd: "closePaper", id: paper.id }));
        tab.append(select, close);
        return tab;
      }),
    );
    $("add-paper").disabled = ws.papers.length >= MAX_PAPERS;
  }

  function renderTranscript(lesson) {
    $("transcript").replaceChildren(
      ...(lesson?.transcript ?? []).map((line) =>
        element("li", { className: `line ${line.who}`, textContent: line.text }),
      ),
    );
  }

  function renderLessons(state, front) {
    const groups = new Map();
    for (const lesson of state.lessons) {
      const day = dayLabel(lesson.updatedAt);
      if (!groups.has(day)) groups.set(day, []);
      groups.get(day).push(lesson);
    }
    const names = new Map(ws.courses.map((c) => [c.id, c.name]));
    $("lessons").replaceChildren(
      ...[...groups].map(([day, lessons]) =>
        element("li", { className: "group" }, [
          element("h3", { textContent: day }),
          element(
            "ul",
            {},
            lessons.map((lesson) => {
              const button = element("button", { id: `open-${lesson.id}`, className: "item" }, [
                element("span", { className: "item-title", textContent: lesson.title }),
                element("span", {
                  className: "item-meta",
                  textContent: [lesson.topic, names.get(lesson.course), timeLabel(lesson.updatedAt)]
                    .filter(Boolean)
                    .join(" · "),
                }),
              ]);
              button.dataset.lesson = lesson.id;
              if (lesson.id === front.lessonId) button.setAttribute("aria-current", "true");
              button.addEventListener("click", (event) =>
                command({ cmd: "open", id: lesson.id, newPaper: event.ctrlKey || event.metaKey }),
              );
              return element("li", {}, [button]);
            }),
          ),
        ]),
      ),
    );
    $("lessons-empty").hidden = state.lessons.length > 0;
  }

  function renderCourses(state) {
    $("courses").replaceChildren(
      ...state.courses.map((course) => {
        const button = element("button", { id: `open-${course.id}`, className: "item" }, [
          element("span", { className: "item-title", textContent: course.name }),
          element("span", {
            className: "item-meta",
            textContent: `${plural(course.lessons, "lesson")} · ${plural(course.materials, "material")}`,
          }),
        ]);
        button.dataset.course = course.id;
        button.addEventListener("click", (event) =>
          command({ cmd: "course", id: course.id, newPaper: event.ctrlKey || event.metaKey }),
        );
        return element("li", {}, [button]);
      }),
    );
  }

  const buttons = {
    "new-lesson": { cmd: "new" },
    "add-paper": { cmd: "addPaper" },
    "lesson-live": { cmd: "lesson", action: "live" },
    "lesson-png": { cmd: "lesson", action: "png" },
    "lesson-notes": { cmd: "lesson", action: "notes" },
    "lesson-copy": { cmd: "lesson", action: "copy" },
    "lesson-restart": { cmd: "lesson", action: "restart" },
    "sign-out": { cmd: "signOut" },
    upgrade: { cmd: "orbit" },
  };
  for (const [id, detail] of Object.entries(buttons)) $(id).addEventListener("click", () => command(detail));
  $("lesson-delete").addEventListener("click", () => {
    const id = frontPaper(ws).lessonId;
    if (id) command({ cmd: "delete", id });
  });
  $("new-course-form").addEventListener("submit", (event) => {
    event.preventDefault();
    command({ cmd: "newCourse", name: $("new-course-name").value });
    $("new-course-name").value = "";
  });
  $("upgrade-close").addEventListener("click", () => ($("upgrade-notice").hidden = true));

  wireTestTools();
  $("popup-signin").addEventListener("click", () => window.open("/signin?popup=1", "signin"));
  $("popup-foreign").addEventListener("click", () => window.open("https://example.org/", "_blank"));
  $("script-nav").addEventListener("click", () =>
    location.assign(document.body.dataset.foreignUrl || "https://example.org/"),
  );

  onCommand(command);
  // Another tab or a sign-in popup changed what is stored.
  window.addEventListener("storage", (event) => {
    if (event.key !== "vellora-local") return;
    const latest = load();
    if (!latest.user) return location.assign("/signin");
    if (latest.workspace.owner !== ws.owner) return location.reload();
    ws = latest.workspace;
    render();
    report();
  });
  // Coming back through the history cache is a load as far as the shell knows.
  window.addEventListener("pageshow", (event) => event.persisted && report());

  render();
  report();
}

function toast(text) {
  if (post({ type: "toast", text })) return;
  const box = $("toast");
  box.textContent = text;
  box.hidden = false;
  clearTimeout(toast.timer);
  toast.timer = setTimeout(() => (box.hidden = true), 3000);
}

function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = element("a", { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

function element(tag, properties = {}, children = []) {
  const node = Object.assign(document.createElement(tag), properties);
  node.append(...children);
  return node;
}

function plural(n, word) {
  return `${n} ${word}${n === 1 ? "" : "s"}`;
}

function startOfDay(ms) {
  const d = new Date(ms);
  d.setHours(0, 0, 0, 0);
  return d.getTime();
}

function dayLabel(ms) {
  const days = Math.round((startOfDay(Date.now()) - startOfDay(ms)) / 86_400_000);
  if (days <= 0) return "Today";
  if (days === 1) return "Yesterday";
  if (days < 7) return new Date(ms).toLocaleDateString(undefined, { weekday: "long" });
  return new Date(ms).toLocaleDateString(undefined, { day: "numeric", month: "long" });
}

function timeLabel(ms) {
  return new Date(ms).toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit" });
}

start();
