// The people who can sign in to the local service and the workspace each of
// them starts with: Ada has a term's worth of lessons, a guest starts empty.

export const ADA = { name: "Ada Lovelace", email: "ada@example.com" };
export const GUEST = { name: "Guest" };

// Whose workspace a stored one is.
export function ownerOf(user) {
  return user?.email ?? "guest";
}

export function workspaceFor(user, now) {
  return ownerOf(user) === ownerOf(ADA) ? adaWorkspace(now) : emptyWorkspace(user);
}

function emptyWorkspace(user) {
  return {
    owner: ownerOf(user),
    serial: 1,
    lessons: [],
    courses: [],
    papers: [{ id: "paper-1", live: false, call: false }],
    active: "paper-1",
    usage: { used: 0, limit: 5 },
  };
}

// A loop drawn by hand around (x, y), as board coordinates from 0 to 1.
function circleAround(x, y, r) {
  return Array.from({ length: 25 }, (_, i) => {
    const a = (i / 22) * 2 * Math.PI + 0.4;
    return [x + r * Math.cos(a) * (1 + 0.04 * Math.sin(3 * a)), y + r * 0.8 * Math.sin(a)];
  });
}

function tick(x, y) {
  return [
    [x, y],
    [x + 0.015, y + 0.025],
    [x + 0.05, y - 0.04],
  ];
}

function lesson(id, title, topic, updatedAt, course, transcript, extra = {}) {
  return {
    id,
    title,
    topic,
    updatedAt,
    kind: "lesson",
    ...(course ? { course } : {}),
    strokes: [],
    transcript: transcript.map(([who, text]) => ({ who, text })),
    ...extra,
  };
}

function adaWorkspace(now) {
  // A lesson `daysAgo` calendar days back at hour:minute local time; one due
  // later today moves to just before now, and never into yesterday.
  const at = (daysAgo, hour, minute) => {
    const day = new Date(now);
    day.setDate(day.getDate() - daysAgo);
    day.setHours(hour, minute, 0, 0);
    if (daysAgo > 0 || day.getTime() <= now) return day.getTime();
    const midnight = new Date(now).setHours(0, 0, 0, 0);
    return Math.max(midnight, now - (24 - hour) * 60 * 1000);
  };
  return {
    owner: ownerOf(ADA),
    serial: 100,
    lessons: [
      lesson("lesson-quadratics", "Solving quadratic equations", "Maths", at(0, 9, 15), "course-algebra",
        [
          ["tutor", "Let's solve x² − 5x + 6 = 0. Can you find two numbers that multiply to 6 and add to −5?"],
          ["student", "−2 and −3."],
          ["tutor", "Right, so (x − 2)(x − 3) = 0. What are the roots?"],
          ["student", "x = 2 or x = 3."],
          ["tutor", "Exactly. I've circled where the parabola crosses the axis."],
        ],
        { strokes: [circleAround(0.45, 0.7, 0.05), circleAround(0.55, 0.7, 0.05), tick(0.8, 0.2)] }),
      lesson("lesson-derivatives", "Differentiation from first principles", "Maths", at(0, 11, 0), null, [
        ["tutor", "We'll find the derivative of x² using the limit of (f(x + h) − f(x)) / h."],
        ["student", "So that's ((x + h)² − x²) / h = 2x + h."],
        ["tutor", "And as h tends to 0?"],
        ["student", "It's 2x."],
      ]),
      lesson("lesson-projectiles", "Projectile motion", "Physics", at(0, 14, 30), "course-mechanics", [
        ["tutor", "A ball is thrown at 20 m/s at 30° to the horizontal. What is its vertical velocity?"],
        ["student", "20 sin 30° = 10 m/s."],
        ["tutor", "Good. How long until it reaches the top?"],
        ["student", "10 / 9.8, about 1.02 seconds."],
      ]),
      lesson("lesson-factorising", "Factorising polynomials", "Maths", at(1, 17, 45), "course-algebra", [
        ["tutor", "Factorise x³ − 4x."],
        ["student", "x(x² − 4), and then x(x − 2)(x + 2)."],
        ["tutor", "Perfect: always take out the common factor first."],
      ]),
      lesson("lesson-alkanes", "Naming alkanes", "Chemistry", at(1, 10, 20), "course-organic", [
        ["tutor", "How many carbons in the longest chain of 2-methylpentane?"],
        ["student", "Five, with a methyl group on the second carbon."],
        ["tutor", "Yes. Now draw 3-ethylhexane."],
      ]),
      lesson("lesson-newton", "Newton's second law", "Physics", at(3, 18, 0), "course-mechanics", [
        ["tutor", "A 2 kg trolley accelerates at 3 m/s². What is the resultant force?"],
        ["student", "F = ma, so 6 N."],
      ]),
      lesson("lesson-benzene", "Benzene and aromaticity", "Chemistry", at(3, 16, 10), "course-organic", [
        ["tutor", "Why is benzene more stable than cyclohexatriene would be?"],
        ["student", "Its π electrons are delocalised around the ring."],
        ["tutor", "That's it. The enthalpy of hydrogenation shows the difference."],
      ]),
      lesson("lesson-simultaneous", "Simultaneous equations", "Maths", at(14, 17, 30), "course-algebra", [
        ["tutor", "Solve 2x + y = 7 and x − y = 2."],
        ["student", "Adding them gives 3x = 9, so x = 3 and y = 1."],
      ]),
      lesson("lesson-momentum", "Conservation of momentum", "Physics", at(14, 15, 0), "course-mechanics", [
        ["tutor", "Two trolleys collide and stick together. What is conserved?"],
        ["student", "Momentum, but not kinetic energy."],
      ]),
      lesson("lesson-moles", "Moles and concentration", "Chemistry", at(14, 11, 40), null, [
        ["tutor", "How many moles are in 25 cm³ of 0.2 mol/dm³ sodium hydroxide?"],
        ["student", "0.025 × 0.2 = 0.005 mol."],
      ]),
    ],
    courses: [
      { id: "course-algebra", name: "Algebra", materials: 4 },
      { id: "course-mechanics", name: "Mechanics", materials: 3 },
      { id: "course-organic", name: "Organic chemistry", materials: 5 },
      { id: "course-statistics", name: "Statistics", materials: 0 },
    ],
    papers: [
      { id: "paper-1", live: false, call: false },
      { id: "paper-2", live: false, call: false, lessonId: "lesson-quadratics", course: "course-algebra" },
    ],
    active: "paper-2",
    usage: { used: 2, limit: 5 },
  };
}
