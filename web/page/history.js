// Undo and redo of the drawing, as the window's undo stack has them: every change of the drawing
// is a step holding only what it changed (the cross holds the drawing it emptied), undone and done
// again with the window's keys, buttons and names. A file opened begins a history of its own. An
// undo or a redo is a change of the drawing like any other; the table stays as the last analysis
// showed it, and nothing of an analysis is a step.

// The window's undo stack keeps as many; beyond them the oldest step goes.
const HISTORY_LIMIT = 1000;

const drawingHistory = {
    done: [], // the steps that can be undone, the last one done last
    undone: [], // the steps that can be done again, the last one undone last
};

// A step: {name: its text's name, nodes: the node numbers it names, undo(), redo()}, redo() doing
// it again as it was first done. Nodes and links are only ever taken from the end, so that the
// numbers stay positions and the links keep their order.

function placeStep(n, x, y)
{
    let total;
    let routes = null;
    return {
        name: 'placeStep',
        nodes: [n],
        undo() {
            routes = forgetRoutesOver(n);
            total = removeLastNode();
        },
        redo() {
            addNode(x, y, total);
            showRoutesAgain(routes);
        },
    };
}

// move: {n, from, to}, the node's centres before and after.
function moveStep(move)
{
    return {
        name: 'moveStep',
        nodes: [move.n],
        undo() { moveNode(move.n, move.from.x, move.from.y); },
        redo() { moveNode(move.n, move.to.x, move.to.y); },
    };
}

// The link last made, from a to b; move, where the drag that made it moved a as well.
function joinStep(a, b, move)
{
    return {
        name: 'joinStep',
        nodes: [a, b],
        undo() {
            removeLastLink();
            if (move)
                moveNode(a, move.from.x, move.from.y);
        },
        redo() {
            if (move)
                moveNode(a, move.to.x, move.to.y);
            connectNodes(a, b);
        },
    };
}

// "Einpassen": the moves of the nodes the fit moved.
function fitStep(moves)
{
    return {
        name: 'fitStep',
        nodes: [],
        undo() {
            for (const move of moves)
                moveNode(move.n, move.from.x, move.from.y);
            drawEdges();
        },
        redo() {
            for (const move of moves)
                moveNode(move.n, move.to.x, move.to.y);
            drawEdges();
        },
    };
}

// The cross holds, while its drawing is gone, that drawing, the file it was of, and the analysis
// whose routes the table drew over it; done again, it takes them anew from the drawing.
function clearStep()
{
    let taken = null;
    return {
        name: 'clearStep',
        nodes: [],
        undo() {
            restoreNetwork(taken.network);
            networkFileName = taken.fileName;
            showRoutesAgain(taken.routes);
            taken = null;
        },
        redo() {
            taken = {
                network: takeNetwork(),
                fileName: networkFileName,
                routes: resultTable.nodesShown ? resultTable.analysed : null,
            };
            clearDrawing();
        },
    };
}

// The table draws its routes over the analysed nodes only while the drawing has them all: a step
// undone that takes one of them away forgets the routes, as the cross does, and returns the
// analysis they were of; done again, it gives them back if the table is still of that analysis.
function forgetRoutesOver(n)
{
    const analysed = resultTable.analysed;
    if (!resultTable.nodesShown || !analysed || n >= analysed.count)
        return null;
    forgetAnalysedNodes();
    return analysed;
}

function showRoutesAgain(analysed)
{
    if (analysed && analysed === resultTable.analysed)
        resultTable.nodesShown = true;
}

// A step done; the steps undone before it can no longer be done again.
function pushStep(step)
{
    drawingHistory.done.push(step);
    if (drawingHistory.done.length > HISTORY_LIMIT)
        drawingHistory.done.shift();
    drawingHistory.undone = [];
    showHistory();
}

// A step made by a command rather than by a gesture that has made its change already.
function doStep(step)
{
    step.redo();
    pushStep(step);
}

function startHistory()
{
    drawingHistory.done = [];
    drawingHistory.undone = [];
    showHistory();
}

// Nothing is undone while a gesture is under way, whose step is not made yet, nor while an
// analysis runs, which is of the drawing as it is.
function historyBusy() { return gesture !== null || running !== null; }

function undoStep()
{
    if (historyBusy() || drawingHistory.done.length === 0)
        return;
    const step = drawingHistory.done.pop();
    step.undo();
    drawingHistory.undone.push(step);
    historyChangedDrawing();
}

function redoStep()
{
    if (historyBusy() || drawingHistory.undone.length === 0)
        return;
    const step = drawingHistory.undone.pop();
    step.redo();
    drawingHistory.done.push(step);
    historyChangedDrawing();
}

// What the page does on any change of the drawing, with every link where its nodes are now and no
// route of the table through where they were.
function historyChangedDrawing()
{
    drawEdges();
    tableLeft();
    onNetworkChanged();
    showHistory();
}

// Each button says what it would undo or do again, and is off when there is nothing.
function showHistory()
{
    showHistoryButton('TB_undo', drawingHistory.done, 'undoTip', 'undoStepTip');
    showHistoryButton('TB_redo', drawingHistory.undone, 'redoTip', 'redoStepTip');
}

function showHistoryButton(id, steps, tip, stepTip)
{
    const button = document.getElementById(id);
    const step = steps[steps.length - 1];
    const said = step ? text(stepTip, text(step.name, ...step.nodes)) : text(tip);
    button.disabled = !step;
    button.title = said;
    button.setAttribute('aria-label', said);
}

// In a field that takes text, the keys undo its typing, not the drawing.
const UNTYPED_INPUTS = new Set(['button', 'checkbox', 'color', 'file', 'image', 'radio', 'range',
    'reset', 'submit']);

function takesText(element)
{
    if (!element)
        return false;
    if (element.isContentEditable || element.tagName === 'TEXTAREA')
        return true;
    return element.tagName === 'INPUT' && !UNTYPED_INPUTS.has(element.type);
}

function wireHistory()
{
    document.getElementById('TB_undo').addEventListener('click', undoStep);
    document.getElementById('TB_redo').addEventListener('click', redoStep);
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y, as in the window; the Command key for Ctrl on a Mac.
    document.addEventListener('keydown', event => {
        if (!(event.ctrlKey || event.metaKey) || event.altKey || takesText(event.target))
            return;
        const key = event.key.toLowerCase();
        let action = null;
        if (key === 'z')
            action = event.shiftKey ? redoStep : undoStep;
        else if (key === 'y' && !event.shiftKey)
            action = redoStep;
        if (!action)
            return;
        event.preventDefault();
        action();
    });
    showHistory();
}
