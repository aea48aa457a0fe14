// The switches that no setting of the engine and no refusal of a request can enforce. This runs in every frame.

const JAVA = ':is([type^="application/x-java" i], [classid^="java:" i], [data$=".jar" i], [data$=".class" i])';

// The engine does not load an object that is not shown. A PDF file that is a page or frame of its own is shown by
// an object of the engine's, which stays.
function hideObjects(selector) {
    if (document.contentType === 'application/pdf')
        return;
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(`:is(object, embed)${selector} { display: none !important }`);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
}

// Video that a script feeds to the page makes no request.
function stopVideos() {
    addEventListener('play', event => {
        if (event.target instanceof HTMLVideoElement)
            event.target.pause();
    }, true);
}

function refuse(videos, java, otherObjects) {
    if (videos)
        stopVideos();
    if (java)
        hideObjects(JAVA);
    if (otherObjects)
        hideObjects(`:not(${JAVA})`);
}
