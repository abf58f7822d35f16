// The reference of the rendering benchmark: what a site owner would write
// by hand to map a single-page application. Drives Debian's chromium through
// puppeteer-core, renders pages 4 at a time (each until the network has
// been idle for 500 ms, at most 10 s), collects a[href] after the scripts
// ran and follows the links of the start page's origin, images, fonts and
// media blocked. Prints the rendered URLs, one a line.
//   node crawl.mjs CHROMIUM START_URL
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [chromium, start] = process.argv.slice(2);
const origin = new URL(start).origin;
const profile = mkdtempSync(join(tmpdir(), 'render-reference-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: false, // the flags below say it
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         `--user-data-dir=${profile}`],
});
const blocked = new Set(['image', 'font', 'media']);
const seen = new Set([start]);
const queue = [start];
const rendered = [];
let failed = 0;

async function render(url) {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (r) => (blocked.has(r.resourceType()) ? r.abort() : r.continue()));
  try {
    await page.goto(url, { waitUntil: 'networkidle0', timeout: 10000 });
    const links = await page.$$eval('a[href]', (as) => as.map((a) => a.href));
    rendered.push(url);
    for (const link of links) {
      const u = new URL(link);
      u.hash = '';
      if (u.origin === origin && !seen.has(u.href)) {
        seen.add(u.href);
        queue.push(u.href);
      }
    }
  } catch (e) {
    failed++;
  } finally {
    await page.close();
  }
}

const running = new Set();
while (queue.length || running.size) {
  while (queue.length && running.size < 4) {
    const job = render(queue.shift()).finally(() => running.delete(job));
    running.add(job);
  }
  await Promise.race(running);
}
await browser.close();
rmSync(profile, { recursive: true, force: true });
for (const url of rendered) console.log(url);
if (failed) console.error(`${failed} pages failed`);
