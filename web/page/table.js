// The result table, #DataView: the analyser's table as it prints it (the first line the column
// captions, then a line per row, cells between tabs), one row selectable, copied whole as that
// text. Over a hop count the route behind it shows on the drawing with a tooltip naming it, as
// in the window, and a double click opens the watch of its search.

const ROW_HEIGHT = 16; // the window's font height and 4: one height for every row
// A table of more cells than this has only the cells in view in the document: the browser could
// not lay out a million cells, as an analysis of a thousand nodes has.
const CELLS_IN_DOCUMENT = 60000;
// In such a table, a column's room for a character of the list's font and around its text.
const CHARACTER_WIDTH = 6;
const CELL_PADDING = 10;
// Where a tooltip shows, from the pointer, as the desktop's do.
const TOOLTIP_OFFSET = { x: 2, y: 16 };

const resultTable = {
    text: '', // what copying gives: the analyser's bytes
    lines: [], // the text's lines, captions first
    columns: 0,
    widths: null, // the fixed widths of the window's first columns, before any analysis
    centred: new Set(), // columns whose cells are centred
    // The analysis the hop counts are of: its network as it was, and its node count; null when
    // there is none.
    analysed: null,
    // The nodes the analysis ran over are still on the drawing to show its routes between.
    nodesShown: false,
    // Each analysed node's id where it is not its number, '' where it is; made when first asked.
    names: null,
    selected: -1,
    // For a table with only the cells in view in the document: where each column begins, and
    // where the last one ends; null for a table that is in the document whole.
    columnLefts: null,
    shown: '', // the rows and columns in the document
};

let tableElements = null;

function escapeHtml(value)
{
    return value.replace(/[&<>"]/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
}

function buildTable()
{
    const view = document.getElementById('DataView');
    tableElements = {
        view,
        sizer: view.querySelector('.sizer'),
        table: view.querySelector('table'),
        head: view.querySelector('thead'),
        body: view.querySelector('tbody'),
        tooltip: document.getElementById('tooltip'),
    };
    view.addEventListener('scroll', () => showCellsInView(false));
    view.addEventListener('mousemove', tableHover);
    view.addEventListener('mouseleave', tableLeft);
    view.addEventListener('dblclick', tableDoubleClick);
    view.addEventListener('mousedown', tableSelect);
    document.addEventListener('copy', copyTable);
    resetTable();
}

// The table the window starts with: the cell query's three columns, and no rows.
function resetTable()
{
    const captions = [text('objectColumn'), text('propertyColumn'), text('valueColumn')];
    setTable(captions.join('\t') + '\n', null, [38, 60, 68]);
}

// Shows the table text; analysed, when it is an analysis's, is {drawingText, count}.
function setTable(tableText, analysed = null, widths = null)
{
    resultTable.text = tableText;
    resultTable.lines = tableText.split('\n');
    if (resultTable.lines[resultTable.lines.length - 1] === '')
        resultTable.lines.pop();
    resultTable.columns = (resultTable.lines[0] || '').split('\t').length;
    resultTable.widths = widths;
    resultTable.analysed = analysed;
    resultTable.names = null;
    resultTable.nodesShown = !!analysed;
    // The analysis's total and average are centred; everything else keeps to the left.
    resultTable.centred = new Set();
    if (analysed && analysed.count >= 2)
        resultTable.centred = new Set([analysed.count + 1, analysed.count + 2]);
    resultTable.selected = -1;
    hideTooltip();
    showRoute(null);
    resultTable.columnLefts = rowCount() * resultTable.columns > CELLS_IN_DOCUMENT
        ? columnLefts() : null;
    tableElements.view.scrollTop = 0;
    tableElements.view.scrollLeft = 0;
    showCellsInView(true);
}

function rowCount() { return Math.max(0, resultTable.lines.length - 1); }

// Each column as wide as its longest text, worked out from the text once, for the fixed layout
// that needs no measuring.
function columnLefts()
{
    const longest = new Array(resultTable.columns).fill(1);
    for (const line of resultTable.lines) {
        line.split('\t').forEach((cell, column) => {
            longest[column] = Math.max(longest[column], cell.length);
        });
    }
    const lefts = [0];
    for (const length of longest)
        lefts.push(lefts[lefts.length - 1] + length * CHARACTER_WIDTH + CELL_PADDING);
    return lefts;
}

function cellHtml(tag, value, column, windowed)
{
    const centred = resultTable.centred.has(column) ? ' class="centred"' : '';
    const width = !windowed && tag === 'th' && resultTable.widths
        && column < resultTable.widths.length - 1 ? ` style="width:${resultTable.widths[column]}px"`
                                                 : '';
    const place = windowed ? ` data-column="${column}"` : '';
    return `<${tag}${centred}${width}${place}>${escapeHtml(value)}</${tag}>`;
}

// Puts the cells into the document: all of them for a table that is not too large; else those
// in view, in a table that stays at the top of the list while the list's room scrolls beneath
// it, a whole row at a time, as the window's list scrolls.
function showCellsInView(anew)
{
    const lefts = resultTable.columnLefts;
    const windowed = lefts !== null;
    const rows = rowCount();
    let [first, end, firstColumn, endColumn] = [0, rows, 0, resultTable.columns];
    if (windowed) {
        const view = tableElements.view;
        first = Math.min(Math.floor(view.scrollTop / ROW_HEIGHT), rows);
        end = Math.min(rows, first + Math.ceil(view.clientHeight / ROW_HEIGHT));
        while (firstColumn + 1 < endColumn && lefts[firstColumn + 1] <= view.scrollLeft)
            ++firstColumn;
        endColumn = firstColumn + 1;
        while (endColumn < resultTable.columns && lefts[endColumn] < view.scrollLeft + view.clientWidth)
            ++endColumn;
    }
    const shown = [first, end, firstColumn, endColumn].join();
    if (!anew && shown === resultTable.shown)
        return;
    resultTable.shown = shown;
    const cells = (line, tag) => line.split('\t').slice(firstColumn, windowed ? endColumn : undefined)
        .map((cell, i) => cellHtml(tag, cell, firstColumn + i, windowed)).join('');
    tableElements.head.innerHTML = `<tr>${cells(resultTable.lines[0] || '', 'th')}</tr>`;
    const html = [];
    for (let r = first; r < end; ++r) {
        const selected = r === resultTable.selected ? ' class="selected"' : '';
        html.push(`<tr data-row="${r}"${selected}>${cells(resultTable.lines[r + 1], 'td')}</tr>`);
    }
    tableElements.body.innerHTML = html.join('');
    placeWindowedTable(firstColumn, endColumn);
}

// The room of every row and column, so that the scroll bars are the whole table's, with the
// columns in view where they belong in it.
function placeWindowedTable(firstColumn, endColumn)
{
    const lefts = resultTable.columnLefts;
    const { table, sizer } = tableElements;
    table.classList.toggle('windowed', lefts !== null);
    table.querySelector('colgroup')?.remove();
    if (lefts === null) {
        sizer.style.height = sizer.style.width = table.style.width = table.style.marginLeft = '';
        return;
    }
    const group = document.createElement('colgroup');
    for (let column = firstColumn; column < endColumn; ++column) {
        const col = document.createElement('col');
        col.style.width = `${lefts[column + 1] - lefts[column]}px`;
        group.append(col);
    }
    table.prepend(group);
    sizer.style.height = `${(rowCount() + 1) * ROW_HEIGHT}px`;
    sizer.style.width = `${lefts[lefts.length - 1]}px`;
    table.style.width = `${lefts[endColumn] - lefts[firstColumn]}px`;
    table.style.marginLeft = `${lefts[firstColumn]}px`;
}

// The row and column of the table cell an event is over; null over none or over the header.
function cellOf(event)
{
    const cell = event.target.closest && event.target.closest('td');
    if (!cell || !tableElements.body.contains(cell))
        return null;
    const column = cell.dataset.column === undefined ? cell.cellIndex : Number(cell.dataset.column);
    return { row: Number(cell.parentElement.dataset.row), column };
}

// Whether the cell is a hop count of the analysis shown: rows 0 ... N - 1 are the starts,
// columns 1 ... N the targets, the diagonal left out.
function isHopCount(at)
{
    const analysed = resultTable.analysed;
    return !!at && !!analysed && at.row < analysed.count && at.column >= 1
        && at.column <= analysed.count && at.column - 1 !== at.row;
}

let mainEngine = null;
engineReady.then(engine => { mainEngine = engine; }, () => {});

function analysedRoute(start, target)
{
    return JSON.parse(mainEngine.route(resultTable.analysed.drawingText, start, target));
}

function analysedNames()
{
    if (!resultTable.names) {
        const ids = JSON.parse(resultTable.analysed.drawingText).ids;
        resultTable.names = ids.map(([, id], n) => (id === String(n) ? '' : id));
    }
    return resultTable.names;
}

// "Route 3 → 7: 3 – 4 – 9 – 7 (3 Sprünge)", or "Keine Route von 3 nach 5"; a node with a name of
// its own is listed by that name, as in the window ("Route 0 → 2: Berlin – Köln – Bonn").
function routeToolTip(start, target, route)
{
    if (route.length === 0)
        return text('noRoute', start, target);
    const hops = route.length - 1;
    const names = analysedNames();
    return text('route', start, target, route.map(n => names[n] || String(n)).join(ROUTE_DASH),
        text(hops === 1 ? 'oneHop' : 'hops', hops));
}

let hoveredCell = null;

function tableHover(event)
{
    // The header is not the list's own area: nothing is under the pointer there.
    if (event.target.closest('thead')) {
        tableLeft();
        return;
    }
    const at = cellOf(event);
    const key = at ? `${at.row},${at.column}` : 'none';
    if (key !== hoveredCell) {
        hoveredCell = key;
        if (isHopCount(at) && mainEngine) {
            const route = analysedRoute(at.row, at.column - 1);
            showRoute(resultTable.nodesShown ? route : null);
            tableElements.tooltip.textContent = routeToolTip(at.row, at.column - 1, route) + '\n'
                + text('watchHint');
        } else {
            // Where a cell has no tooltip of its own, the list names its copy key.
            showRoute(null);
            tableElements.tooltip.textContent = text('copyHint');
        }
    }
    placeTooltip(event);
}

function placeTooltip(event)
{
    const tooltip = tableElements.tooltip;
    tooltip.hidden = false;
    const left = Math.min(event.clientX + TOOLTIP_OFFSET.x, window.innerWidth - tooltip.offsetWidth);
    tooltip.style.left = `${Math.max(0, left)}px`;
    tooltip.style.top = `${event.clientY + TOOLTIP_OFFSET.y}px`;
}

function hideTooltip()
{
    hoveredCell = null;
    if (tableElements)
        tableElements.tooltip.hidden = true;
}

function tableLeft()
{
    hideTooltip();
    showRoute(null);
}

function tableDoubleClick(event)
{
    const at = cellOf(event);
    // Without the analysed nodes there is nothing to mark the search on.
    if (isHopCount(at) && resultTable.nodesShown)
        openWatch(at.row, at.column - 1, resultTable.analysed.drawingText).catch(() => {});
}

function tableSelect(event)
{
    // A double click opens the watch; it selects no word of the table.
    if (event.detail > 1)
        event.preventDefault();
    const at = cellOf(event);
    if (!at)
        return;
    resultTable.selected = at.row;
    for (const row of tableElements.body.querySelectorAll('tr.selected'))
        row.classList.remove('selected');
    event.target.closest('tr').classList.add('selected');
}

// Copying from the table, with the keys or from the menu, gives the whole table as its text.
function copyTable(event)
{
    const view = tableElements.view;
    const selection = document.getSelection();
    const focused = view.contains(document.activeElement);
    const selected = selection && selection.rangeCount > 0 && !selection.isCollapsed
        && view.contains(selection.anchorNode);
    if (!focused && !selected)
        return;
    event.clipboardData.setData('text/plain', resultTable.text);
    event.preventDefault();
}

// The cell query's own table: the cell's name and its colour value.
function showCellProperties(cell, value)
{
    const captions = [text('objectColumn'), text('propertyColumn'), text('valueColumn')];
    setTable(`${captions.join('\t')}\ntc${cell}\t${text('colourValue')}\t${value}\n`);
}

// The nodes the routes ran through are gone: the table stays, its routes are drawn no more.
function forgetAnalysedNodes()
{
    resultTable.nodesShown = false;
    showRoute(null);
}

// "Einträge löschen": the rows go, and the routes with them; the columns stay as they are.
function removeAllRows()
{
    const centred = resultTable.centred;
    setTable(resultTable.lines[0] === undefined ? '' : resultTable.lines[0] + '\n', null,
        resultTable.widths);
    resultTable.centred = centred;
    showCellsInView(true);
}

// The row totals of an analysis's table, in the order of the nodes.
function analysedTotals(count)
{
    const totals = [];
    // With fewer than two nodes there are no rows of starts, only the totals row.
    if (count < 2)
        return totals;
    for (let r = 0; r < count && r + 1 < resultTable.lines.length; ++r)
        totals.push(resultTable.lines[r + 1].split('\t')[count + 1]);
    return totals;
}
