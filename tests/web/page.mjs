// Plays the web build in headless Chromium as a phone would hold it: 390 x 844 points at
// two pixels to a point, with touch. Run by scripts/test-web, which builds and serves the
// page: node page.mjs URL [--measure | CHECK...].
//
// Each check opens the page afresh and looks at what a player would see. With --measure
// it prints the goals' figures instead: what the page loads (gzipped), the first frame
// over a 10 Mbit/s link with 100 ms latency, and frames a second at ratios 1, 2 and 3,
// each with the machine's load (a loaded machine draws fewer).
import { createRequire } from 'node:module';
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { cpus, loadavg } from 'node:os';

const require = createRequire(join(process.env.DRIFTAWAY_WEB_NODE, 'node_modules') + '/');
const { chromium } = require('playwright-core');

const [pageUrl, mode] = process.argv.slice(2);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const firstFrameLimitMs = 2000;

// ---- pixels ----

// The shares of a disc's pixels, quarter by quarter, that stand out of the sea as a
// ripple's drops do: much brighter than the sea a few points around them. The waves'
// light is too soft for it. The image is at one pixel a point.
function dropShares(image, cx, cy, radius) {
  const light = (x, y) => {
    const p = image.pixel(Math.min(image.width - 1, Math.max(0, x)), Math.min(image.height - 1, Math.max(0, y)));
    return p[0] + p[1] + p[2];
  };
  const d = 8;
  const all = [0, 0, 0, 0], drops = [0, 0, 0, 0];
  for (let y = Math.max(0, cy - radius); y < Math.min(image.height, cy + radius); ++y) {
    for (let x = Math.max(0, cx - radius); x < Math.min(image.width, cx + radius); ++x) {
      if ((x - cx) ** 2 + (y - cy) ** 2 > radius * radius) continue;
      const quarter = (x < cx ? 0 : 1) + (y < cy ? 0 : 2);
      ++all[quarter];
      const around = (light(x - d, y) + light(x + d, y) + light(x, y - d) + light(x, y + d)) / 4;
      if (light(x, y) - around > 45) ++drops[quarter];
    }
  }
  return drops.map((n, i) => n / Math.max(all[i], 1));
}

// Runs in the page. After every frame (the test's wrapper of requestAnimationFrame calls
// window.afterFrame once the game has drawn) it reads discs of the canvas at one pixel
// to a point, while the drawing is still there, and keeps each disc's drop shares, for
// the given number of frames.
function watchDiscs([dropSharesSource, discs, count]) {
  const dropShares = eval('(' + dropSharesSource + ')');
  const canvas = document.getElementById('canvas');
  const scale = canvas.width / canvas.clientWidth;
  const copy = document.createElement('canvas');
  const context = copy.getContext('2d', { willReadFrequently: true });
  return new Promise((done) => {
    const frames = [];
    window.afterFrame = () => {
      frames.push(discs.map(([x, y, radius]) => {
        copy.width = copy.height = 2 * radius;
        context.drawImage(canvas, (x - radius) * scale, (y - radius) * scale, 2 * radius * scale, 2 * radius * scale,
          0, 0, 2 * radius, 2 * radius);
        const data = context.getImageData(0, 0, 2 * radius, 2 * radius).data;
        const image = { width: 2 * radius, height: 2 * radius, pixel: (px, py) => {
          const i = (py * 2 * radius + px) * 4;
          return [data[i], data[i + 1], data[i + 2]];
        } };
        return dropShares(image, radius, radius, radius);
      }));
      if (frames.length >= count) {
        window.afterFrame = null;
        done(frames);
      }
    };
  });
}

// ---- the page ----

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox refuses to run as root.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.DRIFTAWAY_CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

async function open(browser, query = '', options = phone, storage = null) {
  return openIn(await browser.newContext(options), query, storage);
}

// A page of its own in a browser context that other pages may share (their storage too).
async function openIn(context, query = '', storage = null) {
  const page = await context.newPage();
  // A browser without storage for the page, or one whose storage never answers.
  if (storage) await page.addInitScript(storage);
  // A look at the canvas right after the game draws each frame, before the browser
  // clears it. While the test hides the page, its frames wait, as a hidden page draws none.
  await page.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.framesDrawn = 0;
    window.framesHeld = null;
    window.requestAnimationFrame = (callback) => {
      if (window.framesHeld) return window.framesHeld.push(callback);
      return request((time) => {
        callback(time);
        ++window.framesDrawn;
        if (window.afterFrame) window.afterFrame();
      });
    };
  });
  page.consoleLines = [];
  page.on('console', (line) => page.consoleLines.push(line.text()));
  page.on('pageerror', (error) => page.consoleLines.push('page error: ' + error.message));
  await page.goto(pageUrl + query);
  return page;
}

// ---- waiting ----
// A check waits for what the page does (a line in the console, frames drawn, a copy to
// IndexedDB ended), never for a stretch of time; each limit leaves room for a busy machine.

// The first console line that matches, from the page's start, or an error naming what
// came instead.
async function line(page, pattern, timeoutMs) {
  const found = () => page.consoleLines.find((text) => pattern.test(text));
  if (found()) return found();
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      page.off('console', listen);
      reject(new Error(`no line like ${pattern} in ${timeoutMs / 1000} s: ${page.consoleLines.join(' | ')}`));
    }, timeoutMs);
    const listen = () => {
      if (!found()) return;
      clearTimeout(timer);
      page.off('console', listen);
      resolve(found());
    };
    page.on('console', listen);
  });
}

// Waits until the page has drawn count more frames.
async function frames(page, count, timeoutMs = 60000) {
  const target = (await page.evaluate(() => window.framesDrawn)) + count;
  await page.waitForFunction((target) => window.framesDrawn >= target, target, { timeout: timeoutMs });
}

// Waits for every copy of the saved folder to IndexedDB asked for so far; true when the
// last one wrote the folder.
async function savedFilesWritten(page) {
  return page.evaluate(() => Module.savedFilesWritten());
}

// The page as the browser shows it or puts it away (the phone's home button, another
// tab): told, and without frames while hidden. Waits for the copies of the saved folder
// asked for by then, as the event left them (a frame drawn later asks too late): true
// when the last one wrote the folder.
async function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    const held = window.framesHeld;
    window.framesHeld = hidden ? held || [] : null;
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    const written = Module.savedFilesWritten();
    if (!hidden && held) held.forEach((callback) => window.requestAnimationFrame(callback));
    return written;
  }, hidden);
}

// Past the title card into the day, as a player's first tap.
async function startTheDay(page) {
  await frames(page, 30);
  await page.touchscreen.tap(195, 600);
  await line(page, / starts, step 0/, 10000);
}

async function firstFrame(page, timeoutMs) {
  await page.waitForFunction(() => window.driftawayFirstFrame !== undefined, null, { timeout: timeoutMs });
  return page.evaluate(() => window.driftawayFirstFrame);
}

async function statusText(page) {
  return page.evaluate(() => document.getElementById('status').textContent);
}

// ---- checks ----

async function firstFrameComesWithinTwoSeconds(browser) {
  const page = await open(browser);
  const ms = await firstFrame(page, 10000);
  if (ms > firstFrameLimitMs) throw new Error(`the first frame came after ${ms.toFixed(0)} ms`);
  const [width, height] = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });
  if (width !== 780 || height !== 1688) throw new Error(`the canvas draws ${width} x ${height}, not 780 x 1688`);
  if ((await statusText(page)) !== '') throw new Error('the loading text is still shown');
  if (!page.consoleLines.includes('{"event":"ActivateApp"}'))
    throw new Error('no analytics record in the console: ' + page.consoleLines.join(' | '));
  return `first frame at ${ms.toFixed(0)} ms`;
}

async function aDenserScreenStillDrawsTwoPixelsAPoint(browser) {
  const page = await open(browser, '', { ...phone, deviceScaleFactor: 3 });
  await firstFrame(page, 10000);
  const [width, height] = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });
  if (width !== 780 || height !== 1688) throw new Error(`at three pixels a point the canvas draws ${width} x ${height}`);
  return `${width} x ${height} at three pixels a point`;
}

async function tapsRaiseRipplesWhereTheyLand(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  // A player's page opens on the title card; its tap starts the day.
  await startTheDay(page);
  await frames(page, 60);
  // Two taps on the open sea, each one's spot the other's control; in points.
  const taps = [[110, 250], [280, 650]];
  const radius = 180;
  const found = [];
  for (const [i, [x, y]] of taps.entries()) {
    const [ox, oy] = taps[1 - i];
    const discs = [[x, y, radius], [ox, oy, radius]];
    const [before] = await page.evaluate(watchDiscs, [dropShares.toString(), discs, 1]);
    const watching = page.evaluate(watchDiscs, [dropShares.toString(), discs, 60]);
    await page.touchscreen.tap(x, y);
    // The least new share of a disc's quarters: a ring around the spot fills all four.
    const ring = (now, disc) => Math.min(...now[disc].map((share, q) => share - before[disc][q]));
    let best = { near: 0, far: 0 };
    for (const frame of await watching) {
      const near = ring(frame, 0), far = ring(frame, 1);
      if (near - far > best.near - best.far) best = { near, far };
    }
    if (!(best.near > 0.002 && best.near > 4 * Math.max(best.far, 0)))
      throw new Error(`the tap at ${x},${y} raised no ripple there (near ${best.near.toFixed(4)}, far ${best.far.toFixed(4)})`);
    found.push(`${best.near.toFixed(3)} vs ${best.far.toFixed(3)}`);
    await frames(page, 90); // the ripple dies away before the next tap
  }
  return 'new drops in the quarters around each tap / the other spot: ' + found.join(', ');
}

// The browser holds the page's sound until a touch: the first tap (on the title card)
// lets it go, and the next one, on the sea, is heard as its splash. The page's output is read through an analyser, as its
// loudest hiss over a stretch: the strongest 20 ms of sample-to-sample steps, which the
// spray of a splash makes and the sea's low murmur hardly does. The analyser keeps the
// last 0.7 s, so that a busy page that polls it seldom misses nothing. Listens for the
// given seconds of sound, or until the hiss is as loud as `enough`.
function listenToThePage([seconds, enough = Infinity]) {
  const sound = Module.SDL2.audioContext;
  if (!window.soundMeter) {
    window.soundMeter = sound.createAnalyser();
    window.soundMeter.fftSize = 32768;
    Module.SDL2.audio.scriptProcessorNode.connect(window.soundMeter);
  }
  const meter = window.soundMeter;
  const samples = new Float32Array(meter.fftSize);
  const stretch = Math.round(sound.sampleRate / 50);
  return new Promise((done) => {
    let loudest = 0;
    const start = performance.now();
    const look = () => {
      meter.getFloatTimeDomainData(samples);
      for (let from = 1; from + stretch <= samples.length; from += stretch) {
        let steps = 0;
        for (let i = from; i < from + stretch; ++i) steps += (samples[i] - samples[i - 1]) ** 2;
        loudest = Math.max(loudest, steps / stretch);
      }
      if (loudest < enough && performance.now() - start < seconds * 1000) setTimeout(look, 100);
      else done(loudest);
    };
    look();
  });
}

async function aTapStartsTheSoundWithItsSplash(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  await frames(page, 30);
  const state = () => page.evaluate(() => {
    const sound = Module.SDL2 && Module.SDL2.audioContext;
    return sound ? sound.state : 'none';
  });
  const before = await state();
  if (before === 'none') throw new Error('the page has no audio context');
  if (!(await page.evaluate(() => Boolean(Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode))))
    throw new Error('the game does not play into the audio context');
  // The first tap, on the title card, starts the day and lets the sound go.
  await page.touchscreen.tap(195, 600);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 })
    .catch(async () => { throw new Error(`after a tap the sound is ${await state()} (before: ${before})`); });
  await line(page, / starts, step 0/, 10000);
  await frames(page, 30);
  // The sea alone, long enough to hear the swell of its waves at their loudest; then the
  // splash, which a busy page may play late.
  const murmur = await page.evaluate(listenToThePage, [5.0]);
  const listening = page.evaluate(listenToThePage, [5.0, 10 * murmur]);
  await page.touchscreen.tap(200, 600);
  const splash = await listening;
  if (!(splash >= 10 * murmur))
    throw new Error(`the tap's hiss is ${splash.toExponential(2)}, the sea's alone ${murmur.toExponential(2)}`);
  return `the sound was ${before} before the tap and runs after it; the tap's hiss is ` +
    `${(splash / murmur).toFixed(0)} times the sea's (${splash.toExponential(1)}, ${murmur.toExponential(1)})`;
}

// The page hidden (the phone's home button, another tab) and shown again comes back to
// the pause popup: its cream card left of its buttons, mid-screen, read after a frame.
async function aHiddenPageComesBackToThePausePopup(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  await startTheDay(page);
  await frames(page, 60);
  const middleLeft = () => page.evaluate(() => new Promise((done) => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = copy.height = 1;
    const context = copy.getContext('2d', { willReadFrequently: true });
    window.afterFrame = () => {
      window.afterFrame = null;
      context.drawImage(canvas, canvas.width / 2 - canvas.width / 3, canvas.height / 2, 1, 1, 0, 0, 1, 1);
      done(Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3)));
    };
  }));
  const cream = (p) => Math.abs(p[0] - 0xff) <= 16 && Math.abs(p[1] - 0xf6) <= 16 && Math.abs(p[2] - 0xe0) <= 16;
  const before = await middleLeft();
  if (cream(before)) throw new Error(`the card is up before the page was hidden: ${before}`);
  await setHidden(page, true);
  await setHidden(page, false);
  await frames(page, 10);
  const after = await middleLeft();
  if (!cream(after)) throw new Error(`no pause popup after the page came back: ${after}`);
  return `the sea ${before}, then the card ${after}`;
}

async function theAddressGivesTheFlags(browser) {
  // ?seed=7&frames=30 is --seed 7 --frames 30: thirty frames, then the program ends well.
  const page = await open(browser, '?seed=7&frames=30');
  await page.waitForFunction(() => window.driftawayExitStatus !== undefined, null, { timeout: 10000 });
  const status = await page.evaluate(() => window.driftawayExitStatus);
  if (status !== 0) throw new Error(`the program ended with status ${status}`);
  const bad = await open(browser, '?no-such-flag');
  await bad.waitForFunction(() => document.getElementById('status').textContent.includes('unknown flag'), null,
    { timeout: 10000 });
  return `ended with 0 after its frames; a bad one shows "${await statusText(bad)}"`;
}

// The preference store's folder, which the page keeps in IndexedDB.
const savedFolder = '/home/web_user/.local/share/driftaway';

// Runs in the page: the files of the saved folder that IndexedDB does not hold as they
// are (missing or other bytes), after the names of all of them.
function folderAgainstIndexedDB(folder) {
  return new Promise((done, fail) => {
    const request = indexedDB.open(folder);
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const kept = {};
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => fail(cursor.error);
      cursor.onsuccess = () => {
        if (cursor.result) {
          kept[cursor.result.key] = cursor.result.value.contents;
          cursor.result.continue();
          return;
        }
        db.close();
        const names = Module.FS.readdir(folder).filter((name) => name !== '.' && name !== '..');
        const differ = names.filter((name) => {
          const here = Module.FS.readFile(folder + '/' + name), there = kept[folder + '/' + name];
          return !there || there.length !== here.length || here.some((byte, i) => byte !== there[i]);
        });
        done({ names, differ });
      };
    };
  });
}

async function savedFilesSurviveAReload(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  // A file written in the saved folder is copied to IndexedDB.
  const folder = savedFolder;
  const written = await page.evaluate((folder) => {
    Module.FS.writeFile(folder + '/reload-probe', 'kept');
    return Module.persistSavedFiles();
  }, folder);
  if (!written) throw new Error('the copy of the saved folder to IndexedDB failed: ' + page.consoleLines.join(' | '));
  await page.reload();
  await firstFrame(page, 10000);
  const text = await page.evaluate((folder) => {
    try {
      return Module.FS.readFile(folder + '/reload-probe', { encoding: 'utf8' });
    } catch (error) {
      return 'nothing';
    }
  }, folder);
  if (text !== 'kept') throw new Error(`after a reload the saved folder holds ${text}`);
  return 'a file of the saved folder came back';
}

// Sent to the background, the page copies its saved folder to IndexedDB as the game
// leaves it, before it is shown again: a phone may end a hidden page without a word.
async function aHiddenPageHasSavedItsFolderBeforeItIsShownAgain(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  await startTheDay(page);
  // A file that nothing has asked to copy yet: only going to the background does.
  await page.evaluate((folder) => Module.FS.writeFile(folder + '/background-probe', 'kept'), savedFolder);
  const written = await setHidden(page, true);
  const { names, differ } = await page.evaluate(folderAgainstIndexedDB, savedFolder);
  const stillHidden = await page.evaluate(() => document.hidden);
  await setHidden(page, false);
  if (!written) throw new Error('the copy to IndexedDB failed: ' + page.consoleLines.join(' | '));
  if (!names.includes('prefs.sqlite')) throw new Error(`the saved folder holds no saved day: ${names.join(', ')}`);
  if (differ.length) throw new Error(`hidden, IndexedDB does not hold ${differ.join(', ')} of ${names.join(', ')}`);
  if (!stillHidden) throw new Error('the page was shown before its folder was looked at');
  return `IndexedDB held ${names.join(', ')} while the page was hidden`;
}

// Without IndexedDB (a private window, storage blocked), or with one that never answers,
// the page still plays, without saving, and says so once in the console and on screen.
const noStorage = () => Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
const silentStorage = () => {
  const silent = window.indexedDB;
  silent.open = () => ({}); // a request whose handlers are never called
};

async function playsWithoutSaving(browser, storage, waitMs) {
  const page = await open(browser, '?frames=120', phone, storage);
  const ms = await firstFrame(page, waitMs);
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  if (!notice.includes('progress is not saved')) throw new Error(`the page shows no notice: "${notice}"`);
  // The game plays on: its frames run to their end and saving is told nothing.
  await page.waitForFunction(() => window.driftawayExitStatus !== undefined, null, { timeout: 60000 });
  const status = await page.evaluate(() => window.driftawayExitStatus);
  if (status !== 0) throw new Error(`the program ended with status ${status}: ${page.consoleLines.join(' | ')}`);
  const told = page.consoleLines.filter((line) => line.includes('the game plays without saving'));
  if (told.length !== 1) throw new Error(`told ${told.length} times in the console: ${page.consoleLines.join(' | ')}`);
  if (!page.consoleLines.includes('{"event":"ActivateApp"}')) throw new Error('no analytics record: the game did not start');
  return `first frame at ${ms.toFixed(0)} ms; "${told[0]}"`;
}

async function aBrowserWithoutStoragePlaysWithoutSaving(browser) {
  return playsWithoutSaving(browser, noStorage, 10000);
}

async function aStorageThatNeverAnswersPlaysWithoutSavingAfterAFewSeconds(browser) {
  return playsWithoutSaving(browser, silentStorage, 15000);
}

// The built-in player's day 1 moves on by a fixed time each frame, so that it takes a
// number of frames, not of seconds: a busy machine draws them more slowly, and the limit
// leaves room for that (at 1/30 s a frame, day 1 takes about a thousand).
const playedFrame = 'frame-time=0.0333';
const dayOneLimitMs = 300000;

// ?autoplay&days=1: the built-in player plays day 1 in the page, and the program ends
// well as day 2 starts, its progress lines in the console.
async function theBuiltInPlayerPlaysDayOne(browser) {
  const page = await open(browser, `?autoplay&days=1&seed=2&${playedFrame}`);
  await page.waitForFunction(() => window.driftawayExitStatus !== undefined, null,
    { timeout: dayOneLimitMs, polling: 1000 });
  const status = await page.evaluate(() => window.driftawayExitStatus);
  const lines = page.consoleLines.filter((line) => /^day \d|^1 day played$/.test(line));
  const expected = ['day 1 starts, step 0: Picking Lifesaver x1',
    'day 1 step 1: done Picking Lifesaver x1; next Picking Log x5',
    'day 1 step 2: done Picking Log x5; next Riding Raft',
    "day 1 step 3: done Riding Raft; the day's steps are all done", '1 day played'];
  if (status !== 0 || lines.join('\n') !== expected.join('\n'))
    throw new Error(`status ${status}, progress: ${lines.join(' | ')}`);
  const [frames, ms] = await page.evaluate(() => [window.framesDrawn, performance.now() - window.driftawayFirstFrame]);
  return `day 1 played in ${frames} frames, ${(ms / 1000).toFixed(0)} s`;
}

// Two pages of the game in one browser: the first plays day 1 through while the second,
// opened meanwhile, waits and says so; once the first is closed the second starts from
// day 2, and after it has gone too, a third still starts from day 2.
async function twoPagesDoNotLoseADay(browser) {
  const context = await browser.newContext(phone);
  const opened = (query) => openIn(context, query);
  const first = await opened(`?autoplay&days=1&seed=2&${playedFrame}`);
  await firstFrame(first, 10000);
  const second = await opened(`?autoplay&${playedFrame}`);
  await second.waitForFunction(() => document.getElementById('notice').textContent !== '', null, { timeout: 10000 });
  const notice = await second.evaluate(() => document.getElementById('notice').textContent);
  if (!notice.includes('open in another tab')) throw new Error(`the second page says "${notice}"`);
  // Back to the first tab (the browser slows the frames of one behind another).
  await first.bringToFront();
  await first.waitForFunction(() => window.driftawayExitStatus !== undefined, null,
    { timeout: dayOneLimitMs, polling: 1000 }).catch(async () => {
    throw new Error(`the first page did not end; it drew ${await first.evaluate(() => window.framesDrawn)} frames: ` +
      first.consoleLines.join(' | '));
  });
  if (!first.consoleLines.includes('1 day played')) throw new Error('the first page did not play day 1 through');
  if (!(await savedFilesWritten(first))) throw new Error('the first page did not save its day');
  if (await second.evaluate(() => window.driftawayFirstFrame !== undefined))
    throw new Error('the second page played while the first one did');
  await first.close();
  await second.bringToFront();
  await line(second, /^day 2 starts/, 30000);
  if (!(await setHidden(second, true))) throw new Error('the second page did not save its day');
  await second.close();
  const third = await opened(`?autoplay&${playedFrame}`);
  await line(third, /^day \d starts/, 30000);
  const day = third.consoleLines.find((text) => /^day \d starts/.test(text));
  if (!day.startsWith('day 2 ')) throw new Error(`the third page starts with "${day}"`);
  return `the second page said "${notice}", then it and the third one started on day 2`;
}

// ---- the page as an app ----

// The manifest a phone installs the page by: its names, a standalone portrait app in the
// sea's colours, and icons that exist at the sizes it gives, a maskable one among them;
// the favicon is there too.
async function theManifestNamesItsIcons(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    if (!link) return { error: 'the page links no manifest' };
    const manifest = JSON.parse(await (await fetch(link.href)).text());
    const icons = [];
    for (const icon of manifest.icons || []) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      const loaded = await image.decode().then(() => true, () => false);
      icons.push({ ...icon, loaded, size: `${image.naturalWidth}x${image.naturalHeight}` });
    }
    const favicon = await fetch(new URL('favicon.ico', location.href));
    const linked = await Promise.all([...document.querySelectorAll('link[rel~=icon]')].map(async (l) => (await fetch(l.href)).status));
    return { manifest, icons, favicon: favicon.status, linked, start: new URL(manifest.start_url, link.href).pathname,
      theme: document.querySelector('meta[name=theme-color]').content, page: location.pathname };
  });
  if (found.error) throw new Error(found.error);
  const { manifest, icons } = found;
  const wrong = [];
  if (!manifest.name || !manifest.short_name) wrong.push('no name or short name');
  if (manifest.display !== 'standalone') wrong.push(`display ${manifest.display}`);
  if (manifest.orientation !== 'portrait') wrong.push(`orientation ${manifest.orientation}`);
  if (manifest.theme_color !== found.theme || manifest.background_color !== found.theme)
    wrong.push(`colours ${manifest.theme_color}, ${manifest.background_color} against the page's ${found.theme}`);
  if (found.start !== found.page) wrong.push(`it starts at ${found.start}`);
  for (const icon of icons) if (!icon.loaded || icon.size !== icon.sizes) wrong.push(`${icon.src} is ${icon.loaded ? icon.size : 'missing'}`);
  for (const size of ['192x192', '512x512'])
    if (!icons.some((icon) => icon.sizes === size && icon.loaded)) wrong.push(`no ${size} icon`);
  if (!icons.some((icon) => (icon.purpose || '').split(' ').includes('maskable') && icon.loaded)) wrong.push('no maskable icon');
  if (found.favicon !== 200 || found.linked.some((status) => status !== 200))
    wrong.push(`the favicon answers ${found.favicon}, the linked icons ${found.linked.join(', ')}`);
  if (wrong.length) throw new Error(wrong.join('; '));
  return `${manifest.name}: ${icons.map((icon) => `${icon.src} ${icon.size}${icon.purpose === 'maskable' ? ' maskable' : ''}`).join(', ')}`;
}

// After one visit the page's files are kept: with the network gone, a reload still
// reaches the game's first frame.
async function aSecondVisitStartsOffline(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  const kept = await page.evaluate(async () => {
    const late = new Promise((_, fail) => setTimeout(() => fail(new Error('no service worker took the page')), 30000));
    await Promise.race([navigator.serviceWorker.ready, late]);
    const names = (await caches.keys()).filter((name) => name.startsWith('driftaway-'));
    const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { names, files };
  });
  if (kept.names.length !== 1) throw new Error(`the page keeps ${kept.names.length} caches: ${kept.names.join(', ')}`);
  await page.context().setOffline(true);
  await page.reload();
  const ms = await firstFrame(page, 10000);
  const controlled = await page.evaluate(() => Boolean(navigator.serviceWorker.controller));
  if (!controlled) throw new Error('the reloaded page is not served by its worker');
  return `offline, the first frame came at ${ms.toFixed(0)} ms from ${kept.names[0]} (${kept.files.length} files)`;
}

// On a slow link the game's name and a progress bar show from the first paint, the bar
// fed by the program's and the data's downloads, and the first frame takes them away.
async function theProgressBarShowsBeforeTheFirstFrame(browser) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.progressSeen = [];
    document.addEventListener('DOMContentLoaded', () => {
      const loading = document.getElementById('loading');
      const bar = document.querySelector('#progress div');
      window.loadingAtFirstPaint = loading && getComputedStyle(loading).display !== 'none' ? loading.textContent : '';
      new MutationObserver(() => {
        if (window.driftawayFirstFrame !== undefined) return;
        const shown = getComputedStyle(loading).display !== 'none';
        window.progressSeen.push(shown ? bar.getBoundingClientRect().width / bar.parentElement.getBoundingClientRect().width : -1);
      }).observe(bar, { attributes: true });
    });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 100, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8 });
  await page.goto(pageUrl);
  await firstFrame(page, 60000);
  const [atFirstPaint, seen, after] = await page.evaluate(() => [window.loadingAtFirstPaint, window.progressSeen,
    getComputedStyle(document.getElementById('loading')).display]);
  if (!atFirstPaint.includes('Driftaway')) throw new Error(`the first paint shows "${atFirstPaint}"`);
  const between = seen.filter((share) => share > 0 && share < 1);
  if (seen.some((share) => share < 0)) throw new Error('the bar was hidden before the first frame');
  if (between.length < 5) throw new Error(`the bar stood at ${seen.map((share) => share.toFixed(2)).join(', ')}`);
  if (seen.some((share, i) => i > 0 && share < seen[i - 1] - 1e-6)) throw new Error(`the bar went back: ${seen.join(', ')}`);
  if (seen[seen.length - 1] < 0.999) throw new Error(`the bar ended at ${seen[seen.length - 1]}`);
  if (after !== 'none') throw new Error('the loading screen is still up after the first frame');
  return `"${atFirstPaint}" from the first paint; the bar moved ${seen.length} times up to full before the first frame`;
}

// Runs in the page: after the given number of frames, where the castaway and the progress
// panel are drawn in the canvas, in its pixels. The panel is where its cream discs are,
// in the top quarter; the castaway his yellow hair (nothing else at sea is that yellow)
// with his orange shirt under it.
function castawayAndPanel(frames) {
  const canvas = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  const context = copy.getContext('2d', { willReadFrequently: true });
  return new Promise((done) => {
    let left = frames;
    window.afterFrame = () => {
      if (--left > 0) return;
      window.afterFrame = null;
      const width = copy.width = canvas.width, height = copy.height = canvas.height;
      context.drawImage(canvas, 0, 0);
      const data = context.getImageData(0, 0, width, height).data;
      const at = (x, y) => data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3);
      const cream = ([r, g, b]) => Math.abs(r - 250) <= 12 && Math.abs(g - 241) <= 12 && Math.abs(b - 215) <= 14;
      const hair = ([r, g, b]) => r > 220 && g > 200 && b > 60 && b < 170;
      const shirt = ([r, g, b]) => r > 195 && g > 95 && g < 170 && b < 100 && r - g > 60;
      const box = (test, y0, y1) => {
        const found = { x0: width, y0: height, x1: -1, y1: -1, size: 0 };
        for (let y = Math.max(0, y0); y < Math.min(height, y1); ++y) {
          for (let x = 0; x < width; ++x) {
            if (!test(at(x, y))) continue;
            ++found.size;
            found.x0 = Math.min(found.x0, x); found.x1 = Math.max(found.x1, x);
            found.y0 = Math.min(found.y0, y); found.y1 = Math.max(found.y1, y);
          }
        }
        return found.size ? found : null;
      };
      // Patches of hair, by flood fill; the castaway's is the one with the most shirt
      // right under it (a crate in the sun can be as yellow).
      const seen = new Uint8Array(width * height);
      let castaway = null;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          if (seen[y * width + x] || !hair(at(x, y))) continue;
          const head = { x0: x, y0: y, x1: x, y1: y, size: 0 };
          const stack = [[x, y]];
          seen[y * width + x] = 1;
          while (stack.length) {
            const [px, py] = stack.pop();
            ++head.size;
            head.x0 = Math.min(head.x0, px); head.x1 = Math.max(head.x1, px);
            head.y0 = Math.min(head.y0, py); head.y1 = Math.max(head.y1, py);
            for (const [nx, ny] of [[px + 1, py], [px - 1, py], [px, py + 1], [px, py - 1]]) {
              if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[ny * width + nx] || !hair(at(nx, ny))) continue;
              seen[ny * width + nx] = 1;
              stack.push([nx, ny]);
            }
          }
          const tall = head.y1 - head.y0 + 1, wide = head.x1 - head.x0 + 1, half = Math.ceil(wide / 2);
          const body = { x0: width, y0: height, x1: -1, y1: -1, size: 0 };
          for (let by = head.y0; by < Math.min(height, head.y1 + 1.5 * tall); ++by) {
            for (let bx = Math.max(0, head.x0 - half); bx < Math.min(width, head.x1 + half); ++bx) {
              if (!shirt(at(bx, by))) continue;
              ++body.size;
              body.x0 = Math.min(body.x0, bx); body.x1 = Math.max(body.x1, bx);
              body.y1 = Math.max(body.y1, by);
            }
          }
          if (body.size < head.size / 4 || (castaway && body.size <= castaway.shirt)) continue;
          castaway = { x0: Math.min(head.x0, body.x0), y0: head.y0, x1: Math.max(head.x1, body.x1),
            y1: Math.max(head.y1, body.y1), hair: head.size, shirt: body.size };
        }
      }
      const rect = canvas.getBoundingClientRect();
      done({ width, height, panel: box(cream, 0, height / 4), castaway,
        rect: [rect.left, rect.top, rect.width, rect.height], view: [innerWidth, innerHeight],
        side: getComputedStyle(document.body).backgroundColor });
    };
  });
}

// Turned to landscape, the page draws the portrait game at full height in the middle, the
// sea's colour beside it: the castaway and the panel are both on screen, apart, as in
// portrait. Turned back, it fills the screen again.
async function landscapeShowsThePortraitGame(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  await startTheDay(page);
  const seen = [];
  let portrait = null;
  for (const [width, height] of [[390, 844], [844, 390], [390, 844]]) {
    await page.setViewportSize({ width, height });
    const found = await page.evaluate(castawayAndPanel, 30);
    const { panel, castaway, rect, view } = found;
    const where = `at ${width} x ${height}`;
    if (!panel) throw new Error(`${where} no panel is drawn`);
    if (!castaway) throw new Error(`${where} no castaway is drawn`);
    if (!(found.width < found.height)) throw new Error(`${where} the game draws ${found.width} x ${found.height}`);
    if (Math.abs(rect[3] - view[1]) > 1 || rect[1] !== 0) throw new Error(`${where} the game stands at ${rect.join(', ')}`);
    if (Math.abs(rect[0] + rect[2] / 2 - view[0] / 2) > 1) throw new Error(`${where} the game is off the middle: ${rect.join(', ')}`);
    if (width > height && Math.abs(rect[2] / rect[3] - height / width) > 0.01)
      throw new Error(`${where} the game is ${rect[2]} x ${rect[3]} points, not portrait's shape`);
    if (width < height && (found.width !== 780 || found.height !== 1688)) throw new Error(`${where} the canvas draws ${found.width} x ${found.height}`);
    if (panel.x0 <= 0 || panel.x1 >= found.width - 1 || panel.y1 >= found.height / 4)
      throw new Error(`${where} the panel is cut or out of place: ${JSON.stringify(panel)}`);
    if (castaway.y0 <= panel.y1 + 1 || castaway.x0 <= 0 || castaway.x1 >= found.width - 1 || castaway.y1 >= found.height - 1)
      throw new Error(`${where} the castaway is cut or under the panel: ${JSON.stringify({ castaway, panel })}`);
    // The game lays itself out as in portrait: the panel stands where it stood, in shares of the canvas.
    const shares = [panel.x0 / found.width, panel.y0 / found.height, panel.x1 / found.width, panel.y1 / found.height];
    if (!portrait) portrait = shares;
    if (shares.some((share, i) => Math.abs(share - portrait[i]) > 0.01))
      throw new Error(`${where} the panel stands at ${shares.map((v) => v.toFixed(3))}, in portrait at ${portrait.map((v) => v.toFixed(3))}`);
    seen.push(`${where}: ${rect[2]} x ${rect[3]} points, panel rows ${panel.y0}-${panel.y1}, castaway at ` +
      `${((castaway.x0 + castaway.x1) / 2 / found.width).toFixed(2)}, ${((castaway.y0 + castaway.y1) / 2 / found.height).toFixed(2)}`);
    if (width > height) seen.push(`the sides ${found.side}`);
  }
  return seen.join('; ');
}

// A page on a phone's habits: no text to select, no long-press menu, no pull-to-refresh or
// glow at a swipe's end.
async function thePageKeepsToAPhonesHabits(browser) {
  const page = await open(browser);
  await firstFrame(page, 10000);
  const found = await page.evaluate(() => {
    const style = getComputedStyle(document.body), root = getComputedStyle(document.documentElement);
    const pressed = (target) => {
      const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      target.dispatchEvent(event);
      return event.defaultPrevented;
    };
    return { select: style.userSelect || style.webkitUserSelect, overscroll: [root.overscrollBehaviorY, style.overscrollBehaviorY],
      menus: [pressed(document.getElementById('canvas')), pressed(document.getElementById('notice')), pressed(document.body)],
      touch: getComputedStyle(document.getElementById('canvas')).touchAction };
  });
  const wrong = [];
  if (found.select !== 'none') wrong.push(`text selects (${found.select})`);
  if (found.overscroll.some((value) => value !== 'none')) wrong.push(`overscroll ${found.overscroll}`);
  if (found.menus.some((prevented) => !prevented)) wrong.push(`a long press opens a menu (${found.menus})`);
  if (found.touch !== 'none') wrong.push(`touches scroll the canvas (${found.touch})`);
  if (wrong.length) throw new Error(wrong.join('; '));
  return 'no selection, menu, overscroll or touch scrolling';
}

// The browser's wake lock, as the page sees it, with a count of the locks held.
const countedWakeLock = () => {
  window.wakeLocksHeld = 0;
  const request = () => {
    ++window.wakeLocksHeld;
    const lock = { released: false, addEventListener() {} };
    lock.release = () => {
      if (!lock.released) --window.wakeLocksHeld;
      lock.released = true;
      return Promise.resolve();
    };
    return Promise.resolve(lock);
  };
  Object.defineProperty(navigator, 'wakeLock', { value: { request }, configurable: true });
};

// The screen stays on while the game plays: the lock is held in play, let go on the pause
// button and while hidden, taken again on resume, and not while the pause popup is up
// after the page comes back.
async function theScreenStaysOnWhilePlaying(browser) {
  const page = await open(browser, '', phone, countedWakeLock);
  await firstFrame(page, 10000);
  const held = (count, what) => page.waitForFunction((count) => window.wakeLocksHeld === count, count, { timeout: 10000 })
    .catch(async () => { throw new Error(`${what}: ${await page.evaluate(() => window.wakeLocksHeld)} locks held`); });
  await held(1, 'in play');
  await startTheDay(page);
  const pauseButton = [360, 28], resumeButton = [195, 351];
  await page.touchscreen.tap(...pauseButton);
  await held(0, 'paused');
  await page.touchscreen.tap(...resumeButton);
  await held(1, 'resumed');
  await setHidden(page, true);
  await held(0, 'hidden');
  await setHidden(page, false);
  await frames(page, 30);
  if ((await page.evaluate(() => window.wakeLocksHeld)) !== 0) throw new Error('the lock is held under the pause popup');
  await page.touchscreen.tap(...resumeButton);
  await held(1, 'resumed after the background');
  return 'held in play, let go on pause and in the background, held again on resume';
}

// A catch gives the phone a short buzz, shorter than a step's: the built-in player catches
// the lifesaver, which also ends the day's first step.
async function aCatchBuzzesThePhone(browser) {
  const page = await open(browser, `?autoplay&seed=2&${playedFrame}`, phone, () => {
    window.buzzes = [];
    navigator.vibrate = (pattern) => { window.buzzes.push(pattern); return true; };
  });
  await firstFrame(page, 10000);
  await line(page, /step 1: done Picking Lifesaver/, 120000);
  const buzzes = await page.evaluate(() => window.buzzes);
  const step = buzzes.indexOf(30);
  if (step < 1 || !(buzzes[step - 1] > 0 && buzzes[step - 1] < 30))
    throw new Error(`the phone buzzed ${JSON.stringify(buzzes)} by the step's end`);
  return `buzzes ${JSON.stringify(buzzes)}: the catch's, then the step's`;
}

const checks = [firstFrameComesWithinTwoSeconds, aDenserScreenStillDrawsTwoPixelsAPoint, tapsRaiseRipplesWhereTheyLand,
  aTapStartsTheSoundWithItsSplash, aHiddenPageComesBackToThePausePopup, theAddressGivesTheFlags,
  savedFilesSurviveAReload, aHiddenPageHasSavedItsFolderBeforeItIsShownAgain, aBrowserWithoutStoragePlaysWithoutSaving,
  aStorageThatNeverAnswersPlaysWithoutSavingAfterAFewSeconds, theBuiltInPlayerPlaysDayOne, twoPagesDoNotLoseADay,
  theManifestNamesItsIcons, aSecondVisitStartsOffline, theProgressBarShowsBeforeTheFirstFrame, landscapeShowsThePortraitGame,
  thePageKeepsToAPhonesHabits, theScreenStaysOnWhilePlaying, aCatchBuzzesThePhone];

// ---- figures ----

async function framesPerSecond(browser, ratio) {
  const page = await open(browser, '?autoplay&seed=7', { ...phone, deviceScaleFactor: ratio });
  await firstFrame(page, 10000);
  await page.waitForTimeout(1000);
  return page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      ++frames;
      if (performance.now() - start < 5000) requestAnimationFrame(count);
      else done(frames / ((performance.now() - start) / 1000));
    };
    requestAnimationFrame(count);
  }));
}

async function measure(browser, folder) {
  let total = 0;
  for (const name of readdirSync(folder).filter((n) => /^driftaway\.(html|js|wasm|data)$/.test(n))) {
    const size = gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;
    total += size;
    console.log(`  ${name}: ${(size / 1e6).toFixed(3)} MB gzipped`);
  }
  console.log(`everything the page loads: ${(total / 1e6).toFixed(2)} MB gzipped`);

  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 100, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  await page.goto(pageUrl);
  console.log(`first frame over 10 Mbit/s, 100 ms: ${(await firstFrame(page, 60000)).toFixed(0)} ms`);
  await context.close();

  for (const ratio of [1, 2, 3]) {
    const fps = await framesPerSecond(browser, ratio);
    console.log(`frames a second at ratio ${ratio}: ${fps.toFixed(1)} (load ${loadavg()[0].toFixed(1)} on ${cpus().length} cores)`);
  }
}

// ---- run ----

const browser = await launch();
let failed = 0;
try {
  if (mode === '--measure') {
    await measure(browser, process.env.DRIFTAWAY_WEB_BUILD);
  } else {
    // Names after the address pick some of the checks.
    const named = process.argv.slice(3);
    const chosen = checks.filter((check) => !named.length || named.includes(check.name));
    for (const check of chosen) {
      try {
        console.log(`ok   ${check.name}: ${await check(browser)}`);
      } catch (error) {
        ++failed;
        console.log(`FAIL ${check.name}: ${error.message}`);
      }
      for (const context of browser.contexts()) await context.close();
    }
    console.log(`${chosen.length - failed} passed, ${failed} failed`);
  }
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
