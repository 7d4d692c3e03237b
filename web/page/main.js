// Wires the page's pieces together, as the window's constructor wires its controls: the texts in
// the page's language, the drawing, the table, the toolbar and the files; then the network the
// page carries, if any; and window.velmora for tests and people.

// Every element names its text (data-text) and its tooltip (data-title).
function putTexts()
{
    document.documentElement.lang = pageLanguage();
    document.title = text('formCaption');
    for (const element of document.querySelectorAll('[data-text]'))
        element.textContent = text(element.dataset.text);
    for (const element of document.querySelectorAll('[data-title]'))
        element.title = text(element.dataset.title);
}

function findPathClicked()
{
    analyseNetwork().catch(error => {
        if (!(error instanceof AnalysisCancelled))
            showMessage(error.message);
    });
}

// The network the page carries in its network block, drawn as it opens.
async function openCarriedNetwork()
{
    const carried = document.getElementById('velmora-network').textContent;
    if (carried.trim() === '')
        return;
    try {
        await openNetworkText(carried);
    } catch (error) {
        // Said in #message already.
    }
}

async function startPage()
{
    putTexts();
    buildPanel();
    wirePanel();
    buildTable();
    wireFiles();
    wireHistory();
    // A node placed, moved or joined, or a step undone or done again: the watch was of the
    // network before.
    onNetworkChanged = () => closeWatch();
    onCellQuery = (cell, value) => {
        closeWatch();
        showCellProperties(cell, value);
    };
    document.getElementById('ToolButton1').addEventListener('click', clearCommand);
    document.getElementById('TB_findPath').addEventListener('click', findPathClicked);
    document.getElementById('B_DataDelete').addEventListener('click', () => {
        closeWatch();
        removeAllRows();
    });
    await engineReady;
    await openCarriedNetwork();
    document.body.dataset.ready = 'true';
}

window.velmora = {
    load: networkText => openNetworkText(String(networkText)),
    analyse: (options = {}) => analyseNetwork(options),
    trace: async (start, target) => {
        const engine = await engineReady;
        const answer = JSON.parse(engine.trace(currentDrawingText(), String(start), String(target)));
        if (answer.error)
            throw new Error(answer.error);
        return answer.text;
    },
    watch: (start, target) => openWatch(start, target),
    network: () => {
        if (!mainEngine)
            throw new Error('the engine is not loaded yet');
        return mainEngine.write(currentDrawingText());
    },
    pageWithNetwork: () => pageWithNetwork(),
    table: () => resultTable.text,
};

startPage();
