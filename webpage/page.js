// The puzzle page's play: a line dragged (mouse, pen, touch) or marked by
// keys from a word's first letter to its last finds the word; each section
// of the page is a game of its own.  A drag changes one SVG path per cell
// it reaches, nothing else, so that it stays smooth on any grid.
(function () {
  'use strict';

  const RADIUS = 0.42; // of a capsule, in cells, as on the worksheet
  const TINTS = 4;

  // ---------------------------------------------------------------- helpers

  // The words' places, list order: the writer's encoding undone.  x is -1
  // for a word the grid does not hold; cells count from 0.
  function decodePlaces(text, cols, rows) {
    let raw = '';
    try {
      raw = atob(text || '');
    } catch (e) {
      raw = '';
    }
    const salt = (cols * 7 + rows * 13) & 255;
    const byte = (k) => raw.charCodeAt(k) ^ ((salt + 97 * k) & 255);
    const places = [];
    for (let k = 0; k + 4 < raw.length; k += 5) {
      places.push({
        x: byte(k) - 1,
        y: byte(k + 1) - 1,
        dx: byte(k + 2) - 1,
        dy: byte(k + 3) - 1,
        n: byte(k + 4),
      });
    }
    return places;
  }

  function clock(ms) {
    const s = Math.floor(ms / 1000);
    return Math.floor(s / 60) + ':' + String(s % 60).padStart(2, '0');
  }

  const num = (v) => String(Math.round(v * 1000) / 1000);

  // The outline of a capsule over the cells a to b, in cell units.
  function capsule(a, b) {
    const ax = a.x + 0.5, ay = a.y + 0.5, bx = b.x + 0.5, by = b.y + 0.5;
    let ux = bx - ax, uy = by - ay;
    const len = Math.hypot(ux, uy);
    if (len > 0) {
      ux /= len;
      uy /= len;
    } else {
      ux = 1;
      uy = 0;
    }
    const nx = -uy * RADIUS, ny = ux * RADIUS, arc = 'A' + RADIUS + ' ' + RADIUS + ' 0 0 0 ';
    return 'M' + num(ax + nx) + ' ' + num(ay + ny) + 'L' + num(bx + nx) + ' ' + num(by + ny) +
      arc + num(bx - nx) + ' ' + num(by - ny) + 'L' + num(ax - nx) + ' ' + num(ay - ny) +
      arc + num(ax + nx) + ' ' + num(ay + ny) + 'Z';
  }

  // The cells from a to b, a straight line of the 8 directions.
  function cellsOf(a, b) {
    const dx = Math.sign(b.x - a.x), dy = Math.sign(b.y - a.y);
    const n = Math.max(Math.abs(b.x - a.x), Math.abs(b.y - a.y));
    const out = [];
    for (let k = 0; k <= n; k++) out.push({ x: a.x + k * dx, y: a.y + k * dy });
    return out;
  }

  const same = (a, b) => a.x === b.x && a.y === b.y;
  const tall = window.matchMedia('(max-aspect-ratio: 1/1)'); // the list under the grid
  const straight = (a, b) => a.x === b.x || a.y === b.y || Math.abs(a.x - b.x) === Math.abs(a.y - b.y);

  // ---------------------------------------------------------------- a game

  class Game {
    constructor(section) {
      const q = (s) => section.querySelector(s);
      this.cols = Number(section.dataset.cols);
      this.rows = Number(section.dataset.rows);
      this.grid = q('.grid');
      this.cells = this.grid.querySelectorAll('[role="gridcell"]');
      this.fills = q('.fills');
      this.lines = q('.lines');
      this.drag = q('.drag');
      this.count = q('.count');
      this.timer = q('.timer');
      this.button = q('.answers');
      this.done = q('.done');
      this.live = q('.live');
      this.blanks = section.querySelectorAll('.blanks i');
      this.message = q('.blanks');
      const items = section.querySelectorAll('.words li');
      const places = decodePlaces(section.dataset.a, this.cols, this.rows);
      this.words = [];
      items.forEach((item, k) => {
        const p = places[k];
        const word = { item: item, name: item.textContent, found: false, place: null, letters: '' };
        if (p && p.x >= 0 && p.n > 0) {
          word.place = { a: { x: p.x, y: p.y }, b: { x: p.x + (p.n - 1) * p.dx, y: p.y + (p.n - 1) * p.dy } };
          word.letters = this.spell(word.place.a, word.place.b);
        }
        this.words.push(word);
      });
      this.total = this.words.filter((w) => w.place).length;
      this.found = 0;
      this.turn = 0; // the next tint in turn
      this.capsules = []; // {cells, tint}
      this.started = 0;
      this.tick = 0;
      this.over = false;
      this.mark = null; // the first letter marked by a key or a tap
      this.pointer = null; // the drag under way
      this.rect = null;
      this.size = 0; // of a cell, in px, once fitted
      this.cursor = { x: 0, y: 0 };
      for (let k = 0; k < this.cells.length; k++) {
        if (this.cells[k].tabIndex === 0) {
          this.cursor = { x: k % this.cols, y: Math.floor(k / this.cols) };
          break;
        }
      }
      this.listen(section);
    }

    listen(section) {
      const g = this.grid;
      g.addEventListener('pointerdown', (e) => this.down(e));
      g.addEventListener('pointermove', (e) => this.move(e));
      g.addEventListener('pointerup', (e) => this.up(e));
      g.addEventListener('pointercancel', (e) => this.cancel(e));
      g.addEventListener('lostpointercapture', (e) => this.cancel(e));
      g.addEventListener('contextmenu', (e) => e.preventDefault());
      g.addEventListener('keydown', (e) => this.key(e));
      this.button.addEventListener('click', () => ask(this));
      // The cells as large as the grid's place allows, once the page is laid
      // out and whenever the window or the heading changes size.
      const parts = ['.head', '.play', '.stage', '.board', '.side'].map((s) => section.querySelector(s));
      const fit = () => this.fit(section, ...parts.slice(1));
      window.addEventListener('resize', fit);
      if (window.ResizeObserver) new ResizeObserver(fit).observe(parts[0]);
    }

    // The place of the grid is measured from what does not depend on it
    // (the window, the heading, the list), so that sizing it calls for no
    // second round; and the cell size goes on the board, below which alone
    // it restyles.
    fit(section, play, stage, board, side) {
      const pad = parseFloat(getComputedStyle(board).paddingLeft) || 0;
      let wide = play.clientWidth, high = play.clientHeight;
      if (tall.matches) {
        // Under the heading, no taller than the screen leaves it.
        high = window.innerHeight - (play.getBoundingClientRect().top - section.getBoundingClientRect().top) - 12;
      } else {
        wide -= side.offsetWidth + (parseFloat(getComputedStyle(play).columnGap) || 0);
      }
      const fits = Math.min((wide - 2 * pad) / this.cols, (high - 2 * pad) / this.rows);
      const cell = Math.max(4, Math.floor(fits * 4) / 4);
      const height = tall.matches ? cell * this.rows + 2 * pad + 'px' : '';
      const basis = tall.matches ? '' : cell * this.cols + 2 * pad + 'px';
      if (stage.style.height !== height) stage.style.height = height;
      if (stage.style.flexBasis !== basis) stage.style.flexBasis = basis;
      if (cell !== this.size) {
        this.size = cell;
        board.style.setProperty('--cell', cell + 'px');
      }
    }

    // ---------------------------------------------------------------- cells

    inside(x, y) {
      return x >= 0 && y >= 0 && x < this.cols && y < this.rows;
    }
    cell(x, y) {
      return this.cells[y * this.cols + x];
    }
    inShape(x, y) {
      return this.inside(x, y) && !this.cell(x, y).classList.contains('o');
    }
    spell(a, b) {
      return cellsOf(a, b).map((c) => this.cell(c.x, c.y).textContent).join('');
    }

    // Where an event is, in cells from the grid's top-left corner.
    point(e) {
      const r = this.rect || this.grid.getBoundingClientRect();
      return {
        x: (e.clientX - r.left) * this.cols / r.width,
        y: (e.clientY - r.top) * this.rows / r.height,
      };
    }

    // The end of a line from cell a towards point p: the nearest of the 8
    // directions, as many whole steps along it as p is, inside the grid.
    snap(a, p) {
      const vx = p.x - (a.x + 0.5), vy = p.y - (a.y + 0.5);
      if (Math.hypot(vx, vy) < 0.5) return { x: a.x, y: a.y };
      const turn = Math.round(Math.atan2(vy, vx) / (Math.PI / 4)) * Math.PI / 4;
      const dx = Math.round(Math.cos(turn)), dy = Math.round(Math.sin(turn));
      let n = Math.max(0, Math.round((vx * dx + vy * dy) / (dx * dx + dy * dy)));
      while (n > 0 && !this.inside(a.x + n * dx, a.y + n * dy)) n--;
      return { x: a.x + n * dx, y: a.y + n * dy };
    }

    // ---------------------------------------------------------------- pointer

    down(e) {
      if (this.over || this.pointer || (e.pointerType === 'mouse' && e.button !== 0)) return;
      this.rect = this.grid.getBoundingClientRect();
      const p = this.point(e);
      const at = { x: Math.floor(p.x), y: Math.floor(p.y) };
      if (!this.inShape(at.x, at.y)) {
        this.rect = null;
        return;
      }
      e.preventDefault();
      try {
        this.grid.setPointerCapture(e.pointerId);
      } catch (err) {
        // Capture is a nicety: without it the drag still ends on release.
      }
      this.begin();
      this.pointer = { id: e.pointerId, a: at, b: at };
      this.show(at, at);
    }

    move(e) {
      const d = this.pointer;
      if (!d || e.pointerId !== d.id) return;
      const b = this.snap(d.a, this.point(e));
      if (same(b, d.b)) return;
      d.b = b;
      this.show(d.a, b);
    }

    up(e) {
      const d = this.pointer;
      if (!d || e.pointerId !== d.id) return;
      const b = this.snap(d.a, this.point(e));
      this.pointer = null;
      this.rect = null;
      if (!same(b, d.a)) {
        this.unmark();
        this.attempt(d.a, b);
      } else {
        this.tap(d.a);
      }
    }

    cancel(e) {
      const d = this.pointer;
      if (!d || e.pointerId !== d.id) return;
      this.pointer = null;
      this.rect = null;
      this.hide();
    }

    // A tap marks the first letter; a tap on a letter in line with it ends
    // the line there, one out of line marks afresh; a tap on the mark takes
    // it back.
    tap(at) {
      this.markAt(at, this.mark !== null && !straight(this.mark, at));
    }

    // Marks a line's end at cell at: the first end (or, anew, another
    // first), else the last, which tries the line; the mark again takes it
    // back.  True when it marked a first end.
    markAt(at, anew) {
      const m = this.mark;
      if (!m || anew) {
        this.hide();
        this.setMark(at);
        return true;
      }
      this.unmark();
      if (same(m, at)) this.hide();
      else this.attempt(m, at);
      return false;
    }

    // ---------------------------------------------------------------- keys

    key(e) {
      const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      if (steps[e.key]) {
        e.preventDefault();
        this.step(steps[e.key][0], steps[e.key][1]);
      } else if (e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        if (!this.over) this.press();
      } else if (e.key === 'Escape' && this.mark) {
        e.preventDefault();
        this.unmark();
        this.hide();
      }
    }

    // Moves the cursor to the next cell of the shape that way.
    step(dx, dy) {
      let x = this.cursor.x + dx, y = this.cursor.y + dy;
      while (this.inside(x, y) && !this.inShape(x, y)) {
        x += dx;
        y += dy;
      }
      if (!this.inside(x, y)) return;
      const old = this.cell(this.cursor.x, this.cursor.y), now = this.cell(x, y);
      old.tabIndex = -1;
      now.tabIndex = 0;
      now.focus();
      this.cursor = { x: x, y: y };
      if (this.mark) {
        if (straight(this.mark, this.cursor)) this.show(this.mark, this.cursor);
        else this.hide();
      }
    }

    press() {
      this.begin();
      if (this.markAt(this.cursor, false)) {
        this.say('First letter marked: move to the last letter and press Enter.');
      }
    }

    setMark(at) {
      this.unmark();
      this.mark = at;
      this.cell(at.x, at.y).classList.add('first');
    }

    unmark() {
      if (this.mark) this.cell(this.mark.x, this.mark.y).classList.remove('first');
      this.mark = null;
    }

    // ---------------------------------------------------------------- the line

    show(a, b) {
      this.drag.classList.remove('wrong');
      this.drag.setAttribute('d', capsule(a, b));
    }

    hide() {
      this.drag.classList.remove('wrong');
      this.drag.setAttribute('d', '');
    }

    // A line from a to b: the word it covers, or else the word it spells
    // either way, when not yet found.  Keys and taps mark both ends, so
    // their line may be crooked.
    attempt(a, b) {
      if (same(a, b)) {
        this.hide();
        return;
      }
      if (!straight(a, b)) {
        this.hide();
        this.say('Not a straight line: across, down or diagonal.');
        return;
      }
      const text = this.spell(a, b), back = Array.from(text).reverse().join('');
      const open = this.words.filter((w) => w.place && !w.found);
      const hit =
        open.find((w) => (same(w.place.a, a) && same(w.place.b, b)) || (same(w.place.a, b) && same(w.place.b, a))) ||
        open.find((w) => w.letters === text || w.letters === back);
      if (!hit) {
        this.show(a, b);
        this.drag.classList.add('wrong');
        this.drag.addEventListener('animationend', () => this.hide(), { once: true });
        this.say('Not a word of the list.');
        return;
      }
      this.hide();
      this.take(hit, a, b, false);
      this.found++;
      this.count.textContent = this.found + ' of ' + this.total + ' found';
      if (this.found === this.total) {
        this.finish();
      } else {
        this.say(hit.name + ' found. ' + this.found + ' of ' + this.total + '.');
      }
    }

    // The tint for a capsule over cells: the next in turn, unless another
    // is used less by the capsules it touches.
    tint(cells) {
      const near = [0, 0, 0, 0];
      for (const c of this.capsules) {
        const touches = c.cells.some((p) => cells.some((q) => Math.abs(p.x - q.x) <= 1 && Math.abs(p.y - q.y) <= 1));
        if (touches) near[c.tint]++;
      }
      let best = this.turn % TINTS;
      for (let k = 0; k < TINTS; k++) {
        const t = (this.turn + k) % TINTS;
        if (near[t] < near[best]) best = t;
      }
      this.turn++;
      return best;
    }

    // Word w found (or shown) from cell a to b: its capsule, struck from the
    // list.
    take(w, a, b, shown) {
      w.found = true;
      const cells = cellsOf(a, b);
      const tint = this.tint(cells);
      this.capsules.push({ cells: cells, tint: tint });
      const d = capsule(a, b), ends = [a.x + 1, a.y + 1, b.x + 1, b.y + 1].join(',');
      const ns = 'http://www.w3.org/2000/svg';
      const fill = document.createElementNS(ns, 'path');
      fill.setAttribute('d', d);
      fill.setAttribute('class', 't' + tint);
      fill.setAttribute('data-ends', ends);
      const line = document.createElementNS(ns, 'path');
      line.setAttribute('d', d);
      line.setAttribute('class', 't' + tint + (shown ? ' shown' : ''));
      this.fills.appendChild(fill);
      this.lines.appendChild(line);
      w.item.classList.add(shown ? 'shown' : 'found', 't' + tint);
    }

    // ---------------------------------------------------------------- the game

    begin() {
      if (this.started || this.over) return;
      this.started = performance.now();
      this.tick = setInterval(() => {
        this.timer.textContent = clock(performance.now() - this.started);
      }, 1000);
    }

    stop() {
      clearInterval(this.tick);
      this.tick = 0;
      this.over = true;
      this.pointer = null;
      this.unmark();
      this.hide();
      this.button.disabled = true;
    }

    finish() {
      const time = clock(this.started ? performance.now() - this.started : 0);
      this.stop();
      this.timer.textContent = time;
      const text = 'All ' + this.total + (this.total === 1 ? ' word' : ' words') + ' found in ' + time + '!';
      this.done.textContent = text;
      this.done.hidden = false;
      this.say(text);
      this.reveal();
    }

    // Show answers: every word not found gets its capsule, and the game
    // ends.
    answers() {
      if (this.over) return;
      this.stop();
      for (const w of this.words) {
        if (w.place && !w.found) this.take(w, w.place.a, w.place.b, true);
      }
      const text = 'The answers are shown. You found ' + this.found + ' of ' + this.total + '.';
      this.done.textContent = text;
      this.done.hidden = false;
      this.say(text);
      this.reveal();
    }

    // The secret message: the letters no word covers, row by row.
    reveal() {
      if (!this.blanks.length) return;
      const covered = new Set();
      for (const w of this.words) {
        if (w.place) for (const c of cellsOf(w.place.a, w.place.b)) covered.add(c.y * this.cols + c.x);
      }
      let k = 0, text = '';
      for (let at = 0; at < this.cells.length && k < this.blanks.length; at++) {
        const c = this.cells[at];
        if (covered.has(at) || c.classList.contains('o') || !c.textContent) continue;
        c.classList.add('left');
        this.blanks[k++].textContent = c.textContent;
        text += c.textContent;
      }
      if (this.message) this.message.setAttribute('aria-label', 'the message: ' + text);
    }

    say(text) {
      this.live.textContent = text;
    }
  }

  // ---------------------------------------------------------------- asking

  const dialog = document.querySelector('dialog.ask');
  let asking = null;

  function ask(game) {
    if (!dialog || typeof dialog.showModal !== 'function') {
      if (window.confirm('Show the answers? That ends the game.')) game.answers();
      return;
    }
    asking = game;
    dialog.returnValue = '';
    dialog.showModal();
  }

  if (dialog) {
    dialog.querySelectorAll('button').forEach((b) => {
      b.addEventListener('click', () => dialog.close(b.value));
    });
    dialog.addEventListener('close', () => {
      const game = asking;
      asking = null;
      if (!game) return;
      if (dialog.returnValue === 'show') game.answers();
      else game.button.focus();
    });
  }

  document.querySelectorAll('section.puzzle').forEach((s) => new Game(s));
})();
