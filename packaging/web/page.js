// The page around the game: whole-multiple scaling, full screen, the sound hint, the player's
// saved files (settings, screenshots) in browser storage, F12 screenshots as downloads, the
// music synthesiser loaded after the first frame, and a replay named in the address for tests.
'use strict';
(() => {
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const bar = document.getElementById('bar');
  const hint = document.getElementById('hint');
  const status = document.getElementById('status');
  const params = new URLSearchParams(location.search);
  const home = '/home/web_user';
  const pictures = home + '/Pictures';
  const replayPath = '/tmp/page.replay';

  // The page's own words in the game's two languages, chosen as the game's auto does: Japanese
  // when the browser's first language is Japanese, English otherwise.
  const pageTexts = {
    en: {
      hint: 'Click or press a key',
      controls: 'Arrows: walk \u00b7 Shift (hold, let go): jump and move on \u00b7 gamepad: stick ' +
        'and A \u00b7 F1: settings \u00b7 Alt+Enter: full screen \u00b7 F12: screenshot \u00b7 Esc: quit',
      fullscreen: 'Full screen',
      loading: 'Loading\u2026',
      ended: 'The game has ended; reload the page to play again.',
    },
    ja: {
      hint: 'クリックするかキーを押してください',
      controls: '矢印: 歩く \u00b7 Shift (押して離す): ジャンプ、先へ進む \u00b7 ゲームパッド: ' +
        'スティックと A \u00b7 F1: 設定 \u00b7 Alt+Enter: 全画面 \u00b7 F12: 画面を保存 \u00b7 Esc: 終わる',
      fullscreen: '全画面',
      loading: '読み込み中\u2026',
      ended: 'ゲームは終わりました。もう一度遊ぶにはページを読み込み直してください。',
    },
  };
  const firstLanguage = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  const pageLanguage = /^ja($|[-_])/i.test(firstLanguage) ? 'ja' : 'en';
  const words = pageTexts[pageLanguage];
  document.documentElement.lang = pageLanguage;
  hint.firstElementChild.textContent = words.hint;
  document.getElementById('controls').textContent = words.controls;
  document.getElementById('fullscreen').textContent = words.fullscreen;
  status.textContent = words.loading;

  // The largest whole multiple of 640 x 480 in device pixels that fits; a smaller window gets
  // the largest fraction that keeps the shape.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === stage;
    const w = stage.clientWidth * dpr;
    const h = (stage.clientHeight - (full ? 0 : bar.offsetHeight + 10)) * dpr;
    let k = Math.min(w / 640, h / 480);
    if (k >= 1) k = Math.floor(k);
    canvas.style.width = (640 * k / dpr) + 'px';
    canvas.style.height = (480 * k / dpr) + 'px';
    bar.style.width = Math.max(640 * k / dpr, 480) + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', () => { fit(); canvas.focus(); });
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', () => {
    toggleFullscreen();
    canvas.focus();
  });

  // The browser starts sound only after the player's first key or click; SDL resumes its audio
  // then, and the hint goes away.
  function firstInput() {
    hint.hidden = true;
    for (const type of ['keydown', 'mousedown', 'touchstart'])
      window.removeEventListener(type, firstInput, true);
  }
  for (const type of ['keydown', 'mousedown', 'touchstart'])
    window.addEventListener(type, firstInput, true);

  window.addEventListener('keydown', (e) => {
    // Full screen must be asked for inside the key's own handler.
    if (e.key === 'Enter' && e.altKey && !e.repeat) toggleFullscreen();
    // F1 (settings) and F12 (screenshot) are the game's keys, not the browser's help and tools.
    if (e.key === 'F1' || e.key === 'F12' || (e.key === 'Enter' && e.altKey)) e.preventDefault();
  }, true);
  canvas.addEventListener('mousedown', () => canvas.focus());

  // Saved files (settings in ~/.config, screenshots in ~/Pictures) live in the browser's storage,
  // mounted at the game's home; written back every few seconds, on leaving, and when the game
  // asks after saving a file (WebKeepSavedFiles). A request during a write is done after it.
  let syncing = false, again = false;
  function saveFiles() {
    if (typeof FS === 'undefined') return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, () => {
      syncing = false;
      if (again) {
        again = false;
        saveFiles();
      }
    });
  }
  window.addEventListener('pagehide', saveFiles);
  document.addEventListener('visibilitychange', () => { if (document.hidden) saveFiles(); });

  // Screenshots the game writes (F12, into "Whisker Leap" of the pictures folder, under dated
  // names) are offered as downloads as they appear.
  const shots = pictures + '/Whisker Leap';
  const known = new Set();
  function listPictures() {
    try {
      return FS.readdir(shots).filter((n) => n.endsWith('.bmp'));
    } catch (e) {
      return [];
    }
  }
  function offerNewPictures() {
    for (const name of listPictures()) {
      if (known.has(name)) continue;
      known.add(name);
      const data = FS.readFile(shots + '/' + name);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([data], {type: 'image/bmp'}));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      saveFiles();
    }
  }

  // The synthesiser and the soundfont come after the first frame, so they never hold it up.
  async function loadMusic() {
    try {
      const factory = (await import('./libfluidsynth-2.3.0.js')).default;
      const synth = await factory({print: () => {}, printErr: () => {}});
      const response = await fetch('soundfont.sf2');
      if (!response.ok) throw new Error('soundfont.sf2: ' + response.status);
      synth.FS.writeFile('/soundfont.sf2', new Uint8Array(await response.arrayBuffer()));
      Module.wlSynth = synth;
      Module.wlSoundfontArrived = true;
      Module._WebLoadSoundfont();
    } catch (e) {
      console.warn('Whisker Leap: music is off (' + e.message + ')');
    }
  }

  const args = ['--window=1'];
  let replay = null;
  window.wlFrames = 0;
  window.Module = {
    canvas,
    arguments: args,
    wlSaveFiles: saveFiles,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [() => {
      ENV.SDL_RENDER_DRIVER = 'software';
      if (replay) FS.writeFile(replayPath, replay);
      FS.mount(IDBFS, {}, home);
      Module.addRunDependency('saved-files');
      FS.syncfs(true, () => {
        try { FS.mkdir(pictures); } catch (e) { /* already there */ }
        for (const name of listPictures()) known.add(name);
        Module.removeRunDependency('saved-files');
      });
    }],
    wlFrameShown: (now) => {
      if (window.wlFrames++ === 0) {
        window.wlFirstFrameAt = performance.now();
        // For tests: ?keepfirst keeps the first frame's pixels to compare with other builds.
        if (params.has('keepfirst'))
          window.wlFirstFrame = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
        status.textContent = '';
        canvas.focus();
        setInterval(offerNewPictures, 500);
        setInterval(saveFiles, 5000);
        loadMusic();
      }
    },
    onExit: () => {
      saveFiles();
      status.textContent = words.ended;
    },
  };

  function addScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(s);
    });
  }

  (async () => {
    // For tests: ?replay=FILE plays that replay from the server and prints its trace.
    if (params.has('replay')) {
      const response = await fetch(params.get('replay'));
      replay = new Uint8Array(await response.arrayBuffer());
      args.push('--replay', replayPath, '--trace');
    }
    await addScript('whiskerleap-data.js');
    await addScript('whiskerleap.js');
  })().catch((e) => {
    status.textContent = e.message;
    console.error(e.message);
  });
})();
