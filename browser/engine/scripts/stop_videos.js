// Runs in every frame of a tab whose videos are switched off.
addEventListener('play', event => {
    if (event.target instanceof HTMLVideoElement)
        event.target.pause();
}, true);
