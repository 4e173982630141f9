// The page around the game: scaling (whole multiples on a desktop, the full height or width on
// a phone), full screen, the sound hint, touch controls, the player's saved files (settings,
// screenshots) in browser storage, F12 screenshots as downloads, the music synthesiser loaded
// after the first frame, "Play again" when the game ends, the screen kept awake while playing,
// the offline worker, the level editor (?edit=1 ... 4) with its level's download and upload, and
// a replay or a recording named in the address for tests.
'use strict';
(() => {
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const bar = document.getElementById('bar');
  const hint = document.getElementById('hint');
  const status = document.getElementById('status');
  const over = document.getElementById('over');
  const overText = document.getElementById('over-text');
  const helpButton = document.getElementById('help');
  const params = new URLSearchParams(location.search);
  const home = '/home/web_user';
  const pictures = home + '/Pictures';
  const replayPath = '/tmp/page.replay';
  const recordPath = '/tmp/page-record.replay';
  const touchIds = {tleft: 1, tright: 2, tjump: 4, tsettings: 8}; // BackendTouch bits
  const touchButtons = Object.keys(touchIds).map((id) => document.getElementById(id));

  // The page's own words in the game's two languages. They follow the game's language setting
  // (settings.ini in the saved files, read again whenever the game saves it); under auto, as the
  // game's auto does, Japanese when the browser's first language is Japanese, English otherwise.
  const pageTexts = {
    en: {
      hint: 'Click or press a key',
      touchHint: 'Touch to play',
      controls: 'Arrows: walk \u00b7 Shift (hold, let go): jump and move on \u00b7 gamepad: stick ' +
        'and A \u00b7 F1: settings \u00b7 Alt+Enter: full screen \u00b7 F12: screenshot \u00b7 Esc: quit',
      touchControls: '\u25c0 \u25b6: walk (slide to turn) \u00b7 Jump (hold, let go): jump and move on ' +
        '\u00b7 \u2699: settings (there \u25c0 \u25b6 change, Jump: next line) \u00b7 tap the picture: full screen',
      fullscreen: 'Full screen',
      loading: 'Loading\u2026',
      ended: 'The game has ended.',
      failed: (why) => 'The game could not start (' + why + ').',
      stopped: (why) => 'The game stopped: ' + why,
      again: 'Play again',
      editor: 'Level editor',
      backToGame: 'Back to the game',
      download: 'Download the level',
      upload: 'Upload a level',
      notSaved: 'Save the level first (Ctrl+S).',
      notALevel: (name) => name + ' is no level file (a level is 20002 bytes, 100 x 50 cells).',
      editorControls: 'Space: place \u00b7 Delete: clear \u00b7 Tab: piece \u00b7 Ctrl+Z: undo ' +
        '\u00b7 Ctrl+S: save \u00b7 F5: try it \u00b7 F1: all keys',
    },
    ja: {
      hint: 'クリックするかキーを押してください',
      touchHint: 'タッチして遊ぶ',
      controls: '矢印: 歩く \u00b7 Shift (押して離す): ジャンプ、先へ進む \u00b7 ゲームパッド: ' +
        'スティックと A \u00b7 F1: 設定 \u00b7 Alt+Enter: 全画面 \u00b7 F12: 画面を保存 \u00b7 Esc: 終わる',
      touchControls: '\u25c0 \u25b6: 歩く (すべらせて向きを変える) \u00b7 ジャンプ (押して離す): ジャンプ、先へ進む ' +
        '\u00b7 \u2699: 設定 (\u25c0 \u25b6 で変える、ジャンプで次の行) \u00b7 画面をタップ: 全画面',
      fullscreen: '全画面',
      loading: '読み込み中\u2026',
      ended: 'ゲームは終わりました。',
      failed: (why) => 'ゲームを始められませんでした (' + why + ')。',
      stopped: (why) => 'ゲームが止まりました: ' + why,
      again: 'もう一度遊ぶ',
      editor: 'レベルエディタ',
      backToGame: 'ゲームにもどる',
      download: 'レベルをダウンロード',
      upload: 'レベルをアップロード',
      notSaved: '先にレベルを保存してください (Ctrl+S)。',
      notALevel: (name) => name + ' はレベルのファイルではありません (レベルは 20002 バイト、100 x 50 マス)。',
      editorControls: 'Space: 置く \u00b7 Delete: 消す \u00b7 Tab: えらぶ \u00b7 Ctrl+Z: もとに戻す ' +
        '\u00b7 Ctrl+S: 保存 \u00b7 F5: ためす \u00b7 F1: キー一覧',
    },
  };
  const firstLanguage = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  const browserLanguage = /^ja($|[-_])/i.test(firstLanguage) ? 'ja' : 'en';
  const settingsPath = home + '/.config/whiskerleap/settings.ini';
  // ?edit=N: the level editor on the player's copy of level N, kept with the saved files.
  const editing = /^[1-4]$/.test(params.get('edit') || '') ? Number(params.get('edit')) : 0;
  const levelFolder = home + '/.config/whiskerleap/levels/mine';
  const levelPath = levelFolder + '/map' + editing + '.dat';
  let words = pageTexts[browserLanguage];
  // The language the game's settings file chooses, auto or none being the browser's.
  function chosenLanguage(FS) {
    try {
      const text = FS.readFile(settingsPath, {encoding: 'utf8'});
      const m = /^\s*language\s*=\s*(ja|en)\s*$/m.exec(text);
      if (m) return m[1];
    } catch (e) { /* no settings saved yet */ }
    return browserLanguage;
  }
  function showWords(language) {
    words = pageTexts[language];
    document.documentElement.lang = language;
    hint.querySelector('.keys-line').textContent = words.hint;
    hint.querySelector('.touch-line').textContent = words.touchHint;
    document.getElementById('controls').textContent = editing ? words.editorControls : words.controls;
    document.getElementById('editlink').textContent = editing ? words.backToGame : words.editor;
    document.getElementById('download').textContent = words.download;
    document.getElementById('upload').textContent = words.upload;
    document.getElementById('touch-controls').textContent = words.touchControls;
    document.getElementById('fullscreen').textContent = words.fullscreen;
    document.getElementById('again').textContent = words.again;
    if (status.textContent) status.textContent = words.loading;
  }
  showWords(browserLanguage);

  // A phone or small tablet: the picture fills the height (landscape) or the width (portrait),
  // the controls line folds into the help button.
  function compact() {
    return Math.min(stage.clientWidth, stage.clientHeight) < 500;
  }

  // On a desktop the largest whole multiple of 640 x 480 in device pixels that fits, a smaller
  // window the largest fraction that keeps the shape; on a phone always the largest fraction.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const small = compact();
    document.body.classList.toggle('compact', small);
    const full = document.fullscreenElement === stage;
    const vw = stage.clientWidth, vh = stage.clientHeight;
    const portrait = vh > vw;
    const touch = document.body.classList.contains('touch');
    // In portrait the touch controls take a band under the picture.
    const band = small && portrait && touch ? Math.min(200, vh * 0.3) : 0;
    const w = vw * dpr;
    const h = (vh - band - (small || full ? 0 : bar.offsetHeight + 10)) * dpr;
    let k = Math.min(w / 640, h / 480);
    if (k >= 1 && !small) k = Math.floor(k);
    canvas.style.width = (640 * k / dpr) + 'px';
    canvas.style.height = (480 * k / dpr) + 'px';
    bar.style.width = small ? '' : Math.max(640 * k / dpr, 480) + 'px';
    stage.style.justifyContent = small && portrait ? 'flex-start' : 'center';
    placeControls(640 * k / dpr, 480 * k / dpr, portrait);
  }

  // The touch controls where thumbs rest: in landscape in the margins beside the picture (over
  // its lower corners when the margins are narrow; the head-up display is at the top), in
  // portrait in the band under it. Each is at least 48 x 48 CSS pixels.
  function placeControls(pw, ph, portrait) {
    const vw = stage.clientWidth, vh = stage.clientHeight, gap = 10;
    const put = (el, x, y, size) => {
      Object.assign(el.style, {left: x + 'px', top: y + 'px', width: size + 'px', height: size + 'px'});
    };
    const [left, right, jump, settings] = touchButtons;
    if (portrait) {
      const top = ph + gap, room = vh - top;
      const size = Math.max(56, Math.min(84, room - 70));
      const y = vh - size - 16;
      put(left, 14, y, size);
      put(right, 14 + size + gap, y, size);
      put(jump, vw - size * 1.25 - 14, y - size * 0.25, size * 1.25);
      put(settings, vw - 48 - 14, top, 48);
      put(helpButton, vw - 48 * 2 - 14 - gap, top, 48);
    } else {
      const margin = (vw - pw) / 2;
      const size = Math.max(56, Math.min(80, (margin - 3 * gap) / 2));
      const y = vh - size - 14;
      put(left, gap, y, size);
      put(right, gap * 2 + size, y, size);
      const big = Math.max(64, Math.min(96, margin - 2 * gap));
      put(jump, vw - big - gap, vh - big - 14, big);
      put(settings, vw - 48 - gap, gap, 48);
      put(helpButton, gap, gap, 48);
    }
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', () => { fit(); canvas.focus(); });

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }
  // A phone plays in landscape once full screen, where the browser allows it.
  function enterFullscreen() {
    if (document.fullscreenElement || !stage.requestFullscreen) return;
    stage.requestFullscreen({navigationUI: 'hide'}).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }).catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', () => {
    toggleFullscreen();
    canvas.focus();
  });
  helpButton.addEventListener('click', () => {
    const open = document.body.classList.toggle('help-open');
    helpButton.setAttribute('aria-expanded', String(open));
  });

  // The browser starts sound only after the player's first key or touch; SDL resumes its audio
  // then, and the hint goes away. The storage is asked to be kept then too.
  let acted = false;
  function firstInput() {
    acted = true;
    hint.hidden = true;
    for (const type of ['keydown', 'mousedown', 'touchstart', 'pointerdown'])
      window.removeEventListener(type, firstInput, true);
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    keepAwake();
  }
  for (const type of ['keydown', 'mousedown', 'touchstart', 'pointerdown'])
    window.addEventListener(type, firstInput, true);

  window.addEventListener('keydown', (e) => {
    // Full screen must be asked for inside the key's own handler.
    if (e.key === 'Enter' && e.altKey && !e.repeat) toggleFullscreen();
    // F1 (settings) and F12 (screenshot) are the game's keys, not the browser's help and tools.
    if (e.key === 'F1' || e.key === 'F12' || (e.key === 'Enter' && e.altKey)) e.preventDefault();
  }, true);
  canvas.addEventListener('mousedown', () => canvas.focus());

  // ---- Touch controls ----
  // Each finger holds the control under it; a finger sliding from one button to another (left
  // to right) changes control without lifting. The game reads the held ones each frame
  // (WebTouchHeld) and the presses between frames (WebTakeTouchPresses).
  const fingers = new Map(); // pointer id -> BackendTouch bit
  let touchPresses = 0;
  function controlAt(x, y) {
    const el = document.elementFromPoint(x, y);
    const button = el && el.closest && el.closest('#touch button');
    return button ? touchIds[button.id] : 0;
  }
  function showPressed() {
    let held = 0;
    for (const bit of fingers.values()) held |= bit;
    for (const b of touchButtons) b.classList.toggle('down', (held & touchIds[b.id]) !== 0);
  }
  function fingerDown(e) {
    e.preventDefault();
    const bit = touchIds[e.currentTarget.id];
    fingers.set(e.pointerId, bit);
    touchPresses |= bit;
    showPressed();
  }
  function fingerMoves(e) {
    if (!fingers.has(e.pointerId)) return;
    const bit = controlAt(e.clientX, e.clientY);
    // Sliding off every button keeps the last one held, so a wide thumb does not let go.
    if (bit && bit !== touchIds.tsettings && bit !== fingers.get(e.pointerId)) {
      fingers.set(e.pointerId, bit);
      touchPresses |= bit;
      showPressed();
    }
  }
  function fingerUp(e) {
    fingers.delete(e.pointerId);
    showPressed();
  }
  for (const b of touchButtons) {
    b.addEventListener('pointerdown', fingerDown);
    b.addEventListener('pointermove', fingerMoves);
    b.addEventListener('pointerup', fingerUp);
    b.addEventListener('pointercancel', fingerUp);
    b.addEventListener('contextmenu', (e) => e.preventDefault());
  }
  function touchHeld() {
    let held = 0;
    for (const bit of fingers.values()) held |= bit;
    return held & ~touchIds.tsettings;
  }
  function takeTouchPresses() {
    const p = touchPresses;
    touchPresses = 0;
    return p;
  }

  // Shown on a touch device, hidden as soon as a key or a pad is used, back at the next touch.
  function showTouch(on) {
    if (document.body.classList.contains('touch') === on) return;
    document.body.classList.toggle('touch', on);
    if (!on) {
      fingers.clear();
      showPressed();
    }
    fit();
  }
  showTouch(navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches);
  fit();
  window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') showTouch(true); }, true);
  window.addEventListener('touchstart', () => showTouch(true), true);
  window.addEventListener('keydown', (e) => { if (e.isTrusted) showTouch(false); }, true);
  function padUsed() {
    for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
      if (!pad) continue;
      if (pad.buttons.some((b) => b.pressed) || pad.axes.some((a) => Math.abs(a) > 0.5)) return true;
    }
    return false;
  }
  // A tap on the picture of a phone makes the game full screen.
  canvas.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'touch' && compact()) enterFullscreen();
  });

  // ---- The screen kept awake while the game is played ----
  let wakeLock = null, playing = false;
  async function keepAwake() {
    if (!playing || wakeLock || document.hidden || !navigator.wakeLock) return;
    try {
      wakeLock = await navigator.wakeLock.request('screen');
      wakeLock.addEventListener('release', () => { wakeLock = null; });
    } catch (e) {
      wakeLock = null; // refused (no permission, battery saver): the screen may dim
    }
  }
  function letSleep() {
    if (wakeLock) wakeLock.release().catch(() => {});
    wakeLock = null;
  }

  // ---- Saved files ----
  // Saved files (settings in ~/.config, screenshots in ~/Pictures) live in the browser's storage,
  // mounted at the game's home; written back every few seconds, on leaving, and when the game
  // asks after saving a file (WebKeepSavedFiles). A request during a write is done after it;
  // the promise answers when everything asked for so far is written.
  let game = null; // the running game's module
  let syncing = null, again = false;
  function saveFiles() {
    const FS = game && game.FS;
    if (!FS) return Promise.resolve();
    if (syncing) {
      again = true;
      return syncing;
    }
    syncing = new Promise((resolve) => FS.syncfs(false, () => resolve())).then(() => {
      syncing = null;
      if (again) {
        again = false;
        return saveFiles();
      }
      return undefined;
    });
    return syncing;
  }
  window.addEventListener('pagehide', saveFiles);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) saveFiles();
    else keepAwake();
  });

  // Screenshots the game writes (F12, into "Whisker Leap" of the pictures folder, under dated
  // names) are offered as downloads as they appear.
  const shots = pictures + '/Whisker Leap';
  const known = new Set();
  function listPictures() {
    try {
      return game.FS.readdir(shots).filter((n) => n.endsWith('.bmp'));
    } catch (e) {
      return [];
    }
  }
  function offerNewPictures() {
    for (const name of listPictures()) {
      if (known.has(name)) continue;
      known.add(name);
      const data = game.FS.readFile(shots + '/' + name);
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

  // ---- The level editor ----
  // The editor saves the player's copy of the level among the saved files; the page hands it
  // out as a download, and takes a level file in its place, starting the editor again on it.
  if (editing) {
    document.body.classList.add('editing');
    document.getElementById('editbar').hidden = false;
    document.getElementById('editlink').href = './';
    fit(); // the bar is taller now
  }
  function levelBytes() {
    try {
      return game.FS.readFile(levelPath);
    } catch (e) {
      return null;
    }
  }
  // For tests: the level as saved, as plain numbers.
  window.wlLevelBytes = () => { const b = levelBytes(); return b ? Array.from(b) : null; };
  document.getElementById('download').addEventListener('click', () => {
    const data = levelBytes();
    if (!data) {
      status.textContent = words.notSaved;
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
    link.download = 'map' + editing + '.dat';
    document.body.appendChild(link);
    link.click();
    link.remove();
    window.wlDownloads = (window.wlDownloads || 0) + 1;
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });
  const levelFile = document.getElementById('levelfile');
  document.getElementById('upload').addEventListener('click', () => levelFile.click());
  levelFile.addEventListener('change', async () => {
    const file = levelFile.files[0];
    levelFile.value = '';
    if (!file || !game) return;
    const data = new Uint8Array(await file.arrayBuffer());
    // The game refuses anything else with its reason; the plainest faults are told here.
    if (data.length !== 20002 || data[0] !== 100 || data[1] !== 50) {
      status.textContent = words.notALevel(file.name);
      return;
    }
    const FS = game.FS;
    let path = '';
    for (const part of levelFolder.split('/').slice(1)) {
      path += '/' + part;
      try { FS.mkdir(path); } catch (e) { /* already there */ }
    }
    FS.writeFile(levelPath, data);
    try { FS.unlink(levelPath + '.recovery'); } catch (e) { /* none */ }
    await saveFiles();
    status.textContent = '';
    window.wlUploads = (window.wlUploads || 0) + 1;
    // The editor holds the level it opened: the page starts again, the new file in its place.
    location.reload();
  });

  // ---- Music ----
  // The synthesiser and the soundfont come after the first frame, so they never hold it up;
  // loaded once and handed to every game the page starts.
  let music = null;
  function loadMusic() {
    if (!music) music = (async () => {
      const factory = (await import('./libfluidsynth-2.3.0.js')).default;
      const synth = await factory({print: () => {}, printErr: () => {}});
      const response = await fetch('soundfont.sf2');
      if (!response.ok) throw new Error('soundfont.sf2: ' + response.status);
      synth.FS.writeFile('/soundfont.sf2', new Uint8Array(await response.arrayBuffer()));
      return synth;
    })();
    return music;
  }
  async function giveMusic(module) {
    try {
      const synth = await loadMusic();
      if (module !== game || module.wlEnded) return;
      module.wlSynth = synth;
      module.wlSoundfontArrived = true;
      module._WebLoadSoundfont();
    } catch (e) {
      console.warn('Whisker Leap: music is off (' + e.message + ')');
    }
  }

  function addScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = () => {
        s.remove();
        resolve();
      };
      s.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(s);
    });
  }

  // ---- One game ----
  // Each game is a fresh instance of the program with its own files in memory; the content
  // package is unpacked into it before it starts, and the saved files are read back from the
  // browser's storage, so "Play again" starts anew and keeps the settings.
  let replay = null, timers = [];
  window.wlFrames = 0;
  window.wlPlays = 0;
  function ended(text) {
    playing = false;
    letSleep();
    for (const t of timers) clearInterval(t);
    timers = [];
    status.textContent = '';
    overText.textContent = text;
    over.hidden = false;
    document.getElementById('again').focus();
  }

  async function start() {
    over.hidden = true;
    status.textContent = words.loading;
    if (game) await saveFiles();
    // For tests: ?replay=FILE plays that replay from the server and prints its trace.
    if (params.has('replay') && !replay) {
      try {
        const response = await fetch(params.get('replay'));
        replay = new Uint8Array(await response.arrayBuffer());
      } catch (e) {
        console.warn('Whisker Leap: no replay (' + e.message + ')');
      }
    }
    const args = ['--window=1'];
    if (replay) args.push('--replay', replayPath);
    if (editing) args.push('--edit', String(editing));
    // For tests: ?record records the play (kept in window.wlRecording when the game ends), and
    // ?trace prints the trace of every frame played.
    if (params.has('record')) args.push('--record', recordPath);
    if (replay || params.has('trace')) args.push(params.has('trace') ? '--trace=frames' : '--trace');
    const module = {
      canvas,
      arguments: args,
      // The game asks for this after it saves a file: the settings may have a new language.
      wlSaveFiles: () => {
        showWords(chosenLanguage(module.FS));
        return saveFiles();
      },
      wlTouchHeld: touchHeld,
      wlTakeTouchPresses: takeTouchPresses,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      preRun: [(m) => {
        m.ENV.SDL_RENDER_DRIVER = 'software';
        if (replay) m.FS.writeFile(replayPath, replay);
        m.FS.mount(m.FS.filesystems.IDBFS, {}, home);
        m.addRunDependency('saved-files');
        m.FS.syncfs(true, () => {
          try { m.FS.mkdir(pictures); } catch (e) { /* already there */ }
          for (const name of listPictures()) known.add(name);
          showWords(chosenLanguage(m.FS));
          m.removeRunDependency('saved-files');
        });
      }],
      wlFrameShown: (now) => {
        if (module.wlFrames++ === 0) {
          window.wlFirstFrameAt = performance.now();
          // For tests: ?keepfirst keeps the first frame's pixels to compare with other builds.
          if (params.has('keepfirst'))
            window.wlFirstFrame = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
          status.textContent = '';
          playing = true;
          keepAwake();
          if (!document.body.classList.contains('touch')) canvas.focus();
          timers.push(setInterval(offerNewPictures, 500));
          timers.push(setInterval(saveFiles, 5000));
          giveMusic(module);
          registerWorker();
        }
        window.wlFrames++;
        if (padUsed()) showTouch(false);
      },
      // Exit code 1 after a normal end (Escape, the Quit control), 0 when the window or a
      // device could not be opened, 2 or 3 for a bad replay or recording (tests).
      onExit: (code) => {
        module.wlEnded = true;
        if (params.has('record')) {
          try { window.wlRecording = Array.from(module.FS.readFile(recordPath)); } catch (e) { /* none */ }
        }
        saveFiles();
        ended(code === 1 ? words.ended : words.failed('exit code ' + code));
      },
      onAbort: (what) => {
        module.wlEnded = true;
        ended(words.stopped(what));
      },
    };
    module.wlFrames = 0;
    game = module;
    window.wlGame = module;
    window.wlPlays++;
    try {
      // The content package unpacks itself into the module it finds under this name.
      window.wlNextGame = module;
      await addScript('whiskerleap-data.js');
      if (typeof WhiskerLeap !== 'function') await addScript('whiskerleap.js');
      await WhiskerLeap(module);
    } catch (e) {
      const text = e && e.message ? e.message : String(e);
      console.warn('Whisker Leap: ' + text);
      if (!module.wlEnded) ended(words.failed(text));
    }
  }
  // The game ends with exit(), which unwinds the program by throwing its exit status out of the
  // last frame's wait; onExit has already run by then, so it is no error.
  window.addEventListener('unhandledrejection', (e) => {
    if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault();
  });
  document.getElementById('again').addEventListener('click', () => {
    start();
  });

  // ---- Offline ----
  // The worker keeps every file of the page in a cache named by the build's version. A newer
  // version found once the player has pressed, clicked or touched anything waits for the next
  // start of the page; found before that, it takes over at once (the page starts again on it),
  // whether or not the title is already showing.
  // On a first visit the worker is registered after the first frame, so that filling its cache
  // never holds that frame up; a page the worker already serves registers at once, to find a
  // new version before the game begins.
  let workerAsked = false;
  function registerWorker() {
    if (workerAsked || !('serviceWorker' in navigator) || location.protocol === 'file:' ||
        params.has('nooffline')) return;
    workerAsked = true;
    navigator.serviceWorker.register('sw.js').then((registration) => {
      const take = (worker) => {
        if (!worker || !navigator.serviceWorker.controller) return;
        if (window.wlPlays <= 1 && !acted) worker.postMessage('take-over');
      };
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => { if (worker.state === 'installed') take(worker); });
      });
      take(registration.waiting);
    }).catch((e) => console.warn('Whisker Leap: no offline copy (' + e.message + ')'));
    // A first visit's worker takes no page over; a new version's worker does, and the page then
    // starts again on the new version's files.
    const hadWorker = !!navigator.serviceWorker.controller;
    let reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (reloading || !hadWorker) return;
      reloading = true;
      location.reload();
    });
  }
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller) registerWorker();

  start();
})();
