// The people who can sign in to the local service and the workspace each of
// them starts with: Ada has a term's worth of lessons and courses, a guest a
// few lessons of their own. Every time is counted back from the moment the
// workspace is seeded, so the lists always show today, yesterday, the week
// before and older lessons.

export const ADA = { name: "Ada Lovelace", email: "ada@example.com" };
export const GUEST = { name: "Guest" };

// Bumped whenever the seeded workspaces change, so that a workspace stored by
// an older version of these pages is seeded afresh.
export const SEED = 2;

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;

// Whose workspace a stored one is.
export function ownerOf(user) {
  return user?.email ?? "guest";
}

export function workspaceFor(user, now) {
  const when = clock(now);
  return ownerOf(user) === ownerOf(ADA) ? adaWorkspace(when) : guestWorkspace(user, when);
}

// Times counted back from `now`, each in the day it is meant for whatever the
// time of day.
function clock(now) {
  const midnight = new Date(now).setHours(0, 0, 0, 0);
  // Today's lessons are at most this long ago; earlier in the day than that
  // they are all drawn closer to now alike, keeping their order.
  const longest = 8 * HOUR;
  const squeeze = Math.min(1, (now - midnight) / longest);
  return {
    minutesAgo: (minutes) => now - Math.min(minutes * MINUTE, longest) * squeeze,
    hoursAgo: (hours) => now - Math.min(hours * HOUR, longest) * squeeze,
    // `days` calendar days back, at hour:minute local time.
    daysAgo(days, hour, minute) {
      const day = new Date(now);
      day.setDate(day.getDate() - days);
      day.setHours(hour, minute, 0, 0);
      return day.getTime();
    },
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


function adaWorkspace({ minutesAgo, hoursAgo, daysAgo }) {
  return {
    owner: ownerOf(ADA),
    seed: SEED,
    serial: 100,
    lessons: [
      // Today
      lesson("lesson-quadratics", "Solving quadratic equations", "Maths", minutesAgo(4), "course-algebra",
        [
          ["tutor", "Let's solve x² − 5x + 6 = 0. Can you find two numbers that multiply to 6 and add to −5?"],
          ["student", "−2 and −3."],
          ["tutor", "Right, so (x − 2)(x − 3) = 0. What are the roots?"],
          ["student", "x = 2 or x = 3."],
          ["tutor", "Exactly. I've circled where the parabola crosses the axis."],
        ],
        { strokes: [circleAround(0.45, 0.7, 0.05), circleAround(0.55, 0.7, 0.05), tick(0.8, 0.2)] }),
      lesson("lesson-derivatives", "Differentiation from first principles", "Maths", minutesAgo(38), null, [
        ["tutor", "We'll find the derivative of x² using the limit of (f(x + h) − f(x)) / h."],
        ["student", "So that's ((x + h)² − x²) / h = 2x + h."],
        ["tutor", "And as h tends to 0?"],
        ["student", "It's 2x."],
      ]),
      lesson("lesson-projectiles", "Projectile motion", "Physics", hoursAgo(2.2), "course-mechanics", [
        ["tutor", "A ball is thrown at 20 m/s at 30° to the horizontal. What is its vertical velocity?"],
        ["student", "20 sin 30° = 10 m/s."],
        ["tutor", "Good. How long until it reaches the top?"],
        ["student", "10 / 9.8, about 1.02 seconds."],
      ]),
      lesson("lesson-passe-compose", "Le passé composé avec être", "French", hoursAgo(5), null, [
        ["tutor", "Which verbs take être in the passé composé?"],
        ["student", "Verbs of movement like aller, venir, partir, and the reflexive ones."],
        ["tutor", "Yes. So how do you say “she went out”?"],
        ["student", "Elle est sortie, with an extra e."],
      ]),

      // Yesterday
      lesson("lesson-industrial", "Causes of the Industrial Revolution", "History", daysAgo(1, 20, 5), "course-history", [
        ["tutor", "Name two reasons Britain industrialised first."],
        ["student", "Plenty of coal and iron, and capital from trade."],
        ["tutor", "Good. What part did the enclosure of farmland play?"],
      ]),
      lesson("lesson-factorising", "Factorising polynomials", "Maths", daysAgo(1, 17, 45), "course-algebra", [
        ["tutor", "Factorise x³ − 4x."],
        ["student", "x(x² − 4), and then x(x − 2)(x + 2)."],
        ["tutor", "Perfect: always take out the common factor first."],
      ]),
      lesson("lesson-alkanes", "Naming alkanes", "Chemistry", daysAgo(1, 10, 20), "course-organic", [
        ["tutor", "How many carbons in the longest chain of 2-methylpentane?"],
        ["student", "Five, with a methyl group on the second carbon."],
        ["tutor", "Yes. Now draw 3-ethylhexane."],
      ]),

      // The week before
      lesson("lesson-sonnets", "Shakespeare's sonnets & the volta", "English", daysAgo(2, 19, 30), null, [
        ["tutor", "Where does the volta fall in Sonnet 130?"],
        ["student", "In the final couplet: “And yet, by heaven, I think my love as rare”."],
        ["tutor", "Right. What does the turn do to everything before it?"],
      ]),
      lesson("lesson-newton", "Newton's second law", "Physics", daysAgo(3, 18, 0), "course-mechanics", [
        ["tutor", "A 2 kg trolley accelerates at 3 m/s². What is the resultant force?"],
        ["student", "F = ma, so 6 N."],
      ]),
      lesson("lesson-benzene", "Benzene and aromaticity", "Chemistry", daysAgo(3, 16, 10), "course-organic", [
        ["tutor", "Why is benzene more stable than cyclohexatriene would be?"],
        ["student", "Its π electrons are delocalised around the ring."],
        ["tutor", "That's it. The enthalpy of hydrogenation shows the difference."],
      ]),
      lesson("lesson-cells", "Cell division: mitosis and meiosis", "Biology", daysAgo(4, 16, 45), null, [
        ["tutor", "How many daughter cells does meiosis produce, and how many chromosomes does each have?"],
        ["student", "Four, each with half the chromosomes of the parent cell."],
      ]),
      lesson("lesson-integration",
        "Integration by parts, by substitution and with partial fractions: choosing the right method for past exam questions",
        "Maths", daysAgo(5, 15, 20), null, [
          ["tutor", "Which method would you use for ∫ x eˣ dx?"],
          ["student", "By parts, with u = x so that it differentiates away."],
          ["tutor", "And for ∫ 1 / (x² − 1) dx?"],
          ["student", "Partial fractions: ½ (1 / (x − 1) − 1 / (x + 1))."],
        ]),
      lesson("lesson-prepositions", "Wechselpräpositionen: in, an, auf", "German", daysAgo(6, 11, 0), null, [
        ["tutor", "Ich gehe in ___ Küche. Accusative or dative?"],
        ["student", "Accusative, because it's movement: in die Küche."],
        ["tutor", "And once you're there?"],
        ["student", "Ich bin in der Küche, dative."],
      ]),

      // Older
      lesson("lesson-simultaneous", "Simultaneous equations", "Maths", daysAgo(15, 17, 30), "course-algebra", [
        ["tutor", "Solve 2x + y = 7 and x − y = 2."],
        ["student", "Adding them gives 3x = 9, so x = 3 and y = 1."],
      ]),
      lesson("lesson-momentum", "Conservation of momentum", "Physics", daysAgo(16, 15, 0), "course-mechanics", [
        ["tutor", "Two trolleys collide and stick together. What is conserved?"],
        ["student", "Momentum, but not kinetic energy."],
      ]),
      lesson("lesson-moles", "Moles and concentration", "Chemistry", daysAgo(17, 11, 40), null, [
        ["tutor", "How many moles are in 25 cm³ of 0.2 mol/dm³ sodium hydroxide?"],
        ["student", "0.025 × 0.2 = 0.005 mol."],
      ]),
      lesson("lesson-versailles", "The Treaty of Versailles", "History", daysAgo(23, 14, 15), "course-history", [
        ["tutor", "Which terms of the treaty did Germany resent most?"],
        ["student", "The war guilt clause and the reparations."],
      ]),
      lesson("lesson-supply", "Supply and demand curves", "Economics", daysAgo(29, 10, 0), null, [
        ["tutor", "A frost destroys half the coffee harvest. What happens to the supply curve?"],
        ["student", "It shifts left, so the price rises."],
      ]),
      lesson("lesson-isomers", "Structural isomers", "Chemistry", daysAgo(36, 16, 30), "course-organic", [
        ["tutor", "How many structural isomers does C₄H₁₀ have?"],
        ["student", "Two: butane and methylpropane."],
      ]),
      lesson("lesson-circuits", "Series and parallel circuits", "Physics", daysAgo(42, 13, 50), null, [
        ["tutor", "Two 6 Ω resistors in parallel: what is the total resistance?"],
        ["student", "3 Ω, half of one of them."],
      ]),
      lesson("lesson-suffrage", "Votes for women, 1897–1928", "History", daysAgo(75, 18, 20), "course-history", [
        ["tutor", "What did the Representation of the People Act 1918 give women?"],
        ["student", "The vote for women over 30 who met a property qualification."],
      ]),
      lesson("lesson-indices", "Laws of indices", "Maths", daysAgo(110, 16, 0), "course-algebra", [
        ["tutor", "Simplify (x³)² × x⁻⁴."],
        ["student", "x⁶ × x⁻⁴ = x²."],
      ]),
      lesson("lesson-ser-estar", "Ser y estar", "Spanish", daysAgo(150, 12, 10), null, [
        ["tutor", "La sopa ___ fría. Ser or estar?"],
        ["student", "Estar, because it's a state: la sopa está fría."],
      ]),
    ],
    courses: [
      { id: "course-algebra", name: "Algebra", materials: 6 },
      { id: "course-mechanics", name: "Mechanics", materials: 4 },
      { id: "course-organic", name: "Organic chemistry", materials: 5 },
      { id: "course-history", name: "Modern British history", materials: 3 },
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

function guestWorkspace(user, { minutesAgo, daysAgo }) {
  return {
    owner: ownerOf(user),
    seed: SEED,
    serial: 100,
    lessons: [
      lesson("lesson-fractions", "Adding fractions", "Maths", minutesAgo(12), "course-revision", [
        ["tutor", "What is ⅓ + ¼?"],
        ["student", "4/12 + 3/12 = 7/12."],
      ]),
      lesson("lesson-photosynthesis", "Photosynthesis", "Biology", daysAgo(1, 16, 40), null, [
        ["tutor", "What does a plant need for photosynthesis?"],
        ["student", "Light, water and carbon dioxide."],
      ]),
      lesson("lesson-volcanoes", "How volcanoes form", "Geography", daysAgo(4, 10, 15), null, [
        ["tutor", "Why are there volcanoes along the edge of the Pacific?"],
        ["student", "The plates meet there and one sinks under the other."],
      ]),
      lesson("lesson-percentages", "Percentages of amounts", "Maths", daysAgo(20, 17, 0), "course-revision", [
        ["tutor", "What is 15% of 80?"],
        ["student", "10% is 8 and 5% is 4, so 12."],
      ]),
      lesson("lesson-romans", "Roman roads", "History", daysAgo(48, 11, 30), null, [
        ["tutor", "Why did the Romans build their roads so straight?"],
        ["student", "So that the army could march quickly between forts."],
      ]),
    ],
    courses: [{ id: "course-revision", name: "Revision", materials: 2 }],
    papers: [{ id: "paper-1", live: false, call: false }],
    active: "paper-1",
    usage: { used: 1, limit: 5 },
  };
}
