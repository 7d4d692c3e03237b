// "fP": the analysis in Web Workers, each with an engine of its own computing a contiguous range
// of start rows as a part, the parts merged into the analyser's table. The workers and their
// compiled engines stay for the next analysis. For as long as an analysis that ends quickly
// would take the page takes no input, as the window handles none; after that the progress panel
// shows how far the workers have got and offers to cancel, which leaves the table as it was.

const PROGRESS_DELAY_MS = 500;
const PROGRESS_POST_MS = 50; // how often a worker says how far it has got
const DECIMAL_SEPARATOR = ',';

// Runs in each worker, after the engine's script.
const WORKER_SOURCE = `
const workerEngine = createVelmoraEngine();
onmessage = async (message) => {
    const { job, drawing, first, last } = message.data;
    try {
        const engine = await workerEngine;
        let posted = 0;
        const part = engine.part(drawing, first, last, (done) => {
            const now = Date.now();
            if (now - posted >= ${PROGRESS_POST_MS}) {
                posted = now;
                postMessage({ job, done });
            }
        });
        postMessage({ job, part });
    } catch (error) {
        postMessage({ job, error: String(error && error.message || error) });
    }
};
`;

let workerUrl = null;
const workers = []; // idle between analyses, alive until a cancel or a failure ends them
let jobCounter = 0;
let running = null; // the analysis under way: {cancel()}

function makeWorker()
{
    if (!workerUrl)
        workerUrl = URL.createObjectURL(
            new Blob([engineText + '\n' + WORKER_SOURCE], { type: 'text/javascript' }));
    return new Worker(workerUrl);
}

function endWorkers()
{
    for (const worker of workers.splice(0))
        worker.terminate();
}

// The start rows split into count contiguous ranges, as even as they go.
function rowRanges(rows, count)
{
    const ranges = [];
    for (let i = 0, first = 0; i < count; ++i) {
        const size = Math.floor(rows / count) + (i < rows % count ? 1 : 0);
        ranges.push([first, first + size - 1]);
        first += size;
    }
    return ranges;
}

// One part from one worker; onDone(targetsDone) as it goes.
function computePart(worker, drawing, [first, last], onDone)
{
    const job = ++jobCounter;
    return new Promise((resolve, reject) => {
        worker.onmessage = message => {
            const answer = message.data;
            if (answer.job !== job)
                return;
            if (answer.part !== undefined)
                resolve(answer.part);
            else if (answer.error !== undefined)
                reject(new Error(answer.error));
            else
                onDone(answer.done);
        };
        worker.onerror = event => {
            event.preventDefault();
            reject(new Error(event.message || text('unknownError')));
        };
        worker.postMessage({ job, drawing, first, last });
    });
}

// The parts of every row, on count workers.
function computeParts(drawing, rows, count, progress)
{
    while (workers.length < count)
        workers.push(makeWorker());
    const done = new Array(count).fill(0);
    return Promise.all(rowRanges(rows, count).map((range, i) =>
        computePart(workers[i], drawing, range, targets => {
            done[i] = targets;
            progress.show(done.reduce((sum, d) => sum + d, 0));
        }).then(part => {
            done[i] = rows; // every target of this worker's rows
            progress.show(done.reduce((sum, d) => sum + d, 0));
            return part;
        })));
}

// The progress panel over the page, shown once the analysis has run for a while.
class AnalysisProgress
{
    constructor(targets, onCancel, workers = 1)
    {
        this.targets = targets;
        this.workers = workers;
        this.done = 0;
        this.started = performance.now();
        this.busy = document.getElementById('busy');
        this.panel = document.getElementById('progress');
        this.bar = document.getElementById('progress-bar');
        this.doneLine = document.getElementById('progress-done');
        this.leftLine = document.getElementById('progress-left');
        this.cancelButton = document.getElementById('progress-cancel');
        this.bar.max = Math.max(1, targets);
        this.bar.value = 0;
        this.busy.hidden = false;
        this.cancelButton.onclick = onCancel;
        this.keys = event => {
            if (event.key === 'Escape' && !this.panel.hidden)
                onCancel();
        };
        document.addEventListener('keydown', this.keys);
        this.timer = setTimeout(() => this.open(), PROGRESS_DELAY_MS);
    }

    open()
    {
        this.panel.hidden = false;
        this.refresh();
        this.cancelButton.focus();
    }

    // done: the targets all workers have done together.
    show(done)
    {
        this.done = Math.min(Math.floor(done / this.workers), this.targets);
        if (!this.panel.hidden)
            this.refresh();
    }

    refresh()
    {
        this.bar.value = this.done;
        this.doneLine.textContent = text('targetsDone', this.done, this.targets);
        if (this.done > 0) {
            const elapsed = performance.now() - this.started;
            this.leftLine.textContent = text('timeLeft',
                clockText(elapsed * (this.targets - this.done) / this.done));
        } else {
            this.leftLine.textContent = text('timeLeftUnknown');
        }
    }

    close()
    {
        clearTimeout(this.timer);
        document.removeEventListener('keydown', this.keys);
        this.cancelButton.onclick = null;
        this.panel.hidden = true;
        this.busy.hidden = true;
    }
}

// m:ss, as the window's progress dialog says the time left.
function clockText(ms)
{
    const seconds = Math.floor(ms / 1000);
    return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

class AnalysisCancelled extends Error
{
    constructor() { super('the analysis was cancelled'); }
}

// The analysis of the network as it is now: resolves with the table's text once the table shows
// it, the drawing its totals and numbers; rejects when it is cancelled or fails, and then the
// table and the drawing stay as they were. While it runs the page is inert, as the window is
// under its modal wait: nothing can change the network it is of.
async function analyseNetwork(options = {})
{
    // Taken at once, before anything is awaited, so that a second "fP" meanwhile is refused.
    if (running)
        throw new Error('an analysis is running');
    let cancelled = false;
    running = { reject: null };
    setPageInert(true);
    const drawing = currentDrawingText();
    const count = nodeCount();
    const asked = Number(options.workers) || navigator.hardwareConcurrency || 1;
    const workerCount = Math.max(1, Math.min(asked, count));
    // Each worker takes every target for its own rows: the targets done are their mean.
    const progress = new AnalysisProgress(count, () => {
        cancelled = true;
        endWorkers();
        running.reject(new AnalysisCancelled());
    }, workerCount);
    let tableText;
    try {
        const engine = await engineReady;
        tableText = await new Promise((resolve, reject) => {
            running.reject = reject;
            if (cancelled) {
                reject(new AnalysisCancelled());
                return;
            }
            // A network without nodes has no rows to make parts of: the engine here makes its
            // table whole.
            if (count === 0) {
                resolve(engine.table(drawing, DECIMAL_SEPARATOR));
                return;
            }
            computeParts(drawing, count, workerCount, progress).then(parts => {
                const merged = JSON.parse(engine.merge(parts, DECIMAL_SEPARATOR));
                if (merged.error)
                    throw new Error(merged.error);
                resolve(merged.table);
            }).catch(reject);
        });
    } catch (error) {
        // A worker that failed may have lost its engine: the next analysis makes new ones.
        if (!cancelled)
            endWorkers();
        throw error;
    } finally {
        running = null;
        progress.close();
        setPageInert(false);
    }
    closeWatch();
    setTable(tableText, { drawingText: drawing, count });
    showAnalysed(analysedTotals(count));
    return tableText;
}

// The window and the watch take no input at all while an analysis runs: no pointer, no key, no
// focus; the progress panel stays outside them.
function setPageInert(inert)
{
    for (const id of ['Form1', 'watch']) {
        const element = document.getElementById(id);
        if (element)
            element.inert = inert;
    }
}
