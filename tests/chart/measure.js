// Measures the chart inlined in this page as the browser lays it out, and writes the findings
// as JSON into <pre id="result">, each problem under the name of the check that found it:
// - canvas: every text's box on the screen inside the canvas;
// - overlap: no two texts' boxes overlapping;
// - crossing: no label on the plot crossed by a line it does not belong to;
// - clip: every text inside a clipped group inside its clip, so that nothing of it is cut;
// - nearest: every label of a line nearer that line, as drawn (or its leader), than any other line,
//   and its line drawn at all;
// - named: every hour line and date line drawn on the plot carrying its label;
// - legend: every legend entry's swatch drawn on the chart itself, where the plot shows it;
// - solstice: every solstice mark with its number;
// - marks: every mark on the plot drawn whole, inside the canvas and its clip, and covered by no
//   area drawn after it;
// - ends: every sunrise and sunset mark on its own line as drawn (a day's path, a solstice's
//   date line);
// - join: no end of one hour line's part within a few pixels of another hour's, where the eye
//   would read the two as one line, unless each of the two lines has a label for each part;
// - hours: on a chart of several dates, every hour label nearer its own dot than any dot of
//   another time, and the dots near an hour label showing that label's time, or with a label of
//   their own time beside them;
// - noon: a cylindrical chart's marked day culminating away from the plot's left and right
//   edges, where it would be split in two;
// - band: each twilight band's lower edge at its level (-6, -12, -18 degrees, or the chart's
//   lowest) and each dawn and dusk ring on the edge of its band.
(function () {
  const MARGIN = 1.5; // how far, in pixels, a line may reach into a label's box
  const OVERLAP = 0.5; // how far two boxes may share an edge
  const svg = document.querySelector("svg");
  const canvas = svg.getBoundingClientRect();
  const problems = [];
  const report = (check, text) => problems.push({check, text});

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
      report("canvas", `text "${text}" leaves the canvas: ` + JSON.stringify(box));
    }
  }
  for (let i = 0; i < boxes.length; ++i) {
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i].box;
      const b = boxes[j].box;
      const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (w > OVERLAP && h > OVERLAP) {
        report("overlap", `texts "${boxes[i].text}" and "${boxes[j].text}" overlap by ` +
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

  // A label's leader joins it to its line: it counts as a step of that line for the labels
  // (nearest, crossing), though not as a part of the line itself (ends, named).
  for (const line of svg.querySelectorAll(
           "polyline.path-piece, polyline.path-continuation, line.wrap-join, line.horizon, line.leader")) {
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
        segments.push({from, to, owner: owner(line), name, element: line,
                       leader: line.classList.contains("leader")});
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
        report("crossing", `label "${text}" sits on ${s.name} (its step ${f(s.from)} to ` +
                               `${f(s.to)}, the label's box ` +
                               `${f([box.left, box.top, box.right, box.bottom])})`);
        break;
      }
    }
    for (const ring of circles) {
      if (ringCrosses(ring, inner)) report("crossing", `label "${text}" sits on the horizon`);
    }
  }
  const f1 = v => v.toFixed(1);
  const inLegend = element => element.closest("g.legend-entry") !== null;

  // clip: a text in a clipped group is cut where its box leaves the clip.
  for (const {text, box, element} of boxes) {
    const shown = clipOf(element);
    if (!shown) continue;
    const corners = [[box.left, box.top], [box.right, box.top], [box.left, box.bottom],
                     [box.right, box.bottom]];
    if (!corners.every(shown)) {
      report("clip", `text "${text}" is cut by its clip: box ` +
                     [box.left, box.top, box.right, box.bottom].map(f1).join(","));
    }
  }

  // The chart's projection and scales, from its root element.
  const projection = svg.getAttribute("data-projection");
  const number = name => parseFloat(svg.getAttribute("data-" + name));
  const lowest = number("elevation-min");

  // marks: a mark of the plot (a sunrise's or sunset's triangle, a dot) is drawn whole: its box
  // inside the canvas and, in a clipped group, inside its clip; and no area of the ground drawn
  // after it (a band, the sky's disc) covers its middle. The skyline is left out: what stands
  // behind it, marks too, is drawn faint through it, as the sun is hidden there.
  const areas = [...svg.querySelectorAll("rect, circle")].filter(
      e => !inLegend(e) && getComputedStyle(e).fill !== "none" &&
           [...e.classList].some(c => ["civil", "nautical", "astronomical", "night",
                                       "page"].includes(c)));
  for (const mark of svg.querySelectorAll(
           "g.sunrise, g.sunset, g.hour, g.twilight")) {
    if (inLegend(mark)) continue;
    const shape = mark.querySelector("polygon, circle");
    if (!shape) continue;
    const title = mark.querySelector("title")?.textContent ?? "a mark";
    const box = screenBox(shape);
    const corners = [[box.left, box.top], [box.right, box.top], [box.left, box.bottom],
                     [box.right, box.bottom]];
    const where = [box.left, box.top, box.right, box.bottom].map(f1).join(",");
    if (box.left < canvas.left - 0.01 || box.top < canvas.top - 0.01 ||
        box.right > canvas.right + 0.01 || box.bottom > canvas.bottom + 0.01) {
      report("marks", `${title}: the mark leaves the canvas: box ${where}`);
    }
    const shown = clipOf(shape);
    if (shown && !corners.every(shown)) {
      report("marks", `${title}: the mark is cut by its clip: box ${where}`);
    }
    const middle = [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
    for (const area of areas) {
      if (!(shape.compareDocumentPosition(area) & Node.DOCUMENT_POSITION_FOLLOWING)) continue;
      const a = area.getScreenCTM().inverse();
      const p = new DOMPoint(middle[0], middle[1]).matrixTransform(a);
      if (area.isPointInFill(p)) {
        report("marks", `${title}: the mark is covered by the ${area.getAttribute("class")}`);
        break;
      }
    }
    // A sunrise's or sunset's triangle stands across the horizon, as on every projection, and
    // not on one side of it, where it reads as half a mark.
    const horizon = levelPoint(0);
    if (shape.tagName === "polygon" && horizon && mark.matches("g.sunrise, g.sunset")) {
      const centre = projection === "cylindrical" ? null :
          toScreen(svg, number("centre-x"), number("centre-y"));
      const outward = ([x, y]) => (centre ? Math.hypot(x - centre[0], y - centre[1]) -
                                                (centre[1] - horizon[1])
                                          : y - horizon[1]);
      const sides = [...shape.points].map(p => outward(toScreen(shape, p.x, p.y)));
      if (Math.min(...sides) > -3 || Math.max(...sides) < 3) {
        report("marks", `${title}: the mark stands on one side of the horizon (from ` +
                        `${f1(Math.min(...sides))} to ${f1(Math.max(...sides))} px across it)`);
      }
    }
  }

  // nearest: a label's distance to its own line as drawn, against every other line's.
  function segmentToBox(s, box) {
    if (crosses(s, box)) return 0;
    const edges = [[[box.left, box.top], [box.right, box.top]],
                   [[box.right, box.top], [box.right, box.bottom]],
                   [[box.right, box.bottom], [box.left, box.bottom]],
                   [[box.left, box.bottom], [box.left, box.top]]];
    const pointToSegment = (p, a, b) => {
      const dx = b[0] - a[0], dy = b[1] - a[1];
      const length2 = dx * dx + dy * dy;
      const t = length2 === 0 ? 0 :
          Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2));
      return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
    };
    let best = Infinity;
    for (const [a, b] of edges) {
      best = Math.min(best, pointToSegment(a, s.from, s.to), pointToSegment(b, s.from, s.to),
                      pointToSegment(s.from, a, b), pointToSegment(s.to, a, b));
    }
    return best;
  }
  const lineOwners = [...svg.querySelectorAll("g.sun-path, g.date-line, g.hour-line")];
  const distanceTo = (group, box, leaders = true) => Math.min(
      ...segments.filter(s => s.owner === group && (leaders || !s.leader))
          .map(s => segmentToBox(s, box)));
  // The dots a label may stand beside, each where lines meet.
  const dots = [...svg.querySelectorAll("circle")].filter(
      c => !inLegend(c) && [...c.classList].some(n => n === "today-dot" || n.startsWith("dot-")))
      .map(c => toScreen(c, c.cx.baseVal.value, c.cy.baseVal.value));
  const pointToBox = (p, box) => Math.hypot(Math.max(box.left - p[0], 0, p[0] - box.right),
                                            Math.max(box.top - p[1], 0, p[1] - box.bottom));
  const passes = (group, p) => segments.some(
      s => s.owner === group && segmentToBox(s, {left: p[0], right: p[0], top: p[1],
                                                bottom: p[1]}) <= 2);
  const ANCHOR = 20;  // pixels: how far from the dot it names a label may stand
  for (const {text, box, element} of boxes) {
    const mine = owner(element);
    if (!mine || !element.classList.contains("halo")) continue;
    const own = distanceTo(mine, box);
    const name = mine.getAttribute("aria-label");
    if (own === Infinity) {
      report("nearest", `label "${text}" names ${name}, which is not drawn`);
      continue;
    }
    // A label beside a dot that its own line passes names the dot: the other lines through that
    // dot (the marked day's path through an hour line's dot) are as much its lines.
    const anchor = dots.filter(p => pointToBox(p, box) <= ANCHOR && passes(mine, p))
                       .sort((a, b) => pointToBox(a, box) - pointToBox(b, box))[0];
    for (const other of lineOwners) {
      if (other === mine || (anchor && passes(other, anchor))) continue;
      const d = distanceTo(other, box);
      if (d + 1 < own) {
        report("nearest", `label "${text}" is ${f1(own)} px from ${name} but ${f1(d)} px from ` +
                          `${other.getAttribute("aria-label")}`);
        break;
      }
    }
  }

  // named: a line drawn anywhere on the plot is named there, or the reader cannot tell it from
  // its neighbours.
  for (const group of svg.querySelectorAll("g.hour-line, g.date-line")) {
    const drawn = segments.some(s => s.owner === group && !s.leader);
    const named = [...group.querySelectorAll("text.halo")].some(t => t.textContent.trim() !== "");
    if (drawn && !named) {
      report("named", `${group.getAttribute("aria-label")} is drawn without its label`);
    }
  }

  // Whether an element outside the legend shows on the chart: inside the canvas, with some of it
  // inside its clip.
  function shows(element) {
    const box = screenBox(element);
    if (box.right < canvas.left || box.left > canvas.right || box.bottom < canvas.top ||
        box.top > canvas.bottom) {
      return false;
    }
    if (element.tagName === "polyline" && element.points.length < 2) return false;
    const shown = clipOf(element);
    if (!shown) return box.right - box.left > 0 || box.bottom - box.top > 0;
    if (element.tagName === "polyline") return segments.some(s => s.element === element);
    const probes = [[(box.left + box.right) / 2, (box.top + box.bottom) / 2],
                    [box.left, box.top], [box.right, box.top], [box.left, box.bottom],
                    [box.right, box.bottom]];
    return probes.some(shown);
  }

  // legend: each entry's swatch has a drawn counterpart of its kind on the chart.
  for (const entry of svg.querySelectorAll("g.legend-entry")) {
    const swatch = [...entry.children].find(c => c.tagName !== "text" && c.tagName !== "title");
    const label = entry.querySelector("text")?.textContent ?? "";
    if (!swatch) continue;
    const classes = [...swatch.classList].filter(c => c !== "line");
    let candidates;
    if (swatch.tagName === "line") {
      candidates = [...svg.querySelectorAll("polyline.path-piece")].filter(
          e => classes.every(c => e.classList.contains(c)));
    } else if (swatch.tagName === "circle" && classes.some(c => c.startsWith("dot-"))) {
      // One neutral dot stands for the dots of every path.
      candidates = [...svg.querySelectorAll("circle")].filter(
          e => [...e.classList].some(c => c.startsWith("dot-")));
    } else if (swatch.tagName === "rect") {
      // A swatch of an area (a band, the skyline) stands for the area whatever its shape.
      candidates = [...svg.querySelectorAll("." + classes.join("."))];
    } else {
      candidates = [...svg.querySelectorAll(swatch.tagName)].filter(
          e => classes.every(c => e.classList.contains(c)));
    }
    if (!candidates.some(e => !inLegend(e) && shows(e))) {
      report("legend", `legend entry "${label}": no ${swatch.tagName}.${classes.join(".")} ` +
                       `drawn on the chart`);
    }
  }

  // solstice: a solstice mark carries its azimuth.
  for (const mark of svg.querySelectorAll("g.solstice")) {
    if (![...mark.querySelectorAll("text")].some(t => t.textContent.trim() !== "")) {
      const title = mark.querySelector("title")?.textContent ?? "a solstice mark";
      report("solstice", `${title}: drawn without its number`);
    }
  }

  // ends: a sunrise or sunset mark sits on its own line as drawn: a day's path, or the date
  // line of a solstice's date.
  const degree = (() => {
    const n = name => parseFloat(svg.getAttribute("data-" + name));
    const scale = svg.getScreenCTM().a;
    if (svg.getAttribute("data-projection") === "cylindrical") {
      return n("plot-height") / (n("elevation-max") - n("elevation-min")) * scale;
    }
    if (svg.getAttribute("data-projection") !== "cylindrical") {
      const highest = svg.hasAttribute("data-elevation-max") ? n("elevation-max") : 90;
      return n("radius") / (highest - n("elevation-min")) * scale;
    }
  })();
  for (const mark of svg.querySelectorAll("g.sunrise, g.sunset")) {
    const shape = mark.querySelector("polygon");
    const title = mark.querySelector("title")?.textContent ?? "a sunrise or sunset";
    if (!shape || inLegend(mark)) continue;
    // The mark stands at the sun's direction at the moment, where refraction and the sun's
    // half width put the geometric elevation 0.83 degrees down: a degree's grace beside the
    // triangle, whichever of its corners, sides or middle marks the place.
    const corners = [...shape.points].map(p => toScreen(shape, p.x, p.y));
    const anchors = corners.concat(corners.map((c, i) => {
      const n = corners[(i + 1) % corners.length];
      return [(c[0] + n[0]) / 2, (c[1] + n[1]) / 2];
    }));
    anchors.push([anchors.slice(0, corners.length).reduce((a, c) => a + c[0], 0) / corners.length,
                  anchors.slice(0, corners.length).reduce((a, c) => a + c[1], 0) /
                      corners.length]);
    let line = owner(mark);
    if (mark.classList.contains("solstice")) {
      const date = (title.match(/\d{4}-\d\d-\d\d/) ?? [""])[0];
      line = [...svg.querySelectorAll("g.date-line")].find(
          g => (g.getAttribute("data-dates") ?? g.getAttribute("data-date")).split(" ")
                   .includes(date)) ?? null;
    }
    if (!line) continue;
    const d = Math.min(...anchors.map(a => distanceTo(line, {left: a[0], right: a[0], top: a[1],
                                                             bottom: a[1]}, false)));
    if (d > degree + 2) {
      const off = d === Infinity ? "on no drawn part of" : f1(d) + " px off";
      report("ends", `${title}: the mark is ${off} ${line.getAttribute("aria-label")}`);
    }
  }

  // join: the ends of hour lines' parts, where they are not cut by the plot's edge.
  const JOIN = 12;  // pixels: nearer than this the eye reads two lines as one
  // On the zone's own clock the parts of two hours meet at the clock change by nature; there
  // the eye is told which is which when each part carries its own label.
  const ends = [];
  const labelsOf = group => [...group.querySelectorAll("text.halo")].filter(
      t => t.textContent.trim() !== "").length;
  for (const group of svg.querySelectorAll("g.hour-line")) {
    const hour = group.getAttribute("data-hour");
    const told = labelsOf(group) >= 2;
    for (const line of group.querySelectorAll("polyline.path-piece")) {
      const points = [...line.points].map(p => toScreen(line, p.x, p.y));
      if (points.length < 2) continue;
      const shown = clipOf(line);
      for (const end of [points[0], points[points.length - 1]]) {
        const inside = !shown || [[3, 0], [-3, 0], [0, 3], [0, -3]].every(
            ([dx, dy]) => shown([end[0] + dx, end[1] + dy]));
        if (inside) ends.push({end, hour, told, name: group.getAttribute("aria-label")});
      }
    }
  }
  const joined = new Set();
  for (let i = 0; i < ends.length; ++i) {
    for (let j = i + 1; j < ends.length; ++j) {
      const a = ends[i], b = ends[j];
      const d = Math.hypot(a.end[0] - b.end[0], a.end[1] - b.end[1]);
      const pair = [a.hour, b.hour].sort().join("/");
      if (a.hour !== b.hour && d < JOIN && !joined.has(pair) && !(a.told && b.told)) {
        joined.add(pair);
        report("join", `${a.name} and ${b.name} meet at ${a.end.map(f1).join(",")} ` +
                       `(${f1(d)} px apart)`);
      }
    }
  }

  // hours: on a chart of several dates each hour label stands nearer its own dot than any dot
  // that reads another time (across a clock change the dots of one moment read two hours, and a
  // reader takes a label for the dot nearest it); and the dots of the other paths beside a
  // labelled dot show the label's time, or have a label of their own time beside them.
  const paths = [...svg.querySelectorAll("g.sun-path")];
  if (paths.length > 1) {
    const dotsOf = path => [...path.querySelectorAll("g.hour")].map(g => {
      const c = g.querySelector("circle");
      const texts = [...g.querySelectorAll("text")].filter(t => t.textContent.trim() !== "");
      const label = texts.map(t => t.textContent).join(" ");
      return {at: toScreen(c, c.cx.baseVal.value, c.cy.baseVal.value),
              time: g.querySelector("title")?.textContent ?? "",
              // A label may give the hour in both readings about a clock change.
              times: label.match(/\d\d:\d\d/g) ?? [], labelled: label.trim() !== "",
              label: label.trim(), boxes: texts.map(screenBox), path};
    });
    const dots = paths.map(dotsOf);
    const all = dots.flat();
    const NEAR = 12;
    const apart = (a, b) => Math.hypot(a.at[0] - b.at[0], a.at[1] - b.at[1]);
    const nameOf = dot => dot.path.getAttribute("aria-label");
    for (const dot of all.filter(d => d.labelled)) {
      for (const box of dot.boxes) {
        const own = pointToBox(dot.at, box);
        const nearer = all.find(o => !dot.times.includes(o.time.slice(0, 5)) &&
                                     pointToBox(o.at, box) < own);
        if (nearer) {
          report("hours", `label "${dot.label}" on ${nameOf(dot)} stands nearer the ` +
                          `${nearer.time} dot of ${nameOf(nearer)} than its own`);
        }
      }
    }
    paths.forEach((path, p) => {
      for (const dot of dots[p].filter(d => d.labelled)) {
        dots.forEach((others, q) => {
          if (q === p || others.length === 0) return;
          const nearest = others.reduce((a, b) => (apart(a, dot) <= apart(b, dot) ? a : b));
          const told = all.some(o => o.labelled && o.times.includes(nearest.time.slice(0, 5)) &&
                                     apart(o, nearest) < NEAR);
          if (apart(nearest, dot) < NEAR && !dot.times.includes(nearest.time.slice(0, 5)) &&
              !told) {
            report("hours", `label "${dot.label}" on ${path.getAttribute("aria-label")} stands ` +
                            `beside the ${nearest.time} dot of ` +
                            `${paths[q].getAttribute("aria-label")}, with no label of its time`);
          }
        });
      }
    });
  }

  // noon: on a cylindrical chart the marked day's path culminates away from the plot's edges,
  // where the chart would split it in two.
  if (svg.getAttribute("data-projection") === "cylindrical") {
    const left = toScreen(svg, parseFloat(svg.getAttribute("data-plot-left")), 0)[0];
    const width = parseFloat(svg.getAttribute("data-plot-width")) * svg.getScreenCTM().a;
    for (const path of svg.querySelectorAll("g.sun-path")) {
      const drawn = segments.filter(s => s.owner === path).flatMap(s => [s.from, s.to]);
      if (drawn.length === 0) continue;
      const top = drawn.reduce((a, b) => (b[1] < a[1] ? b : a));
      const from = (top[0] - left) / width;
      if (from < 0.1 || from > 0.9) {
        report("noon", `${path.getAttribute("aria-label")} culminates at ${f1(top[0])}, at ` +
                       `the plot's edge`);
      }
    }
  }

  // band: the bands' lower edges at their levels, and the dawn and dusk rings on them.
  const levels = {civil: -6, nautical: -12, astronomical: -18};
  function edgeDistance(band, point) {
    // How far the screen point lies from the band's lower edge.
    if (band.tagName === "rect") {
      const b = screenBox(band);
      return Math.abs(point[1] - b.bottom);
    }
    if (band.tagName === "circle") {
      const c = toScreen(band, band.cx.baseVal.value, band.cy.baseVal.value);
      const m = band.getScreenCTM();
      const r = band.r.baseVal.value * Math.hypot(m.a, m.b);
      return Math.abs(Math.hypot(point[0] - c[0], point[1] - c[1]) - r);
    }
    return null;
  }
  function levelPoint(elevation) {
    // A screen point at the elevation, from the chart's own scales where its projection is one
    // whose formula this check knows.
    const user = (() => {
      if (projection === "cylindrical") {
        const top = number("plot-top"), height = number("plot-height");
        const highest = number("elevation-max");
        return [number("plot-left"), top + (highest - elevation) / (highest - lowest) * height];
      }
      const highest = svg.hasAttribute("data-elevation-max") ? number("elevation-max") : 90;
      if (projection === "polar") {
        return [number("centre-x"), number("centre-y") -
                (highest - elevation) / (highest - lowest) * number("radius")];
      }
      if (projection === "stereographic" && highest === 90) {
        const half = e => Math.tan((90 - e) * Math.PI / 360);
        return [number("centre-x"), number("centre-y") -
                half(elevation) / half(lowest) * number("radius")];
      }
      return null;
    })();
    if (!user) return null;
    const m = svg.getScreenCTM();
    return [m.a * user[0] + m.c * user[1] + m.e, m.b * user[0] + m.d * user[1] + m.f];
  }
  for (const [name, level] of Object.entries(levels)) {
    const drawn = [...svg.querySelectorAll("." + name)].filter(e => !inLegend(e));
    if (drawn.length === 0) continue;
    const at = levelPoint(Math.max(level, lowest));
    for (const band of drawn) {
      const d = at && edgeDistance(band, at);
      if (d !== null && d > 1) {
        report("band", `the ${name} band ends ${f1(d)} px from ${Math.max(level, lowest)}` +
                       "\u00b0");
      }
    }
    for (const ring of svg.querySelectorAll("g.twilight")) {
      const title = ring.querySelector("title")?.textContent ?? "";
      const circle = ring.querySelector("circle");
      if (!title.startsWith(name + " ") || !circle || level < lowest) continue;
      const centre = toScreen(circle, circle.cx.baseVal.value, circle.cy.baseVal.value);
      const d = Math.min(...drawn.map(band => edgeDistance(band, centre) ?? Infinity));
      if (d > 1.5) report("band", `${title}: its ring is ${f1(d)} px off the ${name} band's edge`);
    }
  }

  const page = svg.querySelector("rect.page");
  document.getElementById("result").textContent = JSON.stringify({
    texts: boxes.length, labels, segments: segments.length, problems,
    page: page ? getComputedStyle(page).fill : null,
    canvas: {width: canvas.width, height: canvas.height}});
})();
