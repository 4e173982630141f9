// Drives the browser build's page in headless Chromium over the DevTools protocol (a pipe, no
// network port besides the page's own server on 127.0.0.1), for the web page test and for
// timing runs. Usage:
//   node page_check.mjs title  PAGE_DIR LINUX_TITLE.bmp OUT_DIR
//   node page_check.mjs replay PAGE_DIR REPLAY EXPECTED_TRACE OUT_DIR
//   node page_check.mjs touch   PAGE_DIR OUT_DIR    (a phone: layouts, touch play, a recording)
//   node page_check.mjs desktop PAGE_DIR
//   node page_check.mjs again   PAGE_DIR
//   node page_check.mjs offline PAGE_COPY OUT_DIR   (changes the copy: a new build)
//   node page_check.mjs start  PAGE_DIR RUNS
// Exit code 0 when every check holds; each failed check is printed.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const kinds = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.png': 'image/png', '.webmanifest': 'application/manifest+json',
               '.data': 'application/octet-stream', '.sf2': 'application/octet-stream'};

// A static server for the page's folder and one extra file (the replay), on 127.0.0.1 only.
function serve(dir, extra) {
    const server = http.createServer((req, res) => {
        const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
        let file = extra && name === path.basename(extra) ? extra : path.join(dir, name || 'index.html');
        if (!file.startsWith(dir) && file !== extra) file = '';
        fs.readFile(file, (err, data) => {
            if (err) {
                res.writeHead(404);
                res.end();
                return;
            }
            res.writeHead(200, {'Content-Type': kinds[path.extname(file)] || 'application/octet-stream'});
            res.end(data);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// One Chromium with a DevTools pipe (fd 3 in, fd 4 out; messages end with a zero byte).
class Browser {
    constructor() {
        this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wl-chromium-'));
        this.proc = spawn(process.env.WL_CHROMIUM || 'chromium', [
            '--headless', '--no-sandbox', '--disable-gpu', '--remote-debugging-pipe',
            '--no-first-run', '--no-default-browser-check', '--mute-audio',
            '--autoplay-policy=user-gesture-required', '--window-size=1000,700',
            `--user-data-dir=${this.profile}`,
            // WL_PAGE_LANG: the browser's language (the page and the game's auto follow it).
            ...(process.env.WL_PAGE_LANG
                ? [`--lang=${process.env.WL_PAGE_LANG}`, `--accept-lang=${process.env.WL_PAGE_LANG}`]
                : []),
            'about:blank'],
            // Its own process group, so that closing it ends its helper processes too.
            {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'], detached: true,
             env: process.env.WL_PAGE_LANG ? {...process.env, LANGUAGE: process.env.WL_PAGE_LANG}
                                           : process.env});
        this.next = 1;
        this.waiting = new Map();
        this.listeners = [];
        let pending = Buffer.alloc(0);
        this.proc.stdio[4].on('data', (chunk) => {
            pending = Buffer.concat([pending, chunk]);
            let end;
            while ((end = pending.indexOf(0)) >= 0) {
                const message = JSON.parse(pending.subarray(0, end).toString());
                pending = pending.subarray(end + 1);
                if (message.id && this.waiting.has(message.id)) {
                    const {resolve, reject} = this.waiting.get(message.id);
                    this.waiting.delete(message.id);
                    if (message.error) reject(new Error(message.error.message));
                    else resolve(message.result);
                } else {
                    for (const listener of this.listeners) listener(message);
                }
            }
        });
    }
    send(method, params = {}, sessionId = undefined) {
        const id = this.next++;
        this.proc.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
        return new Promise((resolve, reject) => this.waiting.set(id, {resolve, reject}));
    }
    async open() {
        const {targetInfos} = await this.send('Target.getTargets');
        const page = targetInfos.find((t) => t.type === 'page');
        const {sessionId} = await this.send('Target.attachToTarget', {targetId: page.targetId, flatten: true});
        this.session = sessionId;
        await this.call('Page.enable');
        await this.call('Runtime.enable');
        await this.call('Log.enable');
    }
    call(method, params = {}) { return this.send(method, params, this.session); }
    async evaluate(expression) {
        const r = await this.call('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
        if (r.exceptionDetails) throw new Error(r.exceptionDetails.text);
        return r.result.value;
    }
    async close() {
        const gone = new Promise((resolve) => this.proc.once('exit', resolve));
        try {
            process.kill(-this.proc.pid, 'SIGTERM');
        } catch (e) {
            this.proc.kill();
        }
        await gone;
        // The helpers of the group end a moment after the browser itself.
        for (let i = 0; i < 50; i++) {
            try {
                process.kill(-this.proc.pid, 0);
            } catch (e) {
                break;
            }
            await sleep(100);
        }
        // Chromium's helper processes may still be writing the profile for a moment; a folder
        // left behind in /tmp is no failure of the page.
        try {
            fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 200});
        } catch (e) {
            console.log(`left ${this.profile}: ${e.code}`);
        }
    }
}

// Console lines and errors of the page, as they come.
function watch(browser) {
    const log = {lines: [], errors: []};
    browser.listeners.push((m) => {
        if (m.method === 'Runtime.consoleAPICalled') {
            const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
            if (m.params.type === 'error') log.errors.push('console.error: ' + text);
            else log.lines.push(text);
        } else if (m.method === 'Runtime.exceptionThrown') {
            const d = m.params.exceptionDetails;
            log.errors.push('exception: ' + (d.exception?.description || d.text));
        } else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') {
            log.errors.push('log: ' + m.params.entry.text + ' ' + (m.params.entry.url || ''));
        }
    });
    return log;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        // A page being reloaded answers with an error for a moment; that is a "not yet".
        const v = await Promise.resolve().then(test).catch(() => null);
        if (v) return v;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await sleep(100);
    }
}

// The canvas as RGB bytes, 640 x 480 (the page draws with SDL's software renderer, a 2D canvas).
async function canvasPixels(browser, expression) {
    const b64 = await browser.evaluate(`(() => {
        const d = ${expression};
        let s = '';
        for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
        return btoa(s);
    })()`);
    return Buffer.from(b64, 'base64');
}

// A 24-bit bottom-up BMP (what the game's screenshots are) as RGB bytes, top row first.
function readBmp(file) {
    const b = fs.readFileSync(file);
    const offset = b.readUInt32LE(10), w = b.readInt32LE(18), h = b.readInt32LE(22);
    const stride = Math.ceil(w * 3 / 4) * 4;
    const rgb = Buffer.alloc(w * Math.abs(h) * 3);
    for (let y = 0; y < Math.abs(h); y++) {
        const row = offset + (h > 0 ? Math.abs(h) - 1 - y : y) * stride;
        for (let x = 0; x < w; x++) {
            rgb[(y * w + x) * 3] = b[row + x * 3 + 2];
            rgb[(y * w + x) * 3 + 1] = b[row + x * 3 + 1];
            rgb[(y * w + x) * 3 + 2] = b[row + x * 3];
        }
    }
    return {w, h: Math.abs(h), rgb, size: b.length};
}

// Mean colour of each cell of a 4 x 4 grid over the 640 x 480 picture.
function regions(rgb, top = 0, bottom = 480) {
    const out = [], h = (bottom - top) / 4;
    for (let gy = 0; gy < 4; gy++)
        for (let gx = 0; gx < 4; gx++) {
            const sum = [0, 0, 0];
            for (let y = top + gy * h; y < top + gy * h + h; y++)
                for (let x = gx * 160; x < gx * 160 + 160; x++)
                    for (let c = 0; c < 3; c++) sum[c] += rgb[(y * 640 + x) * 3 + c];
            out.push(sum.map((s) => s / (h * 160)));
        }
    return out;
}

async function screenshot(browser, file) {
    const {data} = await browser.call('Page.captureScreenshot', {format: 'png'});
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
}

const failures = [];
function check(ok, text) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${text}`);
    if (!ok) failures.push(text);
}

async function titleCheck(browser, base, linuxBmp, outDir) {
    const log = watch(browser);
    browser.log = log;
    await browser.call('Page.navigate', {url: base + 'index.html?keepfirst'});
    await until('the first frame', () => browser.evaluate('window.wlFrames || 0'), 60);
    const firstMs = await browser.evaluate('window.wlFirstFrameAt');
    await until('30 frames', async () => (await browser.evaluate('window.wlFrames')) >= 30, 60);
    const page = await canvasPixels(browser, 'window.wlFirstFrame');
    const later = await canvasPixels(browser,
        "document.getElementById('canvas').getContext('2d').getImageData(0, 0, 640, 480).data");
    await screenshot(browser, path.join(outDir, 'web-title.png'));
    const hint = await browser.evaluate(`getComputedStyle(document.getElementById('hint')).display !== 'none' && !document.getElementById('hint').hidden ? document.getElementById('hint').textContent : ''`);
    console.log(`first title frame ${firstMs.toFixed(0)} ms after the page began loading`);
    const distinct = new Set();
    for (let i = 0; i < later.length; i += 3 * 97) distinct.add(later.readUIntBE(i, 3));
    check(distinct.size > 8, `the title is drawn (${distinct.size} colours in a sample of the canvas)`);
    const linux = readBmp(linuxBmp);
    // Between the bands at the top and the foot where a window's shell paints the rule and the
    // controls over the picture; a headless frame has no such lines.
    const a = regions(page, 40, 440), b = regions(linux.rgb, 40, 440);
    let worst = 0;
    for (let i = 0; i < a.length; i++)
        for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a[i][c] - b[i][c]));
    check(worst <= 6, `the title matches the Linux build's first title frame in its 16 main regions between the shell's lines (largest mean difference ${worst.toFixed(2)} of 255)`);
    // In the browser's language: English, or Japanese in a Japanese browser.
    check(/click or press a key|クリックするかキーを押してください/i.test(hint), `the page asks for a click or a key before sound ("${hint}")`);

    // The synthesiser arrives after the first frame; the first key starts the sound and the
    // title's music is then rendered by it.
    await until('the synthesiser and soundfont', () => browser.evaluate('!!wlGame.wlSoundfontArrived'), 120);
    await browser.evaluate(`(() => {
        const m = wlGame.wlSynth, render = m._fluid_synth_write_float;
        window.wlMusicPeak = 0;
        m._fluid_synth_write_float = function (...a) {
            const r = render.apply(this, a);
            const b = wlGame.wlSynthBuffers;
            for (const v of m.HEAPF32.subarray(b.left >> 2, (b.left >> 2) + a[1]))
                window.wlMusicPeak = Math.max(window.wlMusicPeak, Math.abs(v));
            return r;
        };
    })()`);
    const downloads = path.join(outDir, 'downloads');
    fs.rmSync(downloads, {recursive: true, force: true});
    fs.mkdirSync(downloads, {recursive: true});
    await browser.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await key(browser, 'F12', 'F12', 123); // a screenshot, and the first key starts the sound
    await sleep(3000);
    const hidden = await browser.evaluate(`document.getElementById('hint').hidden`);
    check(hidden, 'the hint goes away with the first key');
    const peak = await browser.evaluate('window.wlMusicPeak');
    check(peak > 0.01, `the title's music is rendered by the synthesiser after the first key (peak ${peak.toFixed(3)})`);
    const saved = await until('the screenshot download', () => fs.readdirSync(downloads).filter((n) => n.endsWith('.bmp'))[0], 20);
    const shot = readBmp(path.join(downloads, saved));
    check(shot.w === 640 && shot.h === 480, `F12 offers the frame as a download (${saved}, ${shot.w} x ${shot.h})`);
    // The settings screen (F1) in the page: the music one step down, saved on leaving.
    await key(browser, 'F1', 'F1', 112);
    await sleep(300);
    // Down past the language, the window, full screen, vsync and the pause to the music volume.
    for (let i = 0; i < 5; i++) await key(browser, 'ArrowDown', 'ArrowDown', 40);
    await key(browser, 'ArrowLeft', 'ArrowLeft', 37);
    await sleep(300);
    await key(browser, 'Escape', 'Escape', 27);
    await sleep(500);
    // Saved files outlive a reload (browser storage).
    await sleep(6000);
    await browser.evaluate('window.wlBeforeReload = true');
    await browser.call('Page.reload');
    await until('the first frame after a reload',
                () => browser.evaluate('!window.wlBeforeReload && window.wlFrames > 0'), 60);
    const kept = await until('the saved files', () => browser.evaluate(
        `wlGame.FS.readFile('/home/web_user/Pictures/Whisker Leap/' + ${JSON.stringify(saved)}).length`), 10).catch(() => 0);
    check(kept === shot.size, `the screenshot is still in the browser's storage after a reload (${kept} bytes)`);
    const settings = await browser.evaluate(
        `(() => { try { return wlGame.FS.readFile('/home/web_user/.config/whiskerleap/settings.ini', {encoding: 'utf8'}); } catch (e) { return ''; } })()`);
    check(/^music_volume = 90$/m.test(settings),
          `the settings changed on the F1 screen are still in the browser's storage after a reload (${(settings.match(/^music_volume.*$/m) || ['no file'])[0]})`);
    check(await browser.evaluate('window.wlFrames > 0'), 'the game still runs after the settings screen was left');
    await sleep(500);
    check(log.errors.length === 0, `no errors on the console${log.errors.length ? ': ' + log.errors.join(' | ') : ''}`);
}

async function key(browser, keyName, code, keyCode) {
    for (const type of ['keyDown', 'keyUp'])
        await browser.call('Input.dispatchKeyEvent', {type, key: keyName, code,
                                                      windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode});
}

async function replayCheck(browser, base, replay, expectedFile, outDir) {
    const log = watch(browser);
    browser.log = log;
    await browser.call('Page.navigate', {url: base + 'index.html?replay=' + path.basename(replay)});
    const started = await until('level 1 to start', () => log.lines.find((l) => l.includes('->Playing')), 120);
    if (process.env.WL_PAGE_LANG) {
        const shown = await browser.evaluate('navigator.languages[0] + " " + document.documentElement.lang + " " + document.getElementById("fullscreen").textContent');
        console.log(`browser language, page language, its full-screen button: ${shown}`);
        check(shown.split(' ')[1] === process.env.WL_PAGE_LANG.slice(0, 2),
              `the page is in the browser's language ${process.env.WL_PAGE_LANG} (${shown})`);
    }
    // Measured once the synthesiser has loaded its soundfont (a one-off pause between frames).
    await until('the soundfont', () => browser.evaluate('!!wlGame.wlSoundfontArrived'), 120);
    await sleep(1000);
    const t0 = Date.now(), f0 = await browser.evaluate('window.wlFrames');
    await sleep(5000);
    const t1 = Date.now(), f1 = await browser.evaluate('window.wlFrames');
    await screenshot(browser, path.join(outDir, 'web-level1.png'));
    console.log(`${started}`);
    console.log(`frame rate during level 1: ${((f1 - f0) * 1000 / (t1 - t0)).toFixed(1)} frames per second`);
    await until('the end of the replay', () => log.lines.some((l) => l.startsWith('end frames')), 300);
    const expected = fs.readFileSync(expectedFile, 'utf8').trimEnd().split('\n');
    const actual = log.lines.filter((l) => /^(frame \d+ |end frames )/.test(l));
    fs.writeFileSync(path.join(outDir, 'web-replay.trace'), actual.join('\n') + '\n');
    check(actual.join('\n') === expected.join('\n'),
          `the page's trace of ${path.basename(replay)} is the Linux trace (${actual.length} lines)`);
    if (actual.join('\n') !== expected.join('\n')) console.log(actual.join('\n'));
    check(log.errors.length === 0, `no errors on the console${log.errors.length ? ': ' + log.errors.join(' | ') : ''}`);
}

// ---- A phone, touch, "Play again", offline ----

// The rectangle of an element in CSS pixels, and whether it is shown.
async function box(browser, selector) {
    return browser.evaluate(`(() => {
        const el = document.querySelector(${JSON.stringify(selector)});
        if (!el) return null;
        const r = el.getBoundingClientRect();
        return {x: r.x, y: r.y, w: r.width, h: r.height, shown: getComputedStyle(el).display !== 'none' && r.width > 0,
                label: el.getAttribute('aria-label'), tag: el.tagName};
    })()`);
}
const centre = (b) => ({x: b.x + b.w / 2, y: b.y + b.h / 2});
const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

async function touch(browser, type, points) {
    await browser.call('Input.dispatchTouchEvent', {type, touchPoints: points.map((p, i) => ({x: p.x, y: p.y, id: p.id ?? i}))});
}

// The latest Playing frame line of the trace, as numbers.
function lastFrame(log) {
    for (let i = log.lines.length - 1; i >= 0; i--) {
        const m = log.lines[i].match(/^frame (\d+) frameDelta=(\d+) x=(-?\d+) y=(-?\d+) .*charge=(\d+)/);
        if (m) return {frame: +m[1], delta: +m[2], x: +m[3], y: +m[4], charge: +m[5]};
    }
    return null;
}
function framesBetween(log, a, b) {
    return log.lines.map((l) => l.match(/^frame (\d+) frameDelta=(\d+) x=(-?\d+) y=(-?\d+) .*charge=(\d+)/))
        .filter((m) => m && +m[1] > a && +m[1] <= b)
        .map((m) => ({frame: +m[1], delta: +m[2], x: +m[3], y: +m[4], charge: +m[5]}));
}

const controls = ['left', 'right', 'jump', 'settings'];

async function phone(browser, landscape) {
    await browser.call('Emulation.setDeviceMetricsOverride', {
        width: landscape ? 844 : 390, height: landscape ? 390 : 844, deviceScaleFactor: 3, mobile: true,
        screenOrientation: landscape ? {type: 'landscapePrimary', angle: 90} : {type: 'portraitPrimary', angle: 0}});
    await browser.call('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
}

// The controls of a phone: shown, labelled, big enough, clear of the head-up display (the top
// left and top right corners of the picture) and of each other.
async function layoutCheck(browser, name, outDir) {
    const canvas = await box(browser, '#canvas');
    const buttons = {};
    for (const c of controls) buttons[c] = await box(browser, `#touch button[aria-label="${c}"]`);
    const k = canvas.w / 640;
    const hud = [{x: canvas.x, y: canvas.y, w: 128 * k, h: 48 * k}, {x: canvas.x + 368 * k, y: canvas.y, w: 272 * k, h: 102 * k}];
    for (const c of controls) {
        const b = buttons[c];
        check(b && b.shown && b.tag === 'BUTTON', `${name}: the ${c} control is a shown button labelled "${c}"`);
        if (!b) continue;
        check(b.w >= 48 && b.h >= 48, `${name}: ${c} is at least 48 x 48 CSS pixels (${b.w.toFixed(0)} x ${b.h.toFixed(0)})`);
        check(!hud.some((h) => overlaps(b, h)), `${name}: ${c} is clear of the head-up display`);
        for (const d of controls) if (d < c && buttons[d]) check(!overlaps(b, buttons[d]), `${name}: ${c} and ${d} do not overlap`);
    }
    const help = await box(browser, '#help');
    const bar = await box(browser, '#bar');
    check(help && help.shown && !bar.shown, `${name}: the controls line is folded into the help button`);
    const line = await browser.evaluate(`[...document.querySelectorAll('#bar .keys-line, #bar .touch-line')].filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.textContent).join(' ')`);
    check(/Jump/.test(line) && !/Shift/.test(line), `${name}: the controls line names touch, not keys`);
    const shot = path.join(outDir, `web-phone-${name}.png`);
    await screenshot(browser, shot);
    console.log(`${name}: picture ${canvas.w.toFixed(0)} x ${canvas.h.toFixed(0)} CSS pixels; screenshot ${shot}`);
    return {canvas, buttons};
}

async function touchCheck(browser, base, outDir) {
    const log = watch(browser);
    browser.log = log;
    await phone(browser, true);
    await browser.call('Page.navigate', {url: base + 'index.html?record&trace'});
    await until('the first frame', () => browser.evaluate('window.wlFrames || 0'), 60);
    await sleep(500);
    const {canvas, buttons} = await layoutCheck(browser, 'landscape', outDir);
    check(Math.abs(canvas.h - 390) < 1, `landscape: the picture takes the full height (${canvas.h.toFixed(1)} of 390)`);
    const at = (c) => centre(buttons[c]);

    // Holding jump moves on from the title into level 1.
    await touch(browser, 'touchStart', [at('jump')]);
    await until('level 1 by holding jump', () => log.lines.find((l) => l.includes('Interlude->Playing')), 20).catch(() => null);
    await sleep(300);
    await touch(browser, 'touchEnd', []);
    check(log.lines.some((l) => l.includes('Interlude->Playing')), 'holding jump moves on from the title into level 1');
    await sleep(1500);

    // Holding right walks the cat to the right.
    const before = lastFrame(log);
    await touch(browser, 'touchStart', [at('right')]);
    await sleep(1200);
    await touch(browser, 'touchEnd', []);
    await sleep(300);
    const after = lastFrame(log);
    check(before && after && after.x > before.x + 40, `holding right walks the cat to the right (x ${before?.x} -> ${after?.x})`);

    // A thumb on left slides over to right without lifting: the cat turns.
    const s0 = lastFrame(log);
    await touch(browser, 'touchStart', [at('left')]);
    await sleep(700);
    const s1 = lastFrame(log);
    await touch(browser, 'touchMove', [at('right')]);
    await sleep(700);
    await touch(browser, 'touchEnd', []);
    await sleep(300);
    const s2 = lastFrame(log);
    check(s1.x < s0.x && s2.x > s1.x, `a thumb sliding from left to right turns the cat without lifting (x ${s0.x} -> ${s1.x} -> ${s2.x})`);

    // Two fingers: walking right while charging a jump.
    const t0 = lastFrame(log);
    await touch(browser, 'touchStart', [{...at('right'), id: 1}, {...at('jump'), id: 2}]);
    await sleep(600);
    await touch(browser, 'touchEnd', []);
    await sleep(800);
    const both = framesBetween(log, t0.frame, t0.frame + 30);
    check(both.some((f) => f.charge > 0) && both[both.length - 1].x > t0.x,
          `two fingers walk and charge together (charge up to ${Math.max(...both.map((f) => f.charge))}, x ${t0.x} -> ${both[both.length - 1]?.x})`);

    // Hidden page (the window minimised): the game holds, and comes back without a jump.
    const {windowId} = await browser.call('Browser.getWindowForTarget');
    const h0 = lastFrame(log);
    await browser.send('Browser.setWindowBounds', {windowId, bounds: {windowState: 'minimized'}});
    await sleep(300);
    const hidden = await browser.evaluate('document.hidden');
    await sleep(2500);
    const h1 = lastFrame(log);
    await browser.send('Browser.setWindowBounds', {windowId, bounds: {windowState: 'normal'}});
    await until('frames after the page shows again', async () => (lastFrame(log).frame > h1.frame + 20), 20).catch(() => null);
    const backAgain = framesBetween(log, h0.frame, h1.frame + 20);
    const worst = Math.max(...backAgain.map((f) => f.delta));
    if (hidden) {
        // The step after it is the time between two frames, not the 2.5 s away: a browser
        // starved of processor time (a loaded machine) may take a few hundred milliseconds.
        check(h1.frame - h0.frame < 10 && worst < 1000,
              `a hidden page holds the game (${h1.frame - h0.frame} frames in 2.5 s hidden; largest step after it ${worst} ms)`);
    } else {
        check(false, 'the page could be hidden (document.hidden after minimising the window)');
    }

    // Portrait: the picture takes the full width, the controls under it.
    await phone(browser, false);
    await sleep(500);
    const portrait = await layoutCheck(browser, 'portrait', outDir);
    check(Math.abs(portrait.canvas.w - 390) < 1, `portrait: the picture takes the full width (${portrait.canvas.w.toFixed(1)} of 390)`);
    for (const c of ['left', 'right', 'jump'])
        check(portrait.buttons[c].y >= portrait.canvas.y + portrait.canvas.h, `portrait: ${c} is below the picture`);
    // Escape ends the game: the recording is kept, and the page offers Play again.
    await key(browser, 'Escape', 'Escape', 27);
    await until('the end of the game', () => browser.evaluate('!document.getElementById("over").hidden && !!window.wlRecording'), 30);
    const recording = Buffer.from(await browser.evaluate('window.wlRecording'));
    fs.writeFileSync(path.join(outDir, 'touch.replay'), recording);
    const trace = log.lines.filter((l) => /^(frame \d+ |end frames )/.test(l));
    fs.writeFileSync(path.join(outDir, 'touch-page.trace'), trace.join('\n') + '\n');
    console.log(`recorded ${recording.toString().split('\n').length - 2} frames by touch; ${trace.length} trace lines`);
    check(await browser.evaluate('getComputedStyle(document.querySelector("#touch")).display === "none"'),
          'the controls hide when a key is used');

    const corner = await box(browser, '#canvas');
    await touch(browser, 'touchStart', [{x: corner.x + 8, y: corner.y + 8}]);
    await touch(browser, 'touchEnd', []);
    await sleep(300);
    check(await browser.evaluate('getComputedStyle(document.querySelector("#touch")).display !== "none"'),
          'the controls come back with the next touch');

    check(log.errors.length === 0, `no errors on the console${log.errors.length ? ': ' + log.errors.join(' | ') : ''}`);
}

// A desktop without touch: the controls stay hidden; a touch shows them, and a key hides them again.
async function desktopCheck(browser, base) {
    const log = watch(browser);
    browser.log = log;
    await browser.call('Page.navigate', {url: base + 'index.html'});
    await until('the first frame', () => browser.evaluate('window.wlFrames || 0'), 60);
    const shownAt = async () => (await box(browser, '#touch button[aria-label="jump"]')).shown;
    check(!(await shownAt()), 'a desktop without touch shows no touch controls');
    const line = await browser.evaluate(`[...document.querySelectorAll('#bar .keys-line, #bar .touch-line')].filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.textContent).join(' ')`);
    check(/Shift/.test(line) && /F1/.test(line), 'the controls line names the keys');
    await browser.call('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    const c = centre(await box(browser, '#canvas'));
    await touch(browser, 'touchStart', [c]);
    await touch(browser, 'touchEnd', []);
    await sleep(300);
    check(await shownAt(), 'a touch shows the controls');
    await key(browser, 'ArrowLeft', 'ArrowLeft', 37);
    await sleep(300);
    check(!(await shownAt()), 'pressing a key after a touch hides them again');
    check(log.errors.length === 0, `no errors on the console${log.errors.length ? ': ' + log.errors.join(' | ') : ''}`);
}

// The level editor in the page: an item placed and saved into the browser's storage, the level
// handed out as a download, a file that is no level refused, and an uploaded level opened by the
// editor in place of the saved one.
async function editorCheck(browser, base, outDir) {
    const log = watch(browser);
    browser.log = log;
    await browser.call('Page.navigate', {url: base + 'index.html?edit=1&nooffline'});
    await until('the editor\'s first frame', () => browser.evaluate('window.wlFrames > 5'), 60);
    check((await box(browser, '#download')).shown && (await box(browser, '#upload')).shown,
          'the editor page offers the level\'s download and upload');
    const levelAt = (bytes, c, r) => bytes[10002 + 2 * (r * 100 + c)] | (bytes[10003 + 2 * (r * 100 + c)] << 8);
    // Shift+Tab chooses the last item; Space puts it on the cat's start cell (column 9, row 40).
    const press = async (keyName, code, keyCode, modifiers = 0) => {
        for (const type of ['keyDown', 'keyUp'])
            await browser.call('Input.dispatchKeyEvent', {type, key: keyName, code, modifiers,
                                                          windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode});
        await sleep(150);
    };
    const hold = async (keyName, code, keyCode, type) =>
        browser.call('Input.dispatchKeyEvent', {type, key: keyName, code, windowsVirtualKeyCode: keyCode,
                                                nativeVirtualKeyCode: keyCode});
    await hold('Shift', 'ShiftLeft', 16, 'keyDown');
    await press('Tab', 'Tab', 9, 8);
    await hold('Shift', 'ShiftLeft', 16, 'keyUp');
    await sleep(150);
    await press(' ', 'Space', 32);
    await hold('Control', 'ControlLeft', 17, 'keyDown');
    await press('s', 'KeyS', 83, 2);
    await hold('Control', 'ControlLeft', 17, 'keyUp');
    const saved = await until('the saved level', () => browser.evaluate('window.wlLevelBytes()'), 20)
        .catch(() => null);
    check(saved && saved.length === 20002 && levelAt(saved, 9, 40) === 32,
          `Space and Ctrl+S saved the item into the player's copy of level 1 (${saved ? levelAt(saved, 9, 40) : 'no file'})`);
    await screenshot(browser, path.join(outDir, 'web-editor.png'));
    await browser.evaluate(`document.getElementById('download').click()`);
    check(await browser.evaluate('window.wlDownloads === 1'), 'the saved level is handed out as a download');
    // A file that is no level, then a level with a solid row and three coins.
    const wrong = path.join(outDir, 'not-a-level.dat');
    fs.writeFileSync(wrong, Buffer.alloc(100));
    const level = Buffer.alloc(20002);
    level[0] = 100;
    level[1] = 50;
    for (let c = 0; c < 100; c++) level.writeUInt16LE(1, 10002 + 2 * (45 * 100 + c));
    for (let c = 20; c < 23; c++) level.writeUInt16LE(20, 10002 + 2 * (44 * 100 + c));
    const good = path.join(outDir, 'uploaded.dat');
    fs.writeFileSync(good, level);
    const {result} = await browser.call('Runtime.evaluate', {expression: 'document.getElementById("levelfile")'});
    await browser.call('DOM.getDocument', {});
    await browser.call('DOM.setFileInputFiles', {files: [wrong], objectId: result.objectId});
    await until('the refusal', () => browser.evaluate('/no level file/.test(document.getElementById("status").textContent)'), 10)
        .catch(() => null);
    const refusal = await browser.evaluate('document.getElementById("status").textContent');
    check(/not-a-level\.dat is no level file/.test(refusal), `a file that is no level is refused (${refusal})`);
    await browser.evaluate('window.wlBeforeUpload = true');
    const input = await browser.call('Runtime.evaluate', {expression: 'document.getElementById("levelfile")'});
    await browser.call('DOM.setFileInputFiles', {files: [good], objectId: input.result.objectId});
    await until('the editor on the uploaded level', () => browser.evaluate('!window.wlBeforeUpload && window.wlFrames > 5'), 60);
    const opened = await until('the uploaded level in the storage', () => browser.evaluate('window.wlLevelBytes()'), 20)
        .catch(() => null);
    check(opened && Buffer.from(opened).equals(level), 'the uploaded level is kept and opened by the editor');
    check(await browser.evaluate('document.getElementById("over").hidden'), 'the editor runs on it');
    await screenshot(browser, path.join(outDir, 'web-editor-uploaded.png'));
    await sleep(500);
    check(log.errors.length === 0, `no errors on the console${log.errors.length ? ': ' + log.errors.join(' | ') : ''}`);
}

// Escape, then "Play again": the title again from a fresh game, the settings kept, no errors.
async function againCheck(browser, base) {
    const log = watch(browser);
    browser.log = log;
    await browser.call('Page.navigate', {url: base + 'index.html?keepfirst'});
    await until('the first frame', () => browser.evaluate('window.wlFrames || 0'), 60);
    const first = await canvasPixels(browser, 'window.wlFirstFrame');
    const pageLanguage = () => browser.evaluate('document.documentElement.lang');
    check(await pageLanguage() === 'en', `an English browser's page is in English (${await pageLanguage()})`);
    await key(browser, 'F1', 'F1', 112);
    await sleep(300);
    // The language row from auto to Japanese, then down past the window, full screen, vsync and
    // the pause to the music volume, one step down.
    await key(browser, 'ArrowRight', 'ArrowRight', 39);
    for (let i = 0; i < 5; i++) await key(browser, 'ArrowDown', 'ArrowDown', 40);
    await key(browser, 'ArrowLeft', 'ArrowLeft', 37);
    await key(browser, 'Escape', 'Escape', 27); // leaves the settings screen, saving
    await until('the page in the language chosen in the game', async () => (await pageLanguage()) === 'ja', 10)
        .catch(() => null);
    check(await pageLanguage() === 'ja', `the page follows the language chosen on the settings screen (${await pageLanguage()})`);
    const japanese = await browser.evaluate('document.getElementById("again").textContent');
    check(japanese === 'もう一度遊ぶ', `"Play again" in the game's language (${japanese})`);
    // Back to auto, so that the second game's title can be held against the first.
    await key(browser, 'F1', 'F1', 112);
    await sleep(300);
    await key(browser, 'ArrowLeft', 'ArrowLeft', 37); // the screen opens on the language row
    await key(browser, 'Escape', 'Escape', 27);
    await until('the page in the browser\'s language again', async () => (await pageLanguage()) === 'en', 10)
        .catch(() => null);
    check(await pageLanguage() === 'en', `the page follows auto back to the browser's language (${await pageLanguage()})`);
    await browser.evaluate('window.wlSamePage = true');
    await key(browser, 'Escape', 'Escape', 27); // quits the game
    await until('the end of the game', () => browser.evaluate('!document.getElementById("over").hidden'), 30);
    const button = await box(browser, '#again');
    const offered = await browser.evaluate('document.getElementById("again").textContent');
    check(button.shown && offered === 'Play again', `the ended game offers "Play again" (${offered})`);
    const p = centre(button);
    for (const type of ['mousePressed', 'mouseReleased'])
        await browser.call('Input.dispatchMouseEvent', {type, x: p.x, y: p.y, button: 'left', clickCount: 1});
    await until('the second game', () => browser.evaluate('window.wlPlays === 2 && wlGame.wlFrames > 30'), 60);
    const second = await canvasPixels(browser, 'window.wlFirstFrame');
    const a = regions(first), b = regions(second);
    let worst = 0;
    for (let i = 0; i < a.length; i++)
        for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a[i][c] - b[i][c]));
    check(worst <= 1, `"Play again" shows the title again without a reload (largest difference from the first title ${worst.toFixed(2)})`);
    check(await browser.evaluate('window.wlSamePage === true'), 'the page was not reloaded');
    const settings = await browser.evaluate(
        `(() => { try { return wlGame.FS.readFile('/home/web_user/.config/whiskerleap/settings.ini', {encoding: 'utf8'}); } catch (e) { return ''; } })()`);
    check(/^music_volume = 90$/m.test(settings) && /^language = auto$/m.test(settings),
          `the settings are kept (${(settings.match(/^(music_volume|language).*$/mg) || ['no file']).join(', ')})`);
    await sleep(500);
    check(log.errors.length === 0, `no errors on the console${log.errors.length ? ': ' + log.errors.join(' | ') : ''}`);
}

// After one visit the page plays with the network cut; after a new build it takes the new
// version and drops the old cache.
async function offlineCheck(browser, server, copy, outDir) {
    const log = watch(browser);
    browser.log = log;
    const base = `http://127.0.0.1:${server.address().port}/`;
    const versionOf = () => fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').match(/const version = '([0-9a-f]+)'/)[1];
    const v1 = versionOf();
    const files = JSON.parse(fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').match(/const files = (\[.*\]);/)[1]);
    const caches = () => browser.evaluate(`(async () => {
        const out = {};
        for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys()).length;
        return out;
    })()`);
    await browser.call('Page.navigate', {url: base + 'index.html'});
    await until('the first frame', () => browser.evaluate('window.wlFrames || 0'), 60);
    await until('the offline copy', async () => (await caches())['whiskerleap-' + v1] === files.length &&
        await browser.evaluate(`navigator.serviceWorker.ready.then((r) => r.active.state === 'activated')`), 120);
    check(true, `the first visit keeps ${files.length} files in whiskerleap-${v1}`);

    // The network cut: the server closed and DevTools' network conditions offline.
    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
    await browser.call('Network.enable');
    await browser.call('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await browser.evaluate('window.wlBeforeReload = true');
    await browser.call('Page.reload');
    await until('the title offline', () => browser.evaluate('!window.wlBeforeReload && window.wlFrames > 30'), 60);
    const later = await canvasPixels(browser, "document.getElementById('canvas').getContext('2d').getImageData(0, 0, 640, 480).data");
    const distinct = new Set();
    for (let i = 0; i < later.length; i += 3 * 97) distinct.add(later.readUIntBE(i, 3));
    check(distinct.size > 8, `a reload with the network cut plays the title (${distinct.size} colours)`);
    await until('the music offline', () => browser.evaluate('!!wlGame.wlSoundfontArrived'), 60).catch(() => null);
    check(await browser.evaluate('!!wlGame.wlSoundfontArrived'), 'the synthesiser and the soundfont come from the offline copy too');
    await screenshot(browser, path.join(outDir, 'web-offline-title.png'));

    // A new build: one file changed, the page finished again; the server back on the same address.
    fs.appendFileSync(path.join(copy, 'page.js'), '\n// another build\n');
    execFileSync('/usr/bin/python3', [path.join(process.env.WL_TEST_SOURCE_DIR, '..', 'packaging', 'web', 'finish.py'), copy, path.join(copy, 'icon-512.png')]);
    const v2 = versionOf();
    check(v2 !== v1, `the new build has its own version (${v2})`);
    await new Promise((resolve) => server.listen(Number(new URL(base).port), '127.0.0.1', resolve));
    await browser.call('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    let last = Date.now() - 20000;
    await until('the new version alone', async () => {
        if (Date.now() - last > 15000) {
            last = Date.now();
            await browser.call('Page.reload');
        }
        const now = await caches();
        return Object.keys(now).length === 1 && now['whiskerleap-' + v2] === files.length &&
            await browser.evaluate(`fetch('page.js').then((r) => r.text()).then((t) => t.includes('another build'))`) &&
            await browser.evaluate('window.wlFrames > 0');
    }, 360);
    check(true, `after a new build the page takes version ${v2} and the old cache is gone`);
    // The browser fetches the page's icon itself, past the worker: with the network cut
    // that fails, harmlessly.
    const errors = log.errors.filter((e) => !/net::ERR_[A-Z_]+ \S*\/icon-192\.png$/.test(e));
    check(errors.length === 0, `no errors on the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
}

// The bytes the page fetches before its first frame, with what their compressed copies weigh.
async function startBytes(browser, base, dir) {
    await browser.call('Page.navigate', {url: base + 'index.html?nooffline'});
    await until('the first frame', () => browser.evaluate('window.wlFrames || 0'), 60);
    const names = await browser.evaluate(`[location.pathname, ...performance.getEntriesByType('resource')
        .filter((e) => e.responseEnd <= window.wlFirstFrameAt).map((e) => new URL(e.name).pathname)]`);
    let raw = 0, br = 0, gz = 0;
    const list = [];
    for (const n of new Set(names)) {
        const file = path.join(dir, n.replace(/^\/+/, '') || 'index.html');
        if (!fs.existsSync(file)) continue;
        const size = fs.statSync(file).size;
        const sizeOf = (ext) => (fs.existsSync(file + ext) ? fs.statSync(file + ext).size : size);
        raw += size;
        br += sizeOf('.br');
        gz += sizeOf('.gz');
        list.push(path.basename(file));
    }
    console.log(`bytes before the first frame: ${raw} as they are, ${br} as brotli, ${gz} as gzip -9 (${list.join(', ')})`);
}

async function startTimes(base, runs) {
    const times = [];
    for (let i = 0; i < runs; i++) {
        const browser = new Browser();
        try {
            await browser.open();
            await browser.call('Page.navigate', {url: base + 'index.html'});
            await until('the first frame', () => browser.evaluate('window.wlFrames || 0'), 60);
            times.push(await browser.evaluate('window.wlFirstFrameAt'));
        } finally {
            await browser.close();
        }
    }
    times.sort((x, y) => x - y);
    console.log(`page load to first title frame, ${runs} runs: ${times.map((t) => t.toFixed(0)).join(' ')} ms; median ${times[Math.floor(runs / 2)].toFixed(0)} ms`);
}

const [mode, dir, ...rest] = process.argv.slice(2);
const pageDir = path.resolve(dir);
const server = await serve(pageDir, mode === 'replay' ? path.resolve(rest[0]) : null);
const base = `http://127.0.0.1:${server.address().port}/`;
let browser = null;
try {
    if (mode === 'start') {
        browser = new Browser();
        await browser.open();
        await startBytes(browser, base, pageDir);
        await browser.close();
        browser = null;
        await startTimes(base, Number(rest[0] || 5));
    } else {
        browser = new Browser();
        await browser.open();
        if (mode === 'title') await titleCheck(browser, base, rest[0], rest[1]);
        else if (mode === 'replay') await replayCheck(browser, base, rest[0], rest[1], rest[2]);
        else if (mode === 'touch') await touchCheck(browser, base, rest[0]);
        else if (mode === 'desktop') await desktopCheck(browser, base);
        else if (mode === 'again') await againCheck(browser, base);
        else if (mode === 'editor') await editorCheck(browser, base, rest[0]);
        else if (mode === 'offline') await offlineCheck(browser, server, pageDir, rest[0]);
        else throw new Error('unknown mode ' + mode);
    }
} catch (e) {
    failures.push(e.message);
    console.log('FAIL ' + e.message);
    // What the page said helps to see why.
    if (browser && browser.log) {
        for (const line of browser.log.lines.slice(-20)) console.log('  page: ' + line);
        for (const line of browser.log.errors) console.log('  page error: ' + line);
    }
} finally {
    if (browser) await browser.close();
    server.close();
}
process.exit(failures.length ? 1 : 0);
