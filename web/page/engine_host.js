// The page's own text and its engine. The text is taken first of all, before anything changes
// the document: a copy of the page with a network is this text with the network put in.
const originalPageText = withEmptyNetworkBlock(
    '<!DOCTYPE html>\n' + document.documentElement.outerHTML);

// The page text with nothing in its network block, so that a copy made from a copy holds only
// the network it is given. (The tags are written in two pieces, as a script may not hold them.)
function withEmptyNetworkBlock(page)
{
    const opening = '<' + 'script type="application/json" id="velmora-network">';
    const at = page.indexOf(opening);
    if (at < 0)
        return page;
    const begin = at + opening.length;
    const end = page.indexOf('</' + 'script>', begin);
    return end < 0 ? page : page.slice(0, begin) + page.slice(end);
}

// The engine's emscripten script, which the workers are made from as well.
const engineText = document.getElementById('velmora-engine').textContent;

// A classic script from a Blob URL: from file:// nothing else may be loaded, and the engine's
// factory has to be a global for it to be called.
function loadEngineFactory()
{
    return new Promise((resolve, reject) => {
        const url = URL.createObjectURL(new Blob([engineText], { type: 'text/javascript' }));
        const script = document.createElement('script');
        script.src = url;
        script.onload = () => {
            URL.revokeObjectURL(url);
            resolve(globalThis.createVelmoraEngine);
        };
        script.onerror = () => reject(new Error('the engine could not be loaded'));
        document.head.append(script);
    });
}

// The main thread's engine instance.
const engineReady = loadEngineFactory().then(create => create());
