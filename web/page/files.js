// Networks in and out: a file opened or dropped on the page (node-link JSON or GraphML, which the
// engine's reader tells apart), the network saved as node-link JSON, and the page saved with the
// network in it. What is wrong with a file is said in #message in one line, as the window says
// it, and the drawing stays as it was.

const DEFAULT_NETWORK_NAME = 'netz.json';

// The name the network is saved under: the file it was opened from, or none since a clear.
let networkFileName = '';

function showMessage(line)
{
    document.getElementById('message').textContent = line;
}

// Replaces the network with the one in text, which is read and checked whole first, as the clear
// command does: on a problem the message names the file (fileName, where there is one) and the
// promise rejects with the analyser's line.
async function openNetworkText(networkText, fileName = '')
{
    if (running)
        throw new Error('an analysis is running');
    const engine = await engineReady;
    openReadNetwork(JSON.parse(engine.read(networkText)), fileName);
}

// The same for a file, whose bytes go to the reader as they are: one that is not UTF-8 is refused
// as the analyser refuses it.
async function openNetworkFile(file)
{
    showMessage('');
    try {
        const engine = await engineReady;
        const bytes = new Uint8Array(await file.arrayBuffer());
        openReadNetwork(JSON.parse(engine.readBytes(bytes)), file.name);
    } catch (error) {
        // Said in #message already.
    }
}

// answer is what the engine's read() or readBytes() returned.
function openReadNetwork(answer, fileName)
{
    if (answer.error) {
        showMessage(problemText(answer, fileName));
        throw new Error(answer.error);
    }
    const drawing = answer.drawing;
    if (drawing.cells && drawing.cells.length !== CELL_COUNT) {
        const said = (language, name) => fillPattern(TEXTS[language].cellsForAnotherPanel,
            [name, drawing.cells.length, CELL_COUNT]).replace(/^: /, '');
        showMessage(said(pageLanguage(), fileName));
        throw new Error(said('en', ''));
    }
    clearDrawing();
    setNetwork(drawing);
    // As in any editor, a file opened begins a history of its own; the layout or fit done in
    // reading it belongs to the opening, not to a step.
    startHistory();
    networkFileName = fileName;
    showMessage(readingNotice(answer));
    if (answer.outside > 0)
        offerFit(answer.outside);
}

// What reading changed, in one line as the window says it in one notice: the file's own centres
// fitted to the panel, or the whole network laid out where nodes had none, and its directed
// edges read as links, which join both ways. Empty when it changed nothing.
function readingNotice(answer)
{
    const notices = [];
    if (answer.fitted)
        notices.push(text('fittedToPanel'));
    if (answer.laidOut)
        notices.push(text('laidOut'));
    if (answer.directedEdges > 0) {
        notices.push(text(answer.directedEdges === 1 ? 'oneDirectedEdge' : 'directedEdges',
            answer.directedEdges));
    }
    return notices.join('; ');
}

// The clear command's work, also before a file's network takes the drawing's place. The table
// stays, as the window's does, until its own delete.
function clearDrawing()
{
    closeWatch();
    forgetAnalysedNodes();
    clearNetwork();
    showMessage('');
    withdrawFitOffer();
    networkFileName = '';
}

// The cross: it empties the drawing without a question, as the window's does, so its step is what
// brings the drawing back. A drawing with no node has nothing to bring back.
function clearCommand()
{
    // A drag under way is a step of its own, before the drawing it dragged in goes.
    endGesture();
    if (nodeCount() === 0)
        clearDrawing();
    else
        doStep(clearStep());
}

// A file's whole-number centres are taken as they are, since stored drawings rely on them, but a
// node wholly off the panel is never seen: the page says how many there are and offers to fit
// the drawing onto the panel, as the window asks. The offer takes the focus, as the window's
// question does, and gives it back where it was when it goes.
let focusBeforeFitOffer = null;

function offerFit(outside)
{
    document.getElementById('fit-offer-text').textContent =
        outside === 1 ? text('oneNodeOutside') : text('nodesOutside', outside);
    const offer = document.getElementById('fit-offer');
    if (offer.hidden)
        focusBeforeFitOffer = document.activeElement;
    offer.hidden = false;
    document.getElementById('fit-nodes').focus();
}

function withdrawFitOffer()
{
    const offer = document.getElementById('fit-offer');
    if (offer.hidden)
        return;
    const hadFocus = offer.contains(document.activeElement);
    offer.hidden = true;
    if (hadFocus && focusBeforeFitOffer && focusBeforeFitOffer.isConnected)
        focusBeforeFitOffer.focus();
    focusBeforeFitOffer = null;
}

// "Einpassen": every centre of the drawing as it is now brought onto the panel by the rule a
// file's are; the nodes move as a drag moves them, so their totals and numbers go with them.
async function fitDrawingToPanel()
{
    if (running)
        return;
    const engine = await engineReady;
    // A drag under way is a step of its own, before the fit moves its node too.
    endGesture();
    const fitted = JSON.parse(engine.fitDrawing(currentDrawingText()));
    const moves = [];
    fitted.x.forEach((x, n) => {
        if (x !== network.x[n] || fitted.y[n] !== network.y[n])
            moves.push({ n, from: nodeCentre(n), to: { x, y: fitted.y[n] } });
    });
    if (moves.length > 0)
        doStep(fitStep(moves));
    withdrawFitOffer();
    onNetworkChanged();
}

// The name a saved network gets: the opened file's, as node-link JSON, or "netz.json".
function savedNetworkName()
{
    if (!networkFileName)
        return DEFAULT_NETWORK_NAME;
    return /\.json$/i.test(networkFileName) ? networkFileName
                                           : networkFileName.replace(/(\.[^.]*)?$/, '.json');
}

function download(name, content, type)
{
    const url = URL.createObjectURL(new Blob([content], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
}

async function networkText()
{
    return (await engineReady).write(currentDrawingText());
}

async function saveNetwork()
{
    download(savedNetworkName(), await networkText(), 'application/json');
}

// The page as it came, with this network in its network block.
async function pageWithNetwork()
{
    const engine = await engineReady;
    return engine.embed(originalPageText, engine.write(currentDrawingText()));
}

async function savePage()
{
    download(savedNetworkName().replace(/\.json$/i, '.html'), await pageWithNetwork(), 'text/html');
}

function wireFiles()
{
    const input = document.getElementById('open-file');
    input.addEventListener('change', () => {
        const [file] = input.files;
        // Cleared, so that choosing the same file again opens it again.
        input.value = '';
        if (file)
            openNetworkFile(file);
    });
    document.getElementById('save-network').addEventListener('click', saveNetwork);
    document.getElementById('save-page').addEventListener('click', savePage);
    document.getElementById('fit-nodes').addEventListener('click', fitDrawingToPanel);
    document.getElementById('leave-nodes').addEventListener('click', withdrawFitOffer);
    document.getElementById('fit-offer').addEventListener('keydown', event => {
        if (event.key === 'Escape') {
            event.preventDefault();
            withdrawFitOffer();
        }
    });
    document.addEventListener('dragover', event => {
        if (event.dataTransfer && [...event.dataTransfer.types].includes('Files')) {
            event.preventDefault();
            event.dataTransfer.dropEffect = 'copy';
        }
    });
    document.addEventListener('drop', event => {
        const file = event.dataTransfer && event.dataTransfer.files[0];
        if (!file)
            return;
        // Never the browser's own opening of the file, which would leave the page; and nothing
        // while an analysis runs.
        event.preventDefault();
        if (!running)
            openNetworkFile(file);
    });
    // Ctrl+O and Ctrl+S, as in the window.
    document.addEventListener('keydown', event => {
        if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey || running)
            return;
        if (event.key === 'o' || event.key === 'O') {
            event.preventDefault();
            input.click();
        } else if (event.key === 's' || event.key === 'S') {
            event.preventDefault();
            saveNetwork();
        }
    });
}
