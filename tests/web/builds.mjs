// Copies of the assembled page for the tests of whole sites and of versions: a copy
// in a folder of its own, and a copy turned into another build of the page.
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const pageFolder = process.env.PARKANLEITUNG_WEB_PAGE;
const sources = new URL('../../src/web/', import.meta.url).pathname;

// A new folder, removed after the test t, with a copy of the page in each of the
// subfolders named (the folder itself for ''); resolves to the folder.
export async function copiesOfPage(t, ...subfolders) {
  const folder = await mkdtemp(join(tmpdir(), 'parkanleitung-site-'));
  t.after(() => rm(folder, { recursive: true }));
  for (const subfolder of subfolders) await cp(pageFolder, join(folder, subfolder), { recursive: true });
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
  const worker = await readFile(join(pageFolder, 'service-worker.js'), 'utf8');
  const files = worker.match(/const FILES = '([^']*)'/)[1].split(',').map((entry) => entry.split(' ')[0]);
  execFileSync('cmake', [`-DFOLDER=${folder}`, `-DFILES=${files.join(',')}`,
    `-DTEMPLATE=${join(sources, 'page/service-worker.js')}`, '-P', join(sources, 'service_worker.cmake')]);
}
