// Copies of the assembled page for the tests of whole sites and of versions: a copy
// in a folder of its own, and a copy turned into another build of the page.
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const pageFolder = process.env.PARKANLEITUNG_WEB_PAGE;
const sources = new URL('../../src/web/', import.meta.url).pathname;

// The files the page's service worker precaches, as the build listed them.
export async function precachedFiles() {
  const worker = await readFile(join(pageFolder, 'service-worker.js'), 'utf8');
  return worker.match(/const FILES = '([^']*)'/)[1].split(',').map((entry) => entry.split(' ')[0]);
}

// A new folder, removed after the test t, with a copy of the page in each of the
// subfolders named (the folder itself for ''); resolves to the folder. The copies
// compressed ahead stay out, so that a test may change a file without making them again.
export async function copiesOfPage(t, ...subfolders) {
  const folder = await mkdtemp(join(tmpdir(), 'parkanleitung-site-'));
  t.after(() => rm(folder, { recursive: true }));
  const uncompressed = (file) => !/\.(gz|br)$/.test(file);
  for (const subfolder of subfolders) {
    await cp(pageFolder, join(folder, subfolder), { recursive: true, filter: uncompressed });
  }
  return folder;
}

// A custom section at the end of a module changes its bytes but not what it does.
function withSection(wasm, name, payload) {
  const content = Buffer.concat([Buffer.from([name.length]), Buffer.from(name), Buffer.from(payload)]);
  return Buffer.concat([wasm, Buffer.from([0, content.length]), content]);
}

// Turns the copy of the page in folder into the build called name: the document ends
// in the comment " build NAME ", the entry module sets globalThis.parkanleitungBuild,
// the style sheet's --build is "NAME", the module has a custom section "build" holding
// name; the service worker is written anew by the build's own script.
export async function makeBuild(folder, name) {
  await appendFile(join(folder, 'index.html'), `<!-- build ${name} -->\n`);
  await appendFile(join(folder, 'page.js'), `globalThis.parkanleitungBuild = '${name}';\n`);
  await appendFile(join(folder, 'page.css'), `:root { --build: "${name}"; }\n`);
  const wasm = join(folder, 'parkanleitung.wasm');
  await writeFile(wasm, withSection(await readFile(wasm), 'build', name));
  execFileSync('cmake', [`-DFOLDER=${folder}`, `-DFILES=${(await precachedFiles()).join(',')}`,
    `-DTEMPLATE=${join(sources, 'page/service-worker.js')}`, '-P', join(sources, 'service_worker.cmake')]);
}
