// The watch: one search of the table replayed pass by pass in a panel over the page, as the
// window's watch replays it: the open list in its order after each pass, with the next entry to
// expand and the entries whose TotalCost ties with another's, the status line, and marks on the
// drawing for what the search has reached. The engine's Watch makes the passes; this shows them.

const kWatchStatusDash = ' – ';
const kWatchNoteJoin = '; ';
const kWatchSlowestPace = 1; // passes a second
const kWatchFastestPace = 20;
const kWatchStartPace = 4;
const kWatchMargin = 8; // between the panel and the edge of the page's window

let watchShown = null; // the open watch's panel
let watchOpenings = 0; // opens asked for: only the last one asked for is shown

function watchHops(count)
{
    return text(count === 1 ? 'oneHop' : 'hops', count);
}

function watchLinkKey(a, b)
{
    return a < b ? `${a}-${b}` : `${b}-${a}`;
}

// What the drawing shows of a pass, as the window's watch marks it.
function watchMarks(state, start)
{
    const closed = [];
    const predecessors = [];
    for (const [n, predecessor, isClosed] of state.reached) {
        if (n !== start)
            predecessors.push([n, predecessor]);
        if (isClosed)
            closed.push(n);
    }
    const open = state.open.map(([n]) => n);
    const next = state.searching && open.length > 0 ? open[open.length - 1] : -1;
    const route = state.route.slice();
    const routeLinks = new Set();
    for (let i = 1; i < route.length; ++i)
        routeLinks.add(watchLinkKey(route[i - 1], route[i]));
    // The fewest-hops route shows only beside a route found, and only where it leaves it.
    const fewest = [];
    if (route.length > 0) {
        for (let i = 1; i < state.fewest.length; ++i) {
            const [a, b] = [state.fewest[i - 1], state.fewest[i]];
            if (!routeLinks.has(watchLinkKey(a, b)))
                fewest.push([a, b]);
        }
    }
    return { closed, open, next, predecessors, route, fewest };
}

function watchElement(tag, properties = {}, children = [])
{
    const element = document.createElement(tag);
    Object.assign(element, properties);
    element.append(...children);
    return element;
}

class WatchPanel
{
    // names: each node's id where it is not its number, '' where it is.
    constructor(engineWatch, start, target, place, names)
    {
        this.watch = engineWatch;
        this.names = names;
        this.start = start;
        this.target = target;
        this.count = engineWatch.passCount();
        this.pass = 0;
        this.state = null;
        this.pace = kWatchStartPace;
        this.timer = 0;
        this.element = this.build();
        document.body.append(this.element);
        this.place(place);
        // A smaller window of the page's would leave the panel out of reach.
        this.keepInView = () => this.moveTo(this.element.offsetLeft, this.element.offsetTop);
        window.addEventListener('resize', this.keepInView);
        this.goTo(0);
    }

    build()
    {
        this.title = watchElement('span',
            { id: 'watch-title', textContent: text('watchTitle', this.start, this.target) });
        const close
            = watchElement('button', { id: 'watch-close', type: 'button', textContent: '×' });
        close.addEventListener('click', () => closeWatch());
        const bar = watchElement('div', { className: 'watch-bar' }, [this.title, close]);
        this.dragBy(bar);

        const button = (id, caption, action) => {
            const b = watchElement('button', { id, type: 'button', textContent: caption });
            // The keys belong to the watch: a focused button would take Space for itself.
            b.addEventListener('mousedown', (event) => event.preventDefault());
            b.addEventListener('click', action);
            return b;
        };
        this.playButton = button('watch-play', text('watchPlay'), () => this.togglePlay());
        const buttons = watchElement('div', { className: 'watch-buttons' }, [
            button('watch-step', text('watchStep'), () => this.step()),
            button('watch-back', text('watchBack'), () => this.back()),
            this.playButton,
            button('watch-end', text('watchToEnd'), () => this.toEnd()),
        ]);

        const pace = watchElement('input', {
            id: 'watch-pace', type: 'range', min: kWatchSlowestPace, max: kWatchFastestPace,
            step: 1, value: this.pace,
        });
        pace.addEventListener('input', () => this.setPace(Number(pace.value)));
        const paceRow = watchElement('label', { className: 'watch-pace' }, [
            watchElement('span', { textContent: text('watchPace') }), pace]);

        const header = watchElement('tr', {},
            ['watchNodeColumn', 'watchPathCostColumn', 'watchEstimateColumn', 'watchTotalCostColumn'].map(name => text(name)).map((column) => watchElement('th', { textContent: column })));
        this.rows = watchElement('tbody');
        const table = watchElement('table', { id: 'watch-open' },
            [watchElement('thead', {}, [header]), this.rows]);
        this.list = watchElement('div', { className: 'watch-list' }, [table]);

        this.status = watchElement('div', { id: 'watch-status' });
        const panel = watchElement('div', { id: 'watch', tabIndex: -1 },
            [bar, buttons, paceRow, this.list, this.status]);
        panel.setAttribute('role', 'dialog');
        panel.setAttribute('aria-labelledby', 'watch-title');
        panel.addEventListener('keydown', (event) => this.keyDown(event));
        return panel;
    }

    // Where the last watch stood, or the top right of the page's window.
    place(at)
    {
        const box = this.element.getBoundingClientRect();
        const left = at ? at.left : window.innerWidth - box.width - kWatchMargin;
        const top = at ? at.top : kWatchMargin;
        this.moveTo(left, top);
    }

    // Keeps the title bar within the page's window, so that the panel can always be taken back.
    moveTo(left, top)
    {
        const box = this.element.getBoundingClientRect();
        const maxLeft = Math.max(0, window.innerWidth - box.width);
        const maxTop = Math.max(0, window.innerHeight - this.element.firstChild.offsetHeight);
        this.element.style.left = `${Math.min(Math.max(left, 0), maxLeft)}px`;
        this.element.style.top = `${Math.min(Math.max(top, 0), maxTop)}px`;
    }

    dragBy(bar)
    {
        bar.addEventListener('pointerdown', (event) => {
            if (event.button !== 0 || event.target.closest('button'))
                return;
            const box = this.element.getBoundingClientRect();
            const dx = event.clientX - box.left;
            const dy = event.clientY - box.top;
            const move = (e) => this.moveTo(e.clientX - dx, e.clientY - dy);
            const drop = () => {
                bar.removeEventListener('pointermove', move);
                bar.removeEventListener('pointerup', drop);
                bar.removeEventListener('pointercancel', drop);
            };
            bar.setPointerCapture(event.pointerId);
            bar.addEventListener('pointermove', move);
            bar.addEventListener('pointerup', drop);
            bar.addEventListener('pointercancel', drop);
            event.preventDefault();
            this.element.focus({ preventScroll: true });
        });
    }

    step() { this.goTo(Math.min(this.pass + 1, this.count)); }

    back() { this.goTo(Math.max(this.pass - 1, 0)); }

    toEnd() { this.goTo(this.count); }

    playing() { return this.timer !== 0; }

    togglePlay()
    {
        if (this.playing()) {
            this.stopTimer();
        } else {
            if (this.pass === this.count)
                this.goTo(0);
            this.startTimer();
        }
        this.playButton.textContent = this.playing() ? text('watchPause') : text('watchPlay');
    }

    startTimer()
    {
        this.timer = setInterval(() => {
            this.step();
            if (this.pass === this.count)
                this.togglePlay();
        }, Math.trunc(1000 / this.pace));
    }

    stopTimer()
    {
        clearInterval(this.timer);
        this.timer = 0;
    }

    // A new pace starts the beat over at once, as a running QTimer given a new interval does.
    setPace(passesPerSecond)
    {
        this.pace = passesPerSecond;
        if (this.playing()) {
            this.stopTimer();
            this.startTimer();
        }
    }

    keyDown(event)
    {
        if (event.ctrlKey || event.altKey || event.metaKey)
            return;
        const actions = {
            ArrowRight: () => this.step(),
            ArrowLeft: () => this.back(),
            ' ': () => this.togglePlay(),
            End: () => this.toEnd(),
            Escape: () => closeWatch(),
        };
        const action = actions[event.key];
        if (!action)
            return;
        // Not the slider's step nor the page's scrolling as well.
        event.preventDefault();
        event.stopPropagation();
        action();
    }

    goTo(pass)
    {
        this.state = JSON.parse(this.watch.state(pass));
        this.pass = this.state.pass;
        this.showOpenList();
        this.showStatus();
        setWatchMarks(watchMarks(this.state, this.start));
    }

    showOpenList()
    {
        const open = this.state.open;
        const costs = new Map();
        for (const entry of open)
            costs.set(entry[3], (costs.get(entry[3]) ?? 0) + 1);
        const rows = open.map((entry, row) => {
            const next = row + 1 === open.length && this.state.searching;
            const tie = costs.get(entry[3]) > 1;
            const tr = watchElement('tr', {},
                entry.map((value) => watchElement('td', { textContent: String(value) })));
            // A node with a name of its own says it over its number, as in the window.
            if (this.names[entry[0]])
                tr.cells[0].title = `${entry[0]}: ${this.names[entry[0]]}`;
            const notes = [];
            if (next) {
                tr.classList.add('next');
                notes.push(text('watchNextToExpand'));
            }
            if (tie) {
                tr.classList.add('tie');
                notes.push(text('watchTie'));
            }
            if (notes.length > 0)
                tr.title = notes.join(kWatchNoteJoin);
            return tr;
        });
        this.rows.replaceChildren(...rows);
    }

    showStatus()
    {
        const parts = [text('watchIteration', this.pass, this.count)];
        if (this.pass === this.count) {
            const route = this.state.route;
            if (route.length === 0) {
                parts.push(text('watchNotFound'));
            } else {
                const found = route.length - 1;
                const fewest = this.state.fewest.length - 1;
                parts.push(text('watchFound', watchHops(found)),
                    text('watchFewestHops', watchHops(fewest), found - fewest));
            }
        }
        this.status.textContent = parts.join(kWatchStatusDash);
    }

    // The open list as shown, each row its four numbers.
    shownList()
    {
        return Array.from(this.rows.rows,
            (tr) => Array.from(tr.cells, (td) => Number(td.textContent)));
    }

    close()
    {
        this.stopTimer();
        window.removeEventListener('resize', this.keepInView);
        this.watch.delete();
        this.element.remove();
    }
}

// Opens the watch of the search from start to target in place of any watch open: on the network
// drawing gives, the one the table was made of when the table opens it, as the window replays
// the analysed network, or else the network as it is now. Resolves once it is shown; rejects for
// a pair that is not two of its nodes.
async function openWatch(start, target, drawing = currentDrawingText())
{
    const opening = ++watchOpenings;
    const engine = await engineReady;
    if (opening !== watchOpenings)
        return;
    const ids = JSON.parse(drawing).ids;
    const nodes = ids.length;
    const s = Number(start);
    const t = Number(target);
    // As the table has no search from a node to itself, nor the analyser's trace.
    if (![s, t].every((n) => Number.isInteger(n) && n >= 0 && n < nodes) || s === t)
        throw new RangeError(`watch: ${start} and ${target} are not two of the ${nodes} nodes`);
    const place = watchShown
        ? { left: watchShown.element.offsetLeft, top: watchShown.element.offsetTop }
        : null;
    watchDrop();
    const engineWatch = new engine.Watch(drawing, s, t);
    try {
        const names = ids.map(([, id], n) => (id === String(n) ? '' : id));
        watchShown = new WatchPanel(engineWatch, s, t, place, names);
    } catch (error) {
        engineWatch.delete(); // the engine's memory is not collected
        throw error;
    }
    watchShown.element.focus({ preventScroll: true });
}

// Closes the watch, if one is open, with its marks, and drops any open still on its way.
function closeWatch()
{
    ++watchOpenings;
    watchDrop();
}

function watchDrop()
{
    if (!watchShown)
        return;
    watchShown.close();
    watchShown = null;
    setWatchMarks(null);
}

window.velmoraWatch = {
    pass: () => (watchShown ? watchShown.pass : null),
    count: () => (watchShown ? watchShown.count : null),
    openList: () => (watchShown ? watchShown.shownList() : []),
};
