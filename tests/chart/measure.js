// Measures the chart inlined in this page as the browser lays it out, and writes the findings
// as JSON into <pre id="result">: every text's box on the screen, each inside the canvas; no two
// texts' boxes overlapping; no label on the plot crossed by a line it does not belong to.
(function () {
  const MARGIN = 1.5; // how far, in pixels, a line may reach into a label's box
  const OVERLAP = 0.5; // how far two boxes may share an edge
  const svg = document.querySelector("svg");
  const canvas = svg.getBoundingClientRect();
  const problems = [];

  function screenBox(element) {
    const b = element.getBBox();
    const m = element.getScreenCTM();
    const corners = [[b.x, b.y], [b.x + b.width, b.y], [b.x, b.y + b.height],
                     [b.x + b.width, b.y + b.height]].map(([x, y]) =>
      [m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f]);
    const xs = corners.map(c => c[0]);
    const ys = corners.map(c => c[1]);
    return {left: Math.min(...xs), top: Math.min(...ys), right: Math.max(...xs),
            bottom: Math.max(...ys)};
  }

  function owner(element) {
    const group = element.closest("g.sun-path, g.date-line, g.hour-line");
    return group;
  }

  const texts = [...svg.querySelectorAll("text")].filter(t => t.textContent.trim() !== "");
  const boxes = texts.map(t => ({text: t.textContent, box: screenBox(t), element: t}));
  for (const {text, box} of boxes) {
    if (box.left < canvas.left - 0.01 || box.top < canvas.top - 0.01 ||
        box.right > canvas.right + 0.01 || box.bottom > canvas.bottom + 0.01) {
      problems.push(`text "${text}" leaves the canvas: ` + JSON.stringify(box));
    }
  }
  for (let i = 0; i < boxes.length; ++i) {
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i].box;
      const b = boxes[j].box;
      const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (w > OVERLAP && h > OVERLAP) {
        problems.push(`texts "${boxes[i].text}" and "${boxes[j].text}" overlap by ` +
                      `${w.toFixed(1)} x ${h.toFixed(1)}`);
      }
    }
  }

  // Every drawn line as screen segments, with the group it belongs to.
  const segments = [];
  function toScreen(element, x, y) {
    const m = element.getScreenCTM();
    return [m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f];
  }
  // The test for a screen point being inside the clip path of the element's nearest clipped
  // group, or null where nothing clips it.
  function clipOf(element) {
    const group = element.closest("[clip-path]");
    if (!group) return null;
    const id = group.getAttribute("clip-path").match(/url\(#(.*)\)/)[1];
    const shape = document.getElementById(id).firstElementChild;
    if (shape.tagName === "circle") {
      const c = toScreen(shape, shape.cx.baseVal.value, shape.cy.baseVal.value);
      const m = shape.getScreenCTM();
      const r = shape.r.baseVal.value * Math.hypot(m.a, m.b);
      return p => Math.hypot(p[0] - c[0], p[1] - c[1]) <= r;
    }
    const a = toScreen(shape, shape.x.baseVal.value, shape.y.baseVal.value);
    const b = toScreen(shape, shape.x.baseVal.value + shape.width.baseVal.value,
                       shape.y.baseVal.value + shape.height.baseVal.value);
    return p => p[0] >= Math.min(a[0], b[0]) && p[0] <= Math.max(a[0], b[0]) &&
                p[1] >= Math.min(a[1], b[1]) && p[1] <= Math.max(a[1], b[1]);
  }

  for (const line of svg.querySelectorAll(
           "polyline.path-piece, line.wrap-join, line.horizon")) {
    let points = [];
    if (line.tagName === "polyline") {
      points = [...line.points].map(p => toScreen(line, p.x, p.y));
    } else {
      points = [toScreen(line, line.x1.baseVal.value, line.y1.baseVal.value),
                toScreen(line, line.x2.baseVal.value, line.y2.baseVal.value)];
    }
    const shown = clipOf(line);
    const name = line.closest("g[aria-label]")?.getAttribute("aria-label") ?? "the horizon";
    for (let k = 1; k < points.length; ++k) {
      // A clipped line counts only where it is drawn: in short pieces, those whose middle lies
      // inside its clip path.
      const pieces = shown ? 8 : 1;
      for (let n = 0; n < pieces; ++n) {
        const at = t => [points[k - 1][0] + t * (points[k][0] - points[k - 1][0]),
                         points[k - 1][1] + t * (points[k][1] - points[k - 1][1])];
        const from = at(n / pieces);
        const to = at((n + 1) / pieces);
        if (shown && !shown(at((n + 0.5) / pieces))) continue;
        segments.push({from, to, owner: owner(line), name});
      }
    }
  }
  const circles = [...svg.querySelectorAll("circle.horizon")].map(c => {
    const centre = toScreen(c, c.cx.baseVal.value, c.cy.baseVal.value);
    const m = c.getScreenCTM();
    return {centre, r: c.r.baseVal.value * Math.hypot(m.a, m.b)};
  });

  function crosses(s, box) {
    let t0 = 0, t1 = 1;
    const dx = s.to[0] - s.from[0], dy = s.to[1] - s.from[1];
    const p = [-dx, dx, -dy, dy];
    const q = [s.from[0] - box.left, box.right - s.from[0], s.from[1] - box.top,
               box.bottom - s.from[1]];
    for (let i = 0; i < 4; ++i) {
      if (p[i] === 0) {
        if (q[i] < 0) return false;
        continue;
      }
      const t = q[i] / p[i];
      if (p[i] < 0) t0 = Math.max(t0, t); else t1 = Math.min(t1, t);
      if (t0 > t1) return false;
    }
    return true;
  }

  function ringCrosses(ring, box) {
    const nx = Math.max(box.left, Math.min(ring.centre[0], box.right));
    const ny = Math.max(box.top, Math.min(ring.centre[1], box.bottom));
    const near = Math.hypot(nx - ring.centre[0], ny - ring.centre[1]);
    const far = Math.max(...[[box.left, box.top], [box.right, box.top], [box.left, box.bottom],
                             [box.right, box.bottom]].map(([x, y]) =>
      Math.hypot(x - ring.centre[0], y - ring.centre[1])));
    return near < ring.r && ring.r < far;
  }

  let labels = 0;
  for (const {text, box, element} of boxes) {
    if (!element.classList.contains("halo")) {
      continue;
    }
    labels += 1;
    const inner = {left: box.left + MARGIN, top: box.top + MARGIN, right: box.right - MARGIN,
                   bottom: box.bottom - MARGIN};
    const mine = owner(element);
    for (const s of segments) {
      if (s.owner !== null && s.owner === mine) continue;
      if (crosses(s, inner)) {
        const f = v => v.map(n => n.toFixed(1)).join(",");
        problems.push(`label "${text}" sits on ${s.name} (its step ${f(s.from)} to ${f(s.to)}, ` +
                      `the label's box ${f([box.left, box.top, box.right, box.bottom])})`);
        break;
      }
    }
    for (const ring of circles) {
      if (ringCrosses(ring, inner)) problems.push(`label "${text}" sits on the horizon`);
    }
  }
  const page = svg.querySelector("rect.page");
  document.getElementById("result").textContent = JSON.stringify({
    texts: boxes.length, labels, segments: segments.length, problems,
    page: page ? getComputedStyle(page).fill : null,
    canvas: {width: canvas.width, height: canvas.height}});
})();
