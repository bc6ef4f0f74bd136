// Checks the workspace logic of the local service's pages with node alone:
//   node tools/local_service/workspace_test.mjs
// What the desktop shell reads must keep its shape after any command, and
// each command must do what the shell's menus expect of it.

import assert from "node:assert/strict";
import { beforeEach, describe, test } from "node:test";

import { ADA, GUEST, SEED, workspaceFor } from "../../data/local-service/assets/seed.js";
import { load, signIn, signOut } from "../../data/local-service/assets/store.js";
import { frontPaper, MAX_PAPERS, run, snapshot } from "../../data/local-service/assets/workspace.js";

const NOW = Date.UTC(2026, 2, 12, 15, 30);
const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

function apply(ws, ...details) {
  let effects = [];
  for (const detail of details) {
    const result = run(ws, detail, { now: NOW, student: "Ada Lovelace" });
    ws = result.ws;
    effects = result.effects;
  }
  return { ws, effects, state: snapshot(ws, ADA) };
}

const ada = () => workspaceFor(ADA, NOW);
const front = (state) => state.papers.find((p) => p.id === state.active);
const lessonIn = (state, id) => state.lessons.find((l) => l.id === id);
const count = (state, course) => state.courses.find((c) => c.id === course).lessons;

// The lessons panel's day groups, as the shell draws them: by the start of
// the current day in local time.
function dayGroup(updatedAt, now) {
  const startOfToday = new Date(now).setHours(0, 0, 0, 0);
  if (updatedAt >= startOfToday) return "Today";
  if (updatedAt >= startOfToday - DAY) return "Yesterday";
  if (updatedAt >= startOfToday - 7 * DAY) return "Previous 7 days";
  return "Older";
}

function groupsOf(state, now) {
  const groups = {};
  for (const l of state.lessons) (groups[dayGroup(l.updatedAt, now)] ??= []).push(l.id);
  return groups;
}

// The shape the shell's decoder accepts, and the rules that tie the keys together.
function assertReadable(state) {
  const isInt = Number.isInteger;
  for (const l of state.lessons) {
    assert.equal(typeof l.id, "string");
    assert.equal(typeof l.title, "string");
    assert.equal(typeof l.topic, "string");
    assert.equal(typeof l.updatedAt, "number");
    if ("course" in l) {
      assert.notEqual(l.course, "none", `course of ${l.id}`);
      assert.ok(state.courses.some((c) => c.id === l.course), `course of ${l.id}`);
    }
  }
  // "none" stands for the lessons in no course, listed first and only once.
  assert.deepEqual(state.courses[0], {
    id: "none",
    name: "No course",
    materials: 0,
    lessons: state.lessons.filter((l) => !("course" in l)).length,
  });
  for (const c of state.courses.slice(1)) {
    assert.notEqual(c.id, "none");
    assert.ok(isInt(c.materials) && isInt(c.lessons), `counts of ${c.id}`);
    assert.equal(c.lessons, state.lessons.filter((l) => l.course === c.id).length, `lessons of ${c.id}`);
  }
  assert.ok(state.papers.length >= 1 && state.papers.length <= MAX_PAPERS);
  for (const p of state.papers) {
    assert.equal(typeof p.title, "string");
    assert.equal(typeof p.live, "boolean");
    assert.equal(p.blank, !("lessonId" in p), `blank of ${p.id}`);
    if ("lessonId" in p) assert.ok(state.lessons.some((l) => l.id === p.lessonId), `lesson of ${p.id}`);
    if ("course" in p) assert.ok(state.courses.some((c) => c.id === p.course), `course of ${p.id}`);
  }
  const ids = [...state.lessons, ...state.courses, ...state.papers].map((x) => x.id);
  assert.equal(new Set(ids).size, ids.length, "ids are unique");
  assert.ok(front(state), "active names a paper");
  assert.equal(state.canAddPaper, state.papers.length < MAX_PAPERS);
  assert.ok(isInt(state.usage.used) && isInt(state.usage.limit) && isInt(state.usage.remaining));
  assert.deepEqual(JSON.parse(JSON.stringify(state)), state, "nothing is lost as JSON");
}

describe("the seeded workspace", () => {
  const state = snapshot(ada(), ADA);

  test("is Ada's, with courses that add up and free lessons left", () => {
    assertReadable(state);
    assert.deepEqual(state.user, { name: "Ada Lovelace", email: "ada@example.com" });
    assert.deepEqual(state.usage, { used: 2, limit: 5, remaining: 3 });
    const real = state.courses.slice(1);
    assert.ok(real.length >= 4);
    for (const name of ["Algebra", "Mechanics", "Organic chemistry"]) assert.ok(real.some((c) => c.name === name));
    assert.ok(real.filter((c) => c.lessons > 0 && c.materials > 0).length >= 4, "most courses have lessons and materials");
    assert.deepEqual(
      real.filter((c) => c.lessons === 0).map((c) => [c.id, c.materials]),
      [["course-statistics", 0]],
      "one course is new and empty",
    );
    assert.ok(count(state, "none") >= 3, "several lessons are in no course");
    // The ids the end-to-end tests and the README name.
    assert.equal(lessonIn(state, "lesson-quadratics").course, "course-algebra");
    for (const id of ["lesson-derivatives", "lesson-moles"]) assert.equal("course" in lessonIn(state, id), false, id);
    for (const id of ["lesson-benzene", "lesson-newton"]) assert.ok(lessonIn(state, id), id);
  });

  test("spreads its lessons over every day group, newest first", () => {
    assert.ok(state.lessons.length >= 20 && state.lessons.length <= 25, `${state.lessons.length} lessons`);
    assert.ok(state.lessons.every((l) => l.updatedAt <= NOW), "no lesson is in the future");
    const groups = groupsOf(state, NOW);
    assert.deepEqual(Object.keys(groups), ["Today", "Yesterday", "Previous 7 days", "Older"]);
    for (const [label, ids] of Object.entries(groups)) assert.ok(ids.length >= 3, label);
    const ages = state.lessons.map((l) => NOW - l.updatedAt);
    assert.ok(ages.some((age) => age < HOUR), "minutes ago");
    assert.ok(ages.some((age) => age >= HOUR && age < 12 * HOUR), "hours ago");
    assert.ok(ages.some((age) => age >= 14 * DAY && age < 30 * DAY), "weeks ago");
    assert.ok(ages.some((age) => age >= 30 * DAY && age <= 42 * DAY), "over four weeks ago");
    assert.ok(ages.some((age) => age >= 60 * DAY), "months ago");
  });

  test("lands each lesson in the same day group whatever the time it is seeded", () => {
    const groupOf = (now) => {
      const seeded = snapshot(workspaceFor(ADA, now), ADA);
      assert.ok(seeded.lessons.every((l) => l.updatedAt <= now), `a lesson in the future at ${new Date(now)}`);
      return Object.fromEntries(seeded.lessons.map((l) => [l.id, dayGroup(l.updatedAt, now)]));
    };
    const expected = groupOf(NOW);
    const local = (...parts) => new Date(...parts).getTime();
    // Around midnight, early in the morning, late at night, and on the days
    // clocks change in Europe and North America.
    for (const now of [
      local(2026, 2, 12, 0, 0, 0, 1),
      local(2026, 2, 12, 0, 3),
      local(2026, 2, 12, 2, 30),
      local(2026, 2, 12, 23, 59, 59),
      local(2026, 2, 8, 1, 30),
      local(2026, 2, 9, 0, 20),
      local(2026, 2, 29, 4, 0),
      local(2026, 2, 30, 0, 5),
      local(2026, 9, 25, 1, 15),
      local(2026, 9, 26, 0, 5),
      local(2026, 10, 1, 1, 30),
      local(2026, 0, 1, 0, 10),
    ]) {
      assert.deepEqual(groupOf(now), expected, `seeded at ${new Date(now)}`);
    }
  });

  test("gives today's lessons their real ages once the day is under way, in order", () => {
    // Local times, so that the day is under way in any time zone.
    const afternoon = new Date(2026, 2, 12, 15, 30).getTime();
    const seeded = snapshot(workspaceFor(ADA, afternoon), ADA);
    const today = seeded.lessons.filter((l) => dayGroup(l.updatedAt, afternoon) === "Today");
    assert.deepEqual(today.map((l) => Math.round((afternoon - l.updatedAt) / MINUTE)), [4, 38, 132, 300]);
    const early = new Date(2026, 2, 12, 1, 0).getTime();
    const squeezed = snapshot(workspaceFor(ADA, early), ADA).lessons.slice(0, today.length);
    assert.deepEqual(squeezed.map((l) => l.id), today.map((l) => l.id));
    const times = squeezed.map((l) => l.updatedAt);
    assert.ok(times.every((t, i) => i === 0 || t < times[i - 1]), "no two at the same moment");
  });

  test("has titles that test the panels: a long one, and one with an apostrophe and an ampersand", () => {
    assert.ok(state.lessons.some((l) => l.title.length > 80), "a title to truncate");
    assert.ok(state.lessons.some((l) => l.title.includes("'") && l.title.includes("&")));
    assert.ok(new Set(state.lessons.map((l) => l.topic)).size >= 8, "varied topics");
  });

  test("has a blank paper and, in front, a paper holding a lesson", () => {
    assert.equal(state.papers.length, 2);
    assert.equal(state.papers[0].blank, true);
    assert.equal(state.active, state.papers[1].id);
    assert.equal(state.papers[1].title, state.lessons.find((l) => l.id === state.papers[1].lessonId).title);
  });

  test("a guest has a few lessons of their own, still grouped by day, one blank paper and no e-mail", () => {
    const guest = snapshot(workspaceFor(GUEST, NOW), GUEST);
    assertReadable(guest);
    assert.deepEqual(guest.user, { name: "Guest" });
    assert.ok(guest.lessons.length >= 3 && guest.lessons.length < state.lessons.length);
    assert.ok(Object.keys(groupsOf(guest, NOW)).length >= 3, "several day groups");
    assert.ok(guest.courses.length >= 2 && count(guest, "none") > 0);
    assert.ok(guest.lessons.every((l) => l.updatedAt <= NOW));
    assert.equal(guest.usage.remaining, guest.usage.limit - guest.usage.used);
    assert.equal(guest.papers.length, 1);
    assert.equal(guest.papers[0].blank, true);
  });
});

describe("what is stored", () => {
  // The page's localStorage, in memory.
  beforeEach(() => {
    const items = new Map();
    globalThis.localStorage = {
      getItem: (key) => items.get(key) ?? null,
      setItem: (key, value) => items.set(key, String(value)),
    };
  });
  const stored = () => JSON.parse(localStorage.getItem("vellora-local"));
  const store = (data) => localStorage.setItem("vellora-local", JSON.stringify(data));
  const older = (user) => ({ ...workspaceFor(user, NOW), seed: undefined, lessons: [] });

  test("on first use Ada is signed in with her workspace as seeded now", () => {
    const first = load();
    assert.deepEqual(first.user, ADA);
    assert.equal(first.workspace.seed, SEED);
    assert.ok(first.workspace.lessons.length >= 20);
    assert.deepEqual(stored(), first);
  });

  test("a workspace seeded as now is kept with the changes made to it", () => {
    const changed = run(workspaceFor(GUEST, NOW), { cmd: "newCourse", name: "Mine" }, { now: NOW }).ws;
    store({ user: GUEST, workspace: changed });
    assert.deepEqual(load(), { user: GUEST, workspace: changed });
    signOut();
    signIn(GUEST);
    assert.deepEqual(stored().workspace, changed);
  });

  test("a workspace seeded by older pages is seeded again for whoever is signed in", () => {
    store({ user: GUEST, workspace: older(GUEST) });
    const again = load();
    assert.deepEqual(again.user, GUEST);
    assert.deepEqual([again.workspace.owner, again.workspace.seed], ["guest", SEED]);
    assert.ok(again.workspace.lessons.length > 0);

    store({ user: null, workspace: older(ADA) });
    assert.equal(load().user, null, "nobody is signed in by it");
    assert.equal(stored().workspace.seed, SEED);

    store({ user: null, workspace: older(ADA) });
    signIn(ADA);
    assert.deepEqual(stored().user, ADA);
    assert.ok(stored().workspace.lessons.length >= 20);
  });
});

describe("commands", () => {
  const onBlankFront = [{ cmd: "activatePaper", id: "paper-1" }];
  const cases = [
    {
      name: "new fills a blank front paper, in no course, and counts one more lesson used",
      before: onBlankFront,
      command: { cmd: "new" },
      check: (s, old) => {
        assert.equal(s.papers.length, old.papers.length);
        assert.equal(front(s).id, "paper-1");
        const started = lessonIn(s, front(s).lessonId);
        assert.deepEqual([started.title, started.updatedAt, s.lessons[0].id], ["Untitled lesson", NOW, started.id]);
        assert.equal(count(s, "none"), count(old, "none") + 1);
        assert.deepEqual([s.usage.used, s.usage.remaining], [old.usage.used + 1, old.usage.remaining - 1]);
      },
    },
    {
      name: "new on a course's paper starts a lesson in that course",
      before: [{ cmd: "course", id: "course-statistics", newPaper: false }],
      command: { cmd: "new" },
      check: (s, old) => {
        assert.equal(s.papers.length, old.papers.length);
        assert.equal(lessonIn(s, front(s).lessonId).course, "course-statistics");
        assert.equal(front(s).course, "course-statistics");
        assert.deepEqual([count(s, "course-statistics"), count(s, "none")], [1, count(old, "none")]);
      },
    },
    {
      name: "the no-course entry opens as a paper of its own, and a lesson started there is in no course",
      before: [{ cmd: "course", id: "none", newPaper: false }],
      command: { cmd: "new" },
      check: (s, old) => {
        assert.deepEqual([front(old).title, front(old).course, front(old).blank], ["No course", "none", true]);
        assert.equal("course" in lessonIn(s, front(s).lessonId), false);
        assert.equal("course" in front(s), false);
        assert.equal(count(s, "none"), count(old, "none") + 1);
      },
    },
    {
      name: "new beside a lesson opens a new paper",
      command: { cmd: "new" },
      check: (s, old) => {
        assert.equal(s.papers.length, old.papers.length + 1);
        assert.equal(front(s).id, s.papers.at(-1).id);
        assert.equal(front(s).blank, false);
      },
    },
    {
      name: "open uses a blank front paper",
      before: onBlankFront,
      command: { cmd: "open", id: "lesson-moles", newPaper: false },
      check: (s, old) => {
        assert.equal(s.papers.length, old.papers.length);
        assert.equal(front(s).lessonId, "lesson-moles");
      },
    },
    {
      name: "open asked for a new paper gets one even when the front is blank",
      before: onBlankFront,
      command: { cmd: "open", id: "lesson-moles", newPaper: true },
      check: (s, old) => {
        assert.equal(s.papers.length, old.papers.length + 1);
        assert.equal(front(s).lessonId, "lesson-moles");
        assert.equal(old.papers.find((p) => p.id === "paper-1").blank, true, "the blank paper stays blank");
      },
    },
    {
      name: "open moves a lesson worked on weeks ago to the top of today's",
      command: { cmd: "open", id: "lesson-indices", newPaper: true },
      check: (s, old) => {
        assert.equal(dayGroup(lessonIn(old, "lesson-indices").updatedAt, NOW), "Older");
        assert.deepEqual([s.lessons[0].id, s.lessons[0].updatedAt], ["lesson-indices", NOW]);
        const others = (state) => state.lessons.filter((l) => l.id !== "lesson-indices");
        assert.deepEqual(others(s), others(old), "no other lesson is touched");
      },
    },
    {
      name: "open does not replace the lesson in front",
      command: { cmd: "open", id: "lesson-benzene", newPaper: false },
      check: (s, old) => {
        assert.equal(s.papers.length, old.papers.length + 1);
        assert.deepEqual(s.papers[1], old.papers[1]);
        assert.equal(front(s).course, "course-organic");
      },
    },
    {
      name: "open with every paper in use shows the lesson in the front one",
      before: [{ cmd: "addPaper" }, { cmd: "addPaper" }, { cmd: "addPaper" }, { cmd: "addPaper" }],
      command: { cmd: "open", id: "lesson-newton", newPaper: true },
      check: (s) => {
        assert.equal(s.papers.length, MAX_PAPERS);
        assert.equal(front(s).lessonId, "lesson-newton");
      },
    },
    {
      name: "course puts the course in a paper of its own name",
      command: { cmd: "course", id: "course-statistics", newPaper: false },
      check: (s) => {
        assert.equal(front(s).course, "course-statistics");
        assert.equal(front(s).title, "Statistics");
        assert.equal(front(s).blank, true);
      },
    },
    {
      name: "moveLesson recounts both courses and follows into papers behind the front one",
      before: onBlankFront,
      command: { cmd: "moveLesson", id: "lesson-quadratics", course: "course-statistics" },
      check: (s, old) => {
        const count = (state, id) => state.courses.find((c) => c.id === id).lessons;
        assert.equal(count(s, "course-algebra"), count(old, "course-algebra") - 1);
        assert.equal(count(s, "course-statistics"), 1);
        assert.equal(s.papers[1].course, "course-statistics");
        assert.equal(s.active, "paper-1");
      },
    },
    {
      name: "moveLesson to \"none\" takes it out of its course, here and in its paper",
      command: { cmd: "moveLesson", id: "lesson-quadratics", course: "none" },
      check: (s, old) => {
        assert.equal("course" in lessonIn(s, "lesson-quadratics"), false);
        assert.equal("course" in front(s), false);
        assert.equal(count(s, "course-algebra"), count(old, "course-algebra") - 1);
        assert.equal(count(s, "none"), count(old, "none") + 1);
      },
    },
    {
      name: "moveLesson to an empty course takes it out too",
      command: { cmd: "moveLesson", id: "lesson-quadratics", course: "" },
      check: (s, old) => {
        assert.equal("course" in lessonIn(s, "lesson-quadratics"), false);
        assert.equal(count(s, "none"), count(old, "none") + 1);
      },
    },
    {
      name: "moveLesson out of no course into a course",
      command: { cmd: "moveLesson", id: "lesson-moles", course: "course-organic" },
      check: (s, old) => {
        assert.equal(lessonIn(s, "lesson-moles").course, "course-organic");
        assert.equal(count(s, "course-organic"), count(old, "course-organic") + 1);
        assert.equal(count(s, "none"), count(old, "none") - 1);
      },
    },
    {
      name: "newCourse adds an empty course with a trimmed name at the end",
      command: { cmd: "newCourse", name: " \t Thermodynamics\t " },
      check: (s, old) => {
        assert.deepEqual(s.courses.slice(0, -1), old.courses);
        assert.deepEqual(s.courses.at(-1), { id: s.courses.at(-1).id, name: "Thermodynamics", materials: 0, lessons: 0 });
      },
    },
    {
      name: "delete leaves the papers that showed the lesson blank and its course one lesson fewer",
      before: [{ cmd: "open", id: "lesson-quadratics", newPaper: true }],
      command: { cmd: "delete", id: "lesson-quadratics" },
      check: (s, old) => {
        assert.ok(!s.lessons.some((l) => l.id === "lesson-quadratics"));
        assert.ok(s.papers.every((p) => p.blank));
        assert.deepEqual(s.papers.map((p) => "course" in p), s.papers.map(() => false));
        assert.equal(count(s, "course-algebra"), count(old, "course-algebra") - 1);
        assert.equal(count(s, "none"), count(old, "none"));
      },
    },
    {
      name: "delete of a lesson in no course counts one fewer there",
      command: { cmd: "delete", id: "lesson-moles" },
      check: (s, old) => assert.equal(count(s, "none"), count(old, "none") - 1),
    },
    {
      name: "closing the front paper brings its right-hand neighbour forward",
      before: [{ cmd: "addPaper" }, { cmd: "activatePaper", id: "paper-2" }],
      command: { cmd: "closePaper", id: "paper-2" },
      check: (s) => assert.equal(s.active, s.papers[1].id),
    },
    {
      name: "closing the last paper in the row brings the one before it forward",
      command: { cmd: "closePaper", id: "paper-2" },
      check: (s) => assert.deepEqual([s.papers.length, s.active], [1, "paper-1"]),
    },
    {
      name: "closing a paper behind leaves the front one in front",
      command: { cmd: "closePaper", id: "paper-1" },
      check: (s) => assert.equal(s.active, "paper-2"),
    },
    {
      name: "closing the only paper leaves one new blank paper",
      before: [{ cmd: "closePaper", id: "paper-1" }],
      command: { cmd: "closePaper", id: "paper-2" },
      check: (s) => {
        assert.equal(s.papers.length, 1);
        assert.notEqual(s.active, "paper-2");
        assert.equal(front(s).blank, true);
      },
    },
    {
      name: "live turns the front paper's live session and call on together",
      command: { cmd: "lesson", action: "live" },
      check: (s) => assert.deepEqual([front(s).live, front(s).call], [true, true]),
    },
    {
      name: "live a second time turns both off",
      before: [{ cmd: "lesson", action: "live" }],
      command: { cmd: "lesson", action: "live" },
      check: (s) => assert.deepEqual([front(s).live, front(s).call], [false, false]),
    },
  ];

  for (const { name, before = [], command, check } of cases) {
    test(name, () => {
      const old = apply(ada(), ...before).state;
      const { state } = apply(ada(), ...before, command);
      assertReadable(state);
      check(state, old);
    });
  }

  test("addPaper stops at the most papers there can be", () => {
    let { ws, state } = apply(ada());
    while (state.canAddPaper) ({ ws, state } = apply(ws, { cmd: "addPaper" }));
    assert.equal(state.papers.length, MAX_PAPERS);
    const again = run(ws, { cmd: "addPaper" }, { now: NOW });
    assert.equal(again.changed, false);
    assert.equal(again.effects[0].kind, "toast");
  });

  test("newCourse cuts a long name to 80 characters, never inside one", () => {
    const named = (name) => apply(ada(), { cmd: "newCourse", name }).state.courses.at(-1).name;
    const eighty = "Further pure mathematics: ".padEnd(80, "x");
    assert.equal(named(eighty), eighty);
    assert.equal(named(`  ${eighty}yz  `), eighty);
    // Characters outside the first plane take two UTF-16 units each.
    const symbols = "𝔸".repeat(90);
    assert.equal(named(symbols), "𝔸".repeat(80));
    assert.equal(named(`é${symbols}`), `é${"𝔸".repeat(79)}`);
    // A cut that ends in a space leaves no space at the end.
    assert.equal(named(`${"a".repeat(79)} b`), "a".repeat(79));
  });

  test("lesson actions hand the page what to save, copy or say", () => {
    const effects = (action, ...before) => apply(ada(), ...before, { cmd: "lesson", action }).effects;
    assert.deepEqual(effects("png"), [{ kind: "png" }]);
    const [notes] = effects("notes");
    assert.equal(notes.kind, "notes");
    assert.match(notes.text, /^# Solving quadratic equations\n/);
    assert.match(notes.text, /- Course: Algebra/);
    assert.match(notes.text, /\*\*Ada Lovelace:\*\* x = 2 or x = 3\./);
    const [copy] = effects("copy");
    assert.equal(copy.kind, "copy");
    assert.match(copy.text, /^Tutor: Let's solve/);
    assert.match(copy.text, /\nAda Lovelace: −2 and −3\./);
    assert.deepEqual(effects("restart"), [{ kind: "toast", text: "Lesson restarted" }]);
    assert.deepEqual(effects("copy", ...onBlankFront).map((e) => e.kind), ["toast"]);
  });

  test("restart clears the board and transcript of the front lesson only", () => {
    const { ws } = apply(ada(), { cmd: "lesson", action: "restart" });
    const lesson = ws.lessons.find((l) => l.id === frontPaper(ws).lessonId);
    assert.deepEqual([lesson.strokes.length, lesson.transcript.length, lesson.updatedAt], [0, 1, NOW]);
    assert.ok(ws.lessons.find((l) => l.id === "lesson-derivatives").transcript.length > 1);
  });

  test("signOut and orbit are left to the page", () => {
    assert.deepEqual(apply(ada(), { cmd: "signOut" }).effects, [{ kind: "signOut" }]);
    assert.deepEqual(apply(ada(), { cmd: "orbit" }).effects, [{ kind: "upgrade" }]);
  });

  test("unknown commands, unknown ids and inherited names change nothing", () => {
    const ws = ada();
    const frozen = JSON.stringify(ws);
    for (const detail of [
      { cmd: "toString" },
      { cmd: "constructor" },
      { cmd: "rename" },
      { cmd: "open", id: "nope" },
      { cmd: "course", id: "nope" },
      { cmd: "moveLesson", id: "lesson-moles", course: "nope" },
      { cmd: "moveLesson", id: "lesson-moles", course: "none" },
      { cmd: "moveLesson", id: "lesson-quadratics", course: "course-algebra" },
      { cmd: "activatePaper", id: "nope" },
      { cmd: "closePaper", id: "nope" },
      { cmd: "delete", id: "nope" },
      { cmd: "newCourse", name: "   " },
      { cmd: "newCourse", name: " \t\n " },
      { cmd: "newCourse", name: 42 },
      { cmd: "newCourse" },
    ]) {
      assert.equal(run(ws, detail, { now: NOW }).changed, false, JSON.stringify(detail));
    }
    assert.equal(JSON.stringify(ws), frozen, "the workspace passed in is never changed");
  });
});

test("any sequence of commands keeps the workspace readable", () => {
  // A small deterministic generator, so that a failure can be replayed.
  let seed = 20260312;
  const random = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648), seed % n);
  const pick = (list) => list[random(list.length)];
  for (let round = 0; round < 40; round++) {
    let ws = ada();
    const trail = [];
    for (let step = 0; step < 60; step++) {
      const lessons = ws.lessons.map((l) => l.id);
      const courses = ["", "none", ...ws.courses.map((c) => c.id)];
      const papers = ws.papers.map((p) => p.id);
      const detail = pick([
        () => ({ cmd: "new" }),
        () => ({ cmd: "addPaper" }),
        () => ({ cmd: "open", id: pick(lessons.length ? lessons : ["x"]), newPaper: random(2) === 0 }),
        () => ({ cmd: "course", id: pick(courses), newPaper: random(2) === 0 }),
        () => ({ cmd: "moveLesson", id: pick(lessons.length ? lessons : ["x"]), course: pick(courses) }),
        () => ({ cmd: "newCourse", name: `Course ${step}` }),
        () => ({ cmd: "delete", id: pick(lessons.length ? lessons : ["x"]) }),
        () => ({ cmd: "activatePaper", id: pick(papers) }),
        () => ({ cmd: "closePaper", id: pick(papers) }),
        () => ({ cmd: "lesson", action: pick(["live", "restart", "copy"]) }),
        () => ({ cmd: "draw", points: [[0.1, 0.1], [0.2, 0.3]] }),
      ])();
      trail.push(detail);
      ws = run(ws, detail, { now: NOW + step }).ws;
      try {
        assertReadable(snapshot(ws, ADA));
      } catch (error) {
        error.message += `\nafter ${JSON.stringify(trail)}`;
        throw error;
      }
    }
  }
});
