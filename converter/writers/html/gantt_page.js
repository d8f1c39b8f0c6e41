// Folds and unfolds outline levels of the task table and its Gantt chart:
// the rows below a folded summary task are hidden in both, the rows after
// them move up, and each arrow between two shown tasks is drawn again from
// its points (x, row, offset from the middle of the row).
(() => {
  'use strict';
  const table = document.getElementById('tasks');
  if (!table) return;
  const rows = Array.from(table.tBodies[0].rows);
  const svg = document.getElementById('gantt');
  const rowHeight = svg ? Number(svg.dataset.rowHeight) : 0;
  const header = svg ? Number(svg.dataset.headerHeight) : 0;
  const shapes = new Map();
  const arrows = svg ? Array.from(svg.querySelectorAll('path.link')) : [];
  const points = arrows.map((a) => a.dataset.p.split(' ').map((p) => p.split(',').map(Number)));
  if (svg) for (const g of svg.querySelectorAll('g.task')) shapes.set(Number(g.dataset.row), g);
  const folded = new Set();

  function layOut() {
    const position = new Array(rows.length);
    let hideBelow = Infinity;
    let shown = 0;
    rows.forEach((tr, i) => {
      const level = Number(tr.dataset.level);
      const hidden = level > hideBelow;
      if (!hidden) hideBelow = folded.has(i) ? level : Infinity;
      position[i] = hidden ? -1 : shown++;
      tr.hidden = hidden;
      tr.classList.toggle('odd', !hidden && position[i] % 2 === 1);
      const g = shapes.get(i);
      if (!g) return;
      if (hidden) {
        g.setAttribute('display', 'none');
      } else {
        g.removeAttribute('display');
        g.setAttribute('transform', 'translate(0,' + (header + position[i] * rowHeight) + ')');
      }
    });
    arrows.forEach((arrow, k) => {
      const pts = points[k];
      if (pts.some((p) => position[p[1]] < 0)) {
        arrow.setAttribute('display', 'none');
        return;
      }
      arrow.removeAttribute('display');
      arrow.setAttribute('d', pts.map((p, j) =>
        (j ? 'L' : 'M') + p[0] + ',' + (header + position[p[1]] * rowHeight + rowHeight / 2 + p[2])).join(''));
    });
    if (svg) {
      const height = header + shown * rowHeight;
      const width = svg.getAttribute('width');
      svg.setAttribute('height', height);
      svg.setAttribute('viewBox', '0 0 ' + width + ' ' + height);
      document.getElementById('chart-rows').setAttribute('height', shown * rowHeight);
      const grid = document.getElementById('grid');
      grid.setAttribute('d', grid.getAttribute('d').replace(/V[-0-9.]+/g, 'V' + height));
    }
  }

  function setFolded(i, fold) {
    const button = rows[i].querySelector('button.toggle');
    if (!button) return;
    if (fold) folded.add(i); else folded.delete(i);
    button.setAttribute('aria-expanded', String(!fold));
    button.title = fold ? 'Show the subtasks' : 'Hide the subtasks';
    button.textContent = fold ? '\u25B8' : '\u25BE';
  }

  table.addEventListener('click', (event) => {
    const button = event.target.closest('button.toggle');
    if (!button) return;
    const i = Number(button.closest('tr').dataset.row);
    setFolded(i, !folded.has(i));
    layOut();
  });
  const all = (fold) => () => {
    rows.forEach((tr, i) => setFolded(i, fold));
    layOut();
  };
  const collapse = document.getElementById('collapse-all');
  const expand = document.getElementById('expand-all');
  if (collapse) collapse.addEventListener('click', all(true));
  if (expand) expand.addEventListener('click', all(false));
})();
