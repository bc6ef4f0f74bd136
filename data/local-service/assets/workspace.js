// The student's workspace: lessons, courses and open papers. Every change goes
// through `run`, whether the desktop shell asked for it or a button on the
// page did, and `snapshot` is what the shell is told afterwards. No DOM and no
// clock in here: the page passes the time in and carries out the effects.

export const MAX_PAPERS = 6;
export const UNTITLED = "Untitled lesson";
const BLANK_TITLE = "New paper";
const MAX_COURSE_NAME = 80;
// The course that stands for the lessons in no course. It is never stored:
// the snapshot lists it first, and a lesson moved to it leaves its course.
export const NO_COURSE = "none";
const NO_COURSE_NAME = "No course";
export const OPENING_LINE = "Let's start. What would you like to work on?";

// Runs one command ({cmd, ...}) against `ws`, which is left untouched.
// `context`: {now: ms since epoch, student: name used in notes}.
// Returns {ws, changed, effects}; effects are plain objects for the page:
//   {kind: "toast", text}, {kind: "copy", text}, {kind: "notes", text},
//   {kind: "png"}, {kind: "signOut"}, {kind: "upgrade"}.
export function run(ws, detail, context = {}) {
  const next = structuredClone(ws);
  const effects = [];
  const name = detail?.cmd;
  const command = typeof name === "string" && Object.hasOwn(commands, name) ? commands[name] : null;
  if (command) command(next, detail, { now: Date.now(), student: "Student", ...context }, effects);
  return { ws: next, changed: JSON.stringify(next) !== JSON.stringify(ws), effects };
}

export function frontPaper(ws) {
  return ws.papers.find((p) => p.id === ws.active) ?? ws.papers[0];
}

export function lessonById(ws, id) {
  return ws.lessons.find((l) => l.id === id);
}

// The name of a course, "No course" included; undefined for an unknown id.
export function courseName(ws, id) {
  if (id === NO_COURSE) return NO_COURSE_NAME;
  return ws.courses.find((c) => c.id === id)?.name;
}

function courseExists(ws, id) {
  return courseName(ws, id) !== undefined;
}

export function paperTitle(ws, paper) {
  if (paper.lessonId) return lessonById(ws, paper.lessonId)?.title ?? UNTITLED;
  if (paper.course) return courseName(ws, paper.course) ?? BLANK_TITLE;
  return BLANK_TITLE;
}

// The workspace as the desktop shell reads it: exact keys, derived counts.
export function snapshot(ws, user) {
  const optional = (key, value) => (value === undefined || value === null ? {} : { [key]: value });
  const state = {
    lessons: [...ws.lessons]
      .sort((a, b) => b.updatedAt - a.updatedAt)
      .map((l) => ({
        id: l.id,
        title: l.title,
        topic: l.topic,
        updatedAt: l.updatedAt,
        ...optional("kind", l.kind),
        ...optional("course", l.course),
      })),
    courses: [
      { id: NO_COURSE, name: NO_COURSE_NAME, materials: 0, lessons: ws.lessons.filter((l) => !l.course).length },
      ...ws.courses.map((c) => ({
        id: c.id,
        name: c.name,
        materials: c.materials,
        lessons: ws.lessons.filter((l) => l.course === c.id).length,
      })),
    ],
    papers: ws.papers.map((p) => ({
      id: p.id,
      title: paperTitle(ws, p),
      live: Boolean(p.live),
      ...optional("lessonId", p.lessonId),
      blank: !p.lessonId,
      call: Boolean(p.call),
      ...optional("course", p.course),
    })),
    active: frontPaper(ws)?.id ?? "",
    usage: {
      used: ws.usage.used,
      ...optional("limit", ws.usage.limit),
      ...optional("remaining", ws.usage.limit === undefined ? undefined : Math.max(0, ws.usage.limit - ws.usage.used)),
    },
    canAddPaper: ws.papers.length < MAX_PAPERS,
  };
  if (user) state.user = { ...optional("name", user.name), ...optional("email", user.email), ...optional("photo", user.photo) };
  return state;
}

export function transcriptText(ws, lesson, student) {
  return lesson.transcript.map((line) => `${speaker(line, student)}: ${line.text}`).join("\n");
}

export function notesMarkdown(ws, lesson, student) {
  const course = lesson.course && courseName(ws, lesson.course);
  const facts = [
    `- Topic: ${lesson.topic}`,
    ...(course ? [`- Course: ${course}`] : []),
    `- Updated: ${new Date(lesson.updatedAt).toISOString().slice(0, 16).replace("T", " ")} UTC`,
  ];
  const lines = lesson.transcript.map((line) => `**${speaker(line, student)}:** ${line.text}`);
  return [`# ${lesson.title}`, "", ...facts, "", "## Transcript", "", lines.join("\n\n"), ""].join("\n");
}

function speaker(line, student) {
  return line.who === "tutor" ? "Tutor" : student;
}

function nextId(ws, prefix) {
  ws.serial = (ws.serial ?? 0) + 1;
  return `${prefix}-${ws.serial}`;
}

function addBlankPaper(ws) {
  const paper = { id: nextId(ws, "paper"), live: false, call: false };
  ws.papers.push(paper);
  ws.active = paper.id;
  return paper;
}

// The paper that receives something opened: the front one when it is free,
// otherwise a new one; the front one again when no more papers fit.
function targetPaper(ws, wantsNew) {
  const front = frontPaper(ws);
  if (front && !wantsNew && !front.lessonId) return front;
  if (ws.papers.length < MAX_PAPERS) return addBlankPaper(ws);
  return front;
}

function show(ws, paper, { lessonId, course }) {
  if (lessonId) paper.lessonId = lessonId;
  else delete paper.lessonId;
  if (course) paper.course = course;
  else delete paper.course;
  ws.active = paper.id;
}

function withFrontLesson(ws, effects, action) {
  const lesson = lessonById(ws, frontPaper(ws)?.lessonId);
  if (lesson) action(lesson);
  else effects.push({ kind: "toast", text: "Open a lesson first" });
}

const commands = {
  new(ws, _detail, { now }) {
    const paper = targetPaper(ws, false);
    // Started on a course's paper, the lesson joins that course.
    const course = !paper.lessonId && paper.course !== NO_COURSE ? paper.course : undefined;
    const lesson = {
      id: nextId(ws, "lesson"),
      title: UNTITLED,
      topic: "General",
      updatedAt: now,
      kind: "lesson",
      ...(course ? { course } : {}),
      strokes: [],
      transcript: [{ who: "tutor", text: OPENING_LINE }],
    };
    ws.lessons.unshift(lesson);
    show(ws, paper, { lessonId: lesson.id, course: lesson.course });
    ws.usage.used += 1;
  },

  addPaper(ws, _detail, _context, effects) {
    if (ws.papers.length >= MAX_PAPERS) {
      effects.push({ kind: "toast", text: `At most ${MAX_PAPERS} papers can be open` });
      return;
    }
    addBlankPaper(ws);
  },

  // Opening a lesson counts as working on it: it moves to the top of the list.
  open(ws, { id, newPaper }, { now }) {
    const lesson = lessonById(ws, id);
    if (!lesson) return;
    lesson.updatedAt = now;
    show(ws, targetPaper(ws, newPaper === true), { lessonId: lesson.id, course: lesson.course });
  },

  course(ws, { id, newPaper }) {
    if (!courseExists(ws, id)) return;
    show(ws, targetPaper(ws, newPaper === true), { course: id });
  },

  // To a course by id; to no course by "none" (or an empty or missing course).
  moveLesson(ws, { id, course }) {
    const lesson = lessonById(ws, id);
    if (!lesson) return;
    const target = course === NO_COURSE ? undefined : course;
    if (target && !courseExists(ws, target)) return;
    if (target) lesson.course = target;
    else delete lesson.course;
    for (const paper of ws.papers.filter((p) => p.lessonId === id)) {
      if (target) paper.course = target;
      else delete paper.course;
    }
  },

  // The name trimmed and cut to 80 characters (not UTF-16 units, so that no
  // character is split), as the shell's "New course" field sends it.
  newCourse(ws, { name }) {
    if (typeof name !== "string") return;
    const cut = Array.from(name.trim()).slice(0, MAX_COURSE_NAME).join("").trimEnd();
    if (!cut) return;
    ws.courses.push({ id: nextId(ws, "course"), name: cut, materials: 0 });
  },

  delete(ws, { id }) {
    if (!lessonById(ws, id)) return;
    ws.lessons = ws.lessons.filter((l) => l.id !== id);
    for (const paper of ws.papers.filter((p) => p.lessonId === id)) {
      delete paper.lessonId;
      delete paper.course;
      paper.live = false;
      paper.call = false;
    }
  },

  activatePaper(ws, { id }) {
    if (ws.papers.some((p) => p.id === id)) ws.active = id;
  },

  closePaper(ws, { id }) {
    const index = ws.papers.findIndex((p) => p.id === id);
    if (index < 0) return;
    const wasFront = frontPaper(ws).id === id;
    ws.papers.splice(index, 1);
    if (ws.papers.length === 0) addBlankPaper(ws);
    else if (wasFront) ws.active = ws.papers[Math.min(index, ws.papers.length - 1)].id;
  },

  lesson(ws, { action }, { now, student }, effects) {
    const front = frontPaper(ws);
    switch (action) {
      case "live":
        front.live = !front.live;
        front.call = front.live;
        break;
      case "png":
        effects.push({ kind: "png" });
        break;
      case "notes":
        withFrontLesson(ws, effects, (l) => effects.push({ kind: "notes", text: notesMarkdown(ws, l, student) }));
        break;
      case "copy":
        withFrontLesson(ws, effects, (l) => effects.push({ kind: "copy", text: transcriptText(ws, l, student) }));
        break;
      case "restart":
        withFrontLesson(ws, effects, (l) => {
          l.strokes = [];
          l.transcript = [{ who: "tutor", text: OPENING_LINE }];
          l.updatedAt = now;
          effects.push({ kind: "toast", text: "Lesson restarted" });
        });
        break;
    }
  },

  // The page's own: a stroke drawn on the board, in coordinates from 0 to 1.
  draw(ws, { points }, { now }) {
    const lesson = lessonById(ws, frontPaper(ws)?.lessonId);
    if (!lesson || !Array.isArray(points) || points.length < 2) return;
    lesson.strokes.push(points);
    lesson.updatedAt = now;
  },

  signOut(_ws, _detail, _context, effects) {
    effects.push({ kind: "signOut" });
  },

  orbit(_ws, _detail, _context, effects) {
    effects.push({ kind: "upgrade" });
  },
};
