// Finding, highlighting and extraction. This runs beside the page's scripts, in a world of its own.

const BLOCK_END = '\0';  // no search text matches it, so no match runs from one block into the next

// The document, then those of its frames. A frame from another site has no contentDocument.
function documents(root = document) {
    const frames = [...root.querySelectorAll('frame, iframe')].map(frame => frame.contentDocument);
    return [root, ...frames.filter(Boolean).flatMap(frame => documents(frame))];
}

// The text that a document shows, and where each of its text nodes starts in it.
function readText(doc) {
    const pieces = [];
    let text = '';
    const visit = node => {
        if (node.nodeType === Node.TEXT_NODE) {
            pieces.push({node, start: text.length});
            text += node.data;
        } else if (node.nodeType === Node.ELEMENT_NODE && !node.matches('textarea, select')) {
            const display = doc.defaultView.getComputedStyle(node).display;
            if (display === 'none')
                return;
            const edge = /^(inline|contents|ruby)/.test(display) && !node.matches('br') ? '' : BLOCK_END;
            text += edge;
            node.childNodes.forEach(visit);
            text += edge;
        }
    };
    if (doc.body)
        visit(doc.body);
    return {text, pieces};
}

function rangeOf(parts) {
    const range = parts[0].node.ownerDocument.createRange();
    range.setStart(parts[0].node, parts[0].from);
    range.setEnd(parts.at(-1).node, parts.at(-1).to);
    return range;
}

function isShown(part) {
    return [...rangeOf([part]).getClientRects()].some(rect => rect.width > 0);
}

// Each match is a list of parts {node, from, to}, one for each text node that it touches.
function* matches(doc, wanted) {
    if (!wanted)
        return;
    const pattern = new RegExp(wanted.replace(/[\\^$.*+?()[\]{}|]/g, '\\$&').replace(/\s+/g, '\\s+'), 'giu');
    const {text, pieces} = readText(doc);
    let first = 0;
    for (const match of text.matchAll(pattern)) {
        const end = match.index + match[0].length;
        while (first + 1 < pieces.length && pieces[first + 1].start <= match.index)
            ++first;
        const parts = [];
        for (let i = first; i < pieces.length && pieces[i].start < end; ++i) {
            const {node, start} = pieces[i];
            parts.push({node, from: Math.max(match.index - start, 0), to: Math.min(end - start, node.length)});
        }
        const shown = parts.filter(isShown);
        if (shown.length)
            yield shown;
    }
}

// The last match is remembered by its number, which outlasts the highlight's changes to the document.
function findText(wanted) {
    const all = documents().flatMap(doc => [...matches(doc, wanted)]);
    const last = globalThis.lastMatch;
    const index = last?.wanted === wanted && last.index + 1 < all.length ? last.index + 1 : 0;
    globalThis.lastMatch = {wanted, index};
    if (!all.length)
        return false;

    const range = rangeOf(all[index]);
    const doc = range.startContainer.ownerDocument;
    documents().forEach(each => each.getSelection().removeAllRanges());
    doc.getSelection().addRange(range);
    range.startContainer.parentElement.scrollIntoView({block: 'start', inline: 'nearest', behavior: 'instant'});
    // The element may be taller than the window.
    doc.defaultView.scrollBy({top: range.getBoundingClientRect().top, behavior: 'instant'});
    return true;
}

// Ends that lie at the edge of an element take the whole element in, so that it moves into the span whole instead of
// being split with an empty half left behind.
function widen(range) {
    if (range.startContainer === range.endContainer)
        return;
    const common = range.commonAncestorContainer;
    if (range.startOffset === 0) {
        let node = range.startContainer;
        while (node.parentNode !== common && !node.previousSibling)
            node = node.parentNode;
        range.setStartBefore(node);
    }
    if (range.endContainer.nodeType === Node.TEXT_NODE && range.endOffset === range.endContainer.length) {
        let node = range.endContainer;
        while (node.parentNode !== common && !node.nextSibling)
            node = node.parentNode;
        range.setEndAfter(node);
    }
}

// How many elements a boundary splits in two: those around it below the common ancestor.
function splitDepth(boundary, common) {
    let depth = 0;
    for (let node = boundary; node !== common; node = node.parentNode)
        depth += node.nodeType === Node.ELEMENT_NODE ? 1 : 0;
    return depth;
}

// Puts back together the elements that a span had split in two, `depth` levels of them.
function join(left, right, depth) {
    if (depth <= 0 || left?.nodeType !== Node.ELEMENT_NODE || right?.nodeType !== Node.ELEMENT_NODE)
        return;
    const seam = left.lastChild;
    left.append(...right.childNodes);
    right.remove();
    join(seam, seam?.nextSibling, depth - 1);
}

// One span for each match, holding what the match covers, tags included. A single space becomes a no-break space in
// each text that it touches; the text that it replaced goes with it.
function highlightText(wanted, style, id) {
    for (const doc of documents()) {
        const found = [...matches(doc, wanted)];
        const ranges = wanted === ' ' ? found.flat().map(part => rangeOf([part])) : found.map(rangeOf);
        // From the end, so that the changes leave the earlier offsets as they are.
        for (const range of ranges.reverse()) {
            const container = range.commonAncestorContainer;
            const element = container.nodeType === Node.ELEMENT_NODE ? container : container.parentElement;
            if (element.closest('svg'))  // which would not draw a span
                continue;
            const span = doc.createElement('span');
            span.setAttribute('id', id);
            span.setAttribute('style', style);
            if (wanted === ' ') {
                span.dataset.replaced = range.toString();
                span.textContent = '\u00a0';
                range.deleteContents();
            } else {
                widen(range);
                // An element that holds only one end of the match is split in two; its halves are joined again later.
                const splits = [range.startContainer, range.endContainer].map(end => splitDepth(end, container));
                if (splits.some(Boolean))
                    span.dataset.splits = splits.join(' ');
                span.append(range.extractContents());
            }
            range.insertNode(span);
        }
    }
}

function removeHighlight(id) {
    for (const doc of documents()) {
        const parents = new Set();
        for (const span of [...doc.querySelectorAll('span')].filter(each => each.id === id)) {
            parents.add(span.parentNode);
            const [before, after] = [span.previousSibling, span.nextSibling];
            const [first, last] = [span.firstChild, span.lastChild];
            const [start, end] = (span.dataset.splits ?? '0 0').split(' ').map(Number);
            span.replaceWith(...('replaced' in span.dataset ? [span.dataset.replaced] : span.childNodes));
            // The end first: the first child may be the last as well, and is then joined with what follows first.
            join(last, after, end);
            join(before, first, start);
        }
        parents.forEach(parent => parent.normalize());
    }
}

function selectedText() {
    return documents().map(doc => doc.getSelection().toString()).find(Boolean) ?? '';
}

// Whether all that the element shows is selected, wherever among its tags the selection's ends lie.
function isSelected(element) {
    const selection = element.ownerDocument.getSelection();
    if (selection.isCollapsed)
        return false;
    const range = selection.getRangeAt(0);
    const isInside = node => {
        if (node.nodeType === Node.TEXT_NODE) {
            return !node.data.trim() || (range.isPointInRange(node, node.length - node.data.trimStart().length) &&
                                         range.isPointInRange(node, node.data.trimEnd().length));
        }
        return node.nodeName === 'IMG' ? selection.containsNode(node) : [...node.childNodes].every(isInside);
    };
    return range.intersectsNode(element) && isInside(element);
}

// Answers pairs of a title and an address.
function extractLinks(selectionOnly, images, links) {
    const wanted = elements => [...elements].filter(element => !selectionOnly || isSelected(element));
    return documents().flatMap(doc => [
        ...wanted(links ? doc.links : []).filter(link => link.localName === 'a')
            .map(link => [link.innerText.replace(/[\t\r\n ]+/g, ' ').trim() || link.href, link.href]),
        ...wanted(images ? doc.images : []).filter(image => image.src).map(image => [image.src, image.src]),
    ]);
}

function runUnloadHandlers() {
    documents().forEach(doc => doc.defaultView.dispatchEvent(new Event('unload')));
}

function describePage() {
    return {
        type: document.contentType,
        encoding: document.characterSet,
        size: performance.getEntriesByType('navigation')[0]?.decodedBodySize ?? 0,
        modified: Date.parse(document.lastModified),
    };
}
