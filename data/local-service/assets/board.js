// The drawing board of the front paper: squared paper, a figure for the
// lesson's subject and the strokes drawn on it. Drawing with a mouse, pen or
// finger adds a stroke, reported in board coordinates from 0 to 1.

const FIGURES = {
  Maths: drawParabola,
  Physics: drawProjectile,
  Chemistry: drawRing,
};

export function createBoard(canvas, { onStroke }) {
  const context = canvas.getContext("2d");
  let lesson = null;
  let drawing = null;

  function colours() {
    const style = getComputedStyle(canvas);
    const read = (name) => style.getPropertyValue(name).trim();
    return {
      paper: read("--board-paper"),
      grid: read("--board-grid"),
      ink: read("--board-ink"),
      accent: read("--board-accent"),
      pen: read("--board-pen"),
    };
  }

  function render() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const c = colours();
    const g = { context, width, height, unit: ratio, c };
    context.fillStyle = c.paper;
    context.fillRect(0, 0, width, height);
    drawGrid(g);
    if (!lesson) return;
    FIGURES[lesson.topic]?.(g);
    for (const stroke of lesson.strokes ?? []) drawStroke(g, stroke);
    if (drawing) drawStroke(g, drawing);
  }

  function pointAt(event) {
    const box = canvas.getBoundingClientRect();
    const clamp = (v) => Math.min(1, Math.max(0, v));
    return [
      Math.round(clamp((event.clientX - box.left) / box.width) * 1000) / 1000,
      Math.round(clamp((event.clientY - box.top) / box.height) * 1000) / 1000,
    ];
  }

  canvas.addEventListener("pointerdown", (event) => {
    if (!lesson || event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    drawing = [pointAt(event)];
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!drawing) return;
    drawing.push(pointAt(event));
    render();
  });
  const finish = () => {
    const stroke = drawing;
    drawing = null;
    if (stroke && stroke.length >= 2) onStroke(stroke);
    else render();
  };
  canvas.addEventListener("pointerup", finish);
  canvas.addEventListener("pointercancel", finish);

  new ResizeObserver(render).observe(canvas);
  window.addEventListener("vellora:theme", render);

  return {
    show(next) {
      lesson = next;
      render();
    },
    // Saves the board as "board.png".
    download() {
      render();
      canvas.toBlob((blob) => {
        if (!blob) return;
        const url = URL.createObjectURL(blob);
        const link = document.createElement("a");
        link.href = url;
        link.download = "board.png";
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10_000);
      }, "image/png");
    },
  };
}

function drawGrid({ context, width, height, unit, c }) {
  const step = 28 * unit;
  context.strokeStyle = c.grid;
  context.lineWidth = unit;
  context.beginPath();
  for (let x = step; x < width; x += step) {
    context.moveTo(x, 0);
    context.lineTo(x, height);
  }
  for (let y = step; y < height; y += step) {
    context.moveTo(0, y);
    context.lineTo(width, y);
  }
  context.stroke();
}

function drawStroke({ context, width, height, unit, c }, points) {
  context.strokeStyle = c.pen;
  context.lineWidth = 3 * unit;
  context.lineCap = "round";
  context.lineJoin = "round";
  context.beginPath();
  points.forEach(([x, y], i) => (i === 0 ? context.moveTo(x * width, y * height) : context.lineTo(x * width, y * height)));
  context.stroke();
}

function label({ context, width, height, unit, c }, text, x, y) {
  context.fillStyle = c.ink;
  context.font = `italic ${17 * unit}px ui-serif, Georgia, serif`;
  context.fillText(text, x * width, y * height);
}

function path(g, points, colour, lineWidth = 2.5) {
  const { context, width, height, unit } = g;
  context.strokeStyle = colour;
  context.lineWidth = lineWidth * unit;
  context.lineCap = "round";
  context.beginPath();
  points.forEach(([x, y], i) => (i === 0 ? context.moveTo(x * width, y * height) : context.lineTo(x * width, y * height)));
  context.stroke();
}

function range(from, to, count) {
  return Array.from({ length: count + 1 }, (_, i) => from + ((to - from) * i) / count);
}

function drawParabola(g) {
  path(g, [[0.1, 0.7], [0.9, 0.7]], g.c.ink, 1.5);
  path(g, [[0.3, 0.08], [0.3, 0.92]], g.c.ink, 1.5);
  path(g, range(0.36, 0.64, 40).map((x) => [x, 0.7 + 32 * (x - 0.45) * (0.55 - x)]), g.c.accent);
  label(g, "y = x² − 5x + 6", 0.6, 0.2);
}

function drawProjectile(g) {
  path(g, [[0.06, 0.82], [0.94, 0.82]], g.c.ink, 1.5);
  path(g, range(0.12, 0.88, 40).map((x) => [x, 0.82 - 2.6 * (x - 0.12) * (0.88 - x)]), g.c.accent);
  path(g, [[0.12, 0.82], [0.22, 0.62]], g.c.ink);
  path(g, [[0.22, 0.62], [0.2, 0.66], [0.22, 0.62], [0.225, 0.665]], g.c.ink);
  label(g, "u = 20 m/s, θ = 30°", 0.16, 0.92);
}

function drawRing(g) {
  const { width, height } = g;
  const r = Math.min(width, height) * 0.22;
  const corners = range(0, 6, 6).map((i) => {
    const a = (Math.PI / 3) * i + Math.PI / 6;
    return [(width / 2 + r * Math.cos(a)) / width, (height / 2 + r * Math.sin(a)) / height];
  });
  path(g, corners, g.c.accent);
  const inner = range(0, 2 * Math.PI, 48).map((a) => [
    (width / 2 + r * 0.6 * Math.cos(a)) / width,
    (height / 2 + r * 0.6 * Math.sin(a)) / height,
  ]);
  path(g, inner, g.c.ink, 1.5);
  label(g, "C₆H₆", 0.5 + (r * 1.25) / width, 0.5);
}
