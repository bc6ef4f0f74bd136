// Checks the workspace logic of the local service's pages with node alone:
//   node tools/local_service/workspace_test.mjs
// What the desktop shell reads must keep its shape after any command, and
// each command must do what the shell's menus expect of it.

import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { ADA, GUEST, workspaceFor } from "../../data/local-service/assets/seed.js";
import { frontPaper, MAX_PAPERS, run, snapshot } from "../../data/local-service/assets/workspace.js";

const NOW = Date.UTC(2026, 2, 12, 15, 30);
const DAY = 86_400_000;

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

// The shape the shell's decoder accepts, and the rules that tie the keys together.
function assertReadable(state) {
  const isInt = Number.isInteger;
  for (const l of state.lessons) {
    assert.equal(typeof l.id, "string");
    assert.equal(typeof l.title, "string");
    assert.equal(typeof l.topic, "string");
    assert.equal(typeof l.updatedAt, "number");
    if ("course" in l) assert.ok(state.courses.some((c) => c.id === l.course), `course of ${l.id}`);
  }
  for (const c of state.courses) {
    assert.ok(isInt(c.materials) && isInt(c.lessons), `counts of ${c.id}`);
    assert.equal(c.lessons, state.lessons.filter((l) => l.course === c.id).length, `lessons of ${c.id}`);
  }
  assert.ok(state.papers.length >= 1 && state.papers.length <= MAX_PAPERS);
  for (const p of state.papers) {
    assert.equal(typeof p.title, "string");
    assert.equal(typeof p.live, "boolean");
    assert.equal(p.blank, !("lessonId" in p), `blank of ${p.id}`);
    if ("lessonId" in p) assert.ok(state.lessons.some((l) => l.id === p.lessonId), `lesson of ${p.id}`);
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

  test("is Ada's, with lessons over several days and courses that add up", () => {
    assertReadable(state);
    assert.deepEqual(state.user, { name: "Ada Lovelace", email: "ada@example.com" });
    assert.deepEqual(state.usage, { used: 2, limit: 5, remaining: 3 });
    assert.ok(state.lessons.length >= 8);
    const midnight = (ms) => new Date(ms).setHours(0, 0, 0, 0);
    const ages = new Set(state.lessons.map((l) => Math.round((midnight(NOW) - midnight(l.updatedAt)) / DAY)));
    assert.ok(state.lessons.every((l) => l.updatedAt <= NOW), "no lesson is in the future");
    assert.deepEqual([...ages].sort((a, b) => a - b), [0, 1, 3, 14]);
    assert.ok(state.lessons.some((l) => !l.course), "some lessons are in no course");
    const names = state.courses.map((c) => c.name);
    for (const name of ["Algebra", "Mechanics", "Organic chemistry"]) assert.ok(names.includes(name));
    assert.ok(state.courses.some((c) => c.lessons === 0 && c.materials === 0), "one course is empty");
  });

  test("has a blank paper and, in front, a paper holding a lesson", () => {
    assert.equal(state.papers.length, 2);
    assert.equal(state.papers[0].blank, true);
    assert.equal(state.active, state.papers[1].id);
    assert.equal(state.papers[1].title, state.lessons.find((l) => l.id === state.papers[1].lessonId).title);
  });

  test("a guest starts with one blank paper and no e-mail", () => {
    const guest = snapshot(workspaceFor(GUEST, NOW), GUEST);
    assertReadable(guest);
    assert.deepEqual(guest.user, { name: "Guest" });
    assert.equal(guest.lessons.length, 0);
    assert.equal(guest.papers.length, 1);
  });
});

describe("commands", () => {
  const onBlankFront = [{ cmd: "activatePaper", id: "paper-1" }];
  const cases = [
    {
      name: "new fills a blank front paper and counts one more lesson used",
      before: onBlankFront,
      command: { cmd: "new" },
      check: (s, old) => {
        assert.equal(s.papers.length, old.papers.length);
        assert.equal(front(s).id, "paper-1");
        assert.equal(s.lessons.find((l) => l.id === front(s).lessonId).title, "Untitled lesson");
        assert.equal(s.usage.used, old.usage.used + 1);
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
      name: "moveLesson to no course takes it out",
      command: { cmd: "moveLesson", id: "lesson-quadratics", course: "" },
      check: (s) => assert.equal("course" in s.lessons.find((l) => l.id === "lesson-quadratics"), false),
    },
    {
      name: "newCourse adds an empty course with a trimmed name",
      command: { cmd: "newCourse", name: "  Thermodynamics " },
      check: (s) => assert.deepEqual(s.courses.at(-1), { id: s.courses.at(-1).id, name: "Thermodynamics", materials: 0, lessons: 0 }),
    },
    {
      name: "delete leaves the papers that showed the lesson blank",
      before: [{ cmd: "open", id: "lesson-quadratics", newPaper: true }],
      command: { cmd: "delete", id: "lesson-quadratics" },
      check: (s) => {
        assert.ok(!s.lessons.some((l) => l.id === "lesson-quadratics"));
        assert.ok(s.papers.every((p) => p.blank));
      },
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
      { cmd: "activatePaper", id: "nope" },
      { cmd: "closePaper", id: "nope" },
      { cmd: "delete", id: "nope" },
      { cmd: "newCourse", name: "   " },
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
      const courses = ["", ...ws.courses.map((c) => c.id)];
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
