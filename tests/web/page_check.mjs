// Drives the browser build's page in headless Chromium over the DevTools protocol (a pipe, no
// network port besides the page's own server on 127.0.0.1), for the web page test and for
// timing runs. Usage:
//   node page_check.mjs title  PAGE_DIR LINUX_TITLE.bmp OUT_DIR
//   node page_check.mjs replay PAGE_DIR REPLAY EXPECTED_TRACE OUT_DIR
//   node page_check.mjs start  PAGE_DIR RUNS
// Exit code 0 when every check holds; each failed check is printed.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const kinds = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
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
function regions(rgb) {
    const out = [];
    for (let gy = 0; gy < 4; gy++)
        for (let gx = 0; gx < 4; gx++) {
            const sum = [0, 0, 0];
            for (let y = gy * 120; y < gy * 120 + 120; y++)
                for (let x = gx * 160; x < gx * 160 + 160; x++)
                    for (let c = 0; c < 3; c++) sum[c] += rgb[(y * 640 + x) * 3 + c];
            out.push(sum.map((s) => s / (120 * 160)));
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
    const a = regions(page), b = regions(linux.rgb);
    let worst = 0;
    for (let i = 0; i < a.length; i++)
        for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a[i][c] - b[i][c]));
    check(worst <= 6, `the title matches the Linux build's first title frame in its 16 main regions (largest mean difference ${worst.toFixed(2)} of 255)`);
    // In the browser's language: English, or Japanese in a Japanese browser.
    check(/click or press a key|クリックするかキーを押してください/i.test(hint), `the page asks for a click or a key before sound ("${hint}")`);

    // The synthesiser arrives after the first frame; the first key starts the sound and the
    // title's music is then rendered by it.
    await until('the synthesiser and soundfont', () => browser.evaluate('!!Module.wlSoundfontArrived'), 120);
    await browser.evaluate(`(() => {
        const m = Module.wlSynth, render = m._fluid_synth_write_float;
        window.wlMusicPeak = 0;
        m._fluid_synth_write_float = function (...a) {
            const r = render.apply(this, a);
            const b = Module.wlSynthBuffers;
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
        `FS.readFile('/home/web_user/Pictures/' + ${JSON.stringify(saved.replace(/^whiskerleap/, ''))}).length`), 10).catch(() => 0);
    check(kept === shot.size, `the screenshot is still in the browser's storage after a reload (${kept} bytes)`);
    const settings = await browser.evaluate(
        `(() => { try { return FS.readFile('/home/web_user/.config/whiskerleap/settings.ini', {encoding: 'utf8'}); } catch (e) { return ''; } })()`);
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
    await until('the soundfont', () => browser.evaluate('!!Module.wlSoundfontArrived'), 120);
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
        await startTimes(base, Number(rest[0] || 5));
    } else {
        browser = new Browser();
        await browser.open();
        if (mode === 'title') await titleCheck(browser, base, rest[0], rest[1]);
        else if (mode === 'replay') await replayCheck(browser, base, rest[0], rest[1], rest[2]);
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
