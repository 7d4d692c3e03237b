// The drawing panel, #ZeichenPanel: the network the page holds and its picture in SVG, drawn as
// the window draws its panel (terrain cells, the edge layer with the links and the rubber band,
// the total labels, the route and the watch's marks, the nodes on top), and the gestures on it
// with the window's hit rules.

// The panel's outer size and its sunken edge, as the window's; what lies inside the edge is the
// client area, whose coordinates are the network's.
const PANEL_WIDTH = 500;
const PANEL_HEIGHT = 400;
const PANEL_EDGE = 2;
const CLIENT_WIDTH = PANEL_WIDTH - 2 * PANEL_EDGE;
const CLIENT_HEIGHT = PANEL_HEIGHT - 2 * PANEL_EDGE;

// The cells tile the panel's outer size from the client's origin, so the last column and row
// are cut by the edge, as the window's are.
const CELL_SIDE = 20;
const GRID_COLUMNS = Math.round(PANEL_WIDTH / CELL_SIDE);
const GRID_ROWS = Math.round(PANEL_HEIGHT / CELL_SIDE);
const CELL_COUNT = GRID_COLUMNS * GRID_ROWS;
const CELL_CREAM = '#fffbf0'; // a cell never painted
const CELL_GREEN = 200;
const CELL_START_VALUE = 255; // the value of a cell never painted

// A node's square, and the disc cut out of it that alone takes the pointer: the rows of the
// window's elliptic region of a 20 x 20 square, each [top, bottom, left, right) in the square.
const NODE_SIDE = 20;
const HALF_SIDE = NODE_SIDE / 2;
const DISC_ROWS = [
    [1, 2, 6, 14], [2, 3, 5, 16], [3, 4, 3, 17], [4, 5, 3, 18], [5, 6, 2, 19], [6, 7, 1, 19],
    [7, 10, 1, 20], [10, 11, 0, 20], [11, 14, 1, 20], [14, 15, 1, 19], [15, 16, 2, 19],
    [16, 17, 3, 18], [17, 18, 3, 17], [18, 19, 5, 16], [19, 20, 6, 14],
];
const DISC_PATH = DISC_ROWS.map(([top, bottom, left, right]) =>
    `M${left},${top}H${right}V${bottom}H${left}Z`).join('');

// The total label's size for n digits in the window's 10-pixel Tahoma, and the number's box.
const LABEL_HEIGHT = 10;
const LABEL_BASELINE = 8;
const labelWidth = digits => 6 * digits + 1;
const NUMBER_DIGIT_WIDTH = 6;

const SVG_NS = 'http://www.w3.org/2000/svg';

// The network: centres, links in the order made, the ids a file gave its nodes, the cells, and
// what the last analysis left on each node (its reach total; its number written on the disc).
const network = {
    x: [],
    y: [],
    links: [],
    fileIds: [],
    cells: new Array(CELL_COUNT).fill(null),
    totals: [],
};

// The elements of the picture, made by buildPanel().
const panel = {};

function svgElement(name, attributes = {})
{
    const element = document.createElementNS(SVG_NS, name);
    for (const [key, value] of Object.entries(attributes))
        element.setAttribute(key, value);
    return element;
}

function nodeCount() { return network.x.length; }

function nodeCentre(n) { return { x: network.x[n], y: network.y[n] }; }

// The nodes' ids: a file's as it gave them; a node placed here takes the next integer that no
// node has, counting from the number of nodes the file gave, so that those of a drawing begun
// here are their numbers.
function nodeIds()
{
    const count = nodeCount();
    const ids = network.fileIds.slice(0, count);
    const taken = new Set(ids.filter(([kind]) => kind === 'i').map(([, digits]) => BigInt(digits)));
    for (let next = BigInt(ids.length); ids.length < count; ++next) {
        if (!taken.has(next)) {
            taken.add(next);
            ids.push(['i', String(next)]);
        }
    }
    return ids;
}

// A node's id where it is not its number ("Berlin", or 7 for node 3), as its tooltip shows it
// beside the number; '' where it is the number.
function nodeName(n)
{
    const ids = n < network.fileIds.length ? network.fileIds : nodeIds();
    const [, id] = ids[n];
    return id === String(n) ? '' : id;
}

// The network as the engine takes it.
function currentDrawingText()
{
    return JSON.stringify({
        ids: nodeIds(),
        x: network.x,
        y: network.y,
        links: network.links,
        cells: network.cells,
    });
}

function buildPanel()
{
    const svg = document.getElementById('ZeichenPanel');
    panel.svg = svg;
    panel.client = svg.getElementById('panel-client');
    for (const name of ['cells', 'links', 'rubber-band', 'labels', 'marks', 'route', 'nodes'])
        panel[name] = svg.getElementById(name);
    svg.getElementById('disc-region').setAttribute('d', DISC_PATH);
    panel.cellRects = [];
    for (let row = 0; row < GRID_ROWS; ++row) {
        for (let column = 0; column < GRID_COLUMNS; ++column) {
            // A white outline inside the square, as the window draws over each cell's edge.
            const rect = svgElement('rect', {
                class: 'cell',
                'data-cell': panel.cellRects.length,
                x: column * CELL_SIDE + 0.5,
                y: row * CELL_SIDE + 0.5,
                width: CELL_SIDE - 1,
                height: CELL_SIDE - 1,
            });
            panel.cellRects.push(rect);
            panel.cells.append(rect);
        }
    }
    panel.nodeGroups = [];
    panel.labelGroups = [];
    panel.linkLines = [];
    panel.linksOf = []; // per node, the lines that end at it
    paintCells();
}

function paintCells()
{
    network.cells.forEach((value, i) => {
        panel.cellRects[i].setAttribute('fill',
            value === null ? CELL_CREAM : `rgb(${value},${CELL_GREEN},${value})`);
    });
}

function makeNode(n)
{
    const group = svgElement('g', { class: 'node', 'data-node': n });
    group.append(svgElement('use', { href: '#disc-region', class: 'node-ring' }),
        svgElement('circle', { class: 'node-disc', cx: 9.5, cy: 9.5, r: 8.5 }));
    const name = nodeName(n);
    if (name) {
        const title = svgElement('title');
        title.textContent = `${n}: ${name}`;
        group.append(title);
    }
    panel.nodeGroups.push(group);
    panel.linksOf.push([]);
    panel.labelGroups.push(null);
    placeNode(n);
    panel.nodes.append(group);
}

function placeNode(n)
{
    panel.nodeGroups[n].setAttribute('transform',
        `translate(${network.x[n] - HALF_SIDE},${network.y[n] - HALF_SIDE})`);
}

// The node's number on its disc, white on the disc's red, until the drawing is cleared.
function drawNumber(n)
{
    const group = panel.nodeGroups[n];
    if (group.querySelector('.node-number'))
        return;
    const digits = String(n).length;
    const number = svgElement('g', { class: 'node-number', 'clip-path': 'url(#disc-clip)' });
    number.append(svgElement('rect', { x: 2, y: 2, width: NUMBER_DIGIT_WIDTH * digits, height: 13 }));
    const label = svgElement('text', { x: 2, y: 13 });
    label.textContent = String(n);
    number.append(label);
    group.append(number);
}

// The reach total above and to the left of the node: its bottom-right pixel on the node's
// top-left one. It keeps the pointer over its rectangle, as the window's label does.
function showTotalLabel(n)
{
    if (network.totals[n] === undefined)
        return;
    const total = String(network.totals[n]);
    const width = labelWidth(total.length);
    const left = network.x[n] - HALF_SIDE + 1 - width;
    const top = network.y[n] - HALF_SIDE + 1 - LABEL_HEIGHT;
    let group = panel.labelGroups[n];
    if (!group) {
        group = svgElement('g', { class: 'total', 'data-node': n });
        group.append(svgElement('rect'), svgElement('text'));
        panel.labelGroups[n] = group;
        panel.labels.append(group);
    }
    const [rect, label] = group.children;
    rect.setAttribute('x', left);
    rect.setAttribute('y', top);
    rect.setAttribute('width', width);
    rect.setAttribute('height', LABEL_HEIGHT);
    label.setAttribute('x', left);
    label.setAttribute('y', top + LABEL_BASELINE);
    label.textContent = total;
}

function makeLinkLine(index)
{
    const [a, b] = network.links[index];
    const line = svgElement('line', { class: 'link', 'data-a': a, 'data-b': b });
    panel.linkLines.push(line);
    panel.linksOf[a].push(line);
    if (b !== a)
        panel.linksOf[b].push(line);
    placeLine(line);
    panel.links.append(line);
}

function placeLine(line)
{
    const a = Number(line.dataset.a);
    const b = Number(line.dataset.b);
    line.setAttribute('x1', network.x[a]);
    line.setAttribute('y1', network.y[a]);
    line.setAttribute('x2', network.x[b]);
    line.setAttribute('y2', network.y[b]);
}

// The edge layer as the window's DrawEdges leaves it: every link where its nodes are now, and
// no rubber band. Only the lines of nodes moved since the last drawing need placing.
const linesBehind = new Set();

function drawEdges()
{
    for (const n of linesBehind) {
        for (const line of panel.linksOf[n])
            placeLine(line);
    }
    linesBehind.clear();
    panel['rubber-band'].replaceChildren();
}

function drawRubberBand(from, to)
{
    drawEdges();
    panel['rubber-band'].append(svgElement('line', {
        x1: network.x[from] + 0.5, y1: network.y[from] + 0.5, x2: to.x + 0.5, y2: to.y + 0.5,
    }));
}

// Empties the picture of the network; the cells stay as they are, as the window's do.
function clearPicture()
{
    for (const name of ['links', 'rubber-band', 'labels', 'nodes'])
        panel[name].replaceChildren();
    panel.nodeGroups = [];
    panel.labelGroups = [];
    panel.linkLines = [];
    panel.linksOf = [];
    linesBehind.clear();
    clearRoute();
}

// Draws the whole network anew, as after a file is opened.
function drawNetwork()
{
    clearPicture();
    paintCells();
    for (let n = 0; n < nodeCount(); ++n)
        makeNode(n);
    network.links.forEach((link, i) => makeLinkLine(i));
}

// The route behind the hop count under the pointer, through the nodes' centres where they are
// now, beneath every node; none for an empty route.
function showRoute(route)
{
    if (!route || route.length === 0) {
        clearRoute();
        return;
    }
    panel.route.setAttribute('points', route.map(n => `${network.x[n]},${network.y[n]}`).join(' '));
    panel.route.style.display = '';
}

function clearRoute()
{
    panel.route.setAttribute('points', '');
    panel.route.style.display = 'none';
}

// The watch's marks, as the window's overlay draws them beneath the hovered route: the lines to
// the predecessors, the rings (closed grey, open blue, the next orange), the route found, and the
// fewest-hops links it does not take, dashed.
function setWatchMarks(marks)
{
    panel.marks.replaceChildren();
    if (!marks)
        return;
    const centre = n => nodeCentre(n);
    for (const [n, predecessor] of marks.predecessors || []) {
        const [a, b] = [centre(n), centre(predecessor)];
        panel.marks.append(svgElement('line',
            { class: 'predecessor', x1: a.x, y1: a.y, x2: b.x, y2: b.y }));
    }
    const ring = (n, kind) => {
        const c = centre(n);
        panel.marks.append(svgElement('circle', { class: `ring ${kind}`, cx: c.x, cy: c.y, r: 13 }));
    };
    for (const n of marks.closed || [])
        ring(n, 'closed');
    for (const n of marks.open || [])
        ring(n, 'open');
    if (marks.next !== undefined && marks.next >= 0)
        ring(marks.next, 'next');
    if (marks.route && marks.route.length > 0) {
        panel.marks.append(svgElement('polyline', {
            class: 'found-route',
            points: marks.route.map(n => `${network.x[n]},${network.y[n]}`).join(' '),
        }));
    }
    for (const [a, b] of marks.fewest || []) {
        const [p, q] = [centre(a), centre(b)];
        panel.marks.append(svgElement('line',
            { class: 'fewest-hops', x1: p.x, y1: p.y, x2: q.x, y2: q.y }));
    }
}

// What lies under a point of the client area, by the window's rules.

// The node whose disc holds the point, the one on top (made last) first; -1 for none.
function nodeAtDisc(point)
{
    for (let n = nodeCount() - 1; n >= 0; --n) {
        const x = point.x - (network.x[n] - HALF_SIDE);
        const y = point.y - (network.y[n] - HALF_SIDE);
        if (DISC_ROWS.some(([top, bottom, left, right]) =>
            y >= top && y < bottom && x >= left && x < right))
            return n;
    }
    return -1;
}

// The node a release finds: by its whole square, not only its disc, the one made last first.
function nodeAtSquare(point)
{
    for (let n = nodeCount() - 1; n >= 0; --n) {
        const left = network.x[n] - HALF_SIDE;
        const top = network.y[n] - HALF_SIDE;
        if (point.x >= left && point.x < left + NODE_SIDE && point.y >= top
            && point.y < top + NODE_SIDE)
            return n;
    }
    return -1;
}

// Whether a total label's rectangle holds the point: a press there reaches nothing beneath.
function onTotalLabel(point)
{
    return panel.labelGroups.some(group => {
        if (!group)
            return false;
        const rect = group.firstChild;
        const left = Number(rect.getAttribute('x'));
        const top = Number(rect.getAttribute('y'));
        return point.x >= left && point.x < left + Number(rect.getAttribute('width'))
            && point.y >= top && point.y < top + LABEL_HEIGHT;
    });
}

function insideClient(point)
{
    return point.x >= 0 && point.x < CLIENT_WIDTH && point.y >= 0 && point.y < CLIENT_HEIGHT;
}

// Changes of the network, each as the window makes it.

// What the page does when a gesture has changed the network, and with a right click on a cell
// (its number and colour value); main.js fills them in.
let onNetworkChanged = () => {};
let onCellQuery = () => {};

function createNode(x, y)
{
    addNode(x, y);
    onNetworkChanged();
    pushStep(placeStep(nodeCount() - 1, x, y));
}

// A node after the last; total is what an analysis left on it, when it is given back by a redo.
function addNode(x, y, total = undefined)
{
    network.x.push(x);
    network.y.push(y);
    const n = nodeCount() - 1;
    makeNode(n);
    if (total !== undefined) {
        network.totals[n] = total;
        showTotalLabel(n);
        drawNumber(n);
    }
}

// Takes the last node away, as though it had never been placed: no link ends at it any more,
// since the steps after its placing are undone first. Returns the total an analysis left on it,
// if any, for addNode to give back; nodes are never taken from the middle, so that the numbers
// stay positions.
function removeLastNode()
{
    drawEdges();
    const n = nodeCount() - 1;
    network.x.pop();
    network.y.pop();
    panel.nodeGroups.pop().remove();
    panel.linksOf.pop();
    panel.labelGroups.pop()?.remove();
    const total = network.totals[n];
    // A node placed here later has no total of its own to show.
    network.totals.length = Math.min(network.totals.length, n);
    return total;
}

function moveNode(n, x, y)
{
    network.x[n] = x;
    network.y[n] = y;
    placeNode(n);
    linesBehind.add(n);
    showTotalLabel(n);
}

// Joins two nodes; a node is not joined to itself, and a pair joined twice has two links.
function connectNodes(a, b)
{
    if (a === b)
        return false;
    network.links.push([a, b]);
    makeLinkLine(network.links.length - 1);
    return true;
}

// Takes the last link away: undoing goes back through the links in the order they were made, so
// the others keep their order.
function removeLastLink()
{
    const [a, b] = network.links.pop();
    const line = panel.linkLines.pop();
    line.remove();
    for (const n of new Set([a, b])) {
        const lines = panel.linksOf[n];
        lines.splice(lines.lastIndexOf(line), 1);
    }
}

// The drag of node n from where it was pressed to where it is now, as its step remembers it;
// target, a node it was joined to on its release, or -1. A drag that ends where it began and
// joins nothing changed nothing.
function rememberDrag(n, from, target)
{
    const move = network.x[n] !== from.x || network.y[n] !== from.y
        ? { n, from, to: { x: network.x[n], y: network.y[n] } } : null;
    if (target >= 0)
        pushStep(joinStep(n, target, move));
    else if (move)
        pushStep(moveStep(move));
}

// A gesture under way ends with the network it was begun on; a node it has dragged stays where
// it is, a step like a drag let go.
function endGesture()
{
    if (!gesture)
        return;
    if (gesture.kind === 'node')
        rememberDrag(gesture.node, gesture.from, -1);
    if (panel.svg.hasPointerCapture(gesture.id))
        panel.svg.releasePointerCapture(gesture.id);
    gesture = null;
}

// Replaces the network with a drawing the engine read: its cells too, where it has them.
function setNetwork(drawing)
{
    endGesture();
    network.x = drawing.x.slice();
    network.y = drawing.y.slice();
    network.links = drawing.links.map(([a, b]) => [a, b]);
    network.fileIds = drawing.ids.map(([kind, id]) => [kind, id]);
    network.totals = [];
    if (drawing.cells)
        network.cells = drawing.cells.slice();
    drawNetwork();
}

// What clearNetwork() takes away, as it is (clearNetwork() puts new arrays in its place), for
// restoreNetwork() to put back.
function takeNetwork()
{
    const { x, y, links, fileIds, totals } = network;
    return { x, y, links, fileIds, totals };
}

// Puts back a network takeNetwork() gave: its nodes with their numbers and ids, its links in
// their order and what the last analysis left on the nodes. The cells were never taken away.
function restoreNetwork(taken)
{
    endGesture();
    Object.assign(network, taken);
    drawNetwork();
    for (let n = 0; n < network.totals.length; ++n) {
        showTotalLabel(n);
        drawNumber(n);
    }
}

// The clear command: no nodes, no links; the cells stay.
function clearNetwork()
{
    endGesture();
    network.x = [];
    network.y = [];
    network.links = [];
    network.fileIds = [];
    network.totals = [];
    clearPicture();
}

// What an analysis leaves on the drawing: each node's total and its number.
function showAnalysed(totals)
{
    network.totals = totals.slice();
    for (let n = 0; n < totals.length && n < nodeCount(); ++n) {
        showTotalLabel(n);
        drawNumber(n);
    }
}

// The gestures. A left press on a node's disc drags it; with Alt held (or Shift, which some
// desktops leave to the page) each move draws the rubber band from it instead; the release joins
// it to the node whose square lies under the pointer, if that is another one. A left press
// anywhere else on the cells places a node where the pointer is let go, wherever that is; a
// press on a total label does nothing. Only the left button (a pen's tip) makes gestures, and
// the element pressed keeps the pointer until it is let go.

const pointer = { x: 0, y: 0 }; // where the pointer was last seen over the cells
// The gesture under way from a left press to its release: {kind: 'node', 'cell' or 'label',
// node: the node pressed, moved: whether it has moved, from: its centre when it was pressed,
// id: the pointer's}.
let gesture = null;

function clientPoint(event)
{
    // Whole pixels, as the window's events give them.
    const matrix = panel.client.getScreenCTM().inverse();
    const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix);
    return { x: Math.round(point.x), y: Math.round(point.y) };
}

function drawsRubberBand(event) { return event.altKey || event.shiftKey; }

function panelPointerDown(event)
{
    if (gesture || event.button !== 0 || !event.isPrimary)
        return;
    const point = clientPoint(event);
    // The sunken edge is the panel's own frame, which does nothing.
    if (!insideClient(point))
        return;
    event.preventDefault();
    const node = nodeAtDisc(point);
    if (node >= 0)
        gesture = { kind: 'node', node, moved: false, from: nodeCentre(node) };
    else if (onTotalLabel(point))
        gesture = { kind: 'label' };
    else
        gesture = { kind: 'cell' };
    gesture.id = event.pointerId;
    pointer.x = point.x;
    pointer.y = point.y;
    panel.svg.setPointerCapture(event.pointerId);
}

function panelPointerMove(event)
{
    const point = clientPoint(event);
    if (!gesture) {
        if (insideClient(point) && nodeAtDisc(point) < 0 && !onTotalLabel(point))
            Object.assign(pointer, point);
        return;
    }
    if (event.pointerId !== gesture.id)
        return;
    if (gesture.kind === 'cell') {
        Object.assign(pointer, point);
    } else if (gesture.kind === 'node') {
        // The links are drawn with the node where it still is, so they trail it by one move.
        if (drawsRubberBand(event)) {
            drawRubberBand(gesture.node, point);
        } else {
            drawEdges();
            if (point.x !== network.x[gesture.node] || point.y !== network.y[gesture.node]) {
                moveNode(gesture.node, point.x, point.y);
                if (!gesture.moved)
                    onNetworkChanged();
                gesture.moved = true;
            }
        }
    }
}

function panelPointerUp(event)
{
    if (!gesture || event.pointerId !== gesture.id || event.button !== 0)
        return;
    const ended = gesture;
    gesture = null;
    if (ended.kind === 'cell') {
        createNode(pointer.x, pointer.y);
    } else if (ended.kind === 'node') {
        // No node under the pointer: the gesture ends as it is, a rubber band and all.
        const target = nodeAtSquare(clientPoint(event));
        const joined = target >= 0 && connectNodes(ended.node, target);
        if (joined)
            onNetworkChanged();
        if (target >= 0)
            drawEdges();
        // A plain drag let go over another node moves it and joins the two: one gesture, one
        // step.
        rememberDrag(ended.node, ended.from, joined ? target : -1);
    }
}

// A right click on a cell shows its name and colour value in the table, as the window's cell
// query does; on a node or a total label it does nothing.
function panelContextMenu(event)
{
    event.preventDefault();
    const point = clientPoint(event);
    if (gesture || !insideClient(point) || nodeAtDisc(point) >= 0 || onTotalLabel(point))
        return;
    const cell = Math.floor(point.y / CELL_SIDE) * GRID_COLUMNS + Math.floor(point.x / CELL_SIDE);
    onCellQuery(cell, network.cells[cell] ?? CELL_START_VALUE);
}

function panelPointerCancel(event)
{
    if (gesture && event.pointerId === gesture.id)
        endGesture();
}

function wirePanel()
{
    panel.svg.addEventListener('pointerdown', panelPointerDown);
    panel.svg.addEventListener('pointermove', panelPointerMove);
    panel.svg.addEventListener('pointerup', panelPointerUp);
    panel.svg.addEventListener('pointercancel', panelPointerCancel);
    panel.svg.addEventListener('contextmenu', panelContextMenu);
    // A pen or a finger on the panel draws; it does not scroll the page.
    panel.svg.style.touchAction = 'none';
}
